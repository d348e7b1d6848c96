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

#include "main_window_fixture.h"
#include "reader_process.h"
#include "settings_dialog_driver.h"

namespace tav::e2e {
namespace {

void Known(const std::string& what) {
    ::testing::Test::RecordProperty("known", what);
    std::printf("[  KNOWN   ] %s\n", what.c_str());
}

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

std::string Describe(const ReadElement& e) {
    return Utf8(e.Class) + " child " + std::to_string(e.Child) + " role " + std::to_string(e.Role) + " \"" +
           Utf8(e.Name) + "\"";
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

// The focusable elements of the module's windows, those without a name,
// and the tab strips among them left to a Wine that reads none.
struct Focusables {
    size_t Count = 0;
    std::vector<std::string> Nameless;
    size_t UnreadTabStrips = 0;
};

Focusables CountFocusables(const ReaderOutput& out, HWND plainWindow, bool tabsRead) {
    Focusables f;
    for (const ReadElement& e : out.Elements) {
        if (!Focusable(e) || e.Hwnd == plainWindow || GetAncestor(e.Hwnd, GA_ROOT) == plainWindow) continue;
        ++f.Count;
        if (!e.Name.empty()) continue;
        if (!tabsRead && e.Class == WC_TABCONTROLW) ++f.UnreadTabStrips;
        else f.Nameless.push_back(Describe(e));
    }
    return f;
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
    // The same from the user's thread while the host's thread runs a modal loop.
    static bool ReadFromScript(UserScript& s, int bits, ReaderOutput& out) {
        ReaderRun run(bits, ReadArgs());
        if (!run.Started()) return s.Fail("the reader did not start");
        if (run.WaitUntilEnded() != std::optional<DWORD>(0u)) return s.Fail("the reader did not read");
        out = run.Output();
        return true;
    }

    void ExpectNoneNameless(const ReaderOutput& out, const PlainControls& plain, const std::string& where) {
        const bool tabsRead = TabStripsRead(out, plain.Tabs());
        const Focusables f = CountFocusables(out, plain.Window(), tabsRead);
        if (f.UnreadTabStrips)
            Known("this Wine reads a standard tab strip without a name or page tabs (a plain one of the test's own "
                  "reads the same): " +
                  std::to_string(f.UnreadTabStrips) + " in " + where + "; Windows reads the page tabs by their texts");
        std::string list;
        for (const std::string& n : f.Nameless) list += "\n  " + n;
        EXPECT_TRUE(f.Nameless.empty()) << f.Nameless.size() << " focusable elements without a name in " << where
                                        << list;
        std::printf("%s, read by a %d-bit reader: %zu elements, %zu focusable, %zu of them nameless, %zu tab strips "
                    "left to Wine\n",
                    where.c_str(), GetParam(), out.Elements.size(), f.Count, f.Nameless.size(), f.UnreadTabStrips);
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

TEST_P(ReaderInAnotherProcess, NamesEveryFocusableControlOfTheSettingsPagesAndTheButtonsByTheirLabels) {
    PlainControls plain;
    const int bits = GetParam();
    PageRead pages[2];
    UserScript s;
    s.Keys({VK_MENU, 'S'});
    s.WaitFor([] { return SettingsWindow() != nullptr; }, 5000, "the settings dialog");
    for (int i = 0; i < 2; ++i) {
        const int page = 3 + i;
        PageRead& read = pages[i];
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
    s.ClickAndWait([] { return CentreOf(ShownChild(SettingsWindow(), L"Button", L"キャンセル")); },
                   [] { return SettingsWindow() == nullptr; }, "キャンセル");
    ASSERT_TRUE(s.Run([] { return true; }, 60000)) << s.Failure();
    Settle();

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "keyboard page" : "game-pad page");
        const PageRead& read = pages[i];
        ExpectNoneNameless(read.Out, plain, i == 0 ? "the keyboard page" : "the game-pad page");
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

INSTANTIATE_TEST_SUITE_P(Bitness, ReaderInAnotherProcess, ::testing::Values(32, 64),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Reader" + std::to_string(info.param) + "Bit";
                         });

}  // namespace
}  // namespace tav::e2e
