#pragma once
// What the gallery's scenes share: the window of a control, and the line
// that tells the screenshot script where a window is.
#include <windows.h>

#include <fstream>
#include <string>

#include "forms/control.h"
#include "platform/win32/window_peer.h"

inline HWND HwndOf(const tav::forms::Control& control) {
    tav::win32::WindowPeer* peer = tav::win32::WindowPeer::Of(control);
    return peer ? peer->Hwnd() : nullptr;
}

// "window NAME X Y W H": the outer rectangle in screen coordinates.
inline void WriteRect(std::ofstream& log, const std::string& name, HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    log << "window " << name << ' ' << r.left << ' ' << r.top << ' ' << (r.right - r.left) << ' ' << (r.bottom - r.top)
        << '\n';
}
