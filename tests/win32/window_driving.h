// Driving real windows from the test thread: looking at them, running the
// message loop until the input has arrived, and real keyboard and mouse
// input with the retries that Wine under X needs.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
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

// --- The thread's message loop, as the host runs it ---

// Dispatches what is queued until the queue stays empty for a few rounds:
// input sent with SendInput has then reached its window. A window that keeps
// the queue busy for ever (one that never validates what it was asked to
// paint) is reported, naming the window and the message.
inline void Settle() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int quiet = 0;
    MSG last{};
    while (quiet < 4) {
        MSG msg;
        bool any = false;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Timers (the system's own among them) tick on; they are not work.
            if (msg.message != WM_TIMER && msg.message != 0x0118 /* WM_SYSTIMER */) {
                any = true;
                last = msg;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            if (std::chrono::steady_clock::now() > giveUp) break;
        }
        quiet = any ? 0 : quiet + 1;
        if (std::chrono::steady_clock::now() > giveUp) {
            ADD_FAILURE() << "the message queue never empties; last message 0x" << std::hex << last.message
                          << " for a window of class " << ::testing::PrintToString(ClassOf(last.hwnd));
            return;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// --- Real input ---

inline bool IsExtendedKey(WORD vk) {
    switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE: return true;
    default: return false;
    }
}

struct Stroke {
    WORD Vk;
    bool Up;
};

inline void Send(Stroke s) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = s.Vk;
    in.ki.wScan = WORD(MapVirtualKeyW(s.Vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (s.Up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(s.Vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &in, sizeof in);
    Settle();
}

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

// A left click at the centre of the window, through the system's input
// queue; fails when another window would take it.
inline ::testing::AssertionResult ClickCentre(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    POINT p{r.right / 2, r.bottom / 2};
    ClientToScreen(hwnd, &p);
    const HWND hit = WindowFromPoint(p);
    if (hit != hwnd)
        return ::testing::AssertionFailure() << "the point " << p.x << "," << p.y << " shows window " << hit
                                             << " of class " << ::testing::PrintToString(ClassOf(hit))
                                             << ", not " << hwnd;
    SetCursorPos(p.x, p.y);
    SendMouse(MOUSEEVENTF_MOVE, p);
    // Under X the pointer moves a moment later: a press sent before it
    // arrived would land where it was.
    if (!PumpUntil([&] {
            POINT now{};
            GetCursorPos(&now);
            return now.x == p.x && now.y == p.y;
        }))
        return ::testing::AssertionFailure() << "the pointer never reached " << p.x << "," << p.y;
    for (DWORD flags : {DWORD(MOUSEEVENTF_LEFTDOWN), DWORD(MOUSEEVENTF_LEFTUP)}) {
        SendMouse(flags, p);
        Settle();
    }
    return ::testing::AssertionSuccess();
}

// A click, then the loop runs until `reacted`. Wine now and then loses a
// press sent through the X server; a user would click again, and so does
// this, once. Two lost clicks in a row are a failure.
template <class Pred>
::testing::AssertionResult ClickUntil(HWND hwnd, Pred reacted) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (auto clicked = ClickCentre(hwnd); !clicked) return clicked;
        if (PumpUntil(reacted)) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "two clicks raised nothing";
}

inline ::testing::AssertionResult Activate(HWND top) {
    SetForegroundWindow(top);
    if (!PumpUntil([&] { return GetForegroundWindow() == top && GetActiveWindow() == top; }))
        return ::testing::AssertionFailure() << "the window did not become the active one";
    return ::testing::AssertionSuccess();
}

// Wine keeps the modifier keys in step with the X server's keyboard, which
// never saw the keys SendInput pressed: when the X focus reaches a newly
// shown window, Ctrl and Alt held at that moment are let go. So typing waits
// until a held Ctrl stays held, with the window's focus events behind it.
// The focused control must not mind a lone Ctrl.
inline ::testing::AssertionResult WaitForKeyboard() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        Settle();
        Send({VK_CONTROL, false});
        const bool held = GetKeyState(VK_CONTROL) < 0;
        Send({VK_CONTROL, true});
        if (held) {
            Settle();
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "a held Ctrl never stayed held";
}

}  // namespace tav::testing
