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

namespace tav::e2e {

// ---- Message pumping on the test thread --------------------------------

// Set when a pump took WM_QUIT off the queue: the host loop would end there.
inline bool& QuitSeen() {
    static bool seen = false;
    return seen;
}

inline void PumpOnce() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            QuitSeen() = true;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Runs the message loop until `done` holds or `timeoutMs` passed; returns
// whether `done` held.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        PumpOnce();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

inline void PumpFor(int ms) {
    PumpUntil([] { return false; }, ms);
}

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

// A left click at a point of the screen: the pointer moves there and rests
// until the system has it there, as a hand does, and the press and the
// release carry the point too. Under X a pointer event from before the move
// can still arrive and put the cursor back where it was.
inline void ClickAt(POINT screen) {
    INPUT move = MoveInput(screen);
    for (int i = 0; i < 20; ++i) {
        SendInput(1, &move, sizeof(INPUT));
        Sleep(30);
        POINT now{};
        GetCursorPos(&now);
        if (now.x == screen.x && now.y == screen.y) break;
    }
    INPUT in[2] = {move, move};
    in[0].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

inline POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline POINT ClientToScreenPoint(HWND hwnd, POINT p) {
    ClientToScreen(hwnd, &p);
    return p;
}

// ---- Finding windows --------------------------------------------------------

// Closes what holds the test thread in a modal loop: open popup menus (Esc)
// and message boxes (their No, Cancel or OK button).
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
        return Then([text] {
            for (wchar_t ch : text) {
                INPUT in[2] = {};
                for (INPUT& i : in) {
                    i.type = INPUT_KEYBOARD;
                    i.ki.wScan = ch;
                    i.ki.dwFlags = KEYEVENTF_UNICODE;
                }
                in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
                SendInput(2, in, sizeof(INPUT));
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return true;
        });
    }
    UserScript& Click(std::function<POINT()> where) {
        return Then([where] {
            ClickAt(where());
            return true;
        });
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
                if (auto p = where()) {
                    ClickAt(*p);
                    return true;
                }
                if (std::chrono::steady_clock::now() >= end) return Fail("cannot find " + what);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    // A click that must change something: Wine now and then loses a press
    // sent through the X server, and a user clicks again; so does this, once.
    UserScript& ClickUntil(std::function<std::optional<POINT>()> where, std::function<bool()> reacted,
                           std::string what) {
        return Then([this, where, reacted, what] {
            for (int attempt = 0; attempt < 2; ++attempt) {
                const auto p = where();
                if (!p) return Fail("cannot find " + what);
                ClickAt(*p);
                for (int i = 0; i < 100; ++i) {
                    if (reacted()) return true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
            return Fail("two clicks on " + what + " changed nothing");
        });
    }
    UserScript& Sleep(int ms) {
        return Then([ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            return true;
        });
    }

    // Runs the steps on a second thread; the calling thread runs the message
    // loop meanwhile and until `settled` holds afterwards (the effects of the
    // last input arrive through that loop). Returns false if a step failed,
    // the script outlived `timeoutMs`, or `settled` never held.
    bool Run(const std::function<bool()>& settled = [] { return true; }, int timeoutMs = 10000) {
        std::atomic<bool> finished{false}, returned{false}, stuck{false};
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
        if (stuck && failure_.empty())
            failure_ = "the input left a menu or a message box open (closed by the test)";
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
        for (auto& step : steps_) {
            // Give the module's thread a moment for the previous input.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            if (!step()) break;
        }
    }

    const std::string& Failure() const { return failure_; }
    bool Fail(std::string why) {
        failure_ = std::move(why);
        return false;
    }

private:
    std::vector<Step> steps_;
    std::string failure_;
};

}  // namespace tav::e2e
