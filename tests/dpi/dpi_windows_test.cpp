// The real windows at the system DPI of the prefix they run in (96 in the
// usual run, 144 in a prefix of its own), in a process that declares itself
// aware of the DPI per display: the main window's bars, fonts and lamps, the
// settings dialog's layout and texts, and a change of DPI as the system
// announces it when a window moves to another display.
#include "screen_pixels.h"
#include "shown_main_window.h"
#include "win32_test_support.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "forms/button.h"
#include "forms/containers.h"
#include "forms/dpi.h"
#include "forms/label.h"
#include "main_window/main_form.h"
#include "module/session.h"
#include "platform/win32/menu_strip_peer.h"
#include "platform/win32/strip_peer.h"
#include "platform/win32/wide_text.h"
#include "settings/env_config.h"
#include "settings_dialog/env_config_form.h"
#include "tavui.h"
#include "widgets/ss_config_form.h"

namespace tav::testing {
namespace {

using namespace tav::forms;

int Px(int value, int dpi) { return ScaleForDpi(value, dpi); }

// The pixel height of a 9 point font at `dpi`, as the system computes it.
int NinePointHeight(int dpi) { return int(std::lround(9.0f * float(dpi) / 72.0f)); }

// The rows of the 640-pixel bar with all seven items: the texts of a 9
// point font at 192 DPI are wider than one row.
int MenuRowsWithAllItems(int dpi) { return dpi >= 192 ? 2 : 1; }

int FontHeight(HFONT font) {
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    return std::abs(lf.lfHeight);
}

SIZE TextExtent(HWND hwnd, HFONT font, const std::wstring& text, UINT flags = DT_SINGLELINE) {
    win32::WindowDc dc(hwnd);
    win32::SelectScope selected(dc.get(), font);
    RECT r{0, 0, 0, 0};
    DrawTextW(dc.get(), text.c_str(), int(text.size()), &r, DT_CALCRECT | flags);
    return {r.right - r.left, r.bottom - r.top};
}

// Pixels of exactly this colour inside `area` of a window, and the box that
// holds them all.
struct ColourSpread {
    int Count = 0;
    RECT Box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
};
ColourSpread Spread(HWND hwnd, RECT area, COLORREF colour) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    ColourSpread s;
    win32::WindowDc dc(hwnd);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (GetPixel(dc.get(), x, y) != colour) continue;
            ++s.Count;
            s.Box = {std::min<LONG>(s.Box.left, x), std::min<LONG>(s.Box.top, y), std::max<LONG>(s.Box.right, x + 1),
                     std::max<LONG>(s.Box.bottom, y + 1)};
        }
    }
    return s;
}

RECT ClientRectOf(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

class MainWindowAtDpi : public Win32Test {
protected:
    void SetUp() override {
        dpi = platform.SystemDpi();
        ShownMainWindow shown;
        ASSERT_TRUE(shown.Show(platform));
        main = std::move(shown.Main);
        bar = shown.Bar;
        status = shown.Status;
        main->ClientSizeChanged += [this] { ++sizeChanges; };
        // All seven items on the bar, as a host with quick saves and mouse capture has them.
        main->EnableMouseMenu(true);
        main->EnableQuickMenu(true);
    }
    void TearDown() override { main.reset(); }

    // Everything the bars show at `at` DPI: heights, the game view between
    // them, the bars' font, the texts inside their boxes, the lamp's bar.
    void ExpectBarsAt(int at) {
        SCOPED_TRACE(::testing::Message() << "at " << at << " DPI");
        const HWND menuWindow = HwndOf(*main->MainMenu);
        const HWND statusWindow = HwndOf(*main->MainStatus);
        const RECT client = ClientRectOf(HwndOf(*main));
        const int menu = Px(24, at) * MenuRowsWithAllItems(at);
        EXPECT_EQ(ClientRectOf(menuWindow).bottom, menu);
        EXPECT_EQ(ClientRectOf(statusWindow).bottom, Px(22, at));
        const Size wanted{640, menu + 400 + Px(22, at)};
        if (at == dpi) {
            EXPECT_EQ(client.right, wanted.Width);
            EXPECT_EQ(client.bottom, wanted.Height);
        } else {
            // Wine keeps the frame of the system DPI on every window, so
            // the outer size the module asks for is what can be checked.
            RECT outer{};
            GetWindowRect(HwndOf(*main), &outer);
            const Size asked = platform.WindowSizeForClient(wanted, FormBorderStyle::FixedDialog, at);
            EXPECT_EQ(outer.right - outer.left, asked.Width);
            EXPECT_EQ(outer.bottom - outer.top, asked.Height);
        }
        TAVLIB_UI_RECT view{};
        ASSERT_TRUE(main->GetGameViewRect(&view));
        EXPECT_EQ(view.top, menu);
        EXPECT_EQ(view.bottom, client.bottom - Px(22, at));
        if (at == dpi) {
            EXPECT_EQ(view.bottom - view.top, 400);
        }

        const HFONT font = bar->FontFor(main->MainMenu->Font());
        EXPECT_EQ(FontHeight(font), NinePointHeight(at));
        // The items side by side, none over another and each inside the
        // bar, even where the seven texts are wider than the picture (192
        // DPI in 640 pixels: on two rows).
        const auto items = bar->Layout();
        EXPECT_EQ(items.size(), 7u);
        const RECT barRect = ClientRectOf(menuWindow);
        for (size_t i = 0; i < items.size(); ++i) {
            RECT inside{};
            EXPECT_TRUE(IntersectRect(&inside, &items[i].Rect, &barRect) && EqualRect(&inside, &items[i].Rect))
                << items[i].Item->Name() << " off the bar";
            for (size_t k = 0; k < i; ++k) {
                RECT both{};
                EXPECT_FALSE(IntersectRect(&both, &items[i].Rect, &items[k].Rect))
                    << items[i].Item->Name() << " over " << items[k].Item->Name();
            }
        }
        for (const auto& box : items) {
            const SIZE text = TextExtent(menuWindow, font, win32::Widen(box.Item->Text()));
            EXPECT_LE(text.cx, box.Rect.right - box.Rect.left) << box.Item->Name();
            EXPECT_LE(text.cy, box.Rect.bottom - box.Rect.top) << box.Item->Name();
            EXPECT_LE(box.Rect.bottom, ClientRectOf(menuWindow).bottom) << box.Item->Name();
        }
        const auto boxes = status->Layout();
        ASSERT_EQ(boxes.size(), 3u);
        const SIZE pause = TextExtent(statusWindow, status->FontFor(main->MainStatus->Font()), L"PAUSE");
        EXPECT_LE(pause.cx, boxes[1].Rect.right - boxes[1].Rect.left);
        EXPECT_LE(pause.cy, boxes[1].Rect.bottom - boxes[1].Rect.top);

        // The lit lamp: one solid red bar of the scaled size, drawn at that
        // size (a stretched 16 x 16 image would blur or keep 14 x 5).
        main->SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_ACTIVE);
        const ColourSpread red = Spread(statusWindow, boxes[2].Rect, RGB(255, 0, 0));
        const int w = Px(15, at) - Px(1, at);
        const int h = Px(11, at) - Px(6, at);
        EXPECT_EQ(red.Count, w * h);
        EXPECT_EQ(red.Box.right - red.Box.left, w);
        EXPECT_EQ(red.Box.bottom - red.Box.top, h);
        main->SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_INACTIVE);
    }

    int dpi = 96;
    int sizeChanges = 0;
    std::unique_ptr<MainForm> main;
    win32::MenuStripPeer* bar = nullptr;
    win32::StripPeer* status = nullptr;
};

TEST_F(MainWindowAtDpi, BarsFontsAndLampsFollowTheSystemDpi) {
    std::printf("system DPI %d\n", dpi);
    EXPECT_EQ(main->Dpi(), dpi);
    ExpectBarsAt(dpi);
}

// The bars as the screen shows them. The status bar: the PAUSE label and
// its lamp on the dark control colour, the lamp a red bar while the game is
// paused and a black one otherwise. The menu bar: every item's text inside
// its box and the bar, on the control colour, at one row or two.
TEST_F(MainWindowAtDpi, TheBarsOnTheScreen) {
    SCOPED_TRACE(::testing::Message() << "at " << dpi << " DPI");
    const HWND statusWindow = HwndOf(*main->MainStatus);
    const HWND menuWindow = HwndOf(*main->MainMenu);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const auto boxes = status->Layout();
    ASSERT_EQ(boxes.size(), 3u);
    const RECT label = boxes[1].Rect;
    const RECT lamp = boxes[2].Rect;
    const int w = Px(15, dpi) - Px(1, dpi);
    const int h = Px(11, dpi) - Px(6, dpi);
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        main->SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, paused ? TAVLIB_UI_STATUS_ACTIVE : TAVLIB_UI_STATUS_INACTIVE);
        RedrawWindow(HwndOf(*main), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
        Pump(50);
        const ClientPixels px(statusWindow);
        const std::string where = "the status bar's ";
        // The label: its text on the dark colour, some pixels of it not dark.
        EXPECT_GT(px.Count(label, dark) * 2, px.Area(label))
            << where << "PAUSE label " << RectName(label) << ": " << px.ColoursIn(label);
        EXPECT_LT(px.Count(label, dark), px.Area(label)) << where << "PAUSE label shows no text";
        // The lamp: one bar of the lamp's colour on the dark colour.
        const COLORREF on = paused ? RGB(255, 0, 0) : RGB(0, 0, 0);
        EXPECT_EQ(px.Count(lamp, on), long(w) * h) << where << "lamp " << RectName(lamp) << " a " << ColourName(on)
                                                   << " bar of " << w << " x " << h << "; found " << px.ColoursIn(lamp);
        EXPECT_EQ(px.Count(lamp, dark) + px.Count(lamp, on), px.Area(lamp))
            << where << "lamp " << RectName(lamp) << " on the dark colour; found " << px.ColoursIn(lamp);
        EXPECT_EQ(px.Count(lamp, RGB(255, 0, 0)), paused ? long(w) * h : 0) << where << "lamp lit while running";
    }

    // Every pixel of the menu bar that is not its background belongs to an
    // item's box, each box shows text, and the bar lies inside the window.
    const ClientPixels bar(menuWindow);
    RECT inMain = ClientRectOf(menuWindow);
    MapWindowPoints(menuWindow, HwndOf(*main), reinterpret_cast<POINT*>(&inMain), 2);
    RECT mainClient = ClientRectOf(HwndOf(*main));
    RECT both{};
    EXPECT_TRUE(IntersectRect(&both, &inMain, &mainClient) && EqualRect(&both, &inMain))
        << "the menu bar " << RectName(inMain) << " past the window's client area " << RectName(mainClient);
    const auto items = this->bar->Layout();
    ASSERT_EQ(items.size(), 7u);
    for (int y = 0; y < bar.Height(); ++y)
        for (int x = 0; x < bar.Width(); ++x) {
            if (bar.At(x, y) == face) continue;
            const bool inBox = std::any_of(items.begin(), items.end(), [&](const auto& box) {
                return x >= box.Rect.left && x < box.Rect.right && y >= box.Rect.top && y < box.Rect.bottom;
            });
            ASSERT_TRUE(inBox) << "the menu bar painted " << ColourName(bar.At(x, y)) << " at (" << x << ", " << y
                               << "), outside every item";
        }
    for (const auto& box : items)
        EXPECT_LT(bar.Count(box.Rect, face), bar.Area(box.Rect))
            << box.Item->Name() << " " << RectName(box.Rect) << " shows no text: " << bar.ColoursIn(box.Rect);
    EXPECT_EQ(bar.Height(), Px(24, dpi) * MenuRowsWithAllItems(dpi));
}

// The drive tool bar a host shows, as the screen shows it: below the menu
// bar at the DPI's height, the picture keeping its size below it, each
// drive's label with text and its lamp one bar of the lamp's colour on the
// control colour.
TEST_F(MainWindowAtDpi, TheDriveToolBarOnTheScreen) {
    SCOPED_TRACE(::testing::Message() << "at " << dpi << " DPI");
    ASSERT_TRUE(main->ShowParts(TAVLIB_UI_PART_DRIVE_TOOL));
    main->SetDriveStatus(1, TAVLIB_UI_DRIVESTATUS_READ);
    RedrawWindow(HwndOf(*main), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    Pump(50);
    const HWND toolWindow = HwndOf(*main->DriveTool);
    ASSERT_TRUE(toolWindow && IsWindowVisible(toolWindow));
    const int menu = Px(24, dpi) * MenuRowsWithAllItems(dpi);
    RECT inMain = ClientRectOf(toolWindow);
    MapWindowPoints(toolWindow, HwndOf(*main), reinterpret_cast<POINT*>(&inMain), 2);
    EXPECT_EQ(inMain.top, menu);
    // One row of 28 pixels at the DPI, or two where the items are wider
    // than the 640-pixel picture; one at 96 DPI, where the layout's 632 fit.
    const int toolHeight = inMain.bottom - inMain.top;
    EXPECT_TRUE(toolHeight == Px(28, dpi) || toolHeight == 2 * Px(28, dpi)) << toolHeight;
    if (dpi == 96) {
        EXPECT_EQ(toolHeight, 28);
    }
    const RECT client = ClientRectOf(HwndOf(*main));
    EXPECT_EQ(client.bottom, menu + toolHeight + 400 + Px(22, dpi));
    TAVLIB_UI_RECT view{};
    ASSERT_TRUE(main->GetGameViewRect(&view));
    EXPECT_EQ(view.top, menu + toolHeight);
    EXPECT_EQ(view.bottom - view.top, 400);

    auto* tool = dynamic_cast<win32::StripPeer*>(win32::WindowPeer::Of(*main->DriveTool));
    ASSERT_TRUE(tool);
    const auto boxes = tool->Layout();
    // Every item whole on the bar: none past its edge, none over another.
    const RECT barRect = ClientRectOf(toolWindow);
    for (size_t i = 0; i < boxes.size(); ++i) {
        RECT inside{};
        EXPECT_TRUE(IntersectRect(&inside, &boxes[i].Rect, &barRect) && EqualRect(&inside, &boxes[i].Rect))
            << boxes[i].Item->Name() << " " << RectName(boxes[i].Rect) << " off the bar " << RectName(barRect);
        for (size_t k = 0; k < i; ++k) {
            RECT both{};
            EXPECT_FALSE(IntersectRect(&both, &boxes[i].Rect, &boxes[k].Rect))
                << boxes[i].Item->Name() << " over " << boxes[k].Item->Name();
        }
    }
    auto boxOf = [&](const ToolStripItem* item) {
        for (const auto& b : boxes)
            if (b.Item == item) return b.Rect;
        return RECT{};
    };
    const ClientPixels px(toolWindow);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const int w = Px(15, dpi) - Px(1, dpi);
    const int h = Px(11, dpi) - Px(6, dpi);
    struct Lamp {
        const ToolStripLabel* Label;
        const ToolStripLabel* Lamp;
        COLORREF On;
    };
    for (const Lamp& l : {Lamp{main->Drive1Label, main->Drive1Status, RGB(0, 0, 0)},
                          Lamp{main->Drive2Label, main->Drive2Status, RGB(0, 255, 0)}}) {
        SCOPED_TRACE(l.Label->Name());
        const RECT label = boxOf(l.Label);
        const RECT lamp = boxOf(l.Lamp);
        ASSERT_GT(px.Area(label), 0);
        EXPECT_GT(px.Count(label, face) * 2, px.Area(label)) << RectName(label) << ": " << px.ColoursIn(label);
        EXPECT_LT(px.Count(label, face), px.Area(label)) << "the label shows no text";
        // The whole text in its box, in the bar's font.
        HDC dc = GetDC(toolWindow);
        const HGDIOBJ old = SelectObject(dc, tool->FontFor(main->DriveTool->Font()));
        const std::wstring text = win32::Widen(l.Label->Text());
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(toolWindow, dc);
        EXPECT_GE(label.right - label.left, extent.cx) << "the label's text is cut";
        EXPECT_EQ(px.Count(lamp, l.On), long(w) * h) << RectName(lamp) << " a bar of " << ColourName(l.On) << " " << w
                                                     << " x " << h << "; found " << px.ColoursIn(lamp);
        EXPECT_EQ(px.Count(lamp, face) + px.Count(lamp, l.On), px.Area(lamp)) << px.ColoursIn(lamp);
    }
    // Hidden again: the room goes back to the picture's place.
    ASSERT_TRUE(main->ShowParts(0));
    Pump(50);
    EXPECT_EQ(ClientRectOf(HwndOf(*main)).bottom, menu + 400 + Px(22, dpi));
}

// The first line of the drop-down the bar shows, read from inside the
// drop-down's own loop by a thread timer, which then closes it.
std::wstring*& OpenedLine() {
    static std::wstring* out = nullptr;
    return out;
}
void CALLBACK ReadOpenDropDown(HWND, UINT, UINT_PTR, DWORD) {
    const HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup) || !OpenedLine() || !OpenedLine()->empty()) return;
    auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    wchar_t text[64] = {};
    GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
    *OpenedLine() = text;
    EndMenu();
}

// A click posted at `centre` of the bar: the drop-down it opened (its
// first line), empty when none opened.
std::wstring OpenedBy(HWND menuWindow, POINT centre) {
    std::wstring seen;
    OpenedLine() = &seen;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &ReadOpenDropDown);
    PostMessageW(menuWindow, WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    PostMessageW(menuWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    PostMessageW(menuWindow, WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    Pump(150);
    KillTimer(nullptr, timer);
    OpenedLine() = nullptr;
    return seen;
}

TEST_F(MainWindowAtDpi, EveryOneOfTheSevenItemsOpensByAClickAtItsCentre) {
    const HWND menuWindow = HwndOf(*main->MainMenu);
    std::printf("system DPI %d, a bar of %ld pixels\n", dpi, ClientRectOf(menuWindow).bottom);
    const HWND mainWindow = HwndOf(*main);
    // Wherever earlier programs left the pointer, over an item of the bar
    // perhaps: resting there, it does not switch the drop-down a click opened.
    std::vector<std::string> ran;
    for (MenuItem* command : {main->PauseMenuItem, main->MouseMenuItem})
        command->Click += [&ran, command] { ran.push_back(command->Name()); };
    // What each top-level item shows first, or runs.
    const std::vector<std::pair<std::string, std::wstring>> wanted{
        {"DisplayModeMenuItem", L"フルスクリーン"}, {"ConfigMenuItem", L"環境設定"}, {"QuickSaveMenuItem", L"データ 1"},
        {"QuickLoadMenuItem", L"データ 1"},         {"MouseMenuItem", L""},          {"PauseMenuItem", L""},
        {"ControlMenuItem", L"リセットする"},
    };
    const auto items = bar->Layout();
    ASSERT_EQ(items.size(), wanted.size());
    RECT mainClient = ClientRectOf(mainWindow);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& box = items[i];
        SCOPED_TRACE(box.Item->Name());
        EXPECT_EQ(box.Item->Name(), wanted[i].first);
        // Inside the main window's client area, where a click reaches it.
        RECT inMain = box.Rect;
        MapWindowPoints(menuWindow, mainWindow, reinterpret_cast<POINT*>(&inMain), 2);
        std::printf("  %-20s (%ld, %ld, %ld, %ld)\n", box.Item->Name().c_str(), inMain.left, inMain.top, inMain.right,
                    inMain.bottom);
        RECT inside{};
        EXPECT_TRUE(IntersectRect(&inside, &inMain, &mainClient) && EqualRect(&inside, &inMain));
        const POINT centre{(box.Rect.left + box.Rect.right) / 2, (box.Rect.top + box.Rect.bottom) / 2};
        ran.clear();
        const std::wstring opened = OpenedBy(menuWindow, centre);
        if (wanted[i].second.empty()) {
            EXPECT_EQ(ran, std::vector<std::string>{box.Item->Name()});
        } else {
            EXPECT_NE(opened.find(wanted[i].second), std::wstring::npos) << win32::Narrow(opened);
        }
        EXPECT_FALSE(main->MainMenu->IsActive()) << "the bar let go";
    }
}

TEST_F(MainWindowAtDpi, MovedToADisplayOfAnotherDpiItKeepsThePictureAndReportsTheSize) {
    const int other = dpi == 192 ? 144 : 192;
    const HWND hwnd = HwndOf(*main);
    RECT before{};
    GetWindowRect(hwnd, &before);
    // What the system sends when the window's display changes; Wine has one
    // DPI for all displays, so the test sends it.
    RECT suggested{before.left + 10, before.top + 10, before.right + 200, before.bottom + 200};
    sizeChanges = 0;
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(other, other), reinterpret_cast<LPARAM>(&suggested));
    Settle();
    EXPECT_EQ(main->Dpi(), other);
    EXPECT_GE(sizeChanges, 1);
    RECT after{};
    GetWindowRect(hwnd, &after);
    EXPECT_EQ(after.left, suggested.left);
    EXPECT_EQ(after.top, suggested.top);
    ExpectBarsAt(other);

    // And back: every figure as it was.
    RECT back = before;
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&back));
    Settle();
    ExpectBarsAt(dpi);
    RECT again{};
    GetWindowRect(hwnd, &again);
    EXPECT_EQ(again.left, before.left);
    EXPECT_EQ(again.bottom - again.top, before.bottom - before.top);
}

// Every control's bounds in the model, depth first.
void CollectBounds(Control& root, std::vector<std::pair<Control*, Rect>>& out) {
    for (auto& k : root.Controls()) {
        out.emplace_back(k.get(), k->Bounds());
        CollectBounds(*k, out);
    }
}

// The width a check box's or radio button's box takes before the text.
int GlyphWidth(ControlKind kind, int dpi, int systemDpi) {
    if (kind != ControlKind::CheckBox && kind != ControlKind::RadioButton) return 0;
    return GetSystemMetrics(SM_CXMENUCHECK) * dpi / systemDpi;
}

// Labels, check boxes and radio buttons that are as wide as their texts.
bool SizedToText(const Control& c) {
    switch (c.Kind()) {
    case ControlKind::Label: {
        const auto& label = static_cast<const Label&>(c);
        return label.AutoSize && label.TextAlign == ContentAlignment::TopLeft;
    }
    case ControlKind::CheckBox: return static_cast<const CheckBox&>(c).AutoSize;
    case ControlKind::RadioButton: return static_cast<const RadioButton&>(c).AutoSize;
    default: return false;
    }
}

// How far a control's text reaches past its room at `dpi`, with the layout
// scaled by the font at that DPI: (width, height); 0 or less when it fits.
SIZE TextOverflow(win32::Win32Platform& platform, HWND hwnd, Control& c, const Rect& base, int dpi) {
    const std::wstring text = TextOf(hwnd);
    const HFONT font = platform.Fonts().Get(c.Font(), dpi);
    const int roomX = int(base.Width * platform.FontScaleX(dpi));
    const int roomY = int(base.Height * platform.FontScaleY(dpi));
    win32::WindowDc dc(hwnd);
    win32::SelectScope selected(dc.get(), font);
    RECT r{0, 0, roomX, 0};
    const bool label = c.Kind() == ControlKind::Label;
    // A label of several lines wraps within its width.
    const UINT flags = label ? (base.Height > 14 ? DT_WORDBREAK : DT_SINGLELINE) | DT_NOPREFIX : DT_SINGLELINE;
    DrawTextW(dc.get(), text.c_str(), int(text.size()), &r, DT_CALCRECT | flags);
    // A control sized to its text is as wide as its text (its peer sees to it).
    if (SizedToText(c) && !(flags & DT_WORDBREAK)) return {0, r.bottom - roomY};
    return {GlyphWidth(c.Kind(), dpi, platform.SystemDpi()) + r.right - roomX, r.bottom - roomY};
}

// Checks each shown control of `form` against the same control of `base`
// (an instance never shown, so at the 6 x 12 base): its place scaled by the
// font, inside its parent, and its text no more cut off than at 96 DPI.
void ExpectLaidOutByTheFont(win32::Win32Platform& platform, Form& form, Form& base, int dpi, int* checked) {
    const double sx = platform.FontScaleX(dpi);
    const double sy = platform.FontScaleY(dpi);
    std::vector<std::pair<Control*, Rect>> shown, unscaled;
    CollectBounds(form, shown);
    CollectBounds(base, unscaled);
    ASSERT_EQ(shown.size(), unscaled.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        Control& c = *shown[i].first;
        const HWND hwnd = HwndOf(c);
        if (!c.IsShown() || !hwnd || c.Kind() == ControlKind::TabPage) continue;
        SCOPED_TRACE(c.Name() + " " + win32::Narrow(TextOf(hwnd)));
        ++*checked;
        const Rect b = unscaled[i].second;
        const RECT r = RectInParent(hwnd);
        EXPECT_EQ(r.left, int(b.X * sx));
        EXPECT_EQ(r.top, int(b.Y * sy));
        // A drop-down list's height is the system's, from its font.
        if (c.Kind() != ControlKind::ComboBox) {
            EXPECT_EQ(r.bottom - r.top, int(b.Height * sy));
        }
        if (SizedToText(c)) {
            EXPECT_GE(r.right - r.left, int(b.Width * sx));
        } else {
            EXPECT_EQ(r.right - r.left, int(b.Width * sx));
        }
        // Nothing sticks out of the window it is in more than the layout
        // has it (the diagram panel stands one unit over its shadow's edge).
        const RECT parent = ClientRectOf(GetParent(hwnd));
        EXPECT_GE(r.left, std::min(0, int(b.X * sx)) - 1);
        EXPECT_GE(r.top, std::min(0, int(b.Y * sy)) - 1);
        EXPECT_LE(r.right, parent.right + 1);
        EXPECT_LE(r.bottom, parent.bottom + 1);

        const bool hasText = c.Kind() == ControlKind::Label || c.Kind() == ControlKind::CheckBox ||
                             c.Kind() == ControlKind::RadioButton || c.Kind() == ControlKind::Button ||
                             c.Kind() == ControlKind::GroupBox;
        if (!hasText || TextOf(hwnd).empty()) continue;
        const SIZE now = TextOverflow(platform, hwnd, c, b, dpi);
        const SIZE atBase = TextOverflow(platform, hwnd, c, b, BaseDpi);
        // What the 96-DPI layout already cuts (a pixel of a 13-pixel font
        // in a 12-pixel label) may grow with the scale, and by one pixel
        // of rounding; nothing else.
        EXPECT_LE(now.cx, std::max<LONG>(0, atBase.cx) * dpi / BaseDpi + 1) << "the text is cut off";
        EXPECT_LE(now.cy, std::max<LONG>(0, atBase.cy) * dpi / BaseDpi + 1) << "the text is cut off";
    }
}

class SettingsDialogAtDpi : public Win32Test {};

TEST_F(SettingsDialogAtDpi, EveryPageIsLaidOutByTheFontAndEveryTextFits) {
    const int dpi = platform.SystemDpi();
    const std::shared_ptr<Session> session = Session::Make(platform);
    EnvConfigForm dialog(session);
    EnvConfigForm base(session);
    dialog.StartPosition = FormStartPosition::Manual;
    dialog.SetLocation({20, 20});
    dialog.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(HwndOf(dialog)) != FALSE; }));
    const double sx = platform.FontScaleX(dpi);
    const double sy = platform.FontScaleY(dpi);
    std::printf("system DPI %d, font scale %.3f x %.3f\n", dpi, sx, sy);
    const RECT client = ClientRectOf(HwndOf(dialog));
    const Size wanted{int(484 * sx), int(464 * sy)};
    const Size outer = platform.WindowSizeForClient(wanted, FormBorderStyle::FixedDialog);
    // Shown here without its opener, which fits it to the screen, a dialog
    // taller than the screen is cut to it by the system.
    if (outer.Height <= GetSystemMetrics(SM_CYSCREEN)) {
        EXPECT_EQ(client.bottom, wanted.Height);
    }
    EXPECT_EQ(client.right, wanted.Width);
    // The assignment buttons draw their captions in the bars' font at this DPI.
    EXPECT_EQ(FontHeight(win32::WindowPeer::Of(dialog)->FontFor(dialog._KeyboardButton[0]->Font())),
              NinePointHeight(dpi));

    int checked = 0;
    for (int page = 0; page < dialog.Tab->PageCount(); ++page) {
        SCOPED_TRACE(::testing::Message() << "page " << page);
        dialog.Tab->SelectedIndex(page);
        Settle();
        ExpectLaidOutByTheFont(platform, dialog, base, dpi, &checked);
    }
    std::printf("%d shown controls checked\n", checked);
    EXPECT_GT(checked, 60);
    dialog.HideWindow();
}

class StillImageDialogAtDpi : public Win32Test {};

TEST_F(StillImageDialogAtDpi, AnotherDisplaysDpiScalesTheLayoutFromItsBaseAndRemakesTheFonts) {
    const int dpi = platform.SystemDpi();
    const int other = dpi == 192 ? 144 : 192;
    SSConfigForm dialog(platform);
    SSConfigForm base(platform);
    dialog.StartPosition = FormStartPosition::Manual;
    dialog.SetLocation({40, 40});
    dialog.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(HwndOf(dialog)) != FALSE; }));
    int checked = 0;
    ExpectLaidOutByTheFont(platform, dialog, base, dpi, &checked);

    const HWND hwnd = HwndOf(dialog);
    RECT suggested{300, 200, 900, 800};
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(other, other), reinterpret_cast<LPARAM>(&suggested));
    Settle();
    EXPECT_EQ(dialog.Dpi(), other);
    RECT w{};
    GetWindowRect(hwnd, &w);
    EXPECT_EQ(w.left, 300);
    EXPECT_EQ(w.top, 200);
    const double sx = platform.FontScaleX(other);
    const double sy = platform.FontScaleY(other);
    // Wine keeps the system DPI's frame: the outer size the module asks for
    // is what can be checked.
    const Size asked =
        platform.WindowSizeForClient({int(284 * sx), int(253 * sy)}, FormBorderStyle::FixedDialog, other);
    EXPECT_EQ(w.right - w.left, asked.Width);
    EXPECT_EQ(w.bottom - w.top, asked.Height);
    const HWND ok = HwndOf(*dialog.OKButton);
    EXPECT_EQ(FontHeight(reinterpret_cast<HFONT>(SendMessageW(ok, WM_GETFONT, 0, 0))), NinePointHeight(other));
    ExpectLaidOutByTheFont(platform, dialog, base, other, &checked);

    RECT back{40, 40, 400, 400};
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&back));
    Settle();
    ExpectLaidOutByTheFont(platform, dialog, base, dpi, &checked);
    EXPECT_EQ(FontHeight(reinterpret_cast<HFONT>(SendMessageW(ok, WM_GETFONT, 0, 0))), NinePointHeight(dpi));
    dialog.HideWindow();
}

}  // namespace
}  // namespace tav::testing
