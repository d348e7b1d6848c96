// The real main window, used as a user uses it: the test executable is the
// host (ui.dll loaded with LoadLibraryW, recording callbacks in all nine
// slots), and a second thread gives real keyboard and mouse input while the
// test thread runs the message loop. The event logs are compared with the
// logs the headless unit tests expect for the same scenarios.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "screen_reader.h"

namespace tav::e2e {
namespace {

TEST_F(MainWindow, ShownHiddenTitledAndCentred) {
    EXPECT_TRUE(IsWindowVisible(hwnd_));
    wchar_t caption[64] = {};
    GetWindowTextW(hwnd_, caption, 64);
    if (GetACP() == 932) EXPECT_EQ(std::wstring(caption), L"デモ ホスト");
    else ADD_FAILURE() << "the ANSI code page is " << GetACP() << ", not 932: run with LANG=ja_JP.UTF-8";

    // Centred on the screen's working area at the first showing.
    RECT w{}, work{};
    GetWindowRect(hwnd_, &w);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR((w.left + w.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((w.top + w.bottom) / 2, (work.top + work.bottom) / 2, 1);

    Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_HIDE);
    PumpOnce();
    EXPECT_FALSE(IsWindowVisible(hwnd_));
    Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_SHOW);
    PumpOnce();
    EXPECT_TRUE(IsWindowVisible(hwnd_));
    // The writes raise nothing themselves; hiding takes the activation away,
    // which pauses, and showing gives it back.
    WaitForEvents(expected::HiddenAndShown);
    EXPECT_EQ(Host().Events(), expected::HiddenAndShown);
}

// One display-mode change after the other, each as a user makes it; the
// client area and the game view are measured on the real window.
TEST_F(MainWindow, WindowSizesAndFullScreen) {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // The game view of a 640 x 400 picture on the whole screen: as wide as
    // the height allows, centred, the same margin off both sides.
    auto fullView = [&] {
        const int w = 640 * sh / 400;
        if (sw > w) return TAVLIB_UI_RECT{(sw - w) / 2, 0, sw - (sw - w) / 2, sh};
        const int h = 400 * sw / 640;
        if (sw < w) return TAVLIB_UI_RECT{0, (sh - h) / 2, sw, sh - (sh - h) / 2};
        return TAVLIB_UI_RECT{0, 0, sw, sh};
    };
    struct Case {
        const char* Name;
        std::vector<std::wstring> MenuPath;  // or, if empty, Alt+Enter
        Log Events;
        bool Full;
        int Width, Height;  // client size in a framed window
        bool FromFull;      // leaves full screen: the old position returns
    };
    const Case cases[] = {
        {"1.25 from the menu",
         {L"画面モード", L"ウインドウ", L"拡大(1.25倍)"},
         Bracket({"MENU WINDOW 1"}),
         false,
         800,
         546,
         false},
        {"1.6 from the menu",
         {L"画面モード", L"ウインドウ", L"拡大(1.6倍)"},
         Bracket({"MENU WINDOW 2"}),
         false,
         1024,
         686,
         false},
        {"full screen from the menu",
         {L"画面モード", L"フルスクリーン"},
         Bracket({"MENU FULLSCREEN 0"}),
         true,
         0,
         0,
         false},
        {"Alt+Enter: back to the standard size", {}, {"MENU WINDOW 0"}, false, 640, 446, true},
        {"Alt+Enter: full screen", {}, {"MENU FULLSCREEN 0"}, true, 0, 0, false},
        {"Alt+Enter: standard again", {}, {"MENU WINDOW 0"}, false, 640, 446, true},
        {"the checked size again: nothing",
         {L"画面モード", L"ウインドウ", L"標準"},
         Bracket({}),
         false,
         640,
         446,
         false},
    };
    RECT framed{};
    GetWindowRect(hwnd_, &framed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Host().Log.clear();
        if (c.MenuPath.empty()) Keys({VK_MENU, VK_RETURN});
        else Choose(c.MenuPath);
        WaitForEvents(c.Events);
        EXPECT_EQ(Host().Events(), c.Events);
        EXPECT_EQ(Read(TAVLIB_UI_CONFIG_MENU, TAVLIB_UI_MENU_FULLSCREEN), c.Full ? 1 : 0);

        const RECT client = Client();
        const TAVLIB_UI_RECT view = GameView();
        const LONG style = GetWindowLongW(hwnd_, GWL_STYLE), exStyle = GetWindowLongW(hwnd_, GWL_EXSTYLE);
        RECT outer{};
        GetWindowRect(hwnd_, &outer);
        if (c.Full) {
            EXPECT_EQ(outer.left, 0);
            EXPECT_EQ(outer.top, 0);
            EXPECT_EQ(client.right, sw);
            EXPECT_EQ(client.bottom, sh);
            EXPECT_EQ(style & WS_CAPTION, 0) << "full screen has no title bar";
            EXPECT_NE(exStyle & WS_EX_TOPMOST, 0);
            EXPECT_EQ(VisibleChildren(hwnd_), 0) << "both bars are hidden";
            const TAVLIB_UI_RECT v = fullView();
            EXPECT_EQ(Describe(view), Describe(v));
        } else {
            EXPECT_EQ(client.right, c.Width);
            EXPECT_EQ(client.bottom, c.Height);
            EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
            EXPECT_EQ(exStyle & WS_EX_TOPMOST, 0);
            EXPECT_EQ(VisibleChildren(hwnd_), 2) << "the menu bar and the status bar";
            // Between the bars, the full width.
            EXPECT_EQ(Describe(view), Describe({0, kMenuHeight, c.Width, c.Height - kStatusHeight}));
            // Back from full screen the window is where it was before.
            if (c.FromFull) {
                EXPECT_EQ(outer.left, framed.left);
                EXPECT_EQ(outer.top, framed.top);
            }
            GetWindowRect(hwnd_, &framed);
        }
    }
}

// Left items from the left edge in item order; the right-aligned ones from
// the right edge inwards in item order, so that "終了" ends the bar.
TEST_F(MainWindow, TheMenuBarReadsInItsOrder) {
    struct Case {
        const char* Name;
        TAVLIB_UI_CONFIG Config;
        intptr_t Item, Value;
        const char* Bar;  // the items' texts, left to right
    };
    const Case cases[] = {
        {"as started", TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_QUICKSAVE, 1,
         "画面モード 設定 クイックセーブ クイックロード 一時停止 終了"},
        {"with the mouse item", TAVLIB_UI_CONFIG_MENU, TAVLIB_UI_MENU_MOUSE, 1,
         "画面モード 設定 クイックセーブ クイックロード マウス 一時停止 終了"},
        {"without quick save", TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_QUICKSAVE, 0,
         "画面モード 設定 マウス 一時停止 終了"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Set(c.Config, c.Item, c.Value);
        Settle();
        const auto items = MenuBarItems(hwnd_);
        std::string texts;
        for (const auto& i : items) texts += (texts.empty() ? "" : " ") + Utf8(i.Text);
        EXPECT_EQ(texts, c.Bar);
        ASSERT_FALSE(items.empty());
        RECT client = Client();
        MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&client), 2);
        EXPECT_LE(items.back().Screen.right, client.right);
        EXPECT_GE(items.back().Screen.right, client.right - 4) << "the last item ends the bar";
    }
}

// The drive tool bar is hidden by design and nothing in the module shows
// it: the main window's only children are the menu bar and the status bar,
// there is no drive list a user could choose from, and the bar takes no
// space. The host's drive writes still succeed and raise nothing.
TEST_F(MainWindow, TheDriveToolBarIsNotShown) {
    const std::string a = ShiftJis(L"ディスク A"), b = ShiftJis(L"ディスク B");
    const char* titles[] = {a.c_str(), b.c_str(), nullptr};
    Set(TAVLIB_UI_CONFIG_DRIVE, TAVLIB_UI_DRIVE_SET_LIST, 0, reinterpret_cast<intptr_t>(titles));
    Set(TAVLIB_UI_CONFIG_DRIVE, TAVLIB_UI_DRIVE_ADD_LIST, 1, reinterpret_cast<intptr_t>(a.c_str()));
    Set(TAVLIB_UI_CONFIG_DRIVE, TAVLIB_UI_DRIVE_SELECT, 0, 1);
    Set(TAVLIB_UI_CONFIG_DRIVE, TAVLIB_UI_DRIVE_SET_STATUS, 1, TAVLIB_UI_DRIVESTATUS_WRITE);
    Set(TAVLIB_UI_CONFIG_DRIVE, TAVLIB_UI_DRIVE_SET_LABEL, 0, reinterpret_cast<intptr_t>(b.c_str()));
    Set(TAVLIB_UI_CONFIG_DRIVE, TAVLIB_UI_DRIVE_SWAP, 0);
    Settle();
    EXPECT_EQ(Host().Events(), Log{});

    EXPECT_EQ(VisibleChildren(hwnd_), 2) << "the menu bar and the status bar only";
    // Not even hidden: the bar has no window.
    int children = 0;
    for (HWND w = GetWindow(hwnd_, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) ++children;
    EXPECT_EQ(children, 2) << "a window of the drive tool bar";
    EXPECT_EQ(FindWindowExW(hwnd_, nullptr, L"ComboBox", nullptr), nullptr);
    EXPECT_EQ(GameView().top, kMenuHeight);
}

TEST_F(MainWindow, OpeningAndClosingTheMenuBarIsAPauseBracket) {
    struct Case {
        const char* Name;
        bool ByAlt;  // Alt pressed alone, else a click on "画面モード"
        std::vector<WORD> Close;
    };
    const Case cases[] = {
        {"click, then Esc twice", false, {VK_ESCAPE, VK_ESCAPE}},
        {"Alt, then Esc", true, {VK_ESCAPE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Host().Log.clear();
        UserScript s;
        if (c.ByAlt) s.Keys({VK_MENU});
        else AddMenuPath(s, {L"画面モード"});
        s.Taken();
        for (WORD k : c.Close) s.Keys({k}).Taken();
        ASSERT_TRUE(s.Run()) << s.Failure();
        Settle();
        Log want = expected::MenuBarOpened;
        want.insert(want.end(), expected::MenuBarClosed.begin(), expected::MenuBarClosed.end());
        WaitForEvents(want);
        EXPECT_EQ(Host().Events(), want);
    }
}

TEST_F(MainWindow, PauseFromTheMenuAndWithAltP) {
    Choose({L"一時停止"});
    WaitForEvents(expected::PauseChosenFromTheMenu);
    EXPECT_EQ(Host().Events(), expected::PauseChosenFromTheMenu);
    Host().Log.clear();
    Choose({L"一時停止"});
    WaitForEvents(expected::PauseChosenAgainFromTheMenu);
    EXPECT_EQ(Host().Events(), expected::PauseChosenAgainFromTheMenu);

    Host().Log.clear();
    Keys({VK_MENU, 'P'});
    Keys({VK_CONTROL, VK_MENU, 'P'});  // other modifiers do not matter
    WaitForEvents(expected::AltPTwice);
    EXPECT_EQ(Host().Events(), expected::AltPTwice);
}

TEST_F(MainWindow, ResetAndExitQuestions) {
    for (const expected::Confirmation& c : expected::Confirmations) {
        SCOPED_TRACE(c.Name);
        Restart();
        if (c.UserPaused) Keys({VK_MENU, 'P'});
        Host().Log.clear();
        MessageBoxAnswerer answerer{c.Yes ? IDYES : IDNO};
        ASSERT_TRUE(answerer.Hooked());
        Keys({VK_MENU, WORD(c.Reset ? 'R' : 'E')});
        WaitForEvents(c.Expected);
        EXPECT_EQ(Host().Events(), c.Expected);
        ASSERT_EQ(answerer.Boxes().size(), 1u);
        const auto& box = answerer.Boxes()[0];
        EXPECT_EQ(box.Text, c.Reset ? L"リセットを行いますか？" : L"ゲームを終了します");
        EXPECT_EQ(box.Caption, c.Reset ? L"リセット" : L"終了");
        EXPECT_EQ(box.Owner, nullptr);
        EXPECT_EQ(box.Buttons, (std::vector<int>{IDYES, IDNO}));
        EXPECT_TRUE(box.QuestionIcon);
        EXPECT_EQ(answerer.Unanswered(), 0u);
        EXPECT_TRUE(IsWindowVisible(hwnd_));
    }
}

// Every way to leave asks first; after No the game goes on. The last, Yes,
// ends the host's message loop, and TAVUI_Term leaves no window behind.
TEST_F(MainWindow, ExitPathsAndTheEndOfTheMessageLoop) {
    struct Case {
        const char* Name;
        std::vector<std::wstring> MenuPath;
        std::vector<WORD> Keys;
        bool CloseBox;
        Log Events;
    };
    const Case cases[] = {
        {"Alt+E", {}, {VK_MENU, 'E'}, false, expected::Confirmations[4].Expected},
        {"the close box", {}, {}, true, expected::Confirmations[4].Expected},
        {"終了 > ゲーム終了", {L"終了", L"ゲーム終了"}, {}, false, {"MENU MOUSE 0", "MENU PAUSE 1", "MENU PAUSE 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Host().Log.clear();
        MessageBoxAnswerer answerer{IDNO};
        if (!c.MenuPath.empty()) Choose(c.MenuPath);
        else if (c.CloseBox) {
            // What the title bar's close box and the system menu send.
            PostMessageW(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
            Settle();
        } else {
            Keys(c.Keys);
        }
        WaitForEvents(c.Events);
        EXPECT_EQ(Host().Events(), c.Events);
        EXPECT_EQ(answerer.Boxes().size(), 1u);
        EXPECT_TRUE(IsWindowVisible(hwnd_));
        EXPECT_FALSE(QuitSeen());
    }

    Host().Log.clear();
    MessageBoxAnswerer answerer{IDYES};
    UserScript s;
    s.Keys({VK_MENU, 'E'});
    std::thread user([&] { s.RunSteps(); });
    // The host's own loop; a watchdog quits with 99 if the module does not.
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 5000, &QuitByWatchdog);
    MSG msg{};
    BOOL got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    KillTimer(nullptr, watchdog);
    user.join();
    EXPECT_EQ(got, 0) << "GetMessage ends the loop with WM_QUIT";
    EXPECT_EQ(msg.wParam, 0u) << "the loop was ended by the watchdog, not by the module";
    EXPECT_EQ(Host().Events(), expected::ExitYes);
    HWND after = nullptr;
    EXPECT_NE(ui_->GetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_HANDLE), &after, nullptr), OK);

    EXPECT_EQ(ui_->Term(), OK);
    PumpOnce();
    EXPECT_EQ(ThreadWindows(), std::vector<std::wstring>{});
    EXPECT_FALSE(IsWindow(hwnd_));
}

TEST_F(MainWindow, QuickSaveAndQuickLoadItems) {
    // The load items as the open menu shows them: text, stamp, state.
    std::vector<std::wstring> texts;
    std::vector<bool> enabled;
    UserScript look;
    AddMenuPath(look, {L"クイックロード"});
    // The popup that holds the slots, not one still closing when this opens.
    look.WaitFor(
            [] {
                const auto menu = OpenPopupHandle();
                return menu && FindMenuItem(*menu, L"データ10").has_value();
            },
            3000, "the quick-load menu")
        .Then([&] {
            HMENU menu = *OpenPopupHandle();
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                texts.push_back(MenuItemText(menu, i, true));
                enabled.push_back(!(GetMenuState(menu, UINT(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)));
            }
            return true;
        })
        .Keys({VK_ESCAPE})
        .Keys({VK_ESCAPE});
    ASSERT_TRUE(look.Run()) << look.Failure();
    Settle();
    ASSERT_EQ(texts.size(), 10u) << "the open menu read: " << Utf8(texts.empty() ? std::wstring() : texts.front());
    const std::time_t t = std::time_t(stamp_);
    const std::tm* local = std::localtime(&t);
    wchar_t stamp[32];
    swprintf(stamp, 32, L"[%04d/%02d/%02d %02d:%02d:%02d]", local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
             local->tm_hour, local->tm_min, local->tm_sec);
    EXPECT_EQ(texts[0], L"データ 1\t[----/--/-- --:--:--]");
    EXPECT_EQ(texts[2], std::wstring(L"データ 3\t") + stamp);
    EXPECT_EQ(texts[9], L"データ10\t[----/--/-- --:--:--]");
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, false, false, false, false, false, false, false}));

    struct Case {
        const char* Name;
        std::vector<std::wstring> MenuPath;
        std::vector<WORD> Then;
        Log Events;
    };
    const Case cases[] = {
        {"save into slot 1", {L"クイックセーブ", L"データ 1"}, {}, Bracket({"MENU QUICKSAVE 0"})},
        // The quick load resumes at once (the load cancels any pause).
        {"load slot 3", {L"クイックロード", L"データ 3"}, {}, Bracket({"MENU QUICKLOAD 2"})},
        {"a slot without a save cannot be loaded",
         {L"クイックロード", L"データ 2"},
         {VK_ESCAPE, VK_ESCAPE},
         Bracket({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Host().Log.clear();
        Choose(c.MenuPath, c.Then);
        WaitForEvents(c.Events);
        EXPECT_EQ(Host().Events(), c.Events);
    }
}

// The PAUSE indicator at the right end of the status bar is the pause
// command, its label and its lamp alike. The CAPS and KANA indicators are
// hidden by design (nothing in the module shows them), so there is nothing
// of theirs to click: the empty part of the bar takes their place.
TEST_F(MainWindow, PauseIndicatorClicks) {
    const RECT c = Client();
    const int y = c.bottom - kStatusHeight / 2;
    struct Case {
        const char* Name;
        POINT Client;
        Log Events;
    };
    const Case cases[] = {
        {"PAUSE lamp", {c.right - 6 - 8, y}, {"MENU PAUSE 1"}},
        {"PAUSE label", {c.right - 6 - 16 - 18, y}, {"MENU PAUSE 0"}},
        {"the empty rest of the bar", {c.right / 3, y}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        Host().Log.clear();
        UserScript s;
        s.Click(ClientToScreenPoint(hwnd_, k.Client));
        ASSERT_TRUE(s.Run()) << s.Failure();
        Settle();
        WaitForEvents(k.Events);
        EXPECT_EQ(Host().Events(), k.Events);
    }
}

TEST_F(MainWindow, InitShowTermCyclesLeaveNoHandlesBehind) {
    // One cycle first: classes, fonts and caches are made once per process.
    ui_->Term();
    PumpOnce();
    auto cycle = [&] {
        ASSERT_EQ(ui_->Init(), OK);
        Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_SHOW);
        PumpOnce();
        ui_->Term();
        PumpOnce();
    };
    cycle();
    const GuiCounts before = CountGuiResources();
    for (int i = 0; i < 200 && !HasFatalFailure(); ++i) cycle();
    const GuiCounts after = CountGuiResources();
    EXPECT_EQ(after.Gdi, before.Gdi) << before << " -> " << after;
    EXPECT_EQ(after.User, before.User) << before << " -> " << after;
    EXPECT_EQ(ThreadWindows(), std::vector<std::wstring>{});
    ASSERT_NO_FATAL_FAILURE(Start());
}

// A screen reader asks the bars what they show, through the host's own
// apartment: names of the bar's items, and the PAUSE lamp as the host lights
// it; the empty label that pushes the indicators right is not read.
TEST_F(MainWindow, ScreenReadersReadTheBarsInTheHostsApartment) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    auto parts = [](HWND window, LONG role) {
        const ReadWindow read = ReadAsAScreenReader(window);
        EXPECT_EQ(read.Found, S_OK);
        EXPECT_EQ(read.Role, role);
        return read.Parts;
    };
    std::vector<std::wstring> shown;
    for (const auto& item : MenuBarItems(hwnd_)) shown.push_back(item.Text);
    EXPECT_EQ(parts(FindWindowExW(hwnd_, nullptr, L"TavMenuStrip", nullptr), ROLE_SYSTEM_MENUBAR), shown);

    const HWND status = FindWindowExW(hwnd_, nullptr, L"TavStatusStrip", nullptr);
    Set(TAVLIB_UI_CONFIG_STATUS, TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_ACTIVE);
    EXPECT_EQ(parts(status, ROLE_SYSTEM_STATUSBAR), (std::vector<std::wstring>{L"PAUSE", L"PAUSE 点灯"}));
    Set(TAVLIB_UI_CONFIG_STATUS, TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_INACTIVE);
    EXPECT_EQ(parts(status, ROLE_SYSTEM_STATUSBAR), (std::vector<std::wstring>{L"PAUSE", L"PAUSE 消灯"}));
    if (SUCCEEDED(com)) CoUninitialize();
}

}  // namespace
}  // namespace tav::e2e
