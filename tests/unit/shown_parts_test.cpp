// The parts a host shows with TAVLIB_UI_WINDOW_SHOW_PARTS: the word's write
// and read, the drive tool bar's room in the frame, and each part reached.
#include <gtest/gtest.h>

#include "module_fixture.h"
#include "settings_dialog/env_config_form.h"

namespace tav_test {
namespace {

using Log = std::vector<std::string>;
namespace Keys = tav::forms::Keys;

// Show and Shown go through TAVUI_SetConfig and TAVUI_GetConfig, the calls a host makes, while
// Main() lets the tests look at the controls those calls changed.
class ShownParts : public ModuleTest {
protected:
    // The result goes back unchecked: a refusal is an expected answer in one test, and others use
    // the call only as a step.
    TAVLIB_RESULT Show(uint32_t parts) {
        return TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_SHOW_PARTS), V(intptr_t(parts)), nullptr);
    }
    uint32_t Shown() {
        // Filled with a nonzero pattern, so a read that answers OK without writing cannot pass for
        // the empty word 0.
        uint32_t cell = 0xA5A5A5A5;
        EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_SHOW_PARTS), &cell, nullptr),
                  TAVLIB_RESULT_OK);
        return cell;
    }
    TAVLIB_UI_RECT View() {
        // The call's result is not checked here. If it wrote nothing, the zeroed rectangle would
        // give a height of 0 and fail the size checks.
        TAVLIB_UI_RECT r{};
        TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &r, nullptr);
        return r;
    }
    // Covers the main window only. The sound page's controls belong to the settings dialog, and
    // the last test looks at them there. The frame menu is checked for Enabled as well, because
    // being hidden does not prove an item disabled.
    void ExpectNothingShown() {
        EXPECT_FALSE(Main().DriveTool->Visible());
        for (auto* c : {Main().CapsLabel, Main().CapsStatus, Main().KanaLabel, Main().KanaStatus})
            EXPECT_FALSE(c->Visible());
        EXPECT_FALSE(Main().SaveFileManagerMenuItem->Visible());
        EXPECT_FALSE(Main().FrameMenuItem->Visible());
        EXPECT_FALSE(Main().FrameMenuItem->Enabled());
    }
};

TEST_F(ShownParts, TheWordIsStoredReadBackAndUnknownBitsAreRefusedChangingNothing) {
    // Read before any write: a module just set up holds the word 0.
    EXPECT_EQ(Shown(), 0u);
    ExpectNothingShown();
    ASSERT_EQ(Show(TAVLIB_UI_PART_DRIVE_TOOL | TAVLIB_UI_PART_FRAME_MENU), TAVLIB_RESULT_OK);
    EXPECT_EQ(Shown(), TAVLIB_UI_PART_DRIVE_TOOL | TAVLIB_UI_PART_FRAME_MENU);
    // Taken with the bar already up, so a refused word that still laid the window out anew would
    // show as a changed size.
    const tav::forms::Size client = Main().ClientSize();
    // The last two words mix known bits with unknown ones. A write that dropped the unknown bits
    // and kept the rest would show CapsLabel, as TAVLIB_UI_PART_ALL does, so the whole word has to
    // be refused.
    for (uint32_t bad : {0x20u, 0x80000000u, 0xFFFFFFFFu, TAVLIB_UI_PART_ALL | 0x100u}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Show(bad), TAVLIB_RESULT_ERROR);
        EXPECT_EQ(Shown(), TAVLIB_UI_PART_DRIVE_TOOL | TAVLIB_UI_PART_FRAME_MENU);
        EXPECT_TRUE(Main().DriveTool->Visible());
        EXPECT_FALSE(Main().CapsLabel->Visible());
        EXPECT_EQ(Main().ClientSize(), client);
    }
    // A read with no cell to write to is answered with an error.
    EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_SHOW_PARTS), nullptr, nullptr),
              TAVLIB_RESULT_ERROR);
    ASSERT_EQ(Show(0), TAVLIB_RESULT_OK);
    ExpectNothingShown();
    EXPECT_TRUE(Events().empty()) << ::testing::PrintToString(Events());
}

// The picture keeps its size at every scale; the bar's 28 pixels come on
// top of the menu bar's 24 and the status bar's 22, and go again.
TEST_F(ShownParts, TheDriveToolBarTakesItsRoomAndTheViewKeepsThePicture) {
    // A member pointer lets one body run for each scale's menu handler.
    struct Case {
        void (tav::MainForm::*Choose)();
        int Width, Height;
    };
    // The heights are the 640 by 400 picture scaled by the width: 1024 / 640 = 1.6, and 400 * 1.6
    // = 640.
    const Case cases[] = {{&tav::MainForm::WindowVGAMenuItem_Click, 640, 400},
                          {&tav::MainForm::WindowSVGAMenuItem_Click, 800, 500},
                          {&tav::MainForm::WindowXGAMenuItem_Click, 1024, 640}};
    ShowActive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width);
        // Each round chooses its scale without the bar, so the Show below has a real change to
        // make even after the first round.
        Show(0);
        (Main().*c.Choose)();
        // Drops whatever the scale change reported; the log then holds the bar's effect alone.
        ClearEvents();
        ASSERT_EQ(Show(TAVLIB_UI_PART_DRIVE_TOOL), TAVLIB_RESULT_OK);
        EXPECT_EQ(Events(true), (Log{"WINDOW SIZE_CHANGED"}));
        // At 640 by 400 this is 24 + 28 + 400 + 22 = 474 with the bar, against 446 without it.
        EXPECT_EQ(Main().ClientSize(), (tav::forms::Size{c.Width, 24 + 28 + c.Height + 22}));
        const TAVLIB_UI_RECT v = View();
        EXPECT_EQ(v.top, 24 + 28);
        EXPECT_EQ(v.right - v.left, c.Width);
        EXPECT_EQ(v.bottom - v.top, c.Height);
        // The bar starts where the menu bar ends and spans the picture's width.
        EXPECT_EQ(Main().DriveTool->Bounds(), (tav::forms::Rect{0, 24, c.Width, 28}));
        ClearEvents();
        Show(TAVLIB_UI_PART_DRIVE_TOOL);  // already shown: nothing moves
        EXPECT_TRUE(Events(true).empty());
        Show(0);
        EXPECT_EQ(Main().ClientSize(), (tav::forms::Size{c.Width, 24 + c.Height + 22}));
        EXPECT_EQ(View().top, 24);
    }
}

// At 144 DPI the bar's items (the layout's 632 pixels, half as wide again)
// do not fit a 640-pixel picture: drive 2 goes to a second row; at scale
// 1.6 (1024 pixels) one row holds them.
class ShownPartsAt144 : public ShownParts {
protected:
    // The DPI is set before the base SetUp, so whatever that creates starts at 144.
    void SetUp() override {
        platform.SetDpi(144);
        ShownParts::SetUp();
    }
};

TEST_F(ShownPartsAt144, TheDriveToolBarTakesTwoRowsWhereItsItemsDoNotFit) {
    ShowActive();
    Main().WindowVGAMenuItem_Click();
    Show(TAVLIB_UI_PART_DRIVE_TOOL);
    // Read from the control, since the heights below build on it. The other parts grow by half: a
    // bar row from 28 to 42, the status bar from 22 to 33.
    const int menu = Main().MainMenu->Size().Height;
    EXPECT_EQ(Main().DriveTool->Rows(), 2);
    EXPECT_EQ(Main().DriveTool->Size().Height, 2 * 42);
    // The picture stays at 400 pixels: the DPI enlarges the bars around it, not the picture.
    EXPECT_EQ(Main().ClientSize(), (tav::forms::Size{640, menu + 84 + 400 + 33}));
    EXPECT_EQ(View().top, menu + 84);
    Main().WindowXGAMenuItem_Click();
    // The items need 632 * 1.5 = 948 pixels, which fit in 1024.
    EXPECT_EQ(Main().DriveTool->Rows(), 1);
    // A label long enough takes the room of one row at 1024 pixels too.
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_DRIVE, V(TAVLIB_UI_DRIVE_SET_LABEL), V(0),
                    const_cast<char*>("A drive label long enough to need a row of its own"));
    // Setting the label lays the bar out at once, and the view moves down with the second row.
    EXPECT_EQ(Main().DriveTool->Rows(), 2);
    EXPECT_EQ(View().top, Main().MainMenu->Size().Height + 84);
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_DRIVE, V(TAVLIB_UI_DRIVE_SET_LABEL), V(0), const_cast<char*>("1"));
    // The bar gives the row back when the label is short again, and the window shrinks by the same
    // 42 pixels.
    EXPECT_EQ(Main().DriveTool->Rows(), 1);
    EXPECT_EQ(Main().ClientSize(), (tav::forms::Size{1024, Main().MainMenu->Size().Height + 42 + 640 + 33}));
    EXPECT_EQ(View().bottom - View().top, 640);
}

TEST_F(ShownParts, FullScreenHidesTheDriveToolBarAndTheFrameBringsItBack) {
    ShowActive();
    Show(TAVLIB_UI_PART_DRIVE_TOOL);
    Main().FullScreenMenuItem_Click();
    EXPECT_FALSE(Main().DriveTool->Visible());
    const tav::forms::Size screen = platform.PrimaryScreenSize();
    EXPECT_EQ(Main().ClientSize(), screen);
    // The picture fills the screen's width and is centred in its height, with no room left for a
    // bar. A 1024 by 768 screen gives a picture 640 high and a top of (768 - 640) / 2 = 64.
    EXPECT_EQ(View().top, (screen.Height - screen.Width * 400 / 640) / 2);
    // Shown again while in full screen: it waits for the frame.
    Show(0);
    Show(TAVLIB_UI_PART_DRIVE_TOOL);
    EXPECT_FALSE(Main().DriveTool->Visible());
    // Choosing a window scale leaves full screen, and the bar asked for meanwhile now appears.
    Main().WindowSVGAMenuItem_Click();
    EXPECT_TRUE(Main().DriveTool->Visible());
    EXPECT_EQ(Main().ClientSize(), (tav::forms::Size{800, 24 + 28 + 500 + 22}));
    EXPECT_EQ(View().top, 52);
}

TEST_F(ShownParts, EachPartShownIsReachedAndReportsAsTheReferenceSays) {
    // The list ends with a null pointer. It is handed over while the bar is still hidden, so the
    // pick below also shows that the titles were kept.
    const char* titles[] = {"Disk A", "Disk B", nullptr};
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_DRIVE, V(TAVLIB_UI_DRIVE_SET_LIST), V(0), titles);
    ShowActive();
    ASSERT_EQ(Show(TAVLIB_UI_PART_ALL), TAVLIB_RESULT_OK);
    for (auto* c : {Main().CapsLabel, Main().CapsStatus, Main().KanaLabel, Main().KanaStatus})
        EXPECT_TRUE(c->Visible());
    EXPECT_TRUE(Main().SaveFileManagerMenuItem->Visible());
    EXPECT_TRUE(Main().FrameMenuItem->Visible());
    EXPECT_TRUE(Main().FrameMenuItem->Enabled());
    // Showing all parts does not bring out this item of the frame menu.
    EXPECT_FALSE(Main().FrameAutoMenuItem->Visible());
    ClearEvents();
    // Alt+1 takes the keyboard to the first list, a pick reports it.
    Main().DispatchKeyDown(Keys::D1 | Keys::Alt);
    // The list can take the focus only because the bar is shown.
    EXPECT_TRUE(Main().Drive1List->Focused());
    Main().Drive1List->UserSelect(1);
    Main().CapsLabel->PerformClick();
    Main().DispatchKeyDown(Keys::K | Keys::Alt);
    Main().FrameMiddleMenuItem->PerformClick();
    // One report for each action, in the order they were made: entry 1 of drive 0, the click on
    // CAPS, Alt+K for KANA, and the frame item.
    EXPECT_EQ(Events(), (Log{"DRIVE SELECT 0 1", "STATUS CAPS", "STATUS KANA", "MENU FRAME 2"}));
    // The test sets no status itself, so image 1 on both lamps comes from the click and the
    // shortcut.
    EXPECT_EQ(Main().CapsStatus->ImageIndex(), 1);
    EXPECT_EQ(Main().KanaStatus->ImageIndex(), 1);
    EXPECT_EQ(Main().Frame(), TAVLIB_UI_MENU_FRAME_MIDDLE);
    // The module's own disabling of the manager's item outlasts the word.
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_DISABLE), nullptr, nullptr);
    Show(TAVLIB_UI_PART_ALL);
    EXPECT_FALSE(Main().SaveFileManagerMenuItem->Visible());
}

TEST_F(ShownParts, TheSoundPageShowsItsControlsAtTheLayoutsPlaces) {
    const char* devices[] = {"MIDI A", "MIDI B", nullptr};
    Config().SoundSourceMidiDeviceNameList(devices);
    Config().SoundSourceMidiDeviceName("MIDI B");
    Config().SoundQuality(1);
    // The settings and the word are in place before the dialog is created; a changed word is
    // checked further down on a second dialog.
    Show(TAVLIB_UI_PART_SOUND_DETAILS);
    auto d = Main().CreateEnvConfigDialog();
    struct Place {
        tav::forms::Control* Control;
        tav::forms::Point At;
    };
    // The volume group sits at 101 here, below the quality group, which takes the 35 it has on the
    // plain page.
    for (const Place& p : {Place{d->SoundQualityGroup, {6, 35}}, Place{d->SoundVolumeGroup, {6, 101}},
                           Place{d->SoundSourceGroup, {6, 167}}, Place{d->SoundFMMixerGroup, {6, 263}},
                           Place{d->FDDSeekSoundCheckBox, {24, 335}}}) {
        SCOPED_TRACE(p.Control->Name());
        EXPECT_TRUE(p.Control->Visible());
        EXPECT_EQ(p.Control->Location(), p.At);
    }
    // The casts give the list one element type, as the two controls are of different classes.
    for (tav::forms::Control* c : {static_cast<tav::forms::Control*>(d->SoundSourceMidiCheckBox),
                                   static_cast<tav::forms::Control*>(d->SoundSourceMidiDeviceComboBox)})
        EXPECT_TRUE(c->Visible());
    EXPECT_TRUE(d->SoundQualityLowRadioButton->Checked());
    // The device is stored by name; "MIDI B" is the second entry of the list, index 1.
    EXPECT_EQ(d->SoundSourceMidiDeviceComboBox->SelectedIndex(), 1);
    // Without the bit the page is as before: the volume on top, the rest hidden.
    Show(0);
    auto plain = Main().CreateEnvConfigDialog();
    EXPECT_FALSE(plain->SoundQualityGroup->Visible());
    EXPECT_FALSE(plain->SoundSourceGroup->Visible());
    EXPECT_FALSE(plain->FDDSeekSoundCheckBox->Visible());
    EXPECT_EQ(plain->SoundVolumeGroup->Location(), (tav::forms::Point{6, 35}));
}

}  // namespace
}  // namespace tav_test
