// Driving windows from the test thread: looking at them, and keyboard and
// mouse input given to them as messages.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <vector>

#include "platform/win32/handles.h"
#include "win32_test_support.h"

namespace tav::testing {

// --- Looking at windows ---

inline DWORD StyleOf(HWND hwnd) { return DWORD(GetWindowLongW(hwnd, GWL_STYLE)); }

// A window's rectangle in the client coordinates of `base`.
inline RECT RectIn(HWND hwnd, HWND base) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, base, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The child windows of `parent` in window order, which is the tab order and,
// from the top, the drawing order.
inline std::vector<HWND> ChildrenInOrder(HWND parent) {
    std::vector<HWND> children;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    return children;
}

// The width of a window's text in the window's own font.
inline int TextWidth(HWND hwnd) {
    const std::wstring text = TextOf(hwnd);
    win32::WindowDc dc(hwnd);
    win32::SelectScope font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), int(text.size()), &size);
    return size.cx;
}

// --- Keys and clicks, as messages (see win32_test_support.h) ---

struct Stroke {
    WORD Vk;
    bool Up;
};

inline void Send(Stroke s) { SendKey(s.Vk, s.Up); }

inline void Type(const std::vector<Stroke>& strokes) {
    for (const Stroke& s : strokes) Send(s);
}

// Keys pressed in order and released in reverse: a shortcut.
inline std::vector<Stroke> Chord(std::initializer_list<WORD> keys) {
    std::vector<Stroke> strokes;
    for (WORD k : keys) strokes.push_back({k, false});
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) strokes.push_back({*it, true});
    return strokes;
}

// A click at the centre of the window, then the loop runs until `reacted`.
template <class Pred>
::testing::AssertionResult ClickAndWait(HWND hwnd, Pred reacted) {
    if (!hwnd) return ::testing::AssertionFailure() << "no window to click";
    ClickCentre(hwnd);
    if (PumpUntil(reacted)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "a click on a window of class " << ::testing::PrintToString(ClassOf(hwnd))
                                         << " raised nothing";
}

inline ::testing::AssertionResult Activate(HWND top) {
    SetForegroundWindow(top);
    if (!PumpUntil([&] { return GetForegroundWindow() == top && GetActiveWindow() == top; }))
        return ::testing::AssertionFailure() << "the window did not become the active one";
    return ::testing::AssertionSuccess();
}

}  // namespace tav::testing
