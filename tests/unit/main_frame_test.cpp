// The main window's frame: sizes, full screen, the game view.
#include <gtest/gtest.h>

#include "module_fixture.h"

namespace tav_test {
namespace {

using tav::MainForm;

// Changes the main window through its menu commands and TAVUI_SetConfig, then compares the client
// size, the game view rectangle and the reported events. In a framed window the client area is the
// picture times the chosen scale, 1.0, 1.25 or 1.6, plus 24 rows above and 22 below, so the view
// starts at row 24. In full screen the picture is fitted to the screen and centred. A mode command
// first asks the host through a menu event, and the window changes only if a callback accepts. The
// window and the event log last for the whole test, so tests clear the log before the step they
// measure.
class MainFrame : public ModuleTest {
protected:
    TAVLIB_UI_RECT View() {
        // Starts from -1 in each field so that a rectangle the call did not fill cannot pass for a
        // real one.
        TAVLIB_UI_RECT r{-1, -1, -1, -1};
        EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &r, nullptr),
                  TAVLIB_RESULT_OK);
        return r;
    }
    void SetPicture(int w, int h, TAVLIB_RESULT expected = TAVLIB_RESULT_OK) {
        EXPECT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), V(w), V(h)), expected);
    }
};

bool Same(const TAVLIB_UI_RECT& a, const TAVLIB_UI_RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(MainFrame, ConstructionState) {
    MainForm& m = Main();
    EXPECT_FALSE(m.Visible());
    EXPECT_EQ(m.Text(), "TAV");
    EXPECT_EQ(m.ClientSize(), (tav::forms::Size{640, 400 + 24 + 22}));
    EXPECT_FALSE(m.FullScreenMenuItem->Checked());
    EXPECT_EQ(m.WindowType(), TAVLIB_UI_MENU_WINDOW_VGA);
    EXPECT_FALSE(m.DriveTool->Visible());
    EXPECT_EQ(m.Game.Width, 640);
    EXPECT_EQ(m.Game.Height, 400);
    EXPECT_EQ(m.Game.Ratio, 1.0f);
    // Right and bottom are exclusive: 24 + 400 gives 424.
    EXPECT_TRUE(Same(View(), {0, 24, 640, 424}));
    // The handle exists before the window is first shown.
    uintptr_t handle = 0;
    EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_HANDLE), &handle, nullptr), TAVLIB_RESULT_OK);
    EXPECT_NE(handle, 0u);
}

// PictureHeight is the scaled picture alone; the test adds the 46 rows of the two bars.
struct SizeCase {
    int Width, Height;
    TAVLIB_UI_MENU_WINDOW_TYPE Type;
    int ClientWidth, PictureHeight;
};

TEST_F(MainFrame, WindowSizesScaleThePicture) {
    // The scaled sides are cut down, not rounded: 321 x 203 at 1.6 is 513.6 x 324.8 and gives 513
    // x 324. At 1.25, 640 x 400 gives 800 x 500.
    const SizeCase cases[] = {
        {640, 400, TAVLIB_UI_MENU_WINDOW_SVGA, 800, 500}, {640, 400, TAVLIB_UI_MENU_WINDOW_XGA, 1024, 640},
        {640, 480, TAVLIB_UI_MENU_WINDOW_SVGA, 800, 600}, {640, 480, TAVLIB_UI_MENU_WINDOW_XGA, 1024, 768},
        {640, 400, TAVLIB_UI_MENU_WINDOW_VGA, 640, 400},  {321, 203, TAVLIB_UI_MENU_WINDOW_XGA, 513, 324},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " type " << c.Type);
        // No size checked, so the menu command asks the host and resizes.
        for (auto* item : {Main().WindowVGAMenuItem, Main().WindowSVGAMenuItem, Main().WindowXGAMenuItem})
            item->Checked(false);
        // The picture is set first, so this resize still uses the scale left by the previous case;
        // the command below then applies the one under test.
        SetPicture(c.Width, c.Height);
        if (c.Type == TAVLIB_UI_MENU_WINDOW_VGA) Main().WindowVGAMenuItem_Click();
        if (c.Type == TAVLIB_UI_MENU_WINDOW_SVGA) Main().WindowSVGAMenuItem_Click();
        if (c.Type == TAVLIB_UI_MENU_WINDOW_XGA) Main().WindowXGAMenuItem_Click();
        EXPECT_EQ(Main().ClientSize(), (tav::forms::Size{c.ClientWidth, c.PictureHeight + 46}));
        EXPECT_TRUE(Same(View(), {0, 24, c.ClientWidth, 24 + c.PictureHeight}));
    }
}

TEST_F(MainFrame, SetGameViewSizeKeepsTheChosenScale) {
    Main().WindowXGAMenuItem_Click();
    SetPicture(640, 480);
    EXPECT_EQ(Main().ClientSize(), (tav::forms::Size{1024, 768 + 46}));
    // A host check mark changes only the mark: the scale stays 1.6.
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_WINDOW), V(TAVLIB_UI_MENU_WINDOW_SVGA), nullptr);
    // Had the host's mark changed the scale to 1.25, the client area would be 800 x 546 here, not
    // 1024 x 686.
    SetPicture(640, 400);
    EXPECT_EQ(Main().ClientSize(), (tav::forms::Size{1024, 640 + 46}));
    ClearEvents();
    Main().WindowSVGAMenuItem_Click();  // already checked: nothing is asked
    EXPECT_TRUE(Events().empty());
}

TEST_F(MainFrame, BadPictureSizesAreRefusedAndChangeNothing) {
    const auto before = Main().ClientSize();
    // The first four pairs join one bad side with a good one, so either side alone is enough for a
    // refusal.
    for (auto [w, h] : {std::pair{0, 480}, {640, 0}, {-640, 480}, {640, -1}, {INT32_MIN, INT32_MIN}}) {
        SetPicture(w, h, TAVLIB_RESULT_ERROR);
        EXPECT_EQ(Main().ClientSize(), before);
        EXPECT_EQ(Main().Game.Width, 640);
    }
}

TEST_F(MainFrame, HugePicturesDoNotOverflow) {
    Main().WindowXGAMenuItem_Click();
    // At scale 1.6 this side would be about 3.4 billion, beyond a 32-bit int. The checks below
    // therefore ask for ordered, bounded edges and not for exact sizes.
    SetPicture(INT32_MAX, INT32_MAX);
    const TAVLIB_UI_RECT framed = View();
    EXPECT_LE(framed.top, framed.bottom + 46);
    Main().FullScreenMenuItem_Click();
    const TAVLIB_UI_RECT full = View();
    EXPECT_GE(full.left, 0);
    EXPECT_LE(full.right, 1024);
    EXPECT_LE(full.left, full.right);
}

struct FullCase {
    int ScreenW, ScreenH;
    TAVLIB_UI_RECT Expected;
};

TEST_F(MainFrame, FullScreenGameViewExamples) {
    // The picture is 640 x 400, and the smaller of the two screen ratios sets its scale. On 1920 x
    // 1080 that is 1080 / 400 = 2.7, so it is 1728 wide with (1920 - 1728) / 2 = 96 columns on
    // each side. On 1024 x 768 the width decides: 1.6 gives 640 rows and bars of 64. On 1365 x 768
    // the exact width of 1228.8 comes out as 1229, from 68 to 1297, where a framed window would
    // cut it down.
    const FullCase cases[] = {
        {1024, 768, {0, 64, 1024, 704}}, {1920, 1080, {96, 0, 1824, 1080}}, {1280, 800, {0, 0, 1280, 800}},
        {1280, 720, {64, 0, 1216, 720}}, {1365, 768, {68, 0, 1297, 768}},
    };
    for (const FullCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ScreenW << "x" << c.ScreenH);
        platform.SetScreen({c.ScreenW, c.ScreenH}, {0, 0, c.ScreenW, c.ScreenH});
        // From the second case on the window is still in full screen from the one before. This
        // takes it back to a frame, so that the next command enters full screen anew with the new
        // screen size.
        Main().WindowVGAMenuItem_Click();
        Main().FullScreenMenuItem_Click();
        ASSERT_TRUE(Main().IsFullScreen());
        EXPECT_EQ(Main().ClientSize(), (tav::forms::Size{c.ScreenW, c.ScreenH}));
        EXPECT_TRUE(Same(View(), c.Expected));
    }
}

TEST_F(MainFrame, FullScreenAndBack) {
    ShowActive();
    // A place away from the origin, so that the jump to 0, 0 and the return to 100, 50 can both be
    // seen below.
    Main().SetLocation({100, 50});
    Main().WindowXGAMenuItem_Click();
    ClearEvents();
    Main().FullScreenMenuItem_Click();
    EXPECT_EQ(Events(), (std::vector<std::string>{"MENU FULLSCREEN 0"}));
    EXPECT_TRUE(Main().TopMost());
    EXPECT_EQ(Main().BorderStyle(), tav::forms::FormBorderStyle::None);
    EXPECT_EQ(Main().Location(), (tav::forms::Point{0, 0}));
    EXPECT_FALSE(Main().MainMenu->Visible());
    EXPECT_FALSE(Main().MainStatus->Visible());
    // The window came from 1.6, but full screen resets the type to VGA, the standard size that
    // Alt+Enter returns to.
    EXPECT_EQ(Main().WindowType(), TAVLIB_UI_MENU_WINDOW_VGA);
    int32_t cell = -1;
    TAVUI_GetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_FULLSCREEN), &cell, nullptr);
    EXPECT_EQ(cell, 1);
    // Full screen keeps its place and size when the picture changes size...
    SetPicture(640, 480);
    EXPECT_EQ(Main().Location(), (tav::forms::Point{0, 0}));
    EXPECT_EQ(Main().ClientSize(), (tav::forms::Size{1024, 768 + 46}));
    // ... and Alt+Enter returns to the standard size where it was before.
    ClearEvents();
    Main().DispatchKeyDown(tav::forms::Keys::Enter | tav::forms::Keys::Alt);
    EXPECT_EQ(Events(), (std::vector<std::string>{"MENU WINDOW 0"}));
    EXPECT_FALSE(Main().TopMost());
    EXPECT_EQ(Main().BorderStyle(), tav::forms::FormBorderStyle::FixedDialog);
    EXPECT_EQ(Main().Location(), (tav::forms::Point{100, 50}));
    EXPECT_TRUE(Main().MainMenu->Visible());
    // The picture set during full screen is kept and now shown at scale 1.0: 480 + 46 = 526 rows.
    EXPECT_EQ(Main().ClientSize(), (tav::forms::Size{640, 480 + 46}));
}

// Into full screen and back, from and to every framed size: the window
// reports its change as the host reference says, size, move, size each way,
// whatever size the window had before.
TEST_F(MainFrame, FullScreenInAndOutReportSizeMoveSizeFromEverySize) {
    using Command = void (MainForm::*)();
    // Both loops run over this table, which makes nine round trips, including those that return to
    // the size they came from.
    const std::pair<const char*, Command> sizes[] = {{"1.0", &MainForm::WindowVGAMenuItem_Click},
                                                     {"1.25", &MainForm::WindowSVGAMenuItem_Click},
                                                     {"1.6", &MainForm::WindowXGAMenuItem_Click}};
    const std::vector<std::string> sizeMoveSize{"WINDOW SIZE_CHANGED", "WINDOW MOVE", "WINDOW SIZE_CHANGED"};
    ShowActive();
    for (const auto& [from, choose] : sizes)
        for (const auto& [to, back] : sizes) {
            SCOPED_TRACE(std::string(from) + " -> full screen -> " + to);
            (Main().*choose)();
            // Full screen sits at 0, 0, so starting elsewhere makes both ways a real move; a
            // window already at the origin would have no change of place to report.
            Main().SetLocation({100, 50});
            ClearEvents();
            Main().FullScreenMenuItem_Click();
            // The menu event comes first because the host is asked before the window changes. It
            // is taken off so that only the window's own reports are compared.
            std::vector<std::string> in = Events(true);
            in.erase(in.begin());  // the command itself
            EXPECT_EQ(in, sizeMoveSize) << "into full screen";
            ClearEvents();
            (Main().*back)();
            std::vector<std::string> out = Events(true);
            out.erase(out.begin());
            EXPECT_EQ(out, sizeMoveSize) << "back to a window";
        }
}

// An error from the callback and an empty slot count alike as a refusal. The check mark also stays
// off, so a mark is set only once the host has agreed.
TEST_F(MainFrame, RefusedOrUnansweredModeChangesChangeNothing) {
    Answer([](const EventRecord&) { return TAVLIB_RESULT_ERROR; });
    Main().FullScreenMenuItem_Click();
    Main().WindowXGAMenuItem_Click();
    EXPECT_FALSE(Main().IsFullScreen());
    EXPECT_FALSE(Main().WindowXGAMenuItem->Checked());
    EXPECT_EQ(Main().BorderStyle(), tav::forms::FormBorderStyle::FixedDialog);
    EXPECT_EQ(Main().ClientSize(), (tav::forms::Size{640, 446}));
    // From here on nobody answers at all, where before the answer was an error.
    TAVUI_DetachEventFunc(TAVLIB_UI_EVENT_MENU);
    Main().FullScreenMenuItem_Click();
    EXPECT_FALSE(Main().IsFullScreen());
}

// The host ends the module in a move or size report of a display-mode
// change, while the window still holds the rest of the change: the window
// lives until the change is done, and the module starts again afresh.
TEST_F(MainFrame, TheHostEndingTheModuleInAReportOfAModeChange) {
    struct Case {
        const char* Name;
        bool FromFullScreen;
        void (MainForm::*Command)();
    };
    const Case cases[] = {
        {"full screen in", false, &MainForm::FullScreenMenuItem_Click},
        {"full screen out", true, &MainForm::WindowVGAMenuItem_Click},
        {"window size 1.6", false, &MainForm::WindowXGAMenuItem_Click},
    };
    for (const Case& c : cases) {
        // A passage into or out of full screen sends three window reports, so the module is ended
        // in the first, second and third in turn.
        for (int report = 0; report < 3; ++report) {
            SCOPED_TRACE(testing::Message() << c.Name << ", report " << report);
            // The previous round may have left the module ended or running. TAVUI_Term accepts
            // both, and the start that follows gives each round a fresh window.
            TAVUI_Term();
            ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
            ShowActive();
            // Done before the answering function is installed, so the reports of this first change
            // are not counted.
            if (c.FromFullScreen) Main().FullScreenMenuItem_Click();
            int seen = 0;
            bool ended = false;
            Answer([&](const EventRecord& r) {
                // The counter advances on window reports only, and goes on counting those that
                // arrive after the module has ended.
                if (r.Kind == TAVLIB_UI_EVENT_WINDOW && seen++ == report && !ended) {
                    ended = true;
                    TAVUI_Term();
                }
                return TAVLIB_RESULT_OK;
            });
            (Main().*c.Command)();
            // The function holds references to seen and ended, which go out of scope with this
            // round.
            Answer(nullptr);
            // A command may send fewer than three reports. If it sends one, round 0 ends the
            // module, while rounds 1 and 2 never reach their report and the command runs through.
            EXPECT_EQ(ended, report < seen) << "reports seen: " << seen;
            if (ended) {
                // Looked at only after the command has returned, when the held-back window must be
                // gone.
                EXPECT_EQ(tav::UI.Main, nullptr);
            }
        }
    }
    TAVUI_Term();
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
    EXPECT_EQ(Main().ClientSize(), (tav::forms::Size{640, 446}));
}

TEST_F(MainFrame, MovesAndSizeChangesAreReported) {
    ShowActive();
    Main().SetLocation({10, 10});
    SetPicture(800, 600);
    // One change gives one report: the new place sends only a move, and the larger picture only a
    // size change.
    EXPECT_EQ(Events(true), (std::vector<std::string>{"WINDOW MOVE", "WINDOW SIZE_CHANGED"}));
    ClearEvents();
    SetPicture(800, 600);  // same size: no change, no event
    EXPECT_TRUE(Events(true).empty());
}

TEST_F(MainFrame, FirstShowCentresOnTheScreen) {
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_SHOW), nullptr, nullptr);
    // Centring goes by the outer size, frame included, within the working area, and not by the
    // client area.
    const auto outer = Main().OuterSize();
    const auto area = platform.WorkingArea();
    EXPECT_EQ(Main().Location(), (tav::forms::Point{(area.Width - outer.Width) / 2, (area.Height - outer.Height) / 2}));
    EXPECT_TRUE(Main().Visible());
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_HIDE), nullptr, nullptr);
    EXPECT_FALSE(Main().Visible());
}

}  // namespace
}  // namespace tav_test
