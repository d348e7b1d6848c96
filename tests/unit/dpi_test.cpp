// The module at display densities other than 96 DPI: the main window's bars
// and lamps, the dialogs' layout, a change of DPI, and DPIs that are odd.
#include <gtest/gtest.h>

#include <vector>

#include "forms/dpi.h"
#include "main_window/lamp_images.h"
#include "module_fixture.h"
#include "settings_dialog/env_config_form.h"
#include "widgets/ss_config_form.h"

namespace tav_test {
namespace {

using tav::forms::Control;
using tav::forms::Form;
using tav::forms::Rect;
using tav::forms::Size;

TEST(DpiArithmetic, FiguresScaleRoundedAndBadDpisMeanTheBase) {
    struct Case {
        int Value, Dpi, Expected;
    };
    const Case cases[] = {
        {24, 96, 24}, {22, 96, 22},   {24, 120, 30}, {22, 120, 28}, {22, 144, 33},  {16, 144, 24}, {22, 72, 17},
        {1, 144, 2},  {24, 480, 120}, {-3, 144, -5}, {24, 0, 24},   {24, -144, 24}, {0, 192, 0},   {24, 100000, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Value << " at " << c.Dpi);
        EXPECT_EQ(tav::forms::ScaleForDpi(c.Value, c.Dpi), c.Expected);
    }
    EXPECT_EQ(tav::forms::NormalizeDpi(0), 96);
    EXPECT_EQ(tav::forms::NormalizeDpi(-1), 96);
    EXPECT_EQ(tav::forms::NormalizeDpi(72), 72);
    EXPECT_EQ(tav::forms::NormalizeDpi(480), 480);
}

// The bars' heights and the lamps' side at each DPI, as the user sees them;
// the menu bar's rows with the four items shown at first, in a window 640
// and 1024 pixels wide (at 480 DPI they do not fit in 640).
struct DpiCase {
    int Dpi;
    int Menu, Status, Lamp;
    int Rows640 = 1, Rows1024 = 1;
};
const DpiCase kDpis[] = {
    {72, 18, 17, 12},  {96, 24, 22, 16},  {120, 30, 28, 20},
    {144, 36, 33, 24}, {192, 48, 44, 32}, {480, 120, 110, 80, 2, 1},
};

class MainWindowAtDpi : public ModuleTest, public ::testing::WithParamInterface<DpiCase> {
protected:
    void SetUp() override {
        platform.SetDpi(GetParam().Dpi);
        ModuleTest::SetUp();
    }
    TAVLIB_UI_RECT View() {
        TAVLIB_UI_RECT r{-1, -1, -1, -1};
        EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &r, nullptr),
                  TAVLIB_RESULT_OK);
        return r;
    }
};

TEST_P(MainWindowAtDpi, BarsAreTallerAndThePictureKeepsItsSize) {
    const DpiCase& c = GetParam();
    tav::MainForm& m = Main();
    EXPECT_EQ(m.Dpi(), c.Dpi);
    const int menu = c.Menu * c.Rows640;
    EXPECT_EQ(m.MainMenu->Size().Height, menu);
    EXPECT_EQ(m.MainStatus->Size().Height, c.Status);
    EXPECT_EQ(m.ClientSize(), (Size{640, menu + 400 + c.Status}));
    EXPECT_EQ(m.MainStatus->Location().Y, menu + 400);
    TAVLIB_UI_RECT v = View();
    EXPECT_EQ(v.left, 0);
    EXPECT_EQ(v.top, menu);
    EXPECT_EQ(v.right, 640);
    EXPECT_EQ(v.bottom, menu + 400);

    // The host's picture at scale 1.6: only the picture is scaled by it; the
    // wider bar may hold its items on fewer rows.
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), V(640), V(480));
    m.WindowXGAMenuItem_Click();
    EXPECT_EQ(m.ClientSize(), (Size{1024, c.Menu * c.Rows1024 + 768 + c.Status}));
    EXPECT_EQ(m.MainMenu->Size().Height, c.Menu * c.Rows1024);
    v = View();
    EXPECT_EQ(v.top, c.Menu * c.Rows1024);
    EXPECT_EQ(v.bottom - v.top, 768);
    // Full screen: the whole display is the window, the bars take nothing.
    m.FullScreenMenuItem_Click();
    EXPECT_EQ(m.OuterSize(), platform.PrimaryScreenSize());
    v = View();
    EXPECT_EQ(v.top, 0);
    EXPECT_EQ(v.bottom, 768);
}

TEST_P(MainWindowAtDpi, LampsAreDrawnAtTheScaledSize) {
    const DpiCase& c = GetParam();
    for (const tav::forms::ImageList* list : {&Main().DriveStatusImageList, &Main().StatusImageList}) {
        EXPECT_EQ(list->ImageSize, (Size{c.Lamp, c.Lamp}));
        for (const tav::forms::Image& img : list->Images) {
            ASSERT_EQ(img.Width, c.Lamp);
            ASSERT_EQ(img.Height, c.Lamp);
            ASSERT_EQ(img.Pixels.size(), size_t(c.Lamp * c.Lamp));
        }
    }
    // The bar: columns 1 to 14 and rows 6 to 10 of the 16 x 16 cell, with
    // their edges scaled; opaque inside, transparent outside, never blurred.
    const int s = c.Dpi;
    auto inBar = [s](int x, int y) {
        return x >= tav::forms::ScaleForDpi(1, s) && x < tav::forms::ScaleForDpi(15, s) &&
               y >= tav::forms::ScaleForDpi(6, s) && y < tav::forms::ScaleForDpi(11, s);
    };
    const tav::forms::Image& red = Main().StatusImageList.Images[1];
    int opaque = 0;
    for (int y = 0; y < c.Lamp; ++y) {
        for (int x = 0; x < c.Lamp; ++x) {
            const uint32_t p = red.At(x, y);
            if (inBar(x, y)) {
                EXPECT_EQ(p, 0xFFFF0000u) << x << "," << y;
                ++opaque;
            } else {
                EXPECT_EQ(p >> 24, 0u) << x << "," << y;
            }
        }
    }
    EXPECT_GE(opaque, (14 * c.Dpi / 96) * (5 * c.Dpi / 96));
}

// Every control's bounds, depth first: two instances built alike list their
// controls in the same order.
std::vector<Rect> BoundsOf(Control& root) {
    std::vector<Rect> out;
    auto walk = [&](Control& c, auto& self) -> void {
        for (auto& k : c.Controls()) {
            out.push_back(k->Bounds());
            self(*k, self);
        }
    };
    walk(root, walk);
    return out;
}

TEST_P(MainWindowAtDpi, SettingsDialogIsLaidOutByItsFontAndFitsTheScreen) {
    const DpiCase& c = GetParam();
    ShowActive();
    const double scale = c.Dpi / 96.0;  // the headless font grows with the DPI
    const std::vector<Rect> base = BoundsOf(*Main().CreateEnvConfigDialog());
    bool ran = false;
    platform.RegisterDialogDriver("EnvConfigForm", [&](Form& d) {
        ran = true;
        EXPECT_EQ(d.Dpi(), c.Dpi);
        const std::vector<Rect> shown = BoundsOf(d);
        ASSERT_EQ(shown.size(), base.size());
        for (size_t i = 0; i < base.size(); ++i) {
            const Rect& b = base[i];
            EXPECT_EQ(shown[i], (Rect{int(b.X * scale), int(b.Y * scale), int(b.Width * scale), int(b.Height * scale)}))
                << "control " << i;
        }
        const Size screen = platform.PrimaryScreenSize();
        EXPECT_LE(d.OuterSize().Width, screen.Width);
        EXPECT_LE(d.OuterSize().Height, screen.Height);
        EXPECT_GE(d.Location().X, 0);
        EXPECT_GE(d.Location().Y, 0);
        // The still-image options dialog it opens fits as well.
        auto& env = static_cast<tav::EnvConfigForm&>(d);
        platform.RegisterDialogDriver("SSConfigForm", [&](Form& ss) {
            EXPECT_EQ(ss.Dpi(), c.Dpi);
            EXPECT_LE(ss.OuterSize().Width, screen.Width);
            EXPECT_LE(ss.OuterSize().Height, screen.Height);
            if (c.Dpi <= 144) {
                EXPECT_EQ(ss.ClientSize(), (Size{int(284 * scale), int(253 * scale)}));
            }
        });
        env.ScreenCaptureConfigButton_Click();
    });
    Main().EnvConfigMenuItem_Click();
    EXPECT_TRUE(ran);
}

INSTANTIATE_TEST_SUITE_P(Dpis, MainWindowAtDpi, ::testing::ValuesIn(kDpis),
                         [](const auto& info) { return "Dpi" + std::to_string(info.param.Dpi); });

// A 200 % display and all seven items: they do not fit on the 640-pixel
// bar, so it takes a second row, the window grows by it, the picture keeps
// its size and the host hears of the new size; at 100 % they fit on one row
// and nothing changes.
struct AllItemsCase {
    int Dpi;
    int Rows;
    std::vector<std::string> Reported;
};

class MenuBarWithAllItems : public ModuleTest, public ::testing::WithParamInterface<AllItemsCase> {
protected:
    void SetUp() override {
        platform.SetDpi(GetParam().Dpi);
        ModuleTest::SetUp();
    }
};

TEST_P(MenuBarWithAllItems, WrapsOntoASecondRowWhereTheyDoNotFit) {
    const AllItemsCase& c = GetParam();
    tav::MainForm& m = Main();
    const int row = tav::forms::ScaleForDpi(24, c.Dpi);
    const int status = tav::forms::ScaleForDpi(22, c.Dpi);
    ShowActive();
    TAVLIB_UI_RECT seen{-1, -1, -1, -1};
    Answer([&](const EventRecord& r) {
        if (r.Kind == TAVLIB_UI_EVENT_WINDOW && r.Arg[0] == TAVLIB_UI_WINDOW_SIZE_CHANGED)
            TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &seen, nullptr);
        return TAVLIB_RESULT_OK;
    });
    m.EnableMouseMenu(true);
    m.EnableQuickMenu(true);
    EXPECT_EQ(Events(true), c.Reported);
    const int bar = row * c.Rows;
    EXPECT_EQ(m.MainMenu->Size().Height, bar);
    EXPECT_EQ(m.ClientSize(), (Size{640, bar + 400 + status}));
    EXPECT_EQ(m.MainStatus->Location().Y, bar + 400);
    TAVLIB_UI_RECT v{};
    ASSERT_TRUE(m.GetGameViewRect(&v));
    EXPECT_EQ(v.top, bar);
    EXPECT_EQ(v.bottom - v.top, 400);
    if (!c.Reported.empty()) {
        EXPECT_EQ(seen.top, v.top) << "the host reads the new view when told of the size";
        EXPECT_EQ(seen.bottom, v.bottom);
    }
    // Every item on the bar, none over another, all seven in reach.
    const tav::forms::MenuBarLayout layout = m.MainMenu->Layout(640, c.Dpi);
    EXPECT_EQ(layout.Rows, c.Rows);
    ASSERT_EQ(layout.Boxes.size(), 7u);
    for (size_t i = 0; i < layout.Boxes.size(); ++i) {
        const Rect& b = layout.Boxes[i].Bounds;
        SCOPED_TRACE(layout.Boxes[i].Item->Text());
        EXPECT_GE(b.X, 0);
        EXPECT_LE(b.Right(), 640);
        EXPECT_GE(b.Y, 0);
        EXPECT_LE(b.Bottom(), bar);
        for (size_t k = 0; k < i; ++k) {
            const Rect& o = layout.Boxes[k].Bounds;
            const bool apart = b.X >= o.Right() || o.X >= b.Right() || b.Y >= o.Bottom() || o.Y >= b.Bottom();
            EXPECT_TRUE(apart) << "over " << layout.Boxes[k].Item->Text();
        }
    }
    // Hidden again, the bar is one row and the window as it was.
    ClearEvents();
    m.EnableQuickMenu(false);
    m.EnableMouseMenu(false);
    EXPECT_EQ(Events(true), c.Reported);
    EXPECT_EQ(m.ClientSize(), (Size{640, row + 400 + status}));
    // A wider picture holds the seven on one row.
    m.EnableMouseMenu(true);
    m.EnableQuickMenu(true);
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), V(640), V(400));
    m.WindowXGAMenuItem_Click();
    EXPECT_EQ(m.ClientSize(), (Size{1024, row + 640 + status}));
}

const AllItemsCase kAllItems[] = {
    {96, 1, {}},
    {192, 2, {"WINDOW SIZE_CHANGED"}},
};
INSTANTIATE_TEST_SUITE_P(Dpis, MenuBarWithAllItems, ::testing::ValuesIn(kAllItems),
                         [](const auto& info) { return "Dpi" + std::to_string(info.param.Dpi); });

class DpiChange : public ModuleTest {};

TEST_F(DpiChange, MainWindowKeepsThePictureAndReportsTheNewSize) {
    ShowActive();
    tav::MainForm& m = Main();
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), V(640), V(480));
    m.WindowSVGAMenuItem_Click();
    ClearEvents();
    // The host reads the view when told of the new size, as it does after any resize.
    TAVLIB_UI_RECT seen{-1, -1, -1, -1};
    Answer([&](const EventRecord& r) {
        if (r.Kind == TAVLIB_UI_EVENT_WINDOW && r.Arg[0] == TAVLIB_UI_WINDOW_SIZE_CHANGED)
            TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &seen, nullptr);
        return TAVLIB_RESULT_OK;
    });
    m.ChangeDpi(144, tav::forms::Point{300, 200});
    EXPECT_EQ(seen.top, 36);
    EXPECT_EQ(seen.bottom, 36 + 600);
    EXPECT_EQ(seen.right, 800);
    EXPECT_EQ(m.ClientSize(), (Size{800, 36 + 600 + 33}));
    EXPECT_EQ(m.Location(), (tav::forms::Point{300, 200}));
    EXPECT_EQ(m.StatusImageList.ImageSize, (Size{24, 24}));
    EXPECT_EQ(m.MainStatus->Bounds(), (Rect{0, 36 + 600, 800, 33}));
    EXPECT_EQ(Events(true), (std::vector<std::string>{"WINDOW MOVE", "WINDOW SIZE_CHANGED"}));
    // The same DPI again changes nothing and reports nothing.
    ClearEvents();
    m.ChangeDpi(144, tav::forms::Point{0, 0});
    EXPECT_TRUE(Events(true).empty());
    // Back at 96 everything is as before, and a DPI nobody can have is 96.
    m.ChangeDpi(0);
    EXPECT_EQ(m.Dpi(), 96);
    EXPECT_EQ(m.ClientSize(), (Size{800, 24 + 600 + 22}));
    EXPECT_EQ(m.StatusImageList.ImageSize, (Size{16, 16}));
    // In full screen the window keeps the display's size.
    m.FullScreenMenuItem_Click();
    const Size outer = m.OuterSize();
    m.ChangeDpi(192);
    EXPECT_EQ(m.OuterSize(), outer);
    EXPECT_EQ(m.MainMenu->Size().Height, 48);
}

TEST(DpiChangeOfADialog, LayoutIsScaledAgainFromItsBaseWithoutDrift) {
    tav::headless::HeadlessPlatform platform;
    tav::SSConfigForm base(platform);
    const std::vector<Rect> layout = BoundsOf(base);
    tav::SSConfigForm dialog(platform);
    dialog.ScaleToFont();
    EXPECT_EQ(BoundsOf(dialog), layout);
    int sizeChanges = 0;
    int dpiChanges = 0;
    dialog.ClientSizeChanged += [&] { ++sizeChanges; };
    dialog.DpiChanged += [&] { ++dpiChanges; };
    for (int dpi : {120, 144, 72, 192, 480, 96}) {
        SCOPED_TRACE(dpi);
        dialog.ChangeDpi(dpi, tav::forms::Point{10, 20});
        const double s = dpi / 96.0;
        EXPECT_EQ(dialog.ClientSize(), (Size{int(284 * s), int(253 * s)}));
        EXPECT_EQ(dialog.Location(), (tav::forms::Point{10, 20}));
        const std::vector<Rect> now = BoundsOf(dialog);
        ASSERT_EQ(now.size(), layout.size());
        for (size_t i = 0; i < layout.size(); ++i) {
            const Rect& b = layout[i];
            EXPECT_EQ(now[i], (Rect{int(b.X * s), int(b.Y * s), int(b.Width * s), int(b.Height * s)})) << i;
        }
    }
    EXPECT_EQ(dpiChanges, 6);
    EXPECT_EQ(sizeChanges, 6);
    EXPECT_EQ(BoundsOf(dialog), layout);
}

}  // namespace
}  // namespace tav_test
