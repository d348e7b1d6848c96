// What the component tests share: the real platform, forms on it, and the
// Win32 calls that look at the windows and drive them as a user does.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "forms/form.h"
#include "platform/win32/handles.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/window_peer.h"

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
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (std::chrono::steady_clock::now() < end);
}

template <class Pred>
bool PumpUntil(Pred done, int timeoutMs = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        Pump(5);
    }
    return true;
}

// Real input through the system's input queue.
inline void SendMouse(DWORD flags, POINT screen = {}) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    if (flags & MOUSEEVENTF_MOVE) {
        const int cx = GetSystemMetrics(SM_CXSCREEN) - 1;
        const int cy = GetSystemMetrics(SM_CYSCREEN) - 1;
        in.mi.dx = LONG((screen.x * 65535 + cx / 2) / cx);
        in.mi.dy = LONG((screen.y * 65535 + cy / 2) / cy);
        flags |= MOUSEEVENTF_ABSOLUTE;
    }
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

inline void ClickAt(POINT screen) {
    SendMouse(MOUSEEVENTF_MOVE, screen);
    Pump(30);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump(30);
    SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(50);
}

// A click at a point of a window's client area.
inline void ClickClient(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    ClickAt(client);
}

inline void SendKey(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = WORD(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    // The right-hand modifiers are the extended variants of their keys.
    if (vk == VK_RCONTROL || vk == VK_RMENU) in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    SendInput(1, &in, sizeof in);
}

// Presses and releases a key without running the message loop: for use
// inside another modal loop (a popup menu's), which must read the keys itself.
inline void QueueKey(WORD vk) {
    INPUT in[2] = {};
    for (INPUT& i : in) {
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
    }
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

inline void TapKey(WORD vk) {
    SendKey(vk, false);
    Pump(20);
    SendKey(vk, true);
    Pump(40);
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
    if (!CreateProcessW(exe, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) return {};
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
