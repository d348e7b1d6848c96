// The main window as the end-to-end tests start it: the test executable is
// the host (ui.dll loaded with LoadLibraryW, recording callbacks in all nine
// slots), the window shown and active, and the helpers the tests share.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../common/pause_protocol_logs.h"
#include "gui_resources.h"
#include "input.h"
#include "menu_driver.h"
#include "message_box_answerer.h"
#include "recording_host.h"
#include "tavui.h"
#include "ui_module.h"

namespace tav::e2e {

namespace expected = tav_test::expected;
using Log = expected::Log;

inline constexpr TAVLIB_RESULT OK = TAVLIB_RESULT_OK;
// The bars' heights in the layout; the game view lies between them.
inline constexpr int kMenuHeight = 24;
inline constexpr int kStatusHeight = 22;

inline UiModule& Module() {
    static UiModule module;
    return module;
}

inline RecordingHost& Host() { return RecordingHost::Get(); }

inline std::string ShiftJis(const std::wstring& w) {
    const int n = WideCharToMultiByte(932, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(932, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
    s.resize(static_cast<size_t>(n > 0 ? n - 1 : 0));
    return s;
}

// What a command chosen from the menu bar gives: the bar's pause bracket
// around the command's own events.
inline Log Bracket(std::initializer_list<std::string> middle) {
    Log log = expected::MenuBarOpened;
    log.insert(log.end(), middle);
    log.insert(log.end(), expected::MenuBarClosed.begin(), expected::MenuBarClosed.end());
    return log;
}

inline int VisibleChildren(HWND parent) {
    int n = 0;
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) n += IsWindowVisible(w) ? 1 : 0;
    return n;
}

inline std::string Describe(const TAVLIB_UI_RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// The windows of this thread, but for the input-method windows the system
// gives every thread with windows; the test itself makes none, so all of
// them are the module's.
inline std::vector<std::wstring> ThreadWindows() {
    struct Collect {
        std::vector<std::wstring> Found;
        static void Check(HWND w, Collect& c) {
            wchar_t cls[64] = {};
            GetClassNameW(w, cls, 64);
            const std::wstring name = cls;
            if (name != L"IME" && name != L"MSCTFIME UI") c.Found.push_back(name);
        }
        static BOOL CALLBACK Child(HWND w, LPARAM p) {
            Check(w, *reinterpret_cast<Collect*>(p));
            return TRUE;
        }
        static BOOL CALLBACK Top(HWND w, LPARAM p) {
            Check(w, *reinterpret_cast<Collect*>(p));
            EnumChildWindows(w, &Child, p);
            return TRUE;
        }
    } collect;
    EnumThreadWindows(GetCurrentThreadId(), &Collect::Top, reinterpret_cast<LPARAM>(&collect));
    return collect.Found;
}

inline void CALLBACK QuitByWatchdog(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); }

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Module().Loaded()) << "cannot load " << Utf8(Module().Path()) << " (error " << Module().LoadError()
                                       << ")";
        ASSERT_TRUE(Module().Exports().Complete());
        ui_ = &Module().Exports();
        ui_->Term();
        PumpOnce();
        Host().Reset();
        QuitSeen() = false;
        // A popup of the test before, still closing, would stand in for
        // the first one this test opens.
        ASSERT_TRUE(PumpUntil([] { return !TopPopupMenu(); })) << "a popup menu of the test before stays open";
        for (int s = 0; s < 9; ++s) ui_->AttachEventFunc(TAVLIB_UI_EVENT(s), RecordingHost::Slot(s));
        ASSERT_NO_FATAL_FAILURE(Start());
    }

    void TearDown() override {
        if (!ui_) return;
        ui_->Term();
        for (int s = 0; s < 9; ++s) ui_->DetachEventFunc(TAVLIB_UI_EVENT(s));
        PumpOnce();
        Host().Reset();
    }

    // TAVUI_Init, the host's state, the window shown and active; an empty log.
    void Start() {
        ASSERT_EQ(ui_->Init(), OK);
        hwnd_ = Handle();
        ASSERT_TRUE(hwnd_);
        Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_TITLE, reinterpret_cast<intptr_t>(title_.c_str()));
        Set(TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_QUICKSAVE, 1);
        // Slot index 2 ("データ 3") has a stamp, the others none.
        Set(TAVLIB_UI_CONFIG_MENU, TAVLIB_UI_MENU_QUICKSAVE, 2, reinterpret_cast<intptr_t>(&stamp_));
        Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_SHOW);
        SetForegroundWindow(hwnd_);
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == hwnd_ && GetFocus() != nullptr; }))
            << "the main window did not become the active window";
        Settle();
        Host().Log.clear();
    }

    void Restart() {
        ui_->Term();
        PumpOnce();
        Host().Reset();
        Start();
    }

    void Set(TAVLIB_UI_CONFIG c, intptr_t a1, intptr_t a2 = 0, intptr_t a3 = 0) {
        ASSERT_EQ(ui_->SetConfig(c, Arg(a1), Arg(a2), Arg(a3)), OK) << "write " << c << " " << a1;
    }

    HWND Handle() const {
        HWND h = nullptr;
        ui_->GetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_HANDLE), &h, nullptr);
        return h;
    }

    TAVLIB_UI_RECT GameView() const {
        TAVLIB_UI_RECT r{-1, -1, -1, -1};
        EXPECT_EQ(ui_->GetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &r, nullptr), OK);
        return r;
    }

    int32_t Read(TAVLIB_UI_CONFIG c, intptr_t item) const {
        int32_t cell = -1;
        EXPECT_EQ(ui_->GetConfig(c, Arg(item), &cell, nullptr), OK);
        return cell;
    }

    RECT Client() const {
        RECT r{};
        GetClientRect(hwnd_, &r);
        return r;
    }

    // Runs the loop until the log has been still for a moment: the effects
    // of an input come through several messages.
    void Settle(int quietMs = 150) {
        size_t size = Host().Log.size();
        auto since = GetTickCount();
        PumpUntil(
            [&] {
                if (Host().Log.size() != size || TopPopupMenu()) {
                    size = Host().Log.size();
                    since = GetTickCount();
                }
                return GetTickCount() - since >= DWORD(quietMs);
            },
            5000);
    }

    // Pumps until the host's log reads `expected`, or for 5 s: the last
    // report of an input may come later than a quiet spell on a loaded
    // machine. Then settles again, so a report too many still shows.
    void WaitForEvents(const Log& expected) {
        if (Host().Events() == expected) return;
        PumpUntil([&] { return Host().Events() == expected; }, 5000);
        Settle();
    }

    // Clicks the menu path, e.g. {"画面モード", "ウインドウ", "標準"}: the
    // top-level item on the bar, then each item in the popup that opened.
    void AddMenuPath(UserScript& s, const std::vector<std::wstring>& path) {
        HWND main = hwnd_;
        for (size_t i = 0; i < path.size(); ++i) {
            const std::wstring text = path[i];
            if (i == 0)
                s.ClickWhenThere([main, text] { return MenuBarItemCentre(main, text); },
                                 "the menu bar item " + Utf8(text));
            else s.ClickWhenThere([text] { return PopupItemCentre(text); }, "the menu item " + Utf8(text));
        }
    }

    void Choose(const std::vector<std::wstring>& path, const std::vector<WORD>& thenKeys = {}) {
        UserScript s;
        AddMenuPath(s, path);
        for (WORD k : thenKeys) s.Keys({k});
        ASSERT_TRUE(s.Run()) << s.Failure();
        Settle();
    }

    void Keys(const std::vector<WORD>& keys) {
        UserScript s;
        s.Keys(keys);
        ASSERT_TRUE(s.Run()) << s.Failure();
        Settle();
    }

    const UiExports* ui_ = nullptr;
    HWND hwnd_ = nullptr;
    const std::string title_ = ShiftJis(L"デモ ホスト");
    const int64_t stamp_ = 1236254829;  // 2009-03-05 12:07:09 UTC
};

}  // namespace tav::e2e
