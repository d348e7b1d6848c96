// What the component tests share: the real platform, forms on it, and the
// Win32 calls that look at the windows and drive them as a user does.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "forms/form.h"
#include "platform/win32/handles.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/window_peer.h"

#include "../e2e/message_loop.h"

namespace tav::testing {

inline HWND HwndOf(const forms::Control& control) {
    win32::WindowPeer* peer = win32::WindowPeer::Of(control);
    return peer ? peer->Hwnd() : nullptr;
}

inline std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

inline std::wstring TextOf(HWND hwnd) {
    const int n = GetWindowTextLengthW(hwnd);
    std::wstring text(size_t(n) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(hwnd, text.data(), n + 1)));
    return text;
}

// A window's rectangle in its parent's client coordinates (screen for a top-level one).
inline RECT RectInParent(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    if (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

inline bool HasStyle(HWND hwnd, DWORD style) { return (DWORD(GetWindowLongW(hwnd, GWL_STYLE)) & style) == style; }

// How many create/destroy cycles a handle-leak test makes: 20 in the test
// run (a leak of one handle per cycle shows), 200 with TAVUI_LONG_CYCLES=1.
inline int LeakTestCycles() {
    const char* longRun = std::getenv("TAVUI_LONG_CYCLES");
    return longRun && std::string(longRun) == "1" ? 200 : 20;
}

// Runs this thread's message loop for a while, as the host's loop would.
inline void Pump(int ms) {
    e2e::PumpUntil([] { return false; }, ms);
}

using e2e::PumpUntil;

// Dispatches what is queued until the queue stays empty for a few rounds:
// the messages posted to a window, and all they posted in turn, have then
// been handled. A window that keeps the queue busy for ever (one that never
// validates what it was asked to paint) is reported, naming the window and
// the message.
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

// --- Input as messages ---
//
// The component tests give mouse and keyboard input as the messages the
// system would make of it, posted to the window that would get them. They
// arrive in order and none is lost, which input through the system's queue
// and the X server does not promise; that input is the end-to-end tests'.

// Mouse messages at a point of a window's client area, posted only: the
// pointer is put there first (a window may ask where it is), then the
// messages follow, a button's ones with that button held.
inline void PostMouse(HWND hwnd, POINT client, std::initializer_list<UINT> messages) {
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    SetCursorPos(screen.x, screen.y);
    const LPARAM at = MAKELPARAM(client.x, client.y);
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, at);
    for (UINT m : messages) PostMessageW(hwnd, m, m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK ? MK_LBUTTON : 0, at);
}

inline void PostClick(HWND hwnd, POINT client) { PostMouse(hwnd, client, {WM_LBUTTONDOWN, WM_LBUTTONUP}); }

inline void PostDoubleClick(HWND hwnd, POINT client) {
    PostMouse(hwnd, client, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP});
}

// A left click at a point of a window's client area, and what follows from it.
inline void ClickClient(HWND hwnd, POINT client) {
    PostClick(hwnd, client);
    Settle();
}

inline POINT ClientCentre(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return {r.right / 2, r.bottom / 2};
}

// A left click at the centre of a window's client area.
inline void ClickCentre(HWND hwnd) { ClickClient(hwnd, ClientCentre(hwnd)); }

// The window a key goes to: the focused one, else the active window.
inline HWND KeyTarget() {
    if (HWND focus = GetFocus()) return focus;
    return GetActiveWindow();
}

inline bool IsExtendedKey(WORD vk) {
    switch (vk) {
    case VK_RCONTROL:
    case VK_RMENU:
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

// The generic key a side's modifier is reported as.
inline WORD GenericKey(WORD vk) {
    switch (vk) {
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return vk;
    }
}

// The left-hand key of a generic modifier.
inline WORD SidedKey(WORD vk) {
    switch (vk) {
    case VK_CONTROL: return VK_LCONTROL;
    case VK_SHIFT: return VK_LSHIFT;
    case VK_MENU: return VK_LMENU;
    default: return vk;
    }
}

// A key pressed or released, as the keyboard gives it to this thread: the
// thread's key state first (what GetKeyState reads while the message is
// handled), then the key's message to `to`, the focused window by default.
// With Alt held and Ctrl not, or for Alt itself and F10, it is a system key
// message. Posted only; the caller runs the loop.
inline void PostStroke(WORD vk, bool up, HWND to = nullptr) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const WORD generic = GenericKey(vk);
    const BYTE state = up ? 0 : 0x80;
    keys[generic] = state;
    keys[SidedKey(vk)] = state;
    SetKeyboardState(keys);
    const bool alt = keys[VK_MENU] & 0x80, ctrl = keys[VK_CONTROL] & 0x80;
    const bool system = (!ctrl && (alt || generic == VK_MENU)) || vk == VK_F10;
    const UINT message = system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
    LPARAM lParam = 1 | (LPARAM(MapVirtualKeyW(generic, MAPVK_VK_TO_VSC) & 0xFF) << 16);
    if (IsExtendedKey(vk)) lParam |= LPARAM(1) << 24;
    if (alt) lParam |= LPARAM(1) << 29;
    if (up) lParam |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    PostMessageW(to ? to : KeyTarget(), message, generic, lParam);
}

inline void SendKey(WORD vk, bool up) {
    PostStroke(vk, up);
    Settle();
}

// Presses and releases a key without running the message loop: for use
// inside another modal loop (a popup menu's), which must read the keys
// itself. They go to the popup on top, or to the focused window.
inline void QueueKey(WORD vk) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (popup && !IsWindowVisible(popup)) popup = nullptr;
    PostStroke(vk, false, popup);
    PostStroke(vk, true, popup);
}

inline void TapKey(WORD vk) {
    SendKey(vk, false);
    SendKey(vk, true);
}

using ProcessHandle = win32::UniqueHandle<win32::BoolTraits<HANDLE, CloseHandle>>;

// Runs this test program again with only the tests `filter` names, its
// output going to ours; what the child needs to know goes in the
// environment, which it inherits. Empty when the program did not start.
inline ProcessHandle StartThisProgram(const wchar_t* filter) {
    wchar_t exe[MAX_PATH] = {};
    if (GetModuleFileNameW(nullptr, exe, MAX_PATH) == 0) return {};
    std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_brief=1 --gtest_filter=" + filter;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(exe, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return {};
    CloseHandle(process.hThread);
    return ProcessHandle(process.hProcess);
}

class Win32Test : public ::testing::Test {
protected:
    // A form with a client area of `client`, placed where the tests can
    // click it; shown by the caller.
    std::unique_ptr<forms::Form> MakeForm(const std::string& name, forms::Size client = {420, 320}) {
        auto form = std::make_unique<forms::Form>(platform, name);
        form->Text(name);
        form->AutoScaleFont = false;
        form->StartPosition = forms::FormStartPosition::Manual;
        form->ClientSize(client);
        form->SetLocation({60, 60});
        return form;
    }

    win32::Win32Platform platform;
};

}  // namespace tav::testing
