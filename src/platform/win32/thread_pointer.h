#pragma once
// A pointer of each thread, kept in a slot of the system's thread-local
// storage. Use it in this module where thread_local would do: a thread_local
// goes through the thread runtime's key table, whose lock makes two
// semaphores on first use that stay open when the host frees the module
// (two handles per load and free). A slot costs no handle; it is taken on
// the first Set and given back when the object is destroyed, which for a
// static one is when the module is freed. The constructor is constexpr, so
// a static one needs no initialisation at run time.
#include <windows.h>

#include <atomic>

namespace tav::win32 {

template <class T>
class ThreadPointer {
public:
    constexpr ThreadPointer() = default;
    ~ThreadPointer() {
        const DWORD slot = slot_.load();
        if (slot != TLS_OUT_OF_INDEXES) TlsFree(slot);
    }
    ThreadPointer(const ThreadPointer&) = delete;
    ThreadPointer& operator=(const ThreadPointer&) = delete;

    // Null on a thread that has set nothing.
    T* Get() const {
        const DWORD slot = slot_.load(std::memory_order_acquire);
        return slot == TLS_OUT_OF_INDEXES ? nullptr : static_cast<T*>(TlsGetValue(slot));
    }

    void Set(T* value) {
        const DWORD slot = Slot();
        if (slot != TLS_OUT_OF_INDEXES) TlsSetValue(slot, value);
    }

private:
    // Two threads may set at once: one slot wins, the other is given back.
    DWORD Slot() {
        DWORD slot = slot_.load(std::memory_order_acquire);
        if (slot != TLS_OUT_OF_INDEXES) return slot;
        const DWORD fresh = TlsAlloc();
        if (fresh == TLS_OUT_OF_INDEXES) return slot;
        if (slot_.compare_exchange_strong(slot, fresh, std::memory_order_acq_rel)) return fresh;
        TlsFree(fresh);
        return slot;
    }

    std::atomic<DWORD> slot_{TLS_OUT_OF_INDEXES};
};

}  // namespace tav::win32
