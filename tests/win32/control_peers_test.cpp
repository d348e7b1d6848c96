// The windows the peers make for each kind of control, and the user's
// actions on them reaching the model.
#include "win32_test_support.h"
#include "window_driving.h"

#include <commctrl.h>

#include <functional>
#include <vector>

#include "forms/button.h"
#include "forms/combo_box.h"
#include "forms/containers.h"
#include "forms/label.h"
#include "forms/list_view.h"
#include "forms/menu_strip.h"
#include "forms/text_box.h"
#include "forms/tool_strip.h"
#include "platform/win32/window_classes.h"

namespace tav::testing {
namespace {

using namespace tav::forms;

struct KindCase {
    const char* Label;
    std::function<std::unique_ptr<Control>()> Make;
    const wchar_t* ClassName;
    DWORD Styles;  // bits the window must have
    const wchar_t* WindowText;
    // The combo box's window holds its drop-down too: only its top and width match.
    bool WholeRect = true;
};

template <class T>
std::function<std::unique_ptr<Control>()> Maker(const char* text, std::function<void(T&)> setup = {}) {
    return [text, setup] {
        auto c = std::make_unique<T>("Subject");
        c->Text(text);
        if (setup) setup(*c);
        return std::unique_ptr<Control>(std::move(c));
    };
}

const KindCase kKinds[] = {
    {"Button", Maker<Button>("適用"), L"Button", BS_PUSHBUTTON | WS_TABSTOP, L"適用"},
    {"OwnerDrawButton", Maker<Button>("Ａ", [](Button& b) { b.OwnerDraw = true; }), L"Button", BS_OWNERDRAW, L"Ａ"},
    {"CheckBox", Maker<CheckBox>("バックグラウンドで実行"), L"Button", BS_AUTOCHECKBOX, L"バックグラウンドで実行"},
    {"RadioButton", Maker<RadioButton>("PNG"), L"Button", BS_RADIOBUTTON, L"PNG"},
    {"GroupBox", Maker<GroupBox>("画面"), L"Button", BS_GROUPBOX, L"画面"},
    {"Label", Maker<Label>("音量"), L"Static", SS_LEFT, L"音量"},
    {"RightLabel", Maker<Label>("幅", [](Label& l) { l.TextAlign = ContentAlignment::TopRight; }), L"Static", SS_RIGHT,
     L"幅"},
    {"TextBox", Maker<TextBox>("C:\\TAV\\SCREEN\\"), L"Edit", ES_AUTOHSCROLL, L"C:\\TAV\\SCREEN\\"},
    {"ReadOnlyTextBox", Maker<TextBox>("なし", [](TextBox& t) { t.ReadOnly = true; }), L"Edit", ES_READONLY, L"なし"},
    {"RightAlignedTextBox", Maker<TextBox>("640", [](TextBox& t) { t.RightAligned = true; }), L"Edit", ES_RIGHT,
     L"640"},
    // A label of its own size wraps a long text inside it, never wider.
    {"FixedSizeLabel",
     Maker<Label>("変更したい項目をマウスでクリックし、そこに割り当てたいキーを押してください。",
                  [](Label& l) { l.AutoSize = false; }),
     L"Static", SS_LEFT, L"変更したい項目をマウスでクリックし、そこに割り当てたいキーを押してください。"},
    {"ComboBox", Maker<ComboBox>(""), L"ComboBox", CBS_DROPDOWNLIST, L"", false},
    {"TrackBar", Maker<TrackBar>(""), L"msctls_trackbar32", TBS_AUTOTICKS, L""},
    {"Panel", Maker<Panel>(""), win32::kPanelClass, 0, L""},
    {"Fixed3DPanel", Maker<Panel>("", [](Panel& p) { p.Border = BorderStyle3::FixedSingle; }), win32::kPanelClass,
     WS_BORDER, L""},
    {"ListView", Maker<ListView>(""), L"SysListView32", LVS_REPORT | LVS_SINGLESEL, L""},
    {"TabControl", Maker<TabControl>(""), L"SysTabControl32", 0, L""},
};

class ControlKindTest : public Win32Test, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ControlKindTest, WindowHasTheClassTextAndPlaceOfItsControl) {
    const KindCase& kind = GetParam();
    auto form = MakeForm("Kinds");
    Control& control = form->AddControl(kind.Make());
    control.Bounds({12, 34, 150, 40});
    form->ShowWindow();

    const HWND hwnd = HwndOf(control);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetParent(hwnd), HwndOf(*form));
    EXPECT_EQ(ClassOf(hwnd), std::wstring(kind.ClassName)) << kind.Label;
    EXPECT_TRUE(HasStyle(hwnd, WS_CHILD | WS_VISIBLE | kind.Styles)) << std::hex << GetWindowLongW(hwnd, GWL_STYLE);
    EXPECT_EQ(TextOf(hwnd), std::wstring(kind.WindowText));
    const RECT r = RectInParent(hwnd);
    EXPECT_EQ(r.left, 12);
    EXPECT_EQ(r.top, 34);
    EXPECT_EQ(r.right - r.left, 150);
    if (kind.WholeRect) {
        EXPECT_EQ(r.bottom - r.top, 40);
    }

    // The model's later changes reach the window.
    control.Text("変更後");
    control.Bounds({20, 40, 160, 44});
    control.Enabled(false);
    if (kind.WindowText[0]) {
        EXPECT_EQ(TextOf(hwnd), L"変更後");
    }
    const RECT moved = RectInParent(hwnd);
    EXPECT_EQ(moved.left, 20);
    EXPECT_EQ(moved.right - moved.left, 160);
    EXPECT_FALSE(IsWindowEnabled(hwnd));
    control.Visible(false);
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ControlKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(Win32Test, TextBoxShowsATextOfAnyLength) {
    auto form = MakeForm("Long");
    auto& box = form->Add<TextBox>("Path");
    box.Bounds({10, 10, 300, 19});
    const std::string path(200000, 'p');
    box.Text(path);
    form->ShowWindow();
    const HWND hwnd = HwndOf(box);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetWindowTextLengthW(hwnd), 200000);
    // And so does one set later, longer than the class's own limit.
    box.Text(path + path);
    EXPECT_EQ(GetWindowTextLengthW(hwnd), 400000);
}

TEST_F(Win32Test, FormWindowHasTheModelsFrameTextAndClientSize) {
    auto form = MakeForm("環境設定", {300, 200});
    form->ShowWindow();
    const HWND hwnd = HwndOf(*form);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(ClassOf(hwnd), std::wstring(win32::kFormClass));
    EXPECT_EQ(TextOf(hwnd), L"環境設定");
    EXPECT_TRUE(HasStyle(hwnd, WS_CAPTION | WS_SYSMENU | WS_VISIBLE));
    EXPECT_FALSE(HasStyle(hwnd, WS_MAXIMIZEBOX));
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    EXPECT_EQ(outer.left, form->Location().X);
    EXPECT_EQ(outer.top, form->Location().Y);
    EXPECT_EQ(outer.right - outer.left, form->OuterSize().Width);
    EXPECT_EQ(outer.bottom - outer.top, form->OuterSize().Height);
}

TEST_F(Win32Test, BorderlessTopMostFormKeepsItsOuterSizeAndReportsTheNewClient) {
    auto form = MakeForm("Main", {640, 446});
    form->ShowWindow();
    const HWND hwnd = HwndOf(*form);
    const Size outer = form->OuterSize();
    int sizeEvents = 0;
    form->ClientSizeChanged += [&] { ++sizeEvents; };

    form->TopMost(true);
    form->BorderStyle(FormBorderStyle::None);
    EXPECT_TRUE(HasStyle(hwnd, WS_POPUP));
    EXPECT_FALSE(HasStyle(hwnd, WS_CAPTION));
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, outer.Width);
    EXPECT_EQ(client.bottom, outer.Height);
    EXPECT_EQ(form->ClientSize(), outer);
    EXPECT_EQ(sizeEvents, 1);

    form->TopMost(false);
    form->BorderStyle(FormBorderStyle::FixedDialog);
    EXPECT_FALSE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(HasStyle(hwnd, WS_CAPTION));
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 446);
}

TEST_F(Win32Test, ButtonClickedWithTheMouseRaisesClickOnce) {
    auto form = MakeForm("Click");
    auto& button = form->Add<Button>("OKButton");
    button.Text("OK");
    button.Bounds({20, 20, 90, 26});
    int clicks = 0;
    button.Click += [&] { ++clicks; };
    form->ShowWindow();
    Settle();
    ClickClient(HwndOf(button), {45, 13});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Win32Test, CheckBoxAndRadioButtonStatesAreTheModels) {
    auto form = MakeForm("Checks");
    auto& check = form->Add<CheckBox>("QuickSaveCheckBox");
    check.Bounds({10, 10, 150, 20});
    auto& group = form->Add<GroupBox>("FormatGroup");
    group.Bounds({10, 40, 200, 90});
    auto& bmp = group.Add<RadioButton>("BmpRadio");
    bmp.Bounds({10, 20, 80, 20});
    auto& png = group.Add<RadioButton>("PngRadio");
    png.Bounds({10, 50, 80, 20});
    bmp.Checked(true);
    int changes = 0;
    check.CheckedChanged += [&] { ++changes; };
    form->ShowWindow();

    const HWND box = HwndOf(check);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_TRUE(check.Checked());
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_FALSE(check.Checked());
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(changes, 2);

    // The radio buttons sit in the group box's window; the model clears the other.
    EXPECT_EQ(GetParent(HwndOf(png)), HwndOf(group));
    EXPECT_EQ(SendMessageW(HwndOf(bmp), BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(HwndOf(png), BM_CLICK, 0, 0);
    EXPECT_TRUE(png.Checked());
    EXPECT_FALSE(bmp.Checked());
    EXPECT_EQ(SendMessageW(HwndOf(png), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(HwndOf(bmp), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(Win32Test, ComboBoxSelectionGoesBothWays) {
    auto form = MakeForm("Combo");
    auto& combo = form->Add<ComboBox>("SoundQualityComboBox");
    combo.Bounds({10, 10, 160, 20});
    for (const char* item : {"44100Hz", "22050Hz", "11025Hz"}) combo.AddItem(item);
    std::vector<int> seen;
    combo.SelectedIndexChanged += [&] { seen.push_back(combo.SelectedIndex()); };
    form->ShowWindow();
    const HWND hwnd = HwndOf(combo);
    EXPECT_EQ(SendMessageW(hwnd, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(hwnd, CB_GETCURSEL, 0, 0), CB_ERR);

    // The user's choice: the list's selection and its notification.
    SendMessageW(hwnd, CB_SETCURSEL, 2, 0);
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), CBN_SELCHANGE), LPARAM(hwnd));
    EXPECT_EQ(combo.SelectedIndex(), 2);
    EXPECT_EQ(seen, std::vector<int>{2});

    // The program's choice and new entries reach the window.
    combo.SelectedIndex(0);
    EXPECT_EQ(SendMessageW(hwnd, CB_GETCURSEL, 0, 0), 0);
    combo.AddItem("8000Hz");
    EXPECT_EQ(SendMessageW(hwnd, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessageW(hwnd, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(seen, (std::vector<int>{2, 0}));
}

TEST_F(Win32Test, TextBoxTypingReachesTheModelAndJapaneseTextTheWindow) {
    auto form = MakeForm("Text");
    auto& box = form->Add<TextBox>("MovieCaptureWidthTextBox");
    box.Bounds({10, 10, 160, 20});
    int changes = 0;
    box.TextChanged += [&] { ++changes; };
    form->ShowWindow();
    const HWND hwnd = HwndOf(box);

    box.Text("保存先");
    EXPECT_EQ(TextOf(hwnd), L"保存先");
    EXPECT_EQ(changes, 0) << "the program's text is not the user's";

    SetFocus(hwnd);
    SendMessageW(hwnd, EM_SETSEL, 3, 3);
    SendMessageW(hwnd, WM_CHAR, L'２', 0);
    EXPECT_EQ(box.Text(), "保存先２");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form->FocusedControl(), &box);
}

TEST_F(Win32Test, TextBoxWithoutShortcutsRefusesClipboardAndContextMenu) {
    auto form = MakeForm("Hotkey");
    auto& box = form->Add<TextBox>("ScreenCaptureHotkey");
    box.Bounds({10, 10, 160, 20});
    box.ShortcutsEnabled = false;
    box.EmptyContextMenu = true;
    box.Text("Ctrl + ");
    form->ShowWindow();
    const HWND hwnd = HwndOf(box);
    SendMessageW(hwnd, EM_SETSEL, 0, -1);
    SendMessageW(hwnd, WM_CUT, 0, 0);
    SendMessageW(hwnd, WM_PASTE, 0, 0);
    SendMessageW(hwnd, WM_CHAR, 0x18 /* Ctrl+X */, 0);
    EXPECT_EQ(TextOf(hwnd), L"Ctrl + ");
    EXPECT_EQ(box.Text(), "Ctrl + ");
}

TEST_F(Win32Test, TrackBarScrollReachesTheModel) {
    auto form = MakeForm("Track");
    auto& bar = form->Add<TrackBar>("SoundVolumeTrackBar");
    bar.Bounds({10, 10, 200, 40});
    bar.SetRange(0, 100);
    bar.TickFrequency = 10;
    bar.Value(30);
    int scrolls = 0;
    bar.Scroll += [&] { ++scrolls; };
    form->ShowWindow();
    const HWND hwnd = HwndOf(bar);
    EXPECT_EQ(SendMessageW(hwnd, TBM_GETRANGEMAX, 0, 0), 100);
    EXPECT_EQ(SendMessageW(hwnd, TBM_GETPOS, 0, 0), 30);

    SendMessageW(hwnd, TBM_SETPOS, TRUE, 55);
    SendMessageW(GetParent(hwnd), WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 55), LPARAM(hwnd));
    SendMessageW(GetParent(hwnd), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), LPARAM(hwnd));
    EXPECT_EQ(bar.Value(), 55);
    EXPECT_EQ(scrolls, 1);

    bar.Value(80);
    EXPECT_EQ(SendMessageW(hwnd, TBM_GETPOS, 0, 0), 80);
}

TEST_F(Win32Test, TabPagesAreShownOnlyForTheirSelectedTab) {
    auto form = MakeForm("Tabs");
    auto& tabs = form->Add<TabControl>("Tab");
    tabs.Bounds({10, 10, 380, 280});
    auto& system = tabs.AddPage(std::make_unique<TabPage>("SystemPage"));
    system.Text("システム");
    auto& sound = tabs.AddPage(std::make_unique<TabPage>("SoundPage"));
    sound.Text("サウンド");
    auto& onSound = sound.Add<CheckBox>("SoundCheck");
    onSound.Bounds({8, 8, 120, 20});
    std::vector<int> selections;
    tabs.SelectedIndexChanged += [&] { selections.push_back(tabs.SelectedIndex()); };
    form->ShowWindow();

    const HWND tab = HwndOf(tabs);
    EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 2);
    const HWND first = HwndOf(system);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ClassOf(first), std::wstring(win32::kTabPageClass));
    EXPECT_EQ(GetParent(first), HwndOf(*form));
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_EQ(HwndOf(sound), nullptr) << "a page not yet selected has no window";
    // The page covers the tab control's display area.
    RECT area{};
    GetClientRect(tab, &area);
    SendMessageW(tab, TCM_ADJUSTRECT, FALSE, LPARAM(&area));
    MapWindowPoints(tab, HwndOf(*form), reinterpret_cast<POINT*>(&area), 2);
    const RECT page = RectInParent(first);
    EXPECT_TRUE(EqualRect(&area, &page));

    // The user picks the second tab.
    SendMessageW(tab, TCM_SETCURSEL, 1, 0);
    NMHDR change{tab, UINT_PTR(GetDlgCtrlID(tab)), UINT(TCN_SELCHANGE)};
    SendMessageW(HwndOf(*form), WM_NOTIFY, change.idFrom, LPARAM(&change));
    EXPECT_EQ(tabs.SelectedIndex(), 1);
    EXPECT_EQ(selections, std::vector<int>{1});
    ASSERT_NE(HwndOf(sound), nullptr);
    EXPECT_TRUE(IsWindowVisible(HwndOf(sound)));
    EXPECT_FALSE(IsWindowVisible(first));
    EXPECT_EQ(GetParent(HwndOf(onSound)), HwndOf(sound));
    EXPECT_TRUE(IsWindowVisible(HwndOf(onSound)));

    // And the program's choice.
    tabs.SelectedIndex(0);
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_FALSE(IsWindowVisible(HwndOf(sound)));
}

TEST_F(Win32Test, ListViewShowsColumnsAndRowsAndReportsTheSelection) {
    auto form = MakeForm("List");
    auto& list = form->Add<ListView>("SaveFileListView");
    list.Bounds({10, 10, 390, 200});
    list.AddColumn({"番号", 50});
    list.AddColumn({"作成者", 100});
    list.AddItem({{"1", "太郎"}});
    list.AddItem({{"2", "花子"}});
    std::vector<int> seen;
    list.SelectedIndexChanged += [&] { seen.push_back(list.SelectedIndex()); };
    form->ShowWindow();
    const HWND hwnd = HwndOf(list);
    EXPECT_EQ(SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0), 2);
    wchar_t cell[32] = {};
    LVITEMW item{};
    item.iSubItem = 1;
    item.pszText = cell;
    item.cchTextMax = 32;
    SendMessageW(hwnd, LVM_GETITEMTEXTW, 1, LPARAM(&item));
    EXPECT_STREQ(cell, L"花子");

    LVITEMW select{};
    select.stateMask = LVIS_SELECTED;
    select.state = LVIS_SELECTED;
    SendMessageW(hwnd, LVM_SETITEMSTATE, 1, LPARAM(&select));
    EXPECT_EQ(list.SelectedIndex(), 1);
    EXPECT_EQ(seen.back(), 1);

    list.SetSubItem(0, 1, "次郎");
    SendMessageW(hwnd, LVM_GETITEMTEXTW, 0, LPARAM(&item));
    EXPECT_STREQ(cell, L"次郎");
    EXPECT_EQ(SendMessageW(hwnd, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), 1) << "the selection survives a refill";
}

// The Paint handler of an owner-drawn button gets the real DC.
class RecordingPaint {
public:
    explicit RecordingPaint(Button& b) {
        b.Paint += [this](PaintEventArgs& e) {
            ++Calls;
            Area = e.ClipRectangle;
            e.G.DrawParentBackground(e.ClipRectangle);
            e.G.DrawPushButton(e.ClipRectangle, ButtonState::Pressed);
            e.G.DrawTextCentered("Ａ", Font{}, e.G.SystemColorValue(SystemColor::ControlText), e.ClipRectangle);
        };
    }
    int Calls = 0;
    Rect Area;
};

TEST_F(Win32Test, OwnerDrawButtonPaintsThroughItsPaintHandler) {
    auto form = MakeForm("Paint");
    auto& button = form->Add<Button>("AssignButton");
    button.OwnerDraw = true;
    button.Bounds({10, 10, 60, 24});
    RecordingPaint paint(button);
    form->ShowWindow();
    UpdateWindow(HwndOf(*form));
    Settle();
    EXPECT_GE(paint.Calls, 1);
    EXPECT_EQ(paint.Area, (Rect{0, 0, 60, 24}));
    const int before = paint.Calls;
    button.Invalidate();
    EXPECT_GT(paint.Calls, before);
}

TEST_F(Win32Test, FocusGivenByTheWindowIsTheFormsFocusedControl) {
    auto form = MakeForm("Focus");
    auto& a = form->Add<Button>("First");
    a.Bounds({10, 10, 80, 24});
    a.TabIndex = 0;
    auto& b = form->Add<Button>("Second");
    b.Bounds({10, 40, 80, 24});
    b.TabIndex = 1;
    form->ShowWindow();
    SetFocus(HwndOf(b));
    EXPECT_EQ(form->FocusedControl(), &b);
    a.Focus();
    EXPECT_EQ(GetFocus(), HwndOf(a));
    // Tab goes through the model's navigation.
    SendMessageW(HwndOf(a), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(form->FocusedControl(), &b);
    EXPECT_EQ(GetFocus(), HwndOf(b));
}

}  // namespace
}  // namespace tav::testing

namespace tav::testing {
namespace {

using namespace tav::forms;

COLORREF PixelOf(const Control& control, POINT at) {
    win32::WindowDc dc(HwndOf(control));
    return GetPixel(dc.get(), at.x, at.y);
}

TEST_F(Win32Test, ContainersPaintTheirInsideInTheirParentsColour) {
    auto form = MakeForm("Containers");
    auto& tabs = form->Add<TabControl>("Tab");
    tabs.Bounds({5, 5, 400, 300});
    auto& page = tabs.AddPage(std::make_unique<TabPage>("SystemPage"));
    page.Text("システム");
    auto& group = page.Add<GroupBox>("SystemRunGroup");
    group.Text("動作");
    group.Bounds({6, 30, 300, 90});
    group.Add<CheckBox>("BackgroundRunCheckBox").Bounds({20, 25, 200, 16});
    auto& panel = page.Add<Panel>("Diagram");
    panel.BackColor = SystemColor::Window;
    panel.Bounds({6, 130, 100, 60});
    auto& inner = panel.Add<GroupBox>("Inner");
    inner.Bounds({4, 4, 80, 50});
    auto& volume = page.Add<TrackBar>("SoundVolumeTrackBar");
    volume.BackColor = SystemColor::Transparent;
    volume.Bounds({150, 130, 120, 45});
    form->ShowWindow();
    UpdateWindow(HwndOf(*form));
    Settle();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(PixelOf(page, {350, 250}), face);
    EXPECT_EQ(PixelOf(group, {250, 60}), face) << "inside the group box's frame";
    EXPECT_EQ(PixelOf(panel, {90, 50}), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(PixelOf(inner, {40, 30}), GetSysColor(COLOR_WINDOW)) << "a group box shows its parent's colour";
    EXPECT_EQ(PixelOf(volume, {2, 2}), face) << "a transparent control shows its parent's colour";
}

}  // namespace
}  // namespace tav::testing
