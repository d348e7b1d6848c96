// The settings dialog "環境設定" on real windows: opened with Alt+S and from
// the menu, used with the mouse and the keyboard from a second thread while
// the host's thread runs the dialog's modal loop, with what the host hears
// compared with the logs the headless tests expect.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "../common/settings_dialog_logs.h"
#include "main_window_fixture.h"
#include "screen_reader.h"
#include "settings_dialog_driver.h"

namespace tav::e2e {
namespace {

namespace settings = tav_test::settings;

constexpr WORD VK_S = 'S';

// The host reports a Print Screen press from its own loop, here a thread
// timer that the dialog's modal loop dispatches.
std::atomic<bool>& PrintScreenAsked() {
    static std::atomic<bool> asked{false};
    return asked;
}

void CALLBACK HostTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (PrintScreenAsked().exchange(false))
        Module().Exports().SetConfig(TAVLIB_UI_CONFIG_MISC, Arg(TAVLIB_UI_MISC_PRINT_SCREEN), nullptr, nullptr);
}

class SettingsDialogWindow : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        if (HasFatalFailure()) return;
        // Paths held, so that an Apply with nothing changed reports nothing.
        Set(TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH, reinterpret_cast<intptr_t>("C:\\shots"));
        Set(TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH, reinterpret_cast<intptr_t>("C:\\movies"));
        Set(TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_QUICKSAVE, 0);
        Set(TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_MOVIE_CAPTURE_KEY, 0x13);
        Set(TAVLIB_UI_CONFIG_GRAPHICS, TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST,
            reinterpret_cast<intptr_t>(settings::FullScreenModes));
        Set(TAVLIB_UI_CONFIG_JOYPAD, TAVLIB_UI_JOYPAD_NUM, 2);
        thread_ = GetCurrentThreadId();
        timer_ = SetTimer(nullptr, 0, 20, &HostTimer);
        Host().Log.clear();
        Host().Texts.clear();
    }
    void TearDown() override {
        if (timer_) KillTimer(nullptr, timer_);
        MainWindow::TearDown();
    }

    // Alt+S, then the dialog on the screen with its page control.
    void Open(UserScript& s) {
        s.Keys({VK_MENU, VK_S});
        s.WaitFor([] { return SettingsWindow() != nullptr; }, 5000, "the settings dialog");
    }

    // A click on the visible button with this text.
    void Press(UserScript& s, const std::wstring& text) {
        s.Then([this, text, &s] {
            const auto p = CentreOf(ShownChild(SettingsWindow(), L"Button", text));
            if (!p) return s.Fail("no button " + Utf8(text));
            return ClickAt(*p) || s.Fail("the pointer never reached " + Utf8(text));
        });
    }
    void Close(UserScript& s, const std::wstring& button) {
        s.ClickAndWait([button] { return CentreOf(ShownChild(SettingsWindow(), L"Button", button)); },
                       [] { return SettingsWindow() == nullptr; }, Utf8(button));
    }
    void ShowPage(UserScript& s, int page) {
        s.ClickAndWait([page] { return TabCentre(PageControl(SettingsWindow()), page); },
                       [page] { return SelectedPage(PageControl(SettingsWindow())) == page; },
                       "page " + std::to_string(page));
    }
    void Check(UserScript& s, std::function<HWND()> box, bool want, const std::string& what) {
        s.ClickAndWait([box] { return CentreOf(box()); }, [box, want] { return IsChecked(box()) == want; }, what);
    }
    void WaitFocus(UserScript& s, std::function<bool(HWND)> is, const std::string& what) {
        const DWORD thread = thread_;
        s.WaitFor([thread, is] { return is(FocusOf(thread)); }, 2000, "the focus on " + what);
    }

    void Run(UserScript& s, int timeoutMs = 20000) {
        ASSERT_TRUE(s.Run([] { return true; }, timeoutMs)) << s.Failure();
        Settle();
    }

    Log Reports(uintptr_t dialog = 0) const { return settings::DescribeWithTexts(Host().Log, Host().Texts, dialog); }

    static Log Join(std::initializer_list<Log> parts) {
        Log all;
        for (const Log& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }

    DWORD thread_ = 0;
    UINT_PTR timer_ = 0;
};

// The assignment buttons are the owner-drawn ones; controller 1's up button
// is the topmost.
HWND UpAssignmentButton(HWND dialog) {
    for (HWND b : ShownChildren(dialog, L"Button"))
        if ((GetWindowLongW(b, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW) return b;
    return nullptr;
}

const Log kPause{"MENU PAUSE 1"};
const Log kResume{"MENU PAUSE 0"};
const Log kClosedUnchanged{"EVENT4 8 2 0 0", "EVENT4 8 7 19 0"};

TEST_F(SettingsDialogWindow, OpenedAndClosedEveryWay) {
    struct Case {
        const char* Name;
        bool FromMenu;
        std::wstring Close;  // a button, or empty for the title bar's close box
        bool ApplyFirst;
        Log Expected;
    };
    const Case cases[] = {
        {"Alt+S, キャンセル", false, L"キャンセル", false, Join({settings::Opened, kPause, kClosedUnchanged, kResume})},
        {"Alt+S, close box", false, L"", false, Join({settings::Opened, kPause, kClosedUnchanged, kResume})},
        // Nothing changed: Apply and OK report nothing.
        {"Alt+S, 適用, OK", false, L"OK", true, Join({settings::Opened, kPause, kClosedUnchanged, kResume})},
        // From the menu the bar's pause stands; the dialog's close resumes.
        {"menu, OK", true, L"OK", false,
         Join({expected::MenuBarOpened, settings::Opened, kClosedUnchanged, expected::MenuBarClosed})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Host().Log.clear();
        UserScript s;
        if (c.FromMenu) {
            AddMenuPath(s, {L"設定", L"環境設定"});
            s.WaitFor([] { return SettingsWindow() != nullptr; }, 5000, "the settings dialog");
        } else {
            Open(s);
        }
        if (c.ApplyFirst) Press(s, L"適用");
        if (c.Close.empty()) {
            // The close box at the right end of the title bar.
            s.ClickAndWait(
                [] {
                    HWND d = SettingsWindow();
                    if (!d) return std::optional<POINT>();
                    const RECT r = ScreenRect(d);
                    const int frame = GetSystemMetrics(SM_CXFIXEDFRAME);
                    const int button = GetSystemMetrics(SM_CXSIZE);
                    return std::optional<POINT>(
                        POINT{r.right - frame - button / 2 - 2, r.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2});
                },
                [] { return SettingsWindow() == nullptr; }, "the close box");
        } else {
            Close(s, c.Close);
        }
        ASSERT_NO_FATAL_FAILURE(Run(s));
        WaitForEvents(c.Expected);
        EXPECT_EQ(Host().Events(), c.Expected);
    }
}

// The host ends its loop (PostQuitMessage on its thread) while the dialog is
// open: the dialog goes, gives the capture keys back as every other way of
// closing does, the bracket resumes, and the quit reaches the host's loop.
TEST_F(SettingsDialogWindow, ClosedByTheHostsQuitMessage) {
    Host().Log.clear();
    const DWORD thread = GetCurrentThreadId();
    UserScript s;
    Open(s);
    s.Then([thread] { return PostThreadMessageW(thread, WM_QUIT, 3, 0) != FALSE; });
    s.WaitFor([] { return SettingsWindow() == nullptr; }, 5000, "the dialog to go");
    ASSERT_NO_FATAL_FAILURE(Run(s));
    const Log expected = Join({settings::Opened, kPause, kClosedUnchanged, kResume});
    WaitForEvents(expected);
    EXPECT_EQ(Host().Events(), expected);
    EXPECT_TRUE(QuitSeen()) << "the quit message went on to the host's loop";
}

TEST_F(SettingsDialogWindow, EveryPageWithRealInput) {
    MessageBoxAnswerer answerer({IDNO, IDYES, IDYES});
    ASSERT_TRUE(answerer.Hooked());
    UserScript s;
    Open(s);
    auto dialog = [] { return SettingsWindow(); };
    // System: a click, then Space twice on the focused box.
    Check(
        s, [dialog] { return ShownChild(dialog(), L"Button", L"バックグラウンド時も動作します。"); }, true,
        "the check box");
    s.Keys({VK_SPACE});
    s.WaitFor([dialog] { return !IsChecked(ShownChild(dialog(), L"Button", L"バックグラウンド時も動作します。")); },
              2000, "Space to clear the box");
    s.Keys({VK_SPACE});
    s.WaitFor([dialog] { return IsChecked(ShownChild(dialog(), L"Button", L"バックグラウンド時も動作します。")); },
              2000, "Space to check the box");
    // Graphics: the list chosen with the keyboard.
    s.Keys({VK_CONTROL, VK_TAB});
    s.WaitFor([dialog] { return SelectedPage(PageControl(dialog())) == 1; }, 2000, "Ctrl+Tab");
    s.Keys({VK_TAB});
    s.Keys({VK_TAB});
    WaitFocus(
        s, [](HWND f) { return ClassNameOf(f) == L"ComboBox"; }, "the full-screen list");
    s.Keys({VK_DOWN});
    s.WaitFor(
        [dialog] {
            const auto lists = ShownChildren(dialog(), L"ComboBox");
            return !lists.empty() && SendMessageW(lists[0], CB_GETCURSEL, 0, 0) == 1;
        },
        2000, "the second full-screen mode");
    // Sound: the slider moved with the keyboard; its label follows.
    s.Keys({VK_CONTROL, VK_TAB});
    s.WaitFor([dialog] { return SelectedPage(PageControl(dialog())) == 2; }, 2000, "the sound page");
    s.Keys({VK_TAB});
    s.Keys({VK_TAB});
    WaitFocus(
        s, [](HWND f) { return ClassNameOf(f) == TRACKBAR_CLASSW; }, "the volume slider");
    s.Keys({VK_LEFT});
    s.WaitFor([dialog] { return ShownChild(dialog(), L"Static", L"99%") != nullptr; }, 2000, "the label 99%");
    // Keyboard: the up button of controller 1 clicked, then K pressed.
    ShowPage(s, 3);
    s.Then([dialog, &s] {
        const HWND up = UpAssignmentButton(dialog());
        if (!up) return s.Fail("no assignment button");
        return ClickAt(*CentreOf(up)) || s.Fail("the pointer never reached the up button");
    });
    s.Taken();
    s.Keys({'K'});
    s.WaitFor([dialog] { return ShownChild(dialog(), L"Button", L"K") != nullptr; }, 2000, "the caption K");
    // The rapid-fire box of button 1: the first box without text.
    Check(
        s, [dialog] { return ShownChild(dialog(), L"Button", L""); }, true, "the rapid-fire box");
    // Game pad.
    ShowPage(s, 4);
    Check(
        s, [dialog] { return ShownChild(dialog(), L"Button", L"ゲームパッドを使用します。"); }, true,
        "the game-pad box");
    // Capture page.
    ShowPage(s, 5);
    auto edits = [dialog](const wchar_t* group) { return ShownChildren(Group(dialog(), group), L"Edit"); };
    auto screenHotkey = [edits] {
        auto e = edits(L"スクリーンキャプチャ設定");
        return e.empty() ? HWND() : e[0];
    };
    s.ClickAndWait([screenHotkey] { return CentreOf(screenHotkey()); },
                   [this, screenHotkey] { return FocusOf(thread_) == screenHotkey(); }, "the hotkey box");
    s.Keys({VK_CONTROL, VK_SHIFT, VK_PRIOR});
    s.WaitFor([screenHotkey] { return WindowTextOf(screenHotkey()) == L"Ctrl + Shift + Page Up"; }, 2000,
              "Ctrl + Shift + Page Up in the box");
    s.Then([] {
        PrintScreenAsked() = true;
        return true;
    });
    s.WaitFor([screenHotkey] { return WindowTextOf(screenHotkey()) == L"PrintScreen"; }, 2000,
              "the host's Print Screen in the box");
    // Movie size and path typed.
    auto movieEdit = [edits](size_t i) {
        return [edits, i] {
            auto e = edits(L"ムービーキャプチャ設定");
            return e.size() > i ? e[i] : HWND();
        };
    };
    auto typeInto = [&](std::function<HWND()> box, const std::wstring& text) {
        s.ClickAndWait([box] { return CentreOf(box()); }, [this, box] { return FocusOf(thread_) == box(); },
                       "a text box");
        s.Keys({VK_END});
        s.Keys({VK_SHIFT, VK_HOME});
        s.Type(text);
        s.WaitFor([box, text] { return WindowTextOf(box()) == text; }, 3000, Utf8(text) + " in its box");
    };
    typeInto(
        [edits] {
            auto e = edits(L"スクリーンキャプチャ設定");
            return e.size() > 1 ? e[1] : HWND();
        },
        L"D:\\静止画");
    typeInto(movieEdit(0), L"640");
    typeInto(movieEdit(1), L"480");
    typeInto(movieEdit(3), L"D:\\動画");
    // The movie hotkey box takes Shift+F5.
    s.ClickAndWait([movieEdit] { return CentreOf(movieEdit(2)()); },
                   [this, movieEdit] { return FocusOf(thread_) == movieEdit(2)(); }, "the movie hotkey box");
    s.Keys({VK_SHIFT, VK_F5});
    s.WaitFor([movieEdit] { return WindowTextOf(movieEdit(2)()) == L"Shift + F5"; }, 2000, "Shift + F5 in the box");
    // The quick-save switch: No leaves it clear, Yes checks it; the erase
    // command, answered Yes, goes to the host at once.
    auto quick = [dialog] { return ShownChild(dialog(), L"Button", L"クイックセーブを使用します。"); };
    auto asked = [&s](std::function<std::optional<POINT>()> where, const std::string& what) {
        s.ClickAndWait(
            where, [] { return TopWindowTitled(L"確認") != nullptr; }, what);
        s.WaitFor([] { return TopWindowTitled(L"確認") == nullptr; }, 3000, "the answer to " + what);
    };
    asked([quick] { return CentreOf(quick()); }, "the quick-save box");
    s.WaitFor([quick] { return !IsChecked(quick()); }, 2000, "No to clear it");
    asked([quick] { return CentreOf(quick()); }, "the quick-save box again");
    s.WaitFor([quick] { return IsChecked(quick()); }, 2000, "Yes to keep it");
    asked([dialog] { return CentreOf(ShownChild(dialog(), L"Button", L"クイックセーブの初期化")); },
          "the erase command");
    // The still-image options: JPEG chosen and kept with OK.
    s.ClickAndWait([dialog] { return CentreOf(ShownChild(dialog(), L"Button", L"静止画の設定")); },
                   [] { return TopWindowTitled(L"静止画の設定") != nullptr; }, "静止画の設定");
    Check(
        s, [] { return ShownChild(TopWindowTitled(L"静止画の設定"), L"Button", L"JPEG"); }, true, "JPEG");
    s.ClickAndWait([] { return CentreOf(ShownChild(TopWindowTitled(L"静止画の設定"), L"Button", L"OK")); },
                   [] { return TopWindowTitled(L"静止画の設定") == nullptr; }, "its OK");
    Close(s, L"OK");
    ASSERT_NO_FATAL_FAILURE(Run(s, 40000));

    ASSERT_EQ(answerer.Boxes().size(), 3u);
    for (const auto& box : answerer.Boxes()) {
        EXPECT_EQ(box.Caption, L"確認");
        EXPECT_EQ(box.Buttons, (std::vector<int>{IDYES, IDNO}));
    }
    EXPECT_EQ(
        answerer.Boxes()[0].Text,
        L"クイックセーブ機能を有効にした後に発生した問題は、\nサポート対象外となります。\nそれでもよろしいですか?");
    EXPECT_EQ(answerer.Boxes()[2].Text, L"クイックセーブをすべて消去します。\nよろしいですか?");
    const Log expectedLog = Join({settings::Opened,
                                  kPause,
                                  {
                                      "EVENT4 8 1 0 0",   // the erase, at once
                                      "EVENT4 9 0 1 0",   // background run
                                      "EVENT4 10 1 1 0",  // the second full-screen mode
                                      "EVENT4 4 3 99 0",  // volume
                                      "EVENT4 6 0 0 75",  // controller 1 up: K
                                      "EVENT4 6 1 0 0",
                                      "EVENT4 6 2 4 1",  // rapid fire of button 1
                                      "EVENT4 7 0 1 0",  // game pad on
                                      "EVENT4 8 0 1 0",  // quick save on
                                      "EVENT4 8 3 2 0",  // JPEG
                                      "EVENT4 8 6 \"" + ShiftJis(L"D:\\静止画") + "\" 0",
                                      "EVENT4 8 11 640 0",  // movie width and height
                                      "EVENT4 8 12 480 0",
                                      "EVENT4 8 8 \"" + ShiftJis(L"D:\\動画") + "\" 0",
                                      "EVENT4 8 2 44 0",  // closing: Print Screen, Shift+F5
                                      "EVENT4 8 7 372 0",
                                  },
                                  kResume});
    EXPECT_EQ(Reports(), expectedLog);
}

TEST_F(SettingsDialogWindow, EveryPageResetThenOkInTheOrderOfTheNativeTest) {
    settings::HoldEverySettingAwayFromItsReset(
        [this](TAVLIB_UI_CONFIG c, void* a1, void* a2, void* a3) { ASSERT_EQ(ui_->SetConfig(c, a1, a2, a3), OK); });
    Host().Log.clear();
    Host().Texts.clear();
    UserScript s;
    Open(s);
    std::atomic<uintptr_t> handle{0};
    s.Then([&handle] {
        handle = reinterpret_cast<uintptr_t>(SettingsWindow());
        return true;
    });
    // What each page's reset shows: the click on the reset waits for it.
    auto dialog = [] { return SettingsWindow(); };
    const std::function<bool()> reset[] = {
        [dialog] { return IsChecked(ShownChild(dialog(), L"Button", L"バックグラウンド時も動作します。")); },
        [dialog] {
            const auto lists = ShownChildren(dialog(), L"ComboBox");
            return !lists.empty() && SendMessageW(lists[0], CB_GETCURSEL, 0, 0) == 0;
        },
        [dialog] { return ShownChild(dialog(), L"Static", L"100%") != nullptr; },
        [dialog] { return ShownChild(dialog(), L"Button", L"Y") != nullptr; },  // controller 1 up
        [dialog] { return !IsChecked(ShownChild(dialog(), L"Button", L"ゲームパッドを使用します。")); },
        [dialog] { return !IsChecked(ShownChild(dialog(), L"Button", L"動画サイズを変更します。")); },
    };
    for (int page = 0; page < 6; ++page) {
        if (page) ShowPage(s, page);
        s.ClickAndWait([dialog] { return CentreOf(ShownChild(dialog(), L"Button", L"初期状態に戻す")); }, reset[page],
                       "the reset of page " + std::to_string(page));
    }
    Close(s, L"OK");
    ASSERT_NO_FATAL_FAILURE(Run(s, 30000));
    char docs[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, docs, CSIDL_PERSONAL, FALSE));
    std::string folder = docs;
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    EXPECT_EQ(Reports(handle), Join({settings::Opened, kPause,
                                     settings::WithDocuments(settings::EveryPageResetThenOk, folder), kResume}));
}

TEST_F(SettingsDialogWindow, OnePageByKeyboardAlone) {
    UserScript s;
    Open(s);
    const DWORD thread = thread_;
    auto focusIs = [thread](const std::wstring& cls, std::optional<std::wstring> text = {}) {
        return [thread, cls, text] {
            HWND f = FocusOf(thread);
            return f && ClassNameOf(f) == cls && (!text || WindowTextOf(f) == *text);
        };
    };
    // The page control has the focus when the dialog opens, drawn.
    s.WaitFor(focusIs(WC_TABCONTROLW), 2000, "the page control first");
    s.WaitFor([thread] { return !(SendMessageW(FocusOf(thread), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS); }, 2000,
              "a visible focus");
    // Tab goes through the page as a user reads it: the page control at the
    // top first, the dialog's buttons along the bottom last, and round again.
    s.Then([&s, thread] {
        const std::vector<HWND> order = TabStopsInReadingOrder(SettingsWindow());
        if (order.size() < 2 || order.front() != PageControl(SettingsWindow()) || WindowTextOf(order.back()) != L"適用")
            return s.Fail("the page's tab stops do not run from the page control to 適用");
        for (size_t i = 1; i <= order.size(); ++i) {
            HWND next = order[i % order.size()];
            INPUT tab[2] = {KeyInput(VK_TAB, false), KeyInput(VK_TAB, true)};
            SendInput(2, tab, sizeof(INPUT));
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
            while (FocusOf(thread) != next) {
                if (std::chrono::steady_clock::now() >= end) return s.Fail("Tab to " + Utf8(WindowTextOf(next)));
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return true;
    });
    s.Keys({VK_SHIFT, VK_TAB});
    s.WaitFor(focusIs(L"Button", L"適用"), 2000, "Shift+Tab to 適用");
    // The pages turn with Ctrl+Tab and Ctrl+Page Down and back.
    auto page = [](int want) { return [want] { return SelectedPage(PageControl(SettingsWindow())) == want; }; };
    s.Keys({VK_CONTROL, VK_TAB});
    s.WaitFor(page(1), 2000, "Ctrl+Tab");
    s.Keys({VK_CONTROL, VK_NEXT});
    s.WaitFor(page(2), 2000, "Ctrl+Page Down");
    s.Keys({VK_CONTROL, VK_SHIFT, VK_TAB});
    s.WaitFor(page(1), 2000, "Ctrl+Shift+Tab");
    s.Keys({VK_CONTROL, VK_PRIOR});
    s.WaitFor(page(0), 2000, "Ctrl+Page Up");
    // Arrows on the strip choose pages too; back to the first.
    s.Keys({VK_TAB});
    s.WaitFor(focusIs(WC_TABCONTROLW), 2000, "Tab to the page control");
    s.Keys({VK_RIGHT});
    s.WaitFor(page(1), 2000, "Right on the strip");
    s.Keys({VK_LEFT});
    s.WaitFor(page(0), 2000, "Left on the strip");
    // Space on the check box; Enter and Esc are no buttons of this dialog.
    s.Keys({VK_TAB});
    s.Keys({VK_TAB});
    s.WaitFor(focusIs(L"Button", L"バックグラウンド時も動作します。"), 2000, "the check box");
    s.Keys({VK_SPACE});
    s.Keys({VK_RETURN});
    s.Keys({VK_ESCAPE});
    s.Taken();
    s.WaitFor([] { return SettingsWindow() != nullptr; }, 500, "the dialog still open after Enter and Esc");
    // The sound page: Tab goes on past the volume slider. The focus that
    // was on a page out of sight is on the page control.
    s.Keys({VK_CONTROL, VK_NEXT});
    s.Keys({VK_CONTROL, VK_NEXT});
    s.WaitFor(page(2), 2000, "the sound page");
    s.WaitFor(focusIs(WC_TABCONTROLW), 2000, "the focus on the page control");
    s.Keys({VK_TAB});
    s.WaitFor(focusIs(L"Button", L"初期状態に戻す"), 2000, "Tab to the sound page's reset");
    s.Keys({VK_TAB});
    s.WaitFor(focusIs(TRACKBAR_CLASSW), 2000, "Tab to the volume slider");
    s.Keys({VK_TAB});
    s.WaitFor(focusIs(L"Button", L"OK"), 2000, "Tab on from the slider to OK");
    s.Keys({VK_SPACE});
    s.WaitFor([] { return SettingsWindow() == nullptr; }, 3000, "Space on OK to close");
    ASSERT_NO_FATAL_FAILURE(Run(s));
    WaitForEvents(Join({settings::Opened, kPause, {"EVENT4 9 0 1 0"}, kClosedUnchanged, kResume}));
    EXPECT_EQ(Host().Events(), Join({settings::Opened, kPause, {"EVENT4 9 0 1 0"}, kClosedUnchanged, kResume}));
}

TEST_F(SettingsDialogWindow, ControlsStayInTheirLayoutPlaces) {
    UserScript s;
    Open(s);
    struct Seen {
        RECT KeyboardLabel{}, Group{};
        bool RightAligned = false;
        int TabRows = 0;
        bool TabScrolls = true;
        RECT MovieCheck{}, WidthBox{}, ScreenLabel{}, ScreenHotkey{}, MovieLabel{}, MovieHotkey{};
        int HotkeyTextWidth = 0, HotkeyClientWidth = 0;
        int ClientWidth = 0, ClientHeight = 0;
    } seen;
    auto dialog = [] { return SettingsWindow(); };
    s.Then([&seen, dialog] {
        RECT client{};
        GetClientRect(dialog(), &client);
        seen.ClientWidth = client.right;
        seen.ClientHeight = client.bottom;
        HWND tabs = PageControl(dialog());
        seen.TabRows = int(SendMessageW(tabs, TCM_GETROWCOUNT, 0, 0));
        seen.TabScrolls = !ShownChildren(tabs, UPDOWN_CLASSW).empty();
        return true;
    });
    ShowPage(s, 3);
    s.Then([&seen, dialog, &s] {
        HWND group = Group(dialog(), L"キーボードのボタン設定");
        const std::wstring start = L"キーボードでの";
        for (HWND w : ShownChildren(group, L"Static")) {
            const std::wstring text = WindowTextOf(w);
            if (text.compare(0, start.size(), start) == 0) seen.KeyboardLabel = ScreenRect(w);
        }
        seen.Group = ScreenRect(group);
        return seen.KeyboardLabel.right != 0 || s.Fail("no instruction label");
    });
    ShowPage(s, 5);
    s.Then([&seen, dialog, &s] {
        HWND movie = Group(dialog(), L"ムービーキャプチャ設定");
        HWND screen = Group(dialog(), L"スクリーンキャプチャ設定");
        const auto movieEdits = ShownChildren(movie, L"Edit");
        const auto screenEdits = ShownChildren(screen, L"Edit");
        if (movieEdits.size() != 4 || screenEdits.size() != 2) return s.Fail("the capture page's text boxes");
        seen.RightAligned = (GetWindowLongW(movieEdits[0], GWL_STYLE) & ES_RIGHT) &&
                            (GetWindowLongW(movieEdits[1], GWL_STYLE) & ES_RIGHT);
        seen.WidthBox = ScreenRect(movieEdits[0]);
        seen.MovieHotkey = ScreenRect(movieEdits[2]);
        seen.ScreenHotkey = ScreenRect(screenEdits[0]);
        seen.MovieCheck = ScreenRect(ShownChild(movie, L"Button", L"動画サイズを変更します。"));
        seen.ScreenLabel = ScreenRect(ShownChild(screen, L"Static", L"キャプチャボタン"));
        seen.MovieLabel = ScreenRect(ShownChild(movie, L"Static", L"キャプチャ開始・停止ボタン"));
        // The longest shortcut fits its box.
        HWND box = screenEdits[0];
        HDC dc = GetDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, L"Ctrl + Shift + Page Up", 22, &extent);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        RECT r{};
        SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
        seen.HotkeyTextWidth = extent.cx;
        seen.HotkeyClientWidth = r.right - r.left;
        return true;
    });
    Close(s, L"キャンセル");
    ASSERT_NO_FATAL_FAILURE(Run(s));

    // The layout is scaled to the font, across and down apart.
    const double sx = seen.ClientWidth / 484.0, sy = seen.ClientHeight / 464.0;
    // The instruction label keeps its own size (420 x 51) and wraps inside its group.
    EXPECT_NEAR(seen.KeyboardLabel.right - seen.KeyboardLabel.left, 420 * sx, 2);
    EXPECT_NEAR(seen.KeyboardLabel.bottom - seen.KeyboardLabel.top, 51 * sy, 2);
    EXPECT_LE(seen.KeyboardLabel.right, seen.Group.right);
    EXPECT_TRUE(seen.RightAligned);
    // The six page titles stand on one row with no scroll arrows.
    EXPECT_EQ(seen.TabRows, 1);
    EXPECT_FALSE(seen.TabScrolls);
    // Nothing the module sizes itself runs into its neighbour.
    EXPECT_LE(seen.MovieCheck.right, seen.WidthBox.left);
    EXPECT_LE(seen.ScreenLabel.right, seen.ScreenHotkey.left);
    EXPECT_LE(seen.MovieLabel.right, seen.MovieHotkey.left);
    EXPECT_LE(seen.HotkeyTextWidth, seen.HotkeyClientWidth);
}

// A screen reader on another thread reads an assignment button as a push
// button with its place and its key, through the host's apartment.
TEST_F(SettingsDialogWindow, ScreenReadersReadAnAssignmentButton) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    UserScript s;
    Open(s);
    ShowPage(s, 3);
    ReadWindow read;
    s.Then([&read, &s] {
        const HWND up = UpAssignmentButton(SettingsWindow());
        if (!up) return s.Fail("no assignment button");
        const HRESULT reader = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        read = ReadAsAScreenReader(up);
        if (SUCCEEDED(reader)) CoUninitialize();
        return true;
    });
    Close(s, L"キャンセル");
    ASSERT_NO_FATAL_FAILURE(Run(s));
    EXPECT_EQ(read.Found, S_OK);
    EXPECT_EQ(read.Role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(read.Name, L"コントローラ1 ↑: なし");
    EXPECT_EQ(read.Parts, std::vector<std::wstring>{});
    if (SUCCEEDED(com)) CoUninitialize();
}

TEST_F(SettingsDialogWindow, HostEndingTheModuleFromAReportEndsTheDialog) {
    // The host ends the module when it hears the first applied setting.
    Host().During = [this](const RecordingHost::Record& r) {
        if (r.Kind == TAVLIB_UI_EVENT_CONFIG && r.Arg[0] == TAVLIB_UI_CONFIG_SYSTEM) ui_->Term();
    };
    UserScript s;
    Open(s);
    Check(
        s, [] { return ShownChild(SettingsWindow(), L"Button", L"バックグラウンド時も動作します。"); }, true,
        "the box");
    // The page control changed too: a second row that must not report.
    s.Keys({VK_CONTROL, VK_TAB});
    s.WaitFor([] { return SelectedPage(PageControl(SettingsWindow())) == 1; }, 2000, "the graphics page");
    s.Keys({VK_TAB});
    s.Keys({VK_TAB});
    s.Keys({VK_DOWN});
    s.Taken();
    s.ClickAndWait([] { return CentreOf(ShownChild(SettingsWindow(), L"Button", L"適用")); },
                   [] { return SettingsWindow() == nullptr; }, "適用, which ends the module");
    ASSERT_NO_FATAL_FAILURE(Run(s));
    Host().During = nullptr;
    Settle();
    WaitForEvents(Join({settings::Opened, kPause, {"EVENT4 9 0 1 0"}}));
    EXPECT_EQ(Host().Events(), Join({settings::Opened, kPause, {"EVENT4 9 0 1 0"}}));
    EXPECT_FALSE(IsWindow(hwnd_) && IsWindowVisible(hwnd_));
    EXPECT_EQ(SettingsWindow(), nullptr);
    EXPECT_TRUE(ThreadWindows().empty()) << ThreadWindows().size() << " windows left";
}

TEST_F(SettingsDialogWindow, ValuesTheControlsCannotShowAreNoChange) {
    const std::string big(1 << 20, 'p');
    const std::string broken = "C:\\\x81\x20\xff\x82";  // a lead byte without its trail, a stray 0xFF
    const char* devices[] = {"OK", broken.c_str(), nullptr};
    Set(TAVLIB_UI_CONFIG_GRAPHICS, TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE, 7);
    Set(TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_VOLUME, 250);
    Set(TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH, reinterpret_cast<intptr_t>(big.c_str()));
    Set(TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH, reinterpret_cast<intptr_t>(broken.c_str()));
    Set(TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_SOURCE, TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST,
        reinterpret_cast<intptr_t>(devices));
    Set(TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_SOURCE, TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE,
        reinterpret_cast<intptr_t>(broken.c_str()));
    Host().Log.clear();
    UserScript s;
    Open(s);
    int pathLength = 0;
    std::wstring volume;
    ShowPage(s, 2);
    s.Then([&volume] {
        for (HWND label : ShownChildren(SettingsWindow(), L"Static"))
            if (WindowTextOf(label).find(L'%') != std::wstring::npos) volume = WindowTextOf(label);
        return true;
    });
    ShowPage(s, 5);
    s.Then([&pathLength] {
        const auto edits = ShownChildren(Group(SettingsWindow(), L"スクリーンキャプチャ設定"), L"Edit");
        if (edits.size() == 2) pathLength = int(SendMessageW(edits[1], WM_GETTEXTLENGTH, 0, 0));
        return true;
    });
    Press(s, L"適用");
    s.Taken();
    Close(s, L"OK");
    ASSERT_NO_FATAL_FAILURE(Run(s, 30000));
    EXPECT_EQ(volume, L"100%");
    EXPECT_EQ(pathLength, 1 << 20);
    // Nothing was changed, so nothing but the capture keys is reported.
    WaitForEvents(Join({settings::Opened, kPause, kClosedUnchanged, kResume}));
    EXPECT_EQ(Host().Events(), Join({settings::Opened, kPause, kClosedUnchanged, kResume}));
}

}  // namespace
}  // namespace tav::e2e
