// The entry point of ui.dll. When it is loaded the core is given the Win32
// platform and text codec, before the host can call an export (two pointers
// stored: all that may be done under the loader lock). When a host frees the
// module, the calling thread leaves it as if the thread had ended, and the
// per-thread storage of every thread is given back.
//
// The statically linked thread runtime (winpthreads) gives every thread
// that touches it a record holding a duplicate of the thread's handle and an
// event: the loading thread gets one as soon as the module is loaded (the
// 32-bit unwinder registers its frame tables under a once-flag), any thread
// on its first function-local static (the C++ runtime's guard takes a
// once-flag too). The runtime frees a record when its thread ends, in its
// thread-detach callback, but not when the module is freed under a living
// thread: each load and free would leave two handles behind. So on
// FreeLibrary the module's TLS callbacks run their thread-detach step for
// the calling thread, which frees its record and destroys its thread_local
// objects the way that thread's end would.
//
// The thread runtime keeps its records in a TLS slot that it takes on the
// first record and never gives back: a slot per load and free, and a host
// that loads the module some thousand times would find none left (the
// runtime aborts then). The slot is not published; with a record made sure
// of on this thread first, it is the one slot whose value the thread-detach
// step clears, so that one is freed too.
#include <windows.h>
#include <pthread.h>

#include <vector>

#include "forms/platform.h"
#include "platform/win32/dll/thread_storage.h"
#include "platform/win32/win32_platform.h"

namespace tav::win32 {
namespace {

// Every TLS slot a process can have: the 64 of the thread block and the
// 1024 of its expansion.
constexpr DWORD kTlsSlots = 1088;

// This thread's values of every slot; a slot that is not taken reads null.
std::vector<void*> TlsValues() {
    std::vector<void*> values(kTlsSlots);
    for (DWORD slot = 0; slot < kTlsSlots; ++slot) values[slot] = TlsGetValue(slot);
    return values;
}

// The callbacks of the module's TLS directory (the C runtime's and the
// thread runtime's), run for one thread leaving the module.
void RunThreadDetachCallbacks(HINSTANCE module) {
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS];
    if (entry.VirtualAddress == 0) return;
    const auto* tls = reinterpret_cast<const IMAGE_TLS_DIRECTORY*>(base + entry.VirtualAddress);
    // AddressOfCallBacks is an address, relocated with the image.
    auto* callback = reinterpret_cast<const PIMAGE_TLS_CALLBACK*>(tls->AddressOfCallBacks);
    for (; callback && *callback; ++callback) (*callback)(module, DLL_THREAD_DETACH, nullptr);
}

void DetachCallingThread(HINSTANCE module) {
    // Makes the record of this thread, if it has none yet.
    pthread_self();
    const std::vector<void*> before = TlsValues();
    RunThreadDetachCallbacks(module);
    const std::vector<void*> after = TlsValues();
    // Only the module's own callbacks ran on this thread in between, and
    // the runtime's slot is among the cleared ones; if another callback
    // cleared a slot too, which one is the runtime's is not known, and none
    // is freed.
    DWORD cleared = TLS_OUT_OF_INDEXES;
    for (DWORD slot = 0; slot < kTlsSlots; ++slot) {
        if (!before[slot] || after[slot]) continue;
        if (cleared != TLS_OUT_OF_INDEXES) return;
        cleared = slot;
    }
    if (cleared != TLS_OUT_OF_INDEXES) TlsFree(cleared);
}

}  // namespace
}  // namespace tav::win32

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) tav::forms::UseServices(tav::win32::Services());
    if (reason == DLL_THREAD_DETACH) tav::win32::ReleaseThreadStorage();
    // reserved is null for FreeLibrary; at the end of the process the
    // threads are gone or stopped and nothing needs to be given back.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        // First the thread_local objects of this thread are destroyed
        // (by the C runtime's callback), then their storage is freed.
        tav::win32::DetachCallingThread(module);
        tav::win32::ReleaseAllThreadStorage();
    }
    return TRUE;
}
