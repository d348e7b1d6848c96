// The main window's bars on the real platform: the menu bar's layout, its
// activation by mouse and by the Alt key and its popup menus; the status
// bar's layout, lamps and clicks; the drive tool bar's lists.
#include "shown_main_window.h"
#include "win32_test_support.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "forms/dpi.h"
#include "forms/menu_strip.h"
#include "forms/timer.h"
#include "forms/tool_strip.h"
#include "main_window/main_form.h"
#include "platform/win32/image_list_builder.h"
#include "platform/win32/menu_strip_peer.h"
#include "platform/win32/strip_peer.h"
#include "platform/win32/wide_text.h"
#include "tavui.h"

namespace tav::testing {
namespace {

using namespace tav::forms;

std::vector<std::wstring> BarTexts(const win32::MenuStripPeer& bar) {
    std::vector<std::wstring> texts;
    for (const auto& box : bar.Layout()) texts.push_back(win32::Widen(box.Item->Text()));
    return texts;
}

class MainWindowBars : public Win32Test {
protected:
    void SetUp() override {
        ShownMainWindow shown;
        ASSERT_TRUE(shown.Show(platform));
        main = std::move(shown.Main);
        bar = shown.Bar;
        status = shown.Status;
        main->MainMenu->MenuActivate += [this] { events.push_back("MenuActivate"); };
        main->MainMenu->MenuDeactivate += [this] { events.push_back("MenuDeactivate"); };
    }
    void TearDown() override { main.reset(); }

    POINT ItemCentre(const std::wstring& text) const {
        for (const auto& box : bar->Layout()) {
            if (win32::Widen(box.Item->Text()) == text)
                return {(box.Rect.left + box.Rect.right) / 2, (box.Rect.top + box.Rect.bottom) / 2};
        }
        ADD_FAILURE() << "no bar item " << win32::Narrow(text);
        return {};
    }

    void Record(MenuItem& item) {
        item.Click += [this, name = item.Name()] { events.push_back(name + " Click"); };
    }

    std::unique_ptr<MainForm> main;
    win32::MenuStripPeer* bar = nullptr;
    win32::StripPeer* status = nullptr;
    std::vector<std::string> events;
};

TEST_F(MainWindowBars, MenuBarItemsStandLeftAndRightAndHiddenOnesTakeNoPlace) {
    const HWND hwnd = HwndOf(*main->MainMenu);
    EXPECT_EQ(ClassOf(hwnd), L"TavMenuStrip");
    const RECT r = RectInParent(hwnd);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom - r.top, main->MenuBarHeight());
    RECT client{};
    GetClientRect(hwnd, &client);

    // Without a settings model the quick menus are off; the mouse item is hidden.
    EXPECT_EQ(BarTexts(*bar), (std::vector<std::wstring>{L"画面モード", L"設定", L"一時停止", L"終了"}));
    auto boxes = bar->Layout();
    EXPECT_LT(boxes[0].Rect.left, 8);
    EXPECT_EQ(boxes[1].Rect.left, boxes[0].Rect.right);
    EXPECT_GT(client.right - boxes.back().Rect.right, 0);
    EXPECT_LT(client.right - boxes.back().Rect.right, 8);
    EXPECT_EQ(boxes[2].Rect.right, boxes[3].Rect.left);

    main->EnableQuickMenu(true);
    main->EnableMouseMenu(true);
    EXPECT_EQ(BarTexts(*bar), (std::vector<std::wstring>{L"画面モード", L"設定", L"クイックセーブ", L"クイックロード",
                                                         L"マウス", L"一時停止", L"終了"}));
    // The same items a tool bar's queries give.
    EXPECT_EQ(SendMessageW(hwnd, TB_BUTTONCOUNT, 0, 0), 7);
    wchar_t text[64] = {};
    SendMessageW(hwnd, TB_GETBUTTONTEXTW, 4, LPARAM(text));
    EXPECT_STREQ(text, L"マウス");
    RECT item{};
    ASSERT_TRUE(SendMessageW(hwnd, TB_GETITEMRECT, 6, LPARAM(&item)));
    EXPECT_TRUE(EqualRect(&item, &bar->Layout()[6].Rect));
}

// Reads the popup menu on top: item texts with their state marks.
std::vector<std::wstring> PopupLines() {
    std::vector<std::wstring> lines;
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup) return lines;
    auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t buffer[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = buffer;
        info.cch = 128;
        GetMenuItemInfoW(menu, UINT(i), TRUE, &info);
        std::wstring line = buffer;
        if (info.fState & MFS_CHECKED) line += L" [checked]";
        if (info.fState & MFS_GRAYED) line += L" [grayed]";
        if (info.hSubMenu) line += L" >";
        lines.push_back(line);
    }
    return lines;
}

TEST_F(MainWindowBars, ClickOnAMenuOpensItsPopupAndTheChosenItemRunsAfterItCloses) {
    main->EnableQuickMenu(true);
    main->CheckWindowSVGAMenu();
    int64_t stamp = 1236254829;
    main->SetQuickMenu(2, &stamp);
    Record(*main->WindowXGAMenuItem);
    bool popupOpenAtClick = true;
    main->WindowXGAMenuItem->Click += [&] { popupOpenAtClick = FindWindowW(L"#32768", nullptr) != nullptr; };

    // Opens a popup from the bar; `hand` acts inside the popup's own loop,
    // tick by tick, until it returns true. Returns once the hand is done and
    // the last popup is gone with its menu loop, so that the next opening
    // cannot see this one's popup.
    auto openWith = [&](const std::wstring& item, std::function<bool()> hand) {
        Timer timer(platform);
        timer.Interval = 60;
        bool done = false;
        timer.Tick += [&] {
            if (!done && !PopupLines().empty()) done = hand();
        };
        const size_t deactivations = size_t(std::count(events.begin(), events.end(), "MenuDeactivate"));
        timer.Start();
        ClickClient(HwndOf(*main->MainMenu), ItemCentre(item));
        EXPECT_TRUE(PumpUntil([&] {
            return done && !FindWindowW(L"#32768", nullptr) &&
                   size_t(std::count(events.begin(), events.end(), "MenuDeactivate")) > deactivations;
        })) << "the popup of "
            << win32::Narrow(item) << " did not close";
        timer.Stop();
        Settle();
    };

    std::vector<std::wstring> displayMode;
    openWith(L"画面モード", [&] {
        displayMode = PopupLines();
        QueueKey(VK_ESCAPE);
        return true;
    });
    EXPECT_EQ(displayMode, (std::vector<std::wstring>{L"フルスクリーン", L"ウインドウ >"}));
    EXPECT_EQ(events, (std::vector<std::string>{"MenuActivate", "MenuDeactivate"}));

    // Into the submenu and onto "拡大(1.6倍)".
    events.clear();
    std::vector<std::wstring> window;
    bool inSubmenu = false;
    openWith(L"画面モード", [&] {
        if (!inSubmenu) {
            inSubmenu = true;
            QueueKey(VK_DOWN);
            QueueKey(VK_DOWN);
            QueueKey(VK_RIGHT);
            return false;
        }
        if (PopupLines().size() != 3) return false;
        window = PopupLines();
        // Up reaches the last item whether or not the first is highlighted.
        QueueKey(VK_UP);
        QueueKey(VK_RETURN);
        return true;
    });
    EXPECT_EQ(window, (std::vector<std::wstring>{L"標準", L"拡大(1.25倍) [checked]", L"拡大(1.6倍)"}));
    EXPECT_EQ(events, (std::vector<std::string>{"MenuActivate", "WindowXGAMenuItem Click", "MenuDeactivate"}));
    EXPECT_FALSE(popupOpenAtClick);

    // The pointer moving onto another item of the bar switches the popup.
    events.clear();
    std::vector<std::wstring> config;
    bool moved = false;
    POINT configItem = ItemCentre(L"設定");
    ClientToScreen(HwndOf(*main->MainMenu), &configItem);
    openWith(L"画面モード", [&] {
        if (!moved) {
            moved = true;
            SetCursorPos(configItem.x, configItem.y);
            return false;
        }
        if (PopupLines() == displayMode) return false;
        config = PopupLines();
        QueueKey(VK_ESCAPE);
        return true;
    });
    EXPECT_EQ(config, std::vector<std::wstring>{L"環境設定"}) << "hidden items are left out";
    EXPECT_EQ(events, (std::vector<std::string>{"MenuActivate", "MenuDeactivate"}));

    // The quick-load popup: the shortcut column after a tab, unset slots grayed.
    std::vector<std::wstring> quickLoad;
    openWith(L"クイックロード", [&] {
        quickLoad = PopupLines();
        QueueKey(VK_ESCAPE);
        return true;
    });
    ASSERT_EQ(quickLoad.size(), 10u);
    EXPECT_EQ(quickLoad[0], L"データ 1\t[----/--/-- --:--:--] [grayed]");
    EXPECT_EQ(quickLoad[2].substr(0, 7), L"データ 3\t[");
    EXPECT_EQ(quickLoad[2].find(L"[grayed]"), std::wstring::npos);
    EXPECT_EQ(quickLoad[9].substr(0, 5), L"データ10");
}

TEST_F(MainWindowBars, CommandItemWithoutPopupIsActivatedClickedAndDeactivated) {
    Record(*main->PauseMenuItem);
    ClickClient(HwndOf(*main->MainMenu), ItemCentre(L"一時停止"));
    PumpUntil([&] { return events.size() >= 3; }, 1000);
    EXPECT_EQ(events, (std::vector<std::string>{"MenuActivate", "PauseMenuItem Click", "MenuDeactivate"}));
    EXPECT_TRUE(main->_Window.Pause);
}

TEST_F(MainWindowBars, AltAloneActivatesTheBarAndEscapeLeavesIt) {
    SetFocus(HwndOf(*main));
    TapKey(VK_MENU);
    PumpUntil([&] { return bar->InKeyboardMode(); }, 1000);
    ASSERT_TRUE(bar->InKeyboardMode());
    EXPECT_EQ(events, std::vector<std::string>{"MenuActivate"});
    EXPECT_EQ(bar->HotIndex(), 0);
    TapKey(VK_RIGHT);
    EXPECT_EQ(bar->HotIndex(), 1);
    TapKey(VK_LEFT);
    TapKey(VK_LEFT);
    EXPECT_EQ(bar->HotIndex(), int(bar->Layout().size()) - 1) << "wraps to the last item";
    // Down opens the highlighted item's popup; Esc there goes back to the bar.
    TapKey(VK_RIGHT);
    std::vector<std::wstring> seen;
    Timer hand(platform);
    hand.Interval = 60;
    hand.Tick += [&] {
        if (seen.empty() && !PopupLines().empty()) {
            seen = PopupLines();
            QueueKey(VK_ESCAPE);
        }
    };
    hand.Start();
    TapKey(VK_DOWN);
    PumpUntil([&] { return !seen.empty() && !FindWindowW(L"#32768", nullptr); }, 2000);
    hand.Stop();
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"フルスクリーン", L"ウインドウ >"}));
    EXPECT_TRUE(bar->InKeyboardMode());
    EXPECT_EQ(events, std::vector<std::string>{"MenuActivate"});
    TapKey(VK_ESCAPE);
    EXPECT_FALSE(bar->InKeyboardMode());
    EXPECT_EQ(events, (std::vector<std::string>{"MenuActivate", "MenuDeactivate"}));
    EXPECT_EQ(GetFocus(), HwndOf(*main));

    // Alt with a key is a command key, not the bar's: Alt+P pauses.
    events.clear();
    SendKey(VK_MENU, false);
    TapKey('P');
    SendKey(VK_MENU, true);
    Settle();
    EXPECT_FALSE(bar->InKeyboardMode());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(main->_Window.Pause);
}

TEST_F(MainWindowBars, KeyboardRunsACommandItemOnEnterOnlyAndArrowsWalkTheDropDowns) {
    Record(*main->PauseMenuItem);
    Record(*main->FullScreenMenuItem);
    SetFocus(HwndOf(*main));
    TapKey(VK_MENU);
    ASSERT_TRUE(PumpUntil([&] { return bar->InKeyboardMode(); }, 1000));
    // 画面モード, 設定, 一時停止, 終了: two steps left reach 一時停止.
    TapKey(VK_LEFT);
    TapKey(VK_LEFT);
    ASSERT_EQ(win32::Widen(bar->Layout()[size_t(bar->HotIndex())].Item->Text()), L"一時停止");
    TapKey(VK_DOWN);
    TapKey(VK_UP);
    Settle();
    EXPECT_EQ(events, std::vector<std::string>{"MenuActivate"}) << "Down and Up open drop-downs, they run nothing";
    EXPECT_FALSE(main->_Window.Pause);
    EXPECT_TRUE(bar->InKeyboardMode());
    TapKey(VK_RETURN);
    EXPECT_EQ(events, (std::vector<std::string>{"MenuActivate", "PauseMenuItem Click", "MenuDeactivate"}));
    EXPECT_TRUE(main->_Window.Pause);

    // In an open drop-down Left and Right go to the neighbouring menus; in
    // a submenu Left only closes it; onto a command item the drop-down
    // closes and the item is highlighted, not run.
    events.clear();
    std::vector<std::vector<std::wstring>> seen;
    const std::vector<std::vector<WORD>> steps = {
        {VK_RIGHT},                    // 画面モード -> 設定
        {VK_LEFT},                     // 設定 -> 画面モード
        {VK_DOWN, VK_DOWN, VK_RIGHT},  // ウインドウ's submenu
        {VK_LEFT},                     // closes the submenu only
        {VK_LEFT},                     // 画面モード -> 終了, wrapping
        {VK_LEFT},                     // 終了 -> 一時停止, a command item
    };
    size_t step = 0;
    int idle = 0;
    Timer hand(platform);
    hand.Interval = 60;
    hand.Tick += [&] {
        const auto lines = PopupLines();
        // A drop-down that stays as it is for two seconds is closed, so the test ends.
        if (++idle > 30 && !lines.empty()) QueueKey(VK_ESCAPE);
        if (lines.empty() || step >= steps.size()) return;
        if (!seen.empty() && lines == seen.back()) return;
        idle = 0;
        seen.push_back(lines);
        for (WORD k : steps[step]) QueueKey(k);
        ++step;
    };
    SetFocus(HwndOf(*main));
    TapKey(VK_MENU);
    ASSERT_TRUE(PumpUntil([&] { return bar->InKeyboardMode(); }, 1000));
    hand.Start();
    TapKey(VK_DOWN);
    PumpUntil([&] { return step == steps.size() && !FindWindowW(L"#32768", nullptr); }, 4000);
    hand.Stop();
    const std::vector<std::wstring> display{L"フルスクリーン", L"ウインドウ >"};
    const std::vector<std::wstring> window{L"標準", L"拡大(1.25倍)", L"拡大(1.6倍)"};
    const std::vector<std::wstring> control{L"リセットする", L"ゲーム終了"};
    EXPECT_EQ(seen,
              (std::vector<std::vector<std::wstring>>{display, {L"環境設定"}, display, window, display, control}));
    EXPECT_EQ(FindWindowW(L"#32768", nullptr), nullptr);
    EXPECT_TRUE(bar->InKeyboardMode());
    ASSERT_GE(bar->HotIndex(), 0);
    EXPECT_EQ(win32::Widen(bar->Layout()[size_t(bar->HotIndex())].Item->Text()), L"一時停止");
    EXPECT_EQ(events, std::vector<std::string>{"MenuActivate"});
    TapKey(VK_ESCAPE);
    EXPECT_EQ(events, (std::vector<std::string>{"MenuActivate", "MenuDeactivate"}));
    EXPECT_TRUE(main->_Window.Pause) << "nothing ran on the way";
}

COLORREF PixelAt(HWND hwnd, POINT p) {
    UpdateWindow(hwnd);
    win32::WindowDc dc(hwnd);
    return GetPixel(dc.get(), p.x, p.y);
}

TEST_F(MainWindowBars, StatusBarIndicatorsStandAtTheRightEndWithTheirLamps) {
    const HWND hwnd = HwndOf(*main->MainStatus);
    EXPECT_EQ(ClassOf(hwnd), L"TavStatusStrip");
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.bottom, main->StatusBarHeight());
    auto boxes = status->Layout();
    // The spring label, then PAUSE and its lamp; CAPS and KANA are hidden.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].Item, main->MiscStatus);
    EXPECT_EQ(boxes[2].Item, main->PauseStatus);
    EXPECT_EQ(boxes[1].Rect.left, boxes[0].Rect.right);
    EXPECT_GE(boxes[2].Rect.right, client.right - 2);
    // Figures of the 96-DPI layout, at the window's DPI.
    const auto px = [this](int v) { return ScaleForDpi(v, main->Dpi()); };
    EXPECT_EQ(boxes[2].Rect.right - boxes[2].Rect.left, px(16) + px(6)) << "image width and its right padding";

    // The lamp's bar: rows 6 to 10, columns 1 to 14 of the 16 x 16 image.
    const RECT lamp = boxes[2].Rect;
    const POINT centre{lamp.left + px(8), (lamp.top + lamp.bottom) / 2};
    main->SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_ACTIVE);
    EXPECT_EQ(PixelAt(hwnd, centre), RGB(255, 0, 0));
    main->SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_INACTIVE);
    EXPECT_EQ(PixelAt(hwnd, centre), RGB(0, 0, 0));
    // Outside the bar the indicator's own colour shows through, the dark
    // control colour; the spring label beside it has the strip's.
    EXPECT_EQ(PixelAt(hwnd, {lamp.left + px(8), centre.y - px(5)}), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(hwnd, {boxes[0].Rect.left + px(8), centre.y - px(5)}), GetSysColor(COLOR_BTNFACE));

    // Shown indicators push the others leftwards.
    main->CapsLabel->Visible(true);
    main->CapsStatus->Visible(true);
    boxes = status->Layout();
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[4].Item, main->CapsStatus);
    EXPECT_GE(boxes[4].Rect.right, client.right - 2);

    // A click on the PAUSE label is the pause command.
    int clicks = 0;
    main->PauseLabel->Click += [&] { ++clicks; };
    const RECT label = boxes[1].Rect;
    ClickClient(hwnd, {(label.left + label.right) / 2, (label.top + label.bottom) / 2});
    EXPECT_EQ(clicks, 1);
}

// A lamp image is blended over the colour it stands on by its alpha, each
// channel in its place: transparent shows the background, opaque the
// image, half-covered lies halfway.
TEST(StripImages, BlendOverTheirBackgroundByTheirAlpha) {
    struct Case {
        uint32_t Pixel;  // 0xAARRGGBB
        COLORREF Want;
    };
    const COLORREF back = RGB(40, 80, 120);
    const Case cases[] = {
        {0x00FF0000, back},           {0xFFFF0000, RGB(255, 0, 0)},     {0xFF00FF00, RGB(0, 255, 0)},
        {0xFF0000FF, RGB(0, 0, 255)}, {0x80FFFFFF, RGB(148, 168, 188)},
    };
    Image image;
    image.Width = int(std::size(cases));
    image.Height = 1;
    for (const Case& c : cases) image.Pixels.push_back(c.Pixel);
    win32::MemoryDc dc(CreateCompatibleDC(nullptr));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), image.Width + 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    win32::BitmapHandle target(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(target && bits);
    const win32::SelectScope selected(dc.get(), target.get());
    win32::DrawImageOver(dc.get(), image, 1, 0, back);
    GdiFlush();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetPixel(dc.get(), int(i) + 1, 0), cases[i].Want);
    }
    EXPECT_EQ(GetPixel(dc.get(), 0, 0), RGB(0, 0, 0)) << "nothing drawn left of the image";
    EXPECT_EQ(GetPixel(dc.get(), image.Width + 1, 0), RGB(0, 0, 0)) << "nor right of it";
}

TEST_F(MainWindowBars, DriveListsAreComboWindowsOnTheToolBar) {
    main->DriveTool->Visible(true);
    auto* tool = dynamic_cast<win32::StripPeer*>(win32::WindowPeer::Of(*main->DriveTool));
    ASSERT_NE(tool, nullptr);
    const HWND strip = HwndOf(*main->DriveTool);
    const HWND list1 = HwndOf(main->Drive1List->List);
    const HWND list2 = HwndOf(main->Drive2List->List);
    ASSERT_NE(list1, nullptr);
    ASSERT_NE(list2, nullptr);
    EXPECT_EQ(ClassOf(list1), L"ComboBox");
    EXPECT_EQ(GetParent(list1), strip);
    EXPECT_FALSE(IsWindowEnabled(list1));
    const RECT box1 = tool->ItemRect(*main->Drive1List);
    EXPECT_EQ(RectInParent(list1).left, box1.left);
    EXPECT_EQ(box1.right - box1.left, ScaleForDpi(180, main->Dpi()));

    // The host's titles reach the window; the list is enabled with them.
    const char* titles[] = {"Disk A", "Disk B", nullptr};
    main->SetDriveList(0, titles);
    EXPECT_EQ(SendMessageW(list1, CB_GETCOUNT, 0, 0), 2);
    EXPECT_TRUE(IsWindowEnabled(list1));
    main->SelectDrive(0, 1);
    EXPECT_EQ(SendMessageW(list1, CB_GETCURSEL, 0, 0), 1);

    // The user's choice reaches the item.
    std::vector<int> chosen;
    main->Drive1List->List.SelectedIndexChanged += [&] { chosen.push_back(main->Drive1List->List.SelectedIndex()); };
    SendMessageW(list1, CB_SETCURSEL, 0, 0);
    SendMessageW(strip, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list1), CBN_SELCHANGE), LPARAM(list1));
    EXPECT_EQ(chosen, std::vector<int>{0});
    EXPECT_EQ(main->Tool.Drive1Select, 0);
    EXPECT_EQ(GetFocus(), strip) << "the focus goes back to the tool bar";

    // Keys on a list go to the item's handlers: the window swallows them.
    int keys = 0;
    main->Drive1List->KeyDown += [&](KeyEventArgs&) { ++keys; };
    SendMessageW(list1, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(SendMessageW(list1, CB_GETCURSEL, 0, 0), 0);

    // Swapped, drive 1's items come first and the lists change places.
    main->SwapDrive();
    EXPECT_LT(RectInParent(list2).left, RectInParent(list1).left);
    EXPECT_EQ(RectInParent(list2).left, tool->ItemRect(*main->Drive2List).left);
}

}  // namespace
}  // namespace tav::testing
