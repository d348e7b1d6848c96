// The pause bracket around menus, activation, dialogs and confirmations,
// as the host sees it: event logs compared with the expected sequence.
#include <gtest/gtest.h>

#include "module_fixture.h"
#include "pause_protocol_logs.h"

namespace tav_test {
namespace {

using tav::forms::DialogResult;
namespace Keys = tav::forms::Keys;
using Log = std::vector<std::string>;

// Causes pauses and resumes the way a user, the system or the host would, and compares what the
// host was asked with the expected sequence. SetUp leaves an active window, a running game and an
// empty log, and ClearEvents splits a test into stages. Two states have to be kept apart:
// _Window.Pause is the user's own choice and flips even when the host refuses, while the lamp
// stays dark after a refused pause. That is why the tests look at the log, the lamp and the flag
// separately.
class PauseProtocol : public ModuleTest {
protected:
    // The base SetUp has to come first, because ShowActive needs the main window that TAVUI_Init
    // creates.
    void SetUp() override {
        ModuleTest::SetUp();
        ShowActive();
    }
    void OpenMenu() { Main().MainMenu->NotifyMenuActivate(); }
    void CloseMenu() { Main().MainMenu->NotifyMenuDeactivate(); }
    // Reads tav::UI.Main directly because the fixture's Main() is not const and cannot be called
    // from here.
    bool Lamp() const { return tav::UI.Main->PauseStatus->ImageIndex() == 1; }
    // Arg[1] is not looked at, so both the pause (1) and the resume (0) are refused. Other events,
    // such as MENU MOUSE, are still accepted.
    void RefuseAll() {
        Answer([](const EventRecord& r) {
            return r.Kind == TAVLIB_UI_EVENT_MENU && r.Arg[0] == TAVLIB_UI_MENU_PAUSE ? TAVLIB_RESULT_ERROR
                                                                                      : TAVLIB_RESULT_OK;
        });
    }
};

TEST_F(PauseProtocol, MenuBarOpenAndClose) {
    OpenMenu();
    EXPECT_EQ(Events(), expected::MenuBarOpened);
    EXPECT_TRUE(Lamp());
    ClearEvents();
    CloseMenu();
    EXPECT_EQ(Events(), expected::MenuBarClosed);
    EXPECT_FALSE(Lamp());
}

TEST_F(PauseProtocol, PauseChosenFromTheMenuStaysAfterTheMenuCloses) {
    OpenMenu();
    Main().PauseMenuItem->PerformClick();
    // Closing the menu would normally resume the game; the flag set by the click keeps it paused.
    CloseMenu();
    EXPECT_EQ(Events(), expected::PauseChosenFromTheMenu);
    EXPECT_TRUE(Lamp());
    ClearEvents();
    // Chosen again with the menu open: the host is asked to resume at once.
    OpenMenu();
    Main().PauseMenuItem->PerformClick();
    EXPECT_EQ(Events(), expected::PauseChosenAgainFromTheMenu);
    EXPECT_FALSE(Lamp());
    ClearEvents();
    CloseMenu();
    // The click already had the game resumed, so closing the menu has nothing left to ask.
    EXPECT_TRUE(Events().empty());
}

TEST_F(PauseProtocol, AltPTwice) {
    Main().DispatchKeyDown(Keys::P | Keys::Alt);
    Main().DispatchKeyDown(Keys::P | Keys::Alt | Keys::Control);  // other modifiers do not matter
    EXPECT_EQ(Events(), expected::AltPTwice);
    EXPECT_FALSE(Lamp());
}

TEST_F(PauseProtocol, PauseLabelAndLampAreThePauseCommand) {
    Main().PauseLabel->PerformClick();
    Main().PauseStatus->PerformClick();
    EXPECT_EQ(Events(), (Log{"MENU PAUSE 1", "MENU PAUSE 0"}));
}

TEST_F(PauseProtocol, DeactivationPausesUnlessBackgroundRun) {
    platform.Activate(nullptr);
    platform.Activate(&Main());
    EXPECT_EQ(Events(), (Log{"MENU PAUSE 1", "MENU PAUSE 0"}));
    ClearEvents();
    // With background run on, the same loss and return of activation asks for nothing.
    Config().BackgroundRun(true);
    platform.Activate(nullptr);
    platform.Activate(&Main());
    EXPECT_TRUE(Events().empty());
}

TEST_F(PauseProtocol, HidingTheActiveWindowPausesAndShowingResumes) {
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_HIDE), nullptr, nullptr);
    EXPECT_EQ(platform.ActiveForm(), nullptr);
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_SHOW), nullptr, nullptr);
    EXPECT_EQ(platform.ActiveForm(), &Main());
    EXPECT_EQ(Events(), expected::HiddenAndShown);
}

TEST_F(PauseProtocol, UserPauseSurvivesDeactivation) {
    Main().DispatchKeyDown(Keys::P | Keys::Alt);
    ClearEvents();
    // The game is already paused by the user, so losing the activation asks for nothing, and
    // getting it back must not resume the game.
    platform.Activate(nullptr);
    platform.Activate(&Main());
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Lamp());
    // Inactive and not running in the background: the command only flips the flag.
    platform.Activate(nullptr);
    Main().PauseMenuItem_Click();
    EXPECT_TRUE(Events().empty());
    // The flag was true from Alt+P; the command turned it off without a word to the host.
    EXPECT_FALSE(Main()._Window.Pause);
}

TEST_F(PauseProtocol, SettingsDialogBracket) {
    Main().EnvConfigMenuItem_Click();
    // The dialog takes the activation; giving it back resumes the game.
    EXPECT_EQ(Events(), expected::SettingsDialogCancelled);
    EXPECT_EQ(platform.ModalDialogs(), (std::vector<std::string>{"EnvConfigForm"}));
    // This Config is the window's own pointer to the dialog, not the fixture's Config() settings.
    // It must be empty again once the dialog has closed.
    EXPECT_FALSE(Main().Config);
    EXPECT_FALSE(Lamp());
}

TEST_F(PauseProtocol, SettingsDialogWithBackgroundRun) {
    Config().BackgroundRun(true);
    Main().EnvConfigMenuItem_Click();
    // Deactivation asks for nothing in this mode, so the unchanged log shows that the dialog's
    // pause does not depend on it.
    EXPECT_EQ(Events(), expected::SettingsDialogCancelled);
}

TEST_F(PauseProtocol, HostPausedItselfSoNoPauseIsSentForADialog) {
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_STATUS, V(TAVLIB_UI_STATUS_TYPE_PAUSE), V(TAVLIB_UI_STATUS_ACTIVE), nullptr);
    EXPECT_TRUE(Lamp());
    Main().EnvConfigMenuItem_Click();
    // No MENU PAUSE 1 is sent because the game already counts as paused, yet closing the dialog
    // still sends MENU PAUSE 0.
    EXPECT_EQ(Events(), (Log{"EVENT4 8 2 0 0", "EVENT4 8 7 0 0", "EVENT4 8 2 0 0", "EVENT4 8 7 0 0", "MENU PAUSE 0"}));
}

TEST_F(PauseProtocol, OpeningTheSettingsDialogTwiceDoesNothing) {
    // The driver runs inside the first dialog's modal loop, so the second command arrives while
    // that dialog is open. Clearing the log first leaves only what the second command would
    // report.
    platform.RegisterDialogDriver("EnvConfigForm", [this](tav::forms::Form&) {
        ClearEvents();
        Main().EnvConfigMenuItem_Click();
        EXPECT_TRUE(Events().empty());
    });
    Main().EnvConfigMenuItem_Click();
    EXPECT_EQ(platform.ModalDialogs().size(), 1u);
}

TEST_F(PauseProtocol, Confirmations) {
    for (const expected::Confirmation& c : expected::Confirmations) {
        SCOPED_TRACE(c.Name);
        if (c.UserPaused) Main().DispatchKeyDown(Keys::P | Keys::Alt);
        // Cleared after the optional Alt+P, so the expected log starts at the confirmation itself.
        ClearEvents();
        // The answer must be queued before the key, since the box opens and returns within
        // DispatchKeyDown.
        platform.QueueAnswer(c.Yes ? DialogResult::Yes : DialogResult::No);
        Main().DispatchKeyDown((c.Reset ? Keys::R : Keys::E) | Keys::Alt);
        EXPECT_EQ(Events(), c.Expected);
        const auto& box = platform.MessageBoxes().back();
        EXPECT_EQ(box.Text, c.Reset ? "リセットを行いますか？" : "ゲームを終了します");
        EXPECT_EQ(box.Caption, c.Reset ? "リセット" : "終了");
        EXPECT_EQ(box.Owner, nullptr);
        EXPECT_EQ(box.Buttons, tav::forms::MessageBoxButtons::YesNo);
        EXPECT_EQ(box.Icon, tav::forms::MessageBoxIcon::Question);
        // Back to a running game for the next case.
        if (Main()._Window.Pause) Main().DispatchKeyDown(Keys::P | Keys::Alt);
        // The cases share one module, and a pause may remain in Status without the user's flag. It
        // is taken back here so that it does not leak into the next case.
        if (Main().Status.Pause) Main().SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_INACTIVE);
    }
    EXPECT_EQ(platform.UnansweredMessageBoxes(), 0);
}

TEST_F(PauseProtocol, ExitYesEndsTheService) {
    platform.QueueAnswer(DialogResult::Yes);
    // Taken now because the window no longer exists when the posted message is checked.
    const uintptr_t handle = Main().Handle();
    Main().ExitMenuItem->PerformClick();
    EXPECT_EQ(Events(), expected::ExitYes);
    EXPECT_FALSE(tav::UI.Main);
    ASSERT_EQ(platform.PostedMessages().size(), 1u);
    EXPECT_EQ(platform.PostedMessages()[0].Handle, handle);
    EXPECT_EQ(platform.PostedMessages()[0].Message, tav::forms::PostedMessage::Quit);
    int32_t cell = 0;
    EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), &cell, nullptr), TAVLIB_RESULT_ERROR);
    EXPECT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_SHOW), nullptr, nullptr),
              TAVLIB_RESULT_ERROR);
    // The dropped window is gone, not leaked.
    EXPECT_EQ(platform.LivePeers(), 0);
    // Ending the module after the exit is still accepted, and it can be started again.
    EXPECT_EQ(TAVUI_Term(), TAVLIB_RESULT_OK);
    EXPECT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
}

TEST_F(PauseProtocol, TheWindowDroppedOnExitGoesWithoutAWord) {
    // A host that refuses the pause leaves the game running: the window's
    // deactivation as it goes must not ask for the pause again.
    ShowActive();
    Answer([](const EventRecord& r) {
        const bool pause = r.Kind == TAVLIB_UI_EVENT_MENU && r.Arg[0] == uintptr_t(TAVLIB_UI_MENU_PAUSE);
        return pause ? TAVLIB_RESULT_ERROR : TAVLIB_RESULT_OK;
    });
    platform.QueueAnswer(DialogResult::Yes);
    // A request from the window's own deactivation as it goes would show up as a third MENU PAUSE
    // 1.
    Main().ExitMenuItem->PerformClick();
    EXPECT_FALSE(tav::UI.Main);
    // Asked at the command and again as the question takes the activation.
    EXPECT_EQ(Events(), (Log{"MENU PAUSE 1", "MENU PAUSE 1", "MENU EXIT 0"}));
}

TEST_F(PauseProtocol, ExitYesWithoutACallbackStillQuits) {
    // With the menu slot empty nobody can accept or refuse the exit, and the window is still
    // dropped and the quit still posted.
    TAVUI_DetachEventFunc(TAVLIB_UI_EVENT_MENU);
    platform.QueueAnswer(DialogResult::Yes);
    Main().DispatchKeyDown(Keys::E | Keys::Alt);
    EXPECT_FALSE(tav::UI.Main);
    EXPECT_EQ(platform.PostedMessages().size(), 1u);
}

TEST_F(PauseProtocol, TheCloseBoxAsksToo) {
    platform.QueueAnswer(DialogResult::No);
    EXPECT_FALSE(Main().Close(tav::forms::CloseReason::UserClosing));
    EXPECT_TRUE(Main().Visible());
    EXPECT_EQ(platform.MessageBoxes().size(), 1u);
}

TEST_F(PauseProtocol, HostRefusingPauseOrResume) {
    RefuseAll();
    OpenMenu();
    EXPECT_FALSE(Lamp());
    CloseMenu();
    // The refused pause never took hold, so closing the menu sends no MENU PAUSE 0.
    EXPECT_EQ(Events(), (Log{"MENU MOUSE 0", "MENU PAUSE 1"}));
    // The user's flag flips all the same.
    Main().PauseMenuItem_Click();
    EXPECT_TRUE(Main()._Window.Pause);
    EXPECT_FALSE(Lamp());
    // Now accept the pause but refuse resuming.
    Main()._Window.Pause = false;
    // Only Arg[1] == 0, the resume, is refused this time.
    Answer([](const EventRecord& r) {
        return r.Kind == TAVLIB_UI_EVENT_MENU && r.Arg[0] == TAVLIB_UI_MENU_PAUSE && r.Arg[1] == 0 ? TAVLIB_RESULT_ERROR
                                                                                                   : TAVLIB_RESULT_OK;
    });
    OpenMenu();
    CloseMenu();
    // The refused resume leaves the game counted as paused, so the lamp stays lit.
    EXPECT_TRUE(Lamp());
}

TEST_F(PauseProtocol, QuickLoadCancelsTheUserPause) {
    Config().QuickSave(true);
    Main().EnableQuickMenu(true);
    Main().DispatchKeyDown(Keys::P | Keys::Alt);
    ClearEvents();
    Main().QuickLoadMenuItem_Click(3);
    // The load is reported first and the resume follows it.
    EXPECT_EQ(Events(), (Log{"MENU QUICKLOAD 3", "MENU PAUSE 0"}));
    EXPECT_FALSE(Main()._Window.Pause);
    ClearEvents();
    Main().QuickSaveMenuItem_Click(9);
    // The game is running again by now, and a quick save neither pauses nor resumes it.
    EXPECT_EQ(Events(), (Log{"MENU QUICKSAVE 9"}));
}

}  // namespace
}  // namespace tav_test
