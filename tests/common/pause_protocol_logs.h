#pragma once
// What the host hears in the pause-protocol scenarios, as Describe() lines.
// The headless unit tests and the end-to-end tests of the real windows play
// the same scenarios and expect these same logs.
#include <string>
#include <vector>

namespace tav_test::expected {

using Log = std::vector<std::string>;

// The menu bar opens: the mouse is released, then the game paused.
inline const Log MenuBarOpened{"MENU MOUSE 0", "MENU PAUSE 1"};
// ... and closes again, nothing chosen: the game resumes.
inline const Log MenuBarClosed{"MENU PAUSE 0"};

// "一時停止" chosen with the menu open: the menu's own pause stands for the
// user's, and closing the menu leaves the game paused ...
inline const Log PauseChosenFromTheMenu{"MENU MOUSE 0", "MENU PAUSE 1"};
// ... chosen again in the next opening: the host is asked to resume at once.
inline const Log PauseChosenAgainFromTheMenu{"MENU MOUSE 0", "MENU PAUSE 0"};

// Alt+P twice in an active window: pause, then resume.
inline const Log AltPTwice{"MENU PAUSE 1", "MENU PAUSE 0"};

// The reset and exit questions. The box takes the activation and gives it
// back before the answer is acted on, so the resume of re-activation comes
// before the reset command. The exit question alone sends no resume for
// that activation: after No the question's own resume follows, after Yes
// the game stays paused.
struct Confirmation {
    const char* Name;
    bool Reset;       // Alt+R, else Alt+E
    bool Yes;         // the answer
    bool UserPaused;  // Alt+P pressed before
    Log Expected;     // after the user's own pause was logged
};

inline const Confirmation Confirmations[] = {
    {"reset yes", true, true, false, {"MENU PAUSE 1", "MENU PAUSE 0", "MENU RESET 0"}},
    {"reset no", true, false, false, {"MENU PAUSE 1", "MENU PAUSE 0"}},
    {"reset yes, user paused", true, true, true, {"MENU RESET 0", "MENU PAUSE 0"}},
    {"reset no, user paused", true, false, true, {}},
    {"exit no", false, false, false, {"MENU PAUSE 1", "MENU PAUSE 0"}},
    {"exit no, user paused", false, false, true, {}},
};

// The settings dialog opened and cancelled: it withdraws the capture keys
// before the pause and sends them back before the resume.
inline const Log SettingsDialogCancelled{"EVENT4 8 2 0 0", "EVENT4 8 7 0 0", "MENU PAUSE 1",
                                         "EVENT4 8 2 0 0", "EVENT4 8 7 0 0", "MENU PAUSE 0"};

// The host hides the active main window and shows it again: the window
// loses the activation (pause) and gets it back (resume).
inline const Log HiddenAndShown{"MENU PAUSE 1", "MENU PAUSE 0"};

// Yes to the exit question: paused, then the exit command, no resume.
inline const Log ExitYes{"MENU PAUSE 1", "MENU EXIT 0"};

}  // namespace tav_test::expected
