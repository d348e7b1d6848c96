#pragma once
// The header of a WM_NOTIFY message's structure. Some of those structures
// are packed (the key-down ones of the list view and the tab control) and
// the sender may place them at any address, so the header is copied out and
// never read in place.
#include <windows.h>
#include <commctrl.h>

#include <cstring>

namespace tav::win32 {

inline NMHDR NotifyHeader(LPARAM lParam) {
    NMHDR hdr;
    std::memcpy(&hdr, reinterpret_cast<const void*>(lParam), sizeof hdr);
    return hdr;
}

}  // namespace tav::win32
