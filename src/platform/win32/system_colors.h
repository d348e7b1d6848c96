#pragma once
// The model's system colours as the Win32 colour scheme gives them.
#include <windows.h>

#include "forms/geometry.h"

namespace tav::win32 {

inline int SysColorIndex(forms::SystemColor c) {
    switch (c) {
    case forms::SystemColor::ControlDark: return COLOR_BTNSHADOW;
    case forms::SystemColor::ControlLightLight: return COLOR_BTNHIGHLIGHT;
    case forms::SystemColor::Window: return COLOR_WINDOW;
    case forms::SystemColor::WindowText: return COLOR_WINDOWTEXT;
    case forms::SystemColor::ControlText: return COLOR_BTNTEXT;
    default: return COLOR_BTNFACE;
    }
}

inline COLORREF ColorRef(forms::SystemColor c) {
    if (c == forms::SystemColor::Black) return RGB(0, 0, 0);
    return GetSysColor(SysColorIndex(c));
}

inline COLORREF ColorRef(forms::Color c) { return RGB(c.R(), c.G(), c.B()); }

// Whether the system says a high-contrast scheme is on.
inline bool HighContrastOn() {
    HIGHCONTRASTW hc{};
    hc.cbSize = sizeof hc;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON);
}

// A brush nobody frees: system and stock brushes. Null for Transparent.
inline HBRUSH SysBrush(forms::SystemColor c) {
    if (c == forms::SystemColor::Transparent) return nullptr;
    if (c == forms::SystemColor::Black) return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    return GetSysColorBrush(SysColorIndex(c));
}

}  // namespace tav::win32
