// Input as a user gives it: real keyboard and mouse events through
// SendInput, and a "user" thread that gives them step by step while the
// test thread (the host's user-interface thread) runs the message loop,
// including the modal loops of menus and message boxes.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "message_loop.h"

namespace tav::e2e {

// ---- Raw input -----------------------------------------------------------

inline INPUT KeyInput(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    if (vk == VK_RCONTROL || vk == VK_RMENU || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN)
        in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return in;
}

// A pointer move to a point of the primary screen, as the mouse gives it
// (a real WM_MOUSEMOVE follows, which SetCursorPos does not promise).
inline INPUT MoveInput(POINT screen) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>((screen.x * 65536LL + w - 1) / w);
    in.mi.dy = static_cast<LONG>((screen.y * 65536LL + h - 1) / h);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return in;
}

// Waits, off the test thread, until `condition` holds or `timeoutMs` passed.
inline bool WaitOff(const std::function<bool()>& condition, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A left click at a point of the screen: the pointer is put there and the
// move given, as a hand moves it, and once the system has the pointer there
// the press and the release, carrying the point too. False if the pointer
// never got there.
inline bool ClickAt(POINT screen) {
    SetCursorPos(screen.x, screen.y);
    INPUT move = MoveInput(screen);
    SendInput(1, &move, sizeof(INPUT));
    if (!WaitOff(
            [&] {
                POINT now{};
                GetCursorPos(&now);
                return now.x == screen.x && now.y == screen.y;
            },
            2000))
        return false;
    INPUT in[2] = {move, move};
    in[0].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
    return true;
}

// Tells when the thread that runs the windows has taken all the input given
// before: a key no program uses goes after that input through the same
// queue, and a hook on that thread takes it off as it comes. Input comes
// off the queue in the order it was given.
class InputTaken {
public:
    explicit InputTaken(DWORD thread) : hook_(SetWindowsHookExW(WH_GETMESSAGE, &InputTaken::Proc, nullptr, thread)) {}
    ~InputTaken() {
        if (hook_) UnhookWindowsHookEx(hook_);
    }
    InputTaken(const InputTaken&) = delete;
    InputTaken& operator=(const InputTaken&) = delete;

    // Gives the marker and waits until it has been taken.
    bool Wait(int timeoutMs = 3000) const {
        const int before = Seen();
        INPUT in[2] = {KeyInput(kMarker, false), KeyInput(kMarker, true)};
        SendInput(2, in, sizeof(INPUT));
        return WaitOff([before] { return Seen() >= before + 2; }, timeoutMs);
    }

private:
    static constexpr WORD kMarker = 0xE8;  // unassigned
    static std::atomic<int>& Counter() {
        static std::atomic<int> seen{0};
        return seen;
    }
    static int Seen() { return Counter().load(); }
    static LRESULT CALLBACK Proc(int code, WPARAM removed, LPARAM lParam) {
        auto& msg = *reinterpret_cast<MSG*>(lParam);
        if (code == HC_ACTION && (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == kMarker) {
            if (removed == PM_REMOVE) ++Counter();
            msg.message = WM_NULL;
        }
        return CallNextHookEx(nullptr, code, removed, lParam);
    }

    HHOOK hook_;
};

inline POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

inline POINT ClientToScreenPoint(HWND hwnd, POINT p) {
    ClientToScreen(hwnd, &p);
    return p;
}

// ---- Finding windows --------------------------------------------------------

// Closes what holds the test thread in a modal loop: open popup menus (Esc),
// message boxes (their No, Cancel or OK button) and the module's own modal
// dialogs (a window whose owner it disabled: its close box).
inline void CloseModalWindows() {
    struct Close {
        static BOOL CALLBACK Each(HWND hwnd, LPARAM) {
            wchar_t cls[16] = {};
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (pid != GetCurrentProcessId() || !IsWindowVisible(hwnd) || !GetClassNameW(hwnd, cls, 16)) return TRUE;
            if (std::wstring(cls) == L"#32768") {
                PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
            } else if (std::wstring(cls) == L"#32770") {
                for (int id : {IDNO, IDCANCEL, IDOK})
                    if (HWND b = GetDlgItem(hwnd, id)) {
                        PostMessageW(b, BM_CLICK, 0, 0);
                        break;
                    }
            } else if (HWND owner = GetWindow(hwnd, GW_OWNER); owner && !IsWindowEnabled(owner)) {
                PostMessageW(hwnd, WM_CLOSE, 0, 0);
            }
            return TRUE;
        }
    };
    INPUT esc[2] = {KeyInput(VK_ESCAPE, false), KeyInput(VK_ESCAPE, true)};
    SendInput(2, esc, sizeof(INPUT));
    EnumWindows(&Close::Each, 0);
}

// ---- The user thread -------------------------------------------------------

// A sequence of steps that a second thread carries out while the test
// thread pumps messages. A step returns false to give up (a wait that timed
// out); the rest of the script is then skipped and Failed() tells.
class UserScript {
public:
    using Step = std::function<bool()>;

    UserScript& Then(Step step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    UserScript& Keys(std::vector<WORD> keys) {
        return Then([keys] {
            std::vector<INPUT> in;
            for (WORD v : keys) in.push_back(KeyInput(v, false));
            for (auto it = keys.rbegin(); it != keys.rend(); ++it) in.push_back(KeyInput(*it, true));
            SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
            return true;
        });
    }
    UserScript& Keys(std::initializer_list<WORD> keys) { return Keys(std::vector<WORD>(keys)); }
    // Characters as a keyboard with an input method gives them, one by one,
    // whatever the keyboard layout (Japanese included).
    UserScript& Type(std::wstring text) {
        return Then([this, text] {
            for (wchar_t ch : text) {
                INPUT in[2] = {};
                for (INPUT& i : in) {
                    i.type = INPUT_KEYBOARD;
                    i.ki.wScan = ch;
                    i.ki.dwFlags = KEYEVENTF_UNICODE;
                }
                in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
                SendInput(2, in, sizeof(INPUT));
                // One character at a time, as a typist gives them.
                if (taken_ && !taken_->Wait()) return Fail("a typed character was never taken");
            }
            return true;
        });
    }
    UserScript& Click(std::function<POINT()> where) {
        return Then([this, where] { return ClickAt(where()) || Fail("the pointer never reached the point"); });
    }
    UserScript& Click(POINT p) {
        return Click([p] { return p; });
    }
    UserScript& WaitFor(std::function<bool()> condition, int timeoutMs = 3000, std::string what = {}) {
        return Then([this, condition, timeoutMs, what] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
            while (!condition()) {
                if (std::chrono::steady_clock::now() >= end) {
                    failure_ = "timed out waiting for " + (what.empty() ? std::string("a condition") : what);
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return true;
        });
    }
    // Waits until `where` finds its target, then clicks it: a menu item, say,
    // once its menu is open.
    UserScript& ClickWhenThere(std::function<std::optional<POINT>()> where, std::string what, int timeoutMs = 3000) {
        return Then([this, where, what, timeoutMs] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
            for (;;) {
                if (auto p = where()) return ClickAt(*p) || Fail("the pointer never reached " + what);
                if (std::chrono::steady_clock::now() >= end) return Fail("cannot find " + what);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    // A click that must change something, then the wait for the change.
    UserScript& ClickAndWait(std::function<std::optional<POINT>()> where, std::function<bool()> reacted,
                             std::string what, int timeoutMs = 3000) {
        return Then([this, where, reacted, what, timeoutMs] {
            const auto p = where();
            if (!p) return Fail("cannot find " + what);
            if (!ClickAt(*p)) return Fail("the pointer never reached " + what);
            return WaitOff(reacted, timeoutMs) || Fail("a click on " + what + " changed nothing");
        });
    }
    // Waits until the windows' thread has taken all the input given so far:
    // for a check that something did not happen.
    UserScript& Taken() {
        return Then([this] { return !taken_ || taken_->Wait() || Fail("the input was never taken"); });
    }

    // Runs the steps on a second thread; the calling thread runs the message
    // loop meanwhile and until `settled` holds afterwards (the effects of the
    // last input arrive through that loop). Returns false if a step failed,
    // the script outlived `timeoutMs`, or `settled` never held.
    bool Run(
        const std::function<bool()>& settled = [] { return true; }, int timeoutMs = 10000) {
        std::atomic<bool> finished{false}, returned{false}, stuck{false};
        InputTaken taken(GetCurrentThreadId());
        taken_ = &taken;
        std::thread user([&] {
            RunSteps();
            finished = true;
            // A menu or message box that the input left open holds the test
            // thread in its modal loop; close it, or the test never ends.
            for (int i = 0; i < 150 && !returned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            for (int i = 0; i < 20 && !returned; ++i) {
                stuck = true;
                CloseModalWindows();
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
        const bool inTime = PumpUntil([&] { return finished.load(); }, timeoutMs);
        returned = true;
        user.join();
        taken_ = nullptr;
        if (stuck && failure_.empty()) failure_ = "the input left a menu or a message box open (closed by the test)";
        if (!inTime && failure_.empty()) failure_ = "the script did not finish in time";
        if (!failure_.empty()) return false;
        if (!PumpUntil(settled, 3000)) {
            failure_ = "the expected state did not follow the input";
            return false;
        }
        return true;
    }

    // Carries out the steps on the calling thread, for a test whose own
    // thread runs a message loop of its own meanwhile.
    void RunSteps() {
        for (auto& step : steps_)
            if (!step()) break;
    }

    const std::string& Failure() const { return failure_; }
    bool Fail(std::string why) {
        failure_ = std::move(why);
        return false;
    }

private:
    std::vector<Step> steps_;
    std::string failure_;
    const InputTaken* taken_ = nullptr;
};

}  // namespace tav::e2e
