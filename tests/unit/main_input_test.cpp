// Keys, mouse capture and the cursor auto-hide of the main window.
#include <gtest/gtest.h>

#include "module_fixture.h"

namespace tav_test {
namespace {

namespace Keys = tav::forms::Keys;
using Log = std::vector<std::string>;

class MainInput : public ModuleTest {
protected:
    // The window is shown and active before each test, because the capture and the cursor hiding
    // depend on activation, and the base fixture has to have started the module by then.
    void SetUp() override {
        ModuleTest::SetUp();
        ShowActive();
    }
    void Move(int x, int y) { Main().DispatchMouseMove({x, y}); }
};

// Keys count as handled even when no command belongs to them, so nothing further is done with them
// and neither an event nor a message box appears.
TEST_F(MainInput, EveryKeyIsSwallowed) {
    for (int key : {Keys::A, Keys::X | Keys::Alt, Keys::Enter, Keys::F10, Keys::Space | Keys::Shift})
        EXPECT_TRUE(Main().DispatchKeyDown(key)) << key;
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(platform.MessageBoxes().size(), 0u);
}

TEST_F(MainInput, KeysOnTheDriveListsGoToTheWindow) {
    Main().Drive1List->Focus();
    Main().Drive1List->DispatchKeyDown(Keys::P | Keys::Alt);
    EXPECT_EQ(Events(), (Log{"MENU PAUSE 1"}));
    EXPECT_TRUE(Main().DriveTool->Focused());
    EXPECT_FALSE(Main().Drive1List->Focused());
}

// A menu value of 5 enables the item just as 1 does. The capture flips even when the host refuses,
// and both changes are reported, which is why the log holds a 1 and then a 0.
TEST_F(MainInput, MouseCapture) {
    Main().DispatchKeyDown(Keys::Back | Keys::Alt);  // item hidden and disabled: nothing
    EXPECT_TRUE(Events().empty());
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_MOUSE), V(5), nullptr);
    EXPECT_TRUE(Main().MouseMenuItem->Visible());
    Answer([](const EventRecord&) { return TAVLIB_RESULT_ERROR; });  // refused: still inverted
    Main().DispatchKeyDown(Keys::Back | Keys::Alt);
    EXPECT_TRUE(Main().MouseCursor.Capture);
    Answer(nullptr);
    // Moving with left Ctrl, or right Ctrl without moving, keeps the capture.
    platform.SetKeyDown(Keys::LControlKey, true);
    Move(10, 10);
    platform.SetKeyDown(Keys::LControlKey, false);
    platform.SetKeyDown(Keys::RControlKey, true);
    Move(10, 10);
    EXPECT_TRUE(Main().MouseCursor.Capture);
    // One column further counts as movement. The release needs right Ctrl held and a new position
    // together; the call before had the key but the same point.
    Move(11, 10);
    EXPECT_FALSE(Main().MouseCursor.Capture);
    platform.SetKeyDown(Keys::RControlKey, false);
    EXPECT_EQ(Events(), (Log{"MENU MOUSE 1", "MENU MOUSE 0"}));
}

// Losing activation releases the capture through the menu item, so nothing happens while that item
// is disabled. Once it is enabled again, the next deactivation does release it.
TEST_F(MainInput, DisabledMouseItemKeepsTheCaptureThroughDeactivation) {
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_MOUSE), V(1), nullptr);
    Main().MouseMenuItem->PerformClick();
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_MOUSE), V(0), nullptr);
    EXPECT_TRUE(Main().MouseCursor.Capture);
    platform.Activate(nullptr);
    EXPECT_TRUE(Main().MouseCursor.Capture);
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_MOUSE), V(1), nullptr);
    platform.Activate(&Main());
    platform.Activate(nullptr);
    EXPECT_FALSE(Main().MouseCursor.Capture);
}

// A tick lasts 1000 ms: after 4000 the cursor is still there, and the fifth tick hides it. The
// show count goes down once to -1 and must return to 0, since a second hide without a matching
// show would leave the cursor invisible.
TEST_F(MainInput, CursorHidesInFullScreenAfterFiveTicks) {
    Main().FullScreenMenuItem_Click();
    Move(100, 300);
    platform.AdvanceClock(4000);
    EXPECT_FALSE(Main().MouseCursor.Hiding);
    platform.AdvanceClock(1000);
    EXPECT_TRUE(Main().MouseCursor.Hiding);
    EXPECT_EQ(platform.CursorShowCount(), -1);
    platform.AdvanceClock(10000);  // one hide outstanding, never more
    EXPECT_EQ(platform.CursorShowCount(), -1);
    Move(101, 300);
    EXPECT_FALSE(Main().MouseCursor.Hiding);
    EXPECT_EQ(platform.CursorShowCount(), 0);
}

// Row 10 lies in the band at the top and row 200 below it. While the menu is open the cursor
// stays, even for 60 ticks; after leaving the band the usual five ticks apply again.
TEST_F(MainInput, TopBandShowsTheMenuAndKeepsTheCursor) {
    Main().FullScreenMenuItem_Click();
    EXPECT_FALSE(Main().MainMenu->Visible());
    Move(100, 10);
    EXPECT_TRUE(Main().MainMenu->Visible());
    platform.AdvanceClock(60000);
    EXPECT_FALSE(Main().MouseCursor.Hiding);
    Move(100, 200);
    EXPECT_FALSE(Main().MainMenu->Visible());
    platform.AdvanceClock(5000);
    EXPECT_TRUE(Main().MouseCursor.Hiding);
    // Leaving full screen shows the cursor again.
    Main().WindowVGAMenuItem_Click();
    EXPECT_FALSE(Main().MouseCursor.Hiding);
    EXPECT_EQ(platform.CursorShowCount(), 0);
}

TEST_F(MainInput, FramedWindowNeverHidesTheCursor) {
    Move(5, 300);
    platform.AdvanceClock(20000);
    EXPECT_FALSE(Main().MouseCursor.Hiding);
    // The list of calls is checked and not only the flag, so a hide followed at once by a show
    // would fail as well.
    EXPECT_TRUE(platform.CursorCalls().empty());
}

TEST_F(MainInput, ClickMovesTheFocusToTheToolBar) {
    Main().Drive2List->Focus();
    Main().DispatchMouseClick({50, 50});
    EXPECT_TRUE(Main().DriveTool->Focused());
}

// The request counts as successful even though there is no dialog to take it, so the host need not
// know whether one is open.
TEST_F(MainInput, PrintScreenWithoutASettingsDialogDoesNothing) {
    EXPECT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_PRINT_SCREEN), nullptr, nullptr),
              TAVLIB_RESULT_OK);
    EXPECT_TRUE(Events().empty());
}

}  // namespace
}  // namespace tav_test
