// thread_local in ui.dll, in place of the compiler runtime's emulation.
//
// GCC for Windows emulates thread_local: every access calls
// __emutls_get_address with a record of the variable. The runtime's version
// keeps each thread's variables under a key of the thread runtime, and the
// first key makes two semaphores that nothing closes when the module is
// freed; the C++ runtime's own per-thread exception state is such a
// variable, so a module that throws once would leave them behind on every
// load. This version keeps each thread's variables in one Win32 TLS slot and
// gives back the slot and all storage when the module is freed. Linked
// before the compiler runtime, it is the one the module's code and the C++
// runtime call.
#include "platform/win32/dll/thread_storage.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The compiler's record of one thread_local variable (the layout of the
// emulation's ABI): its size, alignment and initial value, and its index,
// 0 until the first access gives it one.
struct EmulatedTls {
    std::uintptr_t Size;
    std::uintptr_t Align;
    union {
        std::uintptr_t Index;
        void* Address;
    } Loc;
    void* Initial;
};

// One thread's variables by index - 1; every block is in a list, so that
// the module can free those of the threads that outlive it.
struct ThreadBlock {
    ThreadBlock* Next;
    ThreadBlock* Prev;
    std::uintptr_t Count;
    void** Items;
};

// The module's state, constant-initialised: nothing runs before the first
// access.
struct Storage {
    SRWLOCK Lock = SRWLOCK_INIT;
    DWORD Slot = TLS_OUT_OF_INDEXES;
    std::uintptr_t Indexes = 0;
    ThreadBlock* Blocks = nullptr;
};
constinit Storage storage;

class Exclusive {
public:
    Exclusive() { AcquireSRWLockExclusive(&storage.Lock); }
    ~Exclusive() { ReleaseSRWLockExclusive(&storage.Lock); }
    Exclusive(const Exclusive&) = delete;
    Exclusive& operator=(const Exclusive&) = delete;
};

// The runtime support of the language cannot fail softly: like the
// emulation it replaces, it stops the process when memory runs out.
void* Checked(void* p) {
    if (!p) std::abort();
    return p;
}

// A variable's storage, aligned, with the allocation's start just before it.
void* NewItem(const EmulatedTls& var) {
    const std::uintptr_t align = var.Align > sizeof(void*) ? var.Align : sizeof(void*);
    auto* raw = static_cast<char*>(Checked(std::malloc(var.Size + align + sizeof(void*))));
    const auto start = reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*);
    auto* item = reinterpret_cast<char*>((start + align - 1) & ~(align - 1));
    reinterpret_cast<void**>(item)[-1] = raw;
    if (var.Initial) std::memcpy(item, var.Initial, var.Size);
    else std::memset(item, 0, var.Size);
    return item;
}

void FreeBlock(ThreadBlock* block) {
    for (std::uintptr_t i = 0; i < block->Count; ++i)
        if (block->Items[i]) std::free(static_cast<void**>(block->Items[i])[-1]);
    std::free(block->Items);
    std::free(block);
}

// Under the lock.
void Unlink(ThreadBlock* block) {
    if (block->Prev) block->Prev->Next = block->Next;
    else storage.Blocks = block->Next;
    if (block->Next) block->Next->Prev = block->Prev;
}

std::uintptr_t IndexOf(EmulatedTls& var) {
    auto index = __atomic_load_n(&var.Loc.Index, __ATOMIC_ACQUIRE);
    if (index != 0) return index;
    Exclusive lock;
    if (storage.Slot == TLS_OUT_OF_INDEXES && (storage.Slot = TlsAlloc()) == TLS_OUT_OF_INDEXES) std::abort();
    index = var.Loc.Index;
    if (index == 0) __atomic_store_n(&var.Loc.Index, index = ++storage.Indexes, __ATOMIC_RELEASE);
    return index;
}

// The calling thread's block, with room for `index` variables.
ThreadBlock& BlockFor(std::uintptr_t index) {
    auto* block = static_cast<ThreadBlock*>(TlsGetValue(storage.Slot));
    if (!block) {
        block = static_cast<ThreadBlock*>(Checked(std::calloc(1, sizeof(ThreadBlock))));
        Exclusive lock;
        block->Next = storage.Blocks;
        if (block->Next) block->Next->Prev = block;
        storage.Blocks = block;
        TlsSetValue(storage.Slot, block);
    }
    if (block->Count < index) {
        const std::uintptr_t count = index + 16;
        block->Items = static_cast<void**>(Checked(std::realloc(block->Items, count * sizeof(void*))));
        std::memset(block->Items + block->Count, 0, (count - block->Count) * sizeof(void*));
        block->Count = count;
    }
    return *block;
}

}  // namespace

extern "C" void* __emutls_get_address(EmulatedTls* var) {
    const std::uintptr_t index = IndexOf(*var);
    ThreadBlock& block = BlockFor(index);
    void*& item = block.Items[index - 1];
    if (!item) item = NewItem(*var);
    return item;
}

// A common symbol may be declared with several sizes: the largest wins, and
// its initial value only comes with that size.
extern "C" void __emutls_register_common(EmulatedTls* var, std::uintptr_t size, std::uintptr_t align, void* initial) {
    if (var->Size < size) {
        var->Size = size;
        var->Initial = nullptr;
    }
    if (var->Align < align) var->Align = align;
    if (initial && size == var->Size) var->Initial = initial;
}

namespace tav::win32 {

void ReleaseThreadStorage() {
    if (storage.Slot == TLS_OUT_OF_INDEXES) return;
    auto* block = static_cast<ThreadBlock*>(TlsGetValue(storage.Slot));
    if (!block) return;
    TlsSetValue(storage.Slot, nullptr);
    {
        Exclusive lock;
        Unlink(block);
    }
    FreeBlock(block);
}

void ReleaseAllThreadStorage() {
    Exclusive lock;
    while (ThreadBlock* block = storage.Blocks) {
        Unlink(block);
        FreeBlock(block);
    }
    if (storage.Slot != TLS_OUT_OF_INDEXES) TlsFree(storage.Slot);
    storage.Slot = TLS_OUT_OF_INDEXES;
}

}  // namespace tav::win32
