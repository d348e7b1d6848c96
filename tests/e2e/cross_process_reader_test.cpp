// A screen reader in another process, of this host's bitness and of the
// other one (tests/reader), reads the module's windows as a blind player
// meets them: every focusable control named, the assignment buttons by the
// labels a sighted player reads beside them, the lamps' on and off as their
// value, the default actions done from there, and the focus, name, state
// and value changes heard out of context while the input moves the focus.
//
// Two things Wine cannot decide are shown by standard controls of the
// test's own and reported as known cases, not failures: a tab strip of the
// system reads without a name or page tabs, and a popup menu of the system
// exposes no items.
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <thread>

#include "known_case.h"
#include "main_window_fixture.h"
#include "reader_process.h"
#include "settings_dialog_driver.h"

namespace tav::e2e {
namespace {

std::vector<ReadElement> Of(const ReaderOutput& out, HWND hwnd) {
    std::vector<ReadElement> found;
    for (const ReadElement& e : out.Elements)
        if (e.Hwnd == hwnd) found.push_back(e);
    return found;
}

std::optional<ReadElement> SelfOf(const ReaderOutput& out, HWND hwnd) {
    for (const ReadElement& e : out.Elements)
        if (e.Hwnd == hwnd && e.Child == CHILDID_SELF && e.Depth == 0) return e;
    return std::nullopt;
}

std::vector<std::wstring> PartNames(const ReaderOutput& out, HWND hwnd) {
    std::vector<std::wstring> names;
    for (const ReadElement& e : Of(out, hwnd))
        if (e.Child != CHILDID_SELF) names.push_back(e.Name);
    return names;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom && inner.right > inner.left && inner.bottom > inner.top;
}

// A plain window of the test's own with the standard controls Wine cannot
// decide for: a tab strip with one page tab and a button that opens a
// popup menu of the system.
class PlainControls {
public:
    PlainControls() {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
        // Shown without taking the activation from the main window.
        window_ = CreateWindowExW(WS_EX_NOACTIVATE, L"STATIC", L"見本", WS_POPUP | WS_CAPTION, 0, 0, 200, 120, nullptr,
                                  nullptr, nullptr, nullptr);
        tabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 4, 180, 60, window_,
                                nullptr, nullptr, nullptr);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(L"見本の頁");
        SendMessageW(tabs_, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        ShowWindow(window_, SW_SHOWNOACTIVATE);
    }
    ~PlainControls() { DestroyWindow(window_); }
    PlainControls(const PlainControls&) = delete;
    PlainControls& operator=(const PlainControls&) = delete;
    HWND Window() const { return window_; }
    HWND Tabs() const { return tabs_; }

private:
    HWND window_ = nullptr;
    HWND tabs_ = nullptr;
};

// Whether a reader reads a standard tab strip of this Wine at all: by a
// name, or by a named page tab, as Windows' own object for it does.
bool TabStripsRead(const ReaderOutput& out, HWND plainTabs) {
    for (const ReadElement& e : Of(out, plainTabs))
        if (!e.Name.empty()) return true;
    return false;
}

class ReaderInAnotherProcess : public MainWindow, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        if (HasFatalFailure()) return;
        Set(TAVLIB_UI_CONFIG_JOYPAD, TAVLIB_UI_JOYPAD_NUM, 2);
        Host().Log.clear();
    }

    // The reader reads every shown window of this process while this
    // thread runs the host's loop.
    ReaderOutput ReadHere() {
        ReaderRun run(GetParam(), ReadArgs());
        EXPECT_TRUE(run.Started()) << Utf8(ReaderPath(GetParam()));
        EXPECT_EQ(run.PumpUntilEnded(), std::optional<DWORD>(0u)) << "the reader did not read";
        const ReaderOutput out = run.Output();
        EXPECT_EQ(out.Failed, std::vector<std::string>{}) << "windows without an object";
        return out;
    }
    // The same from the user's thread while the host's thread runs a modal
    // loop: within a wait shorter than the script's, whose end stops the
    // host's loop that the reader's calls come through.
    static constexpr int kReadMs = 15000;
    static bool ReadFromScript(UserScript& s, int bits, ReaderOutput& out) {
        ReaderRun run(bits, ReadArgs());
        if (!run.Started()) return s.Fail("the reader did not start");
        if (run.WaitUntilEnded(kReadMs) != std::optional<DWORD>(0u)) return s.Fail("the reader did not read");
        out = run.Output();
        return true;
    }

    void ExpectNoneNameless(const ReaderOutput& out, const PlainControls& plain, const std::string& where) {
        const bool tabsRead = TabStripsRead(out, plain.Tabs());
        const Focusables f = CountFocusables(
            out, plain.Window(), tabsRead ? std::set<std::wstring>{} : std::set<std::wstring>{WC_TABCONTROLW});
        if (f.LeftToWine)
            Known(
                "this Wine reads a standard tab strip without a name or page tabs (a plain one of the test's own "
                "reads the same): " +
                std::to_string(f.LeftToWine) + " in " + where + "; Windows reads the page tabs by their texts");
        std::string list;
        for (const std::string& n : f.Nameless) list += "\n  " + n;
        EXPECT_TRUE(f.Nameless.empty()) << f.Nameless.size() << " focusable elements without a name in " << where
                                        << list;
        std::printf(
            "%s, read by a %d-bit reader: %zu elements, %zu focusable, %zu of them nameless, %zu tab strips "
            "left to Wine\n",
            where.c_str(), GetParam(), out.Elements.size(), f.Count, f.Nameless.size(), f.LeftToWine);
    }
};

TEST_P(ReaderInAnotherProcess, ReadsTheBarsAndDoesTheirDefaultActions) {
    PlainControls plain;
    const HWND bar = FindWindowExW(hwnd_, nullptr, L"TavMenuStrip", nullptr);
    const HWND status = FindWindowExW(hwnd_, nullptr, L"TavStatusStrip", nullptr);
    ASSERT_TRUE(bar && status);
    ReaderOutput out = ReadHere();
    ExpectNoneNameless(out, plain, "the main window");

    // The bars are named as Windows names its own (the menu bar under a
    // title bar "Application"; a status bar by what it is).
    const auto barSelf = SelfOf(out, bar);
    ASSERT_TRUE(barSelf);
    EXPECT_EQ(barSelf->Role, ROLE_SYSTEM_MENUBAR);
    EXPECT_EQ(barSelf->Name, L"アプリケーション");
    std::vector<std::wstring> shown;
    for (const auto& item : MenuBarItems(hwnd_)) shown.push_back(item.Text);
    EXPECT_EQ(PartNames(out, bar), shown);
    for (const ReadElement& e : Of(out, bar)) {
        if (e.Child == CHILDID_SELF) continue;
        SCOPED_TRACE(Describe(e));
        EXPECT_EQ(e.Role, ROLE_SYSTEM_MENUITEM);
        EXPECT_TRUE(Inside(e.Screen, ScreenRect(bar)));
        EXPECT_FALSE(e.Action.empty());
    }

    const auto statusSelf = SelfOf(out, status);
    ASSERT_TRUE(statusSelf);
    EXPECT_EQ(statusSelf->Role, ROLE_SYSTEM_STATUSBAR);
    EXPECT_EQ(statusSelf->Name, L"ステータス バー");
    // The empty part that pushes the indicators right is left out.
    EXPECT_EQ(PartNames(out, status), (std::vector<std::wstring>{L"PAUSE", L"PAUSE 消灯"}));
    auto lamp = [&](const ReaderOutput& o) {
        const auto parts = Of(o, status);
        return parts.size() == 3 ? parts[2] : ReadElement{};
    };
    EXPECT_EQ(lamp(out).Role, ROLE_SYSTEM_GRAPHIC);
    EXPECT_EQ(lamp(out).Value, L"消灯");
    EXPECT_TRUE(Inside(lamp(out).Screen, ScreenRect(status)));
    EXPECT_EQ(Of(out, status)[1].Role, ROLE_SYSTEM_STATICTEXT);

    // The lamp's default action is the pause command; the lamp then reads lit.
    ReaderRun act(GetParam(), ActArgs(status, 2));
    ASSERT_EQ(act.PumpUntilEnded(), std::optional<DWORD>(0u));
    EXPECT_EQ(act.Output().Results, std::vector<HRESULT>{S_OK});
    WaitForEvents({"MENU PAUSE 1"});
    EXPECT_EQ(Host().Events(), (Log{"MENU PAUSE 1"}));
    out = ReadHere();
    EXPECT_EQ(lamp(out).Name, L"PAUSE 点灯");
    EXPECT_EQ(lamp(out).Value, L"点灯");
}

// The labels of controller 1's diagram, as a sighted player reads them:
// the four directions, II and I, RUN and SELECT.
const std::set<std::wstring> kController1Labels{L"↑", L"↓", L"←", L"→", L"II", L"I", L"RUN", L"SELECT"};

// The label a player reads for an assignment button: the text standing
// just under it, across its width.
std::wstring LabelUnder(HWND button) {
    const RECT b = ScreenRect(button);
    for (HWND label : ShownChildren(GetParent(button), L"Static")) {
        const RECT l = ScreenRect(label);
        const int middle = (l.left + l.right) / 2;
        if (l.top >= b.bottom && l.top <= b.bottom + 8 && middle >= b.left && middle <= b.right)
            return WindowTextOf(label);
    }
    return {};
}

bool IsAssignmentButton(HWND w) {
    return ClassNameOf(w) == L"Button" && (GetWindowLongW(w, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}

bool IsTextlessCheckBox(HWND w) {
    const LONG type = GetWindowLongW(w, GWL_STYLE) & BS_TYPEMASK;
    return ClassNameOf(w) == L"Button" && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX) && WindowTextOf(w).empty();
}

// What the reader read of the keyboard and game-pad pages' diagrams.
struct PageRead {
    ReaderOutput Out;
    std::map<HWND, std::wstring> Labels;  // assignment button -> the label under it
    std::vector<HWND> Boxes;              // the rapid-fire boxes
};

// The settings dialog's pages, in their order.
const char* const kPages[] = {"the system page",   "the graphics page", "the sound page",
                              "the keyboard page", "the game-pad page", "the capture page"};
constexpr int kKeyboardPage = 3;

TEST_P(ReaderInAnotherProcess, NamesEveryFocusableControlOfTheSettingsPagesAndTheButtonsByTheirLabels) {
    PlainControls plain;
    const int bits = GetParam();
    PageRead pages[std::size(kPages)];
    ReaderOutput stillImage;
    UserScript s;
    s.Keys({VK_MENU, 'S'});
    s.WaitFor([] { return SettingsWindow() != nullptr; }, 5000, "the settings dialog");
    for (int page = 0; page < int(std::size(kPages)); ++page) {
        PageRead& read = pages[page];
        s.ClickAndWait([page] { return TabCentre(PageControl(SettingsWindow()), page); },
                       [page] { return SelectedPage(PageControl(SettingsWindow())) == page; },
                       "page " + std::to_string(page));
        s.Then([&s, &read, bits] {
            for (HWND w : ShownChildren(SettingsWindow(), L"Button")) {
                if (IsAssignmentButton(w)) read.Labels[w] = LabelUnder(w);
                else if (IsTextlessCheckBox(w)) read.Boxes.push_back(w);
            }
            return ReadFromScript(s, bits, read.Out);
        });
    }
    // The still-image options, opened from the capture page.
    s.ClickAndWait([] { return CentreOf(ShownChild(SettingsWindow(), L"Button", L"静止画の設定")); },
                   [] { return TopWindowTitled(L"静止画の設定") != nullptr; }, "静止画の設定");
    s.Then([&s, &stillImage, bits] { return ReadFromScript(s, bits, stillImage); });
    s.ClickAndWait([] { return CentreOf(ShownChild(TopWindowTitled(L"静止画の設定"), L"Button", L"キャンセル")); },
                   [] { return TopWindowTitled(L"静止画の設定") == nullptr; }, "the still-image options' キャンセル");
    s.ClickAndWait([] { return CentreOf(ShownChild(SettingsWindow(), L"Button", L"キャンセル")); },
                   [] { return SettingsWindow() == nullptr; }, "キャンセル");
    ASSERT_TRUE(s.Run([] { return true; }, 8 * kReadMs + 30000)) << s.Failure();
    Settle();

    for (int page = 0; page < int(std::size(kPages)); ++page) {
        SCOPED_TRACE(kPages[page]);
        ExpectNoneNameless(pages[page].Out, plain, kPages[page]);
    }
    ExpectNoneNameless(stillImage, plain, "the still-image options");
    for (int i = kKeyboardPage; i <= kKeyboardPage + 1; ++i) {
        SCOPED_TRACE(kPages[i]);
        const PageRead& read = pages[i];
        std::set<std::wstring> labels;
        for (const auto& [button, label] : read.Labels) {
            labels.insert(label);
            const auto self = SelfOf(read.Out, button);
            ASSERT_TRUE(self) << "an assignment button the reader did not read";
            EXPECT_EQ(self->Role, ROLE_SYSTEM_PUSHBUTTON);
            // The controller, the label a player reads, then the assignment.
            EXPECT_EQ(self->Name.rfind(L"コントローラ1 " + label + L": ", 0), 0u)
                << Utf8(self->Name) << " under the label " << Utf8(label);
            EXPECT_GT(self->Name.size(), (L"コントローラ1 " + label + L": ").size());
            EXPECT_FALSE(self->Action.empty());
        }
        EXPECT_EQ(labels, kController1Labels) << "the diagram of controller 1 shows these";
        // The rapid-fire boxes above II and I say what they are for.
        std::set<std::wstring> boxes;
        for (HWND box : read.Boxes) {
            const auto self = SelfOf(read.Out, box);
            ASSERT_TRUE(self);
            EXPECT_EQ(self->Role, ROLE_SYSTEM_CHECKBUTTON);
            EXPECT_FALSE(self->State & STATE_SYSTEM_CHECKED) << "rapid fire is off by default";
            boxes.insert(self->Name);
        }
        EXPECT_EQ(boxes, (std::set<std::wstring>{L"コントローラ1 II 連射", L"コントローラ1 I 連射"}));
    }
}

std::vector<HeardEvent> EventsOf(const ReaderOutput& out, DWORD event, HWND hwnd = nullptr) {
    std::vector<HeardEvent> found;
    for (const HeardEvent& e : out.Events)
        if (e.Event == event && (!hwnd || e.Hwnd == hwnd)) found.push_back(e);
    return found;
}

std::vector<std::wstring> NamesOf(const std::vector<HeardEvent>& events) {
    std::vector<std::wstring> names;
    for (const HeardEvent& e : events) names.push_back(e.Name);
    return names;
}

// What a reader heard, or, where this Wine delivers the events to no other
// process (the reader heard not even the plain window's own event, raised
// with NotifyWinEvent), what an out-of-context hook of this process heard.
ReaderOutput HeardOrHere(const ReaderOutput& heard, const EventsHeardHere& here, const PlainControls& plain) {
    if (!EventsOf(heard, EVENT_OBJECT_NAMECHANGE, plain.Window()).empty()) return heard;
    Known(
        "this Wine delivers out-of-context WinEvents to hooks of the process that raises them only: the reader "
        "heard no event, not even a plain window's own NotifyWinEvent; Windows delivers them to a hook of any "
        "process. The events are checked as a hook of the host's process heard and read them");
    ReaderOutput out;
    out.Events = here.Events();
    return out;
}

// The menu bar's keyboard focus and the PAUSE lamp, heard out of context.
TEST_P(ReaderInAnotherProcess, HearsTheBarsFocusAndTheLampsChanges) {
    const HWND bar = FindWindowExW(hwnd_, nullptr, L"TavMenuStrip", nullptr);
    const HWND status = FindWindowExW(hwnd_, nullptr, L"TavStatusStrip", nullptr);
    const auto items = MenuBarItems(hwnd_);
    ASSERT_TRUE(bar && status && items.size() >= 2);
    PlainControls plain;
    EventsHeardHere here;
    ReaderListening listening(GetParam());
    ASSERT_TRUE(listening.Ready()) << "the reader did not hook the events";
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, plain.Window(), OBJID_CLIENT, CHILDID_SELF);
    Keys({VK_MENU});
    Keys({VK_RIGHT});
    Keys({VK_ESCAPE});
    Set(TAVLIB_UI_CONFIG_STATUS, TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_ACTIVE);
    Settle();
    const auto stopped = listening.Stop();
    ASSERT_TRUE(stopped) << "the reader did not end";
    const ReaderOutput heard = HeardOrHere(*stopped, here, plain);

    // The highlight moves over the first two items, read by their names.
    std::vector<HeardEvent> focus;
    for (const HeardEvent& e : EventsOf(heard, EVENT_OBJECT_FOCUS, bar))
        if (e.Child != CHILDID_SELF) focus.push_back(e);
    EXPECT_EQ(NamesOf(focus), (std::vector<std::wstring>{items[0].Text, items[1].Text}));
    for (const HeardEvent& e : EventsOf(heard, EVENT_OBJECT_FOCUS))
        EXPECT_FALSE(e.Name.empty()) << "a focus event on a nameless " << Utf8(e.Class) << " child " << e.Child;
    // The lamp (lit and put out by the menu bar's pause bracket, then lit by
    // the host): each change of its name comes with one of its value, the
    // last read lit.
    const auto named = EventsOf(heard, EVENT_OBJECT_NAMECHANGE, status);
    const auto valued = EventsOf(heard, EVENT_OBJECT_VALUECHANGE, status);
    ASSERT_FALSE(valued.empty());
    EXPECT_EQ(named.size(), valued.size());
    for (const HeardEvent& e : valued) {
        EXPECT_EQ(e.Child, 2);
        EXPECT_EQ(e.Role, ROLE_SYSTEM_GRAPHIC);
    }
    EXPECT_EQ(valued.back().Value, L"点灯");
    EXPECT_EQ(named.back().Name, L"PAUSE 点灯");
}

// Tab moves the focus over the keyboard page; an assignment button pressed
// and given a key is heard pressed, renamed and released.
TEST_P(ReaderInAnotherProcess, HearsTheFocusMoveOverTheKeyboardPageAndAButtonTakeAKey) {
    PlainControls plain;
    const bool tabsRead = TabStripsRead(ReadHere(), plain.Tabs());
    EventsHeardHere here;
    ReaderListening listening(GetParam());
    ASSERT_TRUE(listening.Ready()) << "the reader did not hook the events";
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, plain.Window(), OBJID_CLIENT, CHILDID_SELF);
    HWND up = nullptr;
    UserScript s;
    s.Keys({VK_MENU, 'S'});
    s.WaitFor([] { return SettingsWindow() != nullptr; }, 5000, "the settings dialog");
    s.ClickAndWait([] { return TabCentre(PageControl(SettingsWindow()), 3); },
                   [] { return SelectedPage(PageControl(SettingsWindow())) == 3; }, "the keyboard page");
    for (int i = 0; i < 6; ++i) s.Keys({VK_TAB});
    s.ClickAndWait(
        [&up] {
            for (const auto& b : ShownChildren(SettingsWindow(), L"Button"))
                if (IsAssignmentButton(b) && LabelUnder(b) == L"↑") up = b;
            return CentreOf(up);
        },
        [&up] { return GetFocus() == up || FocusOf(GetWindowThreadProcessId(up, nullptr)) == up; },
        "the ↑ assignment button");
    // A reader reads the state when it takes the event: the key waits until
    // it has heard the button pressed (where it hears this process at all).
    s.WaitFor(
        [&] {
            const ReaderOutput sofar = listening.SoFar();
            if (EventsOf(sofar, EVENT_OBJECT_NAMECHANGE, plain.Window()).empty()) return true;
            for (const HeardEvent& e : EventsOf(sofar, EVENT_OBJECT_STATECHANGE, up))
                if (e.State & STATE_SYSTEM_PRESSED) return true;
            return false;
        },
        5000, "the reader to hear the button pressed");
    s.Keys({'Z'});
    s.ClickAndWait([] { return CentreOf(ShownChild(SettingsWindow(), L"Button", L"キャンセル")); },
                   [] { return SettingsWindow() == nullptr; }, "キャンセル");
    ASSERT_TRUE(s.Run([] { return true; }, 30000)) << s.Failure();
    Settle();
    const auto stopped = listening.Stop();
    ASSERT_TRUE(stopped) << "the reader did not end";
    const ReaderOutput heard = HeardOrHere(*stopped, here, plain);

    const auto focus = EventsOf(heard, EVENT_OBJECT_FOCUS);
    std::set<HWND> focused;
    size_t unread = 0;
    for (const HeardEvent& e : focus) {
        focused.insert(e.Hwnd);
        if (e.Name.empty() && !tabsRead && e.Class == WC_TABCONTROLW) ++unread;
        else EXPECT_FALSE(e.Name.empty()) << "a focus event on a nameless " << Utf8(e.Class) << " child " << e.Child;
    }
    if (unread)
        Known("this Wine reads the focus on a standard tab strip without a name (" + std::to_string(unread) +
              " focus events); Windows reads the selected page tab");
    EXPECT_GE(focused.size(), 4u) << "Tab moved the focus over the page";
    const auto names = NamesOf(focus);
    EXPECT_NE(std::find(names.begin(), names.end(), L"コントローラ1 II 連射"), names.end())
        << "Tab reaches the rapid-fire boxes, read by their names";

    // Pressed (read so at one of its state changes; the system's button may
    // raise others around the click), then renamed by its new key and
    // released.
    const auto states = EventsOf(heard, EVENT_OBJECT_STATECHANGE, up);
    ASSERT_GE(states.size(), 2u);
    EXPECT_TRUE(std::any_of(states.begin(), states.end(),
                            [](const HeardEvent& e) { return (e.State & STATE_SYSTEM_PRESSED) != 0; }));
    EXPECT_FALSE(states.back().State & STATE_SYSTEM_PRESSED);
    const auto renamed = EventsOf(heard, EVENT_OBJECT_NAMECHANGE, up);
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].Name, L"コントローラ1 ↑: Z");
}

// The item names a reader reads of the popup menu on top.
std::vector<std::wstring> PopupNames(const ReaderOutput& out, HWND popup) {
    std::vector<std::wstring> names;
    for (const ReadElement& e : Of(out, popup))
        if (e.Depth > 0 && !e.Name.empty()) names.push_back(e.Name);
    return names;
}

// A drop-down of the menu bar is a popup menu of the system: read from
// another process by its items' names, where the system exposes them. A
// popup of the test's own shows whether this Wine does.
TEST_P(ReaderInAnotherProcess, ReadsTheDropDownsItems) {
    const int bits = GetParam();
    PlainControls plain;
    // The test's own popup, open in this thread's menu loop while another
    // thread has it read and closes it.
    HMENU own = CreatePopupMenu();
    AppendMenuW(own, MF_STRING, 1, L"見本の項目");
    ReaderOutput ownRead;
    HWND ownPopup = nullptr;
    std::thread user([&] {
        const auto end = GetTickCount() + 5000;
        while (!(ownPopup = TopPopupMenu()) && GetTickCount() < end) Sleep(10);
        ReaderRun run(bits, ReadArgs());
        if (run.WaitUntilEnded()) ownRead = run.Output();
        if (ownPopup) PostMessageW(plain.Window(), WM_CANCELMODE, 0, 0);
    });
    TrackPopupMenuEx(own, TPM_RETURNCMD | TPM_NONOTIFY, 20, 20, plain.Window(), nullptr);
    user.join();
    DestroyMenu(own);
    ASSERT_TRUE(ownPopup) << "the test's own popup did not open";
    const bool popupsRead = !PopupNames(ownRead, ownPopup).empty();

    // The module's drop-down "画面モード", opened with the mouse.
    ReaderOutput read;
    HWND popup = nullptr;
    UserScript s;
    AddMenuPath(s, {L"画面モード"});
    s.WaitFor([&popup] { return (popup = TopPopupMenu()) != nullptr; }, 3000, "the drop-down");
    s.Then([&s, &read, bits] { return ReadFromScript(s, bits, read); });
    s.Keys({VK_ESCAPE});
    s.Keys({VK_ESCAPE});
    s.WaitFor([] { return TopPopupMenu() == nullptr; }, 3000, "the drop-down to close");
    ASSERT_TRUE(s.Run([] { return true; }, kReadMs + 30000)) << s.Failure();
    Settle();
    const auto names = PopupNames(read, popup);
    if (!popupsRead) {
        Known(
            "this Wine exposes no items of a popup menu to a reader (a popup of the test's own reads none); "
            "Windows reads them by their texts");
        EXPECT_EQ(names, std::vector<std::wstring>{}) << "a Wine that reads no popup reads none of the module's";
        return;
    }
    EXPECT_NE(std::find(names.begin(), names.end(), L"フルスクリーン"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), L"ウインドウ"), names.end());
}

INSTANTIATE_TEST_SUITE_P(Bitness, ReaderInAnotherProcess, ::testing::Values(32, 64),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Reader" + std::to_string(info.param) + "Bit";
                         });

}  // namespace
}  // namespace tav::e2e
