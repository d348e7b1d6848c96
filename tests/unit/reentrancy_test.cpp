// A host that calls back into the module from inside an event: nothing the
// raising handler touches afterwards may have been freed (run under ASan).
#include <gtest/gtest.h>

#include "module_fixture.h"
#include "save_files/edit_sf_comment_form.h"
#include "save_files/sf_manager_form.h"
#include "settings_dialog/env_config_form.h"
#include "settings_dialog_logs.h"

namespace tav_test {
namespace {

namespace Keys = tav::forms::Keys;
using tav::SFManagerForm;
using tav::forms::DialogResult;

// Runs commands, dialogs and questions while the host calls back into the module at a chosen
// moment to end it, restart it, hide its window or write settings. The tests work as grids: a
// round starts a fresh module, installs a callback that performs one action, runs one user command
// and then checks the log and what is left of the module. Code that raised an event may find its
// main window gone when the event returns. Where LivePeers is checked, the module is ended first,
// so that zero means no window outlived its round, and started again afterwards.
enum class Action { Term, TermInit, Hide, Resize, ReadRect, FullScreenMark, TermThenRead, SettingWrite };

// The names only label a failing round. The return after the switch is reached only by a value
// outside the enumeration.
const char* Name(Action a) {
    switch (a) {
    case Action::Term: return "Term";
    case Action::TermInit: return "Term+Init";
    case Action::Hide: return "Hide";
    case Action::Resize: return "Resize";
    case Action::ReadRect: return "ReadRect";
    case Action::FullScreenMark: return "FullScreenMark";
    case Action::TermThenRead: return "Term+Read";
    case Action::SettingWrite: return "SettingWrite";
    }
    return "?";
}

// Runs inside a host event, so the handler that raised it is still on the stack and carries on
// when this returns. After Term or Term+Init the window that handler belongs to is no longer the
// module's.
void Perform(Action a) {
    TAVLIB_UI_RECT r{};
    switch (a) {
    case Action::Term: TAVUI_Term(); break;
    case Action::TermInit:
        TAVUI_Term();
        TAVUI_Init();
        break;
    // Hiding the active window also takes its activation away, which can raise a pause request
    // inside the event being handled.
    case Action::Hide: TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_HIDE), nullptr, nullptr); break;
    case Action::Resize:
        // Width and height travel as plain numbers in the pointer arguments, here 320 by 200.
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), V(320), V(200));
        break;
    case Action::ReadRect:
        TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &r, nullptr);
        break;
    case Action::FullScreenMark:
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_FULLSCREEN), nullptr, nullptr);
        break;
    case Action::TermThenRead:
        TAVUI_Term();
        // With no window left, the read has to answer with an error instead of reaching for one.
        EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &r, nullptr),
                  TAVLIB_RESULT_ERROR);
        break;
    case Action::SettingWrite:
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), V(7), nullptr);
        // The cast only fits the literal to the void* parameter.
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH), const_cast<char*>("Z:\\"),
                        nullptr);
        break;
    }
}

// Run gets the main window by reference, and that reference may be dead after the first event. A
// trigger with several steps therefore compares tav::UI.Main with the address before it touches
// the window again.
struct Trigger {
    const char* Name;
    std::function<void(tav::MainForm&, tav::headless::HeadlessPlatform&)> Run;
};

class Reentrancy : public ModuleTest {};

TEST_F(Reentrancy, EveryEventEveryCallBack) {
    const Trigger triggers[] = {
        {"menu open", [](auto& m, auto&) { m.MainMenu->NotifyMenuActivate(); }},
        {"menu close",
         [](auto& m, auto&) {
             m.Status.Pause = true;
             m.MainMenu->NotifyMenuActivate();
             // Only the address of m is used until the comparison succeeds, so the check itself
             // never reads a destroyed window.
             if (tav::UI.Main.get() == &m) m.MainMenu->NotifyMenuDeactivate();
         }},
        {"full screen", [](auto& m, auto&) { m.FullScreenMenuItem->PerformClick(); }},
        {"window size", [](auto& m, auto&) { m.WindowXGAMenuItem->PerformClick(); }},
        {"alt+enter twice",
         [](auto& m, auto&) {
             m.DispatchKeyDown(Keys::Enter | Keys::Alt);
             if (tav::UI.Main.get() == &m) m.DispatchKeyDown(Keys::Enter | Keys::Alt);
         }},
        {"deactivate", [](auto&, auto& p) { p.Activate(nullptr); }},
        {"alt+p", [](auto& m, auto&) { m.DispatchKeyDown(Keys::P | Keys::Alt); }},
        {"reset yes",
         [](auto& m, auto& p) {
             p.QueueAnswer(DialogResult::Yes);
             m.DispatchKeyDown(Keys::R | Keys::Alt);
         }},
        {"exit yes",
         [](auto& m, auto& p) {
             p.QueueAnswer(DialogResult::Yes);
             m.DispatchKeyDown(Keys::E | Keys::Alt);
         }},
        {"exit no",
         [](auto& m, auto& p) {
             p.QueueAnswer(DialogResult::No);
             m.ExitMenuItem->PerformClick();
         }},
        {"settings dialog", [](auto& m, auto&) { m.EnvConfigMenuItem->PerformClick(); }},
        {"quick load",
         [](auto& m, auto&) {
             // Load items start disabled until their slot has a stamp; enabling one by hand lets
             // the click through.
             m.QuickLoadMenuItem->Items()[0]->Enabled(true);
             m.QuickLoadMenuItem->Items()[0]->PerformClick();
         }},
        {"drive select",
         [](auto& m, auto&) {
             // The list needs an entry before the user can select one.
             m.AddDriveList(0, "A");
             m.Drive1List->UserSelect(0);
         }},
        {"caps click", [](auto& m, auto&) { m.CapsLabel->PerformClick(); }},
        {"mouse capture",
         [](auto& m, auto&) {
             m.EnableMouseMenu(true);
             m.DispatchKeyDown(Keys::Back | Keys::Alt);
         }},
        {"host resize",
         [](auto&, auto&) {
             // Here the host's own call sets things off, so the action runs inside an event that
             // is itself inside a TAVUI_SetConfig call.
             TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), V(800), V(600));
         }},
    };
    const Action actions[] = {Action::Term,     Action::TermInit,       Action::Hide,        Action::Resize,
                              Action::ReadRect, Action::FullScreenMark, Action::TermThenRead};
    for (const Trigger& t : triggers) {
        for (Action a : actions) {
            SCOPED_TRACE(testing::Message() << t.Name << " / " << Name(a));
            // Fresh module, shown and active.
            TAVUI_Term();
            ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
            ShowActive();
            // The callback is installed after ShowActive, so the events of showing the window do
            // not use up the single action.
            bool done = false;
            // Act on the first event of the trigger, whatever it is.
            Answer([&](const EventRecord&) {
                if (!done) {
                    // Set before Perform, because the action can raise events of its own and would
                    // otherwise start itself again without end.
                    done = true;
                    Perform(a);
                }
                return TAVLIB_RESULT_OK;
            });
            t.Run(*tav::UI.Main, platform);
            // The callback refers to locals of this round, so it has to go before they do.
            Answer(nullptr);
            // Whatever happened, the module is still usable.
            if (tav::UI.Main) {
                TAVLIB_UI_RECT r{};
                EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &r, nullptr),
                          TAVLIB_RESULT_OK);
            }
            // Term is final for the round: whatever the interrupted handler did afterwards, it
            // must not have brought a window back.
            if (a == Action::Term || a == Action::TermThenRead) {
                EXPECT_FALSE(tav::UI.Main);
            }
            platform.Activate(nullptr);
            ClearEvents();
        }
    }
    TAVUI_Term();
    EXPECT_EQ(platform.LivePeers(), 0);
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
}

// The settings dialog's host calls, each one in turn answered by a host that
// ends the module, hides the window or writes a setting: opening, every row
// of Apply, the sound-changed event, the erase command, the two movie
// option requests and the closing reports.
TEST_F(Reentrancy, SettingsDialogEveryHostCall) {
    auto set = [](TAVLIB_UI_CONFIG c, void* a1, void* a2, void* a3) { TAVUI_SetConfig(c, a1, a2, a3); };
    // The driver publishes the dialog through open, so the host callback can see whether one is up
    // at the moment it ends the module.
    auto scenario = [&](tav::EnvConfigForm*& open) {
        // Runs inside the dialog's modal loop. The host's action may close the dialog between two
        // steps, so Visible() is asked before each button. The object itself lasts until the loop
        // returns, which keeps d valid to the end of the driver.
        platform.RegisterDialogDriver("EnvConfigForm", [&open, this](tav::forms::Form& f) {
            auto* d = static_cast<tav::EnvConfigForm*>(&f);
            open = d;
            for (const char* reset : {"ResetSystemButton", "ResetGraphicsButton", "ResetSoundButton",
                                      "ResetKeyboardButton", "ResetJoypadButton", "ResetMiscButton"})
                if (d->Visible()) d->Find(reset)->PerformClick();
            // Queued ahead of the click, because the erase question opens and returns within
            // PerformClick.
            platform.QueueAnswer(DialogResult::Yes);
            if (d->Visible()) d->ResetQuickSaveButton->PerformClick();
            if (d->Visible()) d->Find("MovieCaptureVideoConfigButton")->PerformClick();
            if (d->Visible()) d->Find("MovieCaptureSoundConfigButton")->PerformClick();
            if (d->Visible()) d->OKButton->PerformClick();
            open = nullptr;  // closed now; dropped once its loop returns
        });
        tav::UI.Main->EnvConfigMenuItem->PerformClick();
    };
    auto fresh = [&] {
        TAVUI_Term();
        EXPECT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        // A setting that already has its reset value would give Apply nothing to report. Moving
        // them away first makes the reset buttons produce changes.
        settings::HoldEverySettingAwayFromItsReset(set);
        // The reset's default folders differ from the held ones, so both
        // path rows report too.
        platform.SetFolders("C:\\Docs\\", "C:\\Game\\");
        // Comes last because it also empties the log, so the host calls are counted from zero.
        ShowActive();
    };
    // How many host calls the whole scenario makes.
    tav::EnvConfigForm* open = nullptr;
    fresh();
    // A trial run with no callback installed, so every call is accepted; it only counts the calls.
    scenario(open);
    // Window events are the main window's own; the new module of Term+Init
    // raises some as it starts.
    const size_t calls = Events().size();
    // Guards the loops below: if the scenario shrank unnoticed, they would pass while trying very
    // little. With 40 calls and four actions there are at least 160 rounds.
    ASSERT_GE(calls, 40u);

    const Action actions[] = {Action::Term, Action::TermInit, Action::Hide, Action::SettingWrite};
    for (Action a : actions) {
        for (size_t k = 0; k < calls; ++k) {
            SCOPED_TRACE(testing::Message() << Name(a) << " at host call " << k);
            fresh();
            open = nullptr;
            bool gone = false;
            size_t seen = 0;
            Answer([&](const EventRecord& r) {
                // Window events are passed over without being counted, because && stops before
                // seen++. The counter has already moved past k when Perform runs, so events raised
                // by the action cannot trigger it again. With k = 0 the action runs at the first
                // counted call.
                if (r.Kind != TAVLIB_UI_EVENT_WINDOW && seen++ == k) {
                    Perform(a);
                    // Ended: the dialog's loop ends with the main window.
                    if (a == Action::Term || a == Action::TermInit) gone = !open || !open->Visible();
                }
                return TAVLIB_RESULT_OK;
            });
            // After an ending, the remaining steps of the scenario still run against the old
            // dialog and must find it closed.
            scenario(open);
            Answer(nullptr);
            // Calls 0 to k were raised up to the ending, so the log must hold k + 1 entries: one
            // for k = 0, six for k = 5. Events() leaves out window events by default, so those of
            // a restarted module do not upset the count.
            if (a == Action::Term || a == Action::TermInit) {
                // Nothing of the module is raised after TAVUI_Term returned.
                EXPECT_EQ(Events().size(), k + 1) << testing::PrintToString(Events());
                // Looked up right after the ending returned, not at the end of the round: the
                // dialog must already be closed by then, or not open at all.
                EXPECT_TRUE(gone);
            } else {
                // The dialog went on to its end: the closing reports came.
                const auto log = Events();
                // Searched for anywhere in the log, since the action may add events of its own and
                // other reports surround this one.
                EXPECT_NE(std::find(log.begin(), log.end(), "EVENT4 8 7 19 0"), log.end());
            }
            platform.Activate(nullptr);
            ClearEvents();
        }
    }
    TAVUI_Term();
    EXPECT_EQ(platform.LivePeers(), 0);
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
}

// A host that ends the module from the first report of a dialog's opening
// hears nothing more: no other report, no pause request, no dialog.
TEST_F(Reentrancy, HostEndingTheModuleWhileADialogOpensHearsNothingMore) {
    const Trigger openings[] = {
        {"settings dialog", [](auto& m, auto&) { m.EnvConfigMenuItem->PerformClick(); }},
        {"save-file manager", [](auto& m, auto&) { m.SaveFileManagerMenuItem->PerformClick(); }},
    };
    for (const Trigger& t : openings) {
        SCOPED_TRACE(t.Name);
        // The host has already ended the module in the round before; ending it once more here is
        // harmless and keeps the rounds alike.
        TAVUI_Term();
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        ShowActive();
        bool ended = false;
        std::vector<std::string> after;
        Answer([&](const EventRecord& r) {
            if (ended) after.push_back(Describe(r));
            if (!ended) {
                // Set before TAVUI_Term, so an event raised during the ending itself also lands in
                // after and fails the test.
                ended = true;
                TAVUI_Term();
            }
            return TAVLIB_RESULT_OK;
        });
        // The open command is still running when the module ends under it, so it has to give up
        // before it reports, pauses or shows anything further.
        t.Run(*tav::UI.Main, platform);
        Answer(nullptr);
        EXPECT_FALSE(tav::UI.Main);
        EXPECT_TRUE(after.empty()) << ::testing::PrintToString(after);
    }
}

// A host that ends the module from a timer of its own, firing in the loop of
// a question the module asked: the question goes with the module (the box
// returns as cancelled), the handler waiting on it returns, and nothing is
// reported after TAVUI_Term, even when the user would answer Yes later.
TEST_F(Reentrancy, HostEndingTheModuleWhileAQuestionIsOpenEndsTheQuestion) {
    const Trigger questions[] = {
        {"reset, Alt+R", [](auto& m, auto&) { m.DispatchKeyDown(Keys::R | Keys::Alt); }},
        {"reset, menu item", [](auto& m, auto&) { m.RestartMenuItem->PerformClick(); }},
        {"exit, Alt+E", [](auto& m, auto&) { m.DispatchKeyDown(Keys::E | Keys::Alt); }},
        {"exit, menu item", [](auto& m, auto&) { m.ExitMenuItem->PerformClick(); }},
        {"exit, close box", [](auto& m, auto&) { m.Close(tav::forms::CloseReason::UserClosing); }},
        {"settings dialog, erase quick saves",
         [](auto& m, auto& p) {
             // Replaces the driver under the same form name. The question is then asked from
             // inside the dialog's loop, so two nested loops have to end with the module.
             p.RegisterDialogDriver("EnvConfigForm", [](tav::forms::Form& f) {
                 static_cast<tav::EnvConfigForm&>(f).ResetQuickSaveButton->PerformClick();
             });
             m.EnvConfigMenuItem->PerformClick();
         }},
    };
    for (const Trigger& t : questions) {
        for (Action a : {Action::Term, Action::TermInit}) {
            SCOPED_TRACE(testing::Message() << t.Name << " / " << Name(a));
            TAVUI_Term();
            ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
            ShowActive();
            // The platform lives through all rounds and its count goes on rising, so only the
            // difference matters.
            const int endedBefore = platform.EndedMessageBoxes();
            size_t eventsAtTerm = 0;
            // Stays at -1 if no question was asked, which then fails the check for 0 as well.
            int openAfterTerm = -1;
            // Called while the box is on screen and outside any host event, as a timer of the host
            // would be. No answer has been queued, so the module's ending has to close the box.
            platform.WhileMessageBoxOpen([&](const tav::headless::MessageBoxCall&) {
                // Taken before the action, so a report made during the ending counts as one too
                // many.
                eventsAtTerm = Events().size();
                Perform(a);
                openAfterTerm = platform.OpenMessageBoxes();
                // A box left on screen is answered by the user at last.
                if (openAfterTerm > 0) platform.QueueAnswer(DialogResult::Yes);
            });
            t.Run(*tav::UI.Main, platform);
            // The hook refers to locals of this round and must not outlive them.
            platform.WhileMessageBoxOpen(nullptr);
            EXPECT_EQ(openAfterTerm, 0) << "the question stayed on screen after TAVUI_Term";
            EXPECT_EQ(platform.EndedMessageBoxes(), endedBefore + 1);
            EXPECT_EQ(platform.OpenMessageBoxes(), 0);
            EXPECT_EQ(Events().size(), eventsAtTerm)
                << "reported after TAVUI_Term: " << testing::PrintToString(Events());
            // Only Term+Init may leave a window. The handler returning from its question must not
            // take the new module's window down with an exit meant for the old one.
            EXPECT_EQ(tav::UI.Main != nullptr, a == Action::TermInit);
            platform.Activate(nullptr);
            ClearEvents();
        }
    }
    TAVUI_Term();
    EXPECT_EQ(platform.LivePeers(), 0);
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
}

// ---- The save-file manager: each of its host calls, and the host calling
// back into the module from inside it ----

enum class SaveFileAction { Term, TermInit, Hide, ConfigWrite, Refill };

const char* Name(SaveFileAction a) {
    switch (a) {
    case SaveFileAction::Term: return "Term";
    case SaveFileAction::TermInit: return "Term+Init";
    case SaveFileAction::Hide: return "Hide";
    case SaveFileAction::ConfigWrite: return "ConfigWrite";
    case SaveFileAction::Refill: return "Refill";
    }
    return "?";
}

void AddSaveFile(const char* number) {
    // Five column texts closed by a null pointer, the number first. The array is local, so its
    // pointers can be followed only during the call.
    const char* row[] = {number, "a", "2009/03/05", "b", "c", nullptr};
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_ADD_LIST), row, nullptr);
}

void Perform(SaveFileAction a) {
    switch (a) {
    case SaveFileAction::Term: TAVUI_Term(); break;
    case SaveFileAction::TermInit:
        TAVUI_Term();
        TAVUI_Init();
        break;
    case SaveFileAction::Hide:
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_HIDE), nullptr, nullptr);
        break;
    case SaveFileAction::ConfigWrite:
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), V(40), nullptr);
        // Withdraws the manager while it may be open and waiting for this very event to return.
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_DISABLE), nullptr, nullptr);
        break;
    case SaveFileAction::Refill:
        // Swaps the list under the handler that raised the event: rows 1, 2 and 3 give way to 8
        // and 9, with 9 set. An index or row kept from before the event no longer fits.
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_CLEAR_LIST), nullptr, nullptr);
        AddSaveFile("8");
        AddSaveFile("9");
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_SET), V(9), nullptr);
        break;
    }
}

// One command of the open manager, with the number of questions it asks on its way to the host.
// That number tells expected boxes from additional ones once the module has ended.
struct SaveFileCall {
    const char* Name;
    size_t Confirmations;  // asked before the host call
    // The user's steps inside the open manager (rows 1, 2 and 3; 1 is set).
    std::function<void(SFManagerForm&, tav::headless::HeadlessPlatform&)> Run;
};

TEST_F(Reentrancy, EverySaveFileManagerCallEveryCallBack) {
    const SaveFileCall calls[] = {
        {"create", 0, [](auto& m, auto&) { m.CreateButton->PerformClick(); }},
        {"delete", 1,
         [](auto& m, auto& p) {
             m.FileListView->UserSelect(1);
             // Queued first, because the confirmation opens and returns inside PerformClick.
             p.QueueAnswer(DialogResult::Yes);
             m.DeleteButton->PerformClick();
         }},
        {"import", 0,
         [](auto& m, auto& p) {
             p.QueueFileAnswer("C:\\in.tvs");
             m.ImportButton->PerformClick();
         }},
        {"export", 0,
         [](auto& m, auto& p) {
             m.FileListView->UserSelect(2);
             p.QueueFileAnswer("C:\\out.tvs");
             m.ExportButton->PerformClick();
         }},
        {"set", 1,
         [](auto& m, auto& p) {
             m.FileListView->UserSelect(1);
             p.QueueAnswer(DialogResult::Yes);
             m.SetButton->PerformClick();
         }},
        {"comment", 0,
         [](auto& m, auto&) {
             m.FileListView->UserSelect(2);
             // Activating a row opens the comment dialog, which the EditSFCommentForm driver fills
             // in and confirms.
             m.FileListView->UserActivate();
         }},
    };
    const SaveFileAction actions[] = {SaveFileAction::Term, SaveFileAction::TermInit, SaveFileAction::Hide,
                                      SaveFileAction::ConfigWrite, SaveFileAction::Refill};
    // Registered once for all rounds, as it holds no reference to anything belonging to a round.
    platform.RegisterDialogDriver("EditSFCommentForm", [](tav::forms::Form& f) {
        auto& e = static_cast<tav::EditSFCommentForm&>(f);
        e.CommentTextBox->UserSetText("new");
        e.OKButton->PerformClick();
    });
    for (const SaveFileCall& call : calls) {
        for (SaveFileAction a : actions) {
            // The handler may go on differently after a refusal, so both results are tried: six
            // calls, five actions and two answers make 60 rounds.
            for (TAVLIB_RESULT answer : {TAVLIB_RESULT_OK, TAVLIB_RESULT_ERROR}) {
                SCOPED_TRACE(testing::Message() << call.Name << " / " << Name(a) << " / answer " << answer);
                TAVUI_Term();
                ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
                ShowActive();
                for (const char* n : {"1", "2", "3"}) AddSaveFile(n);
                TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_SET), V(1), nullptr);
                // Boxes pile up on the platform from round to round, so the count is compared with
                // this starting point.
                const size_t boxesBefore = platform.MessageBoxes().size();
                bool done = false, ended = false, eventAfterEnd = false;
                Answer([&](const EventRecord& r) {
                    // ended is set only after Perform has returned, so this catches events that
                    // come after TAVUI_Term, not those raised during it. Term+Init never sets it,
                    // since the new module may rightly raise events.
                    if (ended) eventAfterEnd = true;
                    // Earlier events, such as the reports and pause requests of opening the
                    // manager, are simply accepted; the action waits for the first save-file
                    // event.
                    if (r.Kind == TAVLIB_UI_EVENT_SAVE_FILE && !done) {
                        done = true;
                        Perform(a);
                        ended = a == SaveFileAction::Term;
                        // Only the event that carried the action gets the tested answer; the
                        // others are accepted.
                        return answer;
                    }
                    return TAVLIB_RESULT_OK;
                });
                std::vector<std::string> rowsAfter;
                bool openAfter = false;
                platform.RegisterDialogDriver("SFManagerForm", [&](tav::forms::Form& f) {
                    auto& m = static_cast<SFManagerForm&>(f);
                    call.Run(m, platform);
                    // Read inside the driver, while the form object still exists; it is dropped
                    // after its loop returns.
                    openAfter = m.Visible();
                    for (auto& item : m.FileListView->Items()) rowsAfter.push_back(item.SubItems.at(0));
                });
                // The menu item is hidden, but its command still works when clicked from code.
                tav::UI.Main->SaveFileManagerMenuItem->PerformClick();
                Answer(nullptr);
                // Without this, a command that never reached the host would pass the round
                // untested.
                EXPECT_TRUE(done);
                EXPECT_FALSE(eventAfterEnd) << "an event after TAVUI_Term returned";
                const bool gone = a == SaveFileAction::Term || a == SaveFileAction::TermInit;
                if (gone) {
                    // The dialog ended with the module, with nothing more on screen.
                    EXPECT_FALSE(openAfter);
                    // Neither an error box nor another question may follow the ending. For
                    // "delete" the total grows by exactly one, for "create" it does not grow.
                    EXPECT_EQ(platform.MessageBoxes().size(), boxesBefore + call.Confirmations);
                }
                if (a == SaveFileAction::Term) {
                    EXPECT_FALSE(tav::UI.Main);
                }
                const std::string name = call.Name;
                // The host accepted the call and refilled the list itself. The manager must leave
                // that list as it is, without adding or removing a row for the command it has just
                // finished.
                if (a == SaveFileAction::Refill && answer == TAVLIB_RESULT_OK &&
                    (name == "create" || name == "delete" || name == "import")) {
                    EXPECT_EQ(rowsAfter, (std::vector<std::string>{"8", "9"}));
                }
                if (tav::UI.Main) {
                    TAVLIB_UI_RECT r{};
                    EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &r, nullptr),
                              TAVLIB_RESULT_OK);
                    // The window must hold no manager once the command has returned, whether it is
                    // the old window or one from a restart.
                    EXPECT_FALSE(tav::UI.Main->Manager);
                }
                platform.Activate(nullptr);
                ClearEvents();
            }
        }
    }
    TAVUI_Term();
    EXPECT_EQ(platform.LivePeers(), 0);
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
}

}  // namespace
}  // namespace tav_test
