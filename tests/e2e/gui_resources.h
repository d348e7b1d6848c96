// Counts of the GDI and USER objects this process holds, to catch handles
// that a create/destroy cycle leaks.
//
// GetGuiResources gives them on Windows. Wine 8 does not implement it (it
// returns 0); there the counts come from probing the 16-bit handle space,
// which Wine's handle lookups accept without the generation bits: GDI
// objects through GetObjectType, USER objects as the menus and this
// process's windows. The two kinds of count are not comparable with each
// other, only with themselves, which is all a leak check needs.
#pragma once

#include <windows.h>

#include <ostream>

namespace tav::e2e {

struct GuiCounts {
    DWORD Gdi = 0;
    DWORD User = 0;
    bool Probed = false;  // counted by probing (Wine), not by GetGuiResources

    friend std::ostream& operator<<(std::ostream& os, const GuiCounts& c) {
        return os << "{GDI " << c.Gdi << ", USER " << c.User << (c.Probed ? ", probed" : "") << "}";
    }
};

inline GuiCounts ProbeHandleSpace() {
    GuiCounts c;
    c.Probed = true;
    const DWORD pid = GetCurrentProcessId();
    for (UINT_PTR h = 1; h < 0x10000; ++h) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(h))) ++c.Gdi;
        if (IsMenu(reinterpret_cast<HMENU>(h))) ++c.User;
        HWND w = reinterpret_cast<HWND>(h);
        if (IsWindow(w)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == pid) ++c.User;
        }
    }
    return c;
}

inline GuiCounts CountGuiResources() {
    GuiCounts c;
    c.Gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    c.User = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    // A process with a window and a DC has some of both; zero means the call
    // is not implemented.
    if (c.Gdi == 0 && c.User == 0) return ProbeHandleSpace();
    return c;
}

}  // namespace tav::e2e
