// The DLL's entry: the core is given the Win32 platform and text codec here,
// before the host can call an export. Only two pointers are stored, which is
// all that may be done under the loader lock.
#include <windows.h>

#include "module/module.h"
#include "platform/win32/win32_platform.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) tav::UI.UseServices(tav::win32::Services());
    return TRUE;
}
