// The entry point of ui.dll. Its one job: when a host frees the module, the
// calling thread leaves it as if the thread had ended.
//
// The statically linked thread runtime (winpthreads) gives every thread
// that touches it a record holding a duplicate of the thread's handle and an
// event: the loading thread gets one as soon as the module is loaded (the
// 32-bit unwinder registers its frame tables under a once-flag), any thread
// on its first function-local static or thread_local. The runtime frees a
// record when its thread ends, in its thread-detach callback, but not when
// the module is freed under a living thread: each load and free would leave
// two handles behind. So on FreeLibrary the module's TLS callbacks run their
// thread-detach step for the calling thread, which frees its record and its
// thread_local objects the way that thread's end would.
#include <windows.h>

namespace tav::win32 {
namespace {

// The callbacks of the module's TLS directory (the C runtime's and the
// thread runtime's), run for one thread leaving the module.
void DetachCallingThread(HINSTANCE module) {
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

}  // namespace
}  // namespace tav::win32

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    // reserved is null for FreeLibrary; at the end of the process the
    // threads are gone or stopped and nothing needs to be given back.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) tav::win32::DetachCallingThread(module);
    return TRUE;
}
