// A host that calls back into the module from inside an event: nothing the
// raising handler touches afterwards may have been freed (run under ASan).
#include <gtest/gtest.h>

#include "module_fixture.h"

namespace tav_test {
namespace {

namespace Keys = tav::forms::Keys;
using tav::forms::DialogResult;

enum class Action { Term, TermInit, Hide, Resize, ReadRect, FullScreenMark, TermThenRead };

const char* Name(Action a) {
    switch (a) {
    case Action::Term: return "Term";
    case Action::TermInit: return "Term+Init";
    case Action::Hide: return "Hide";
    case Action::Resize: return "Resize";
    case Action::ReadRect: return "ReadRect";
    case Action::FullScreenMark: return "FullScreenMark";
    case Action::TermThenRead: return "Term+Read";
    }
    return "?";
}

void Perform(Action a) {
    TAVLIB_UI_RECT r{};
    switch (a) {
    case Action::Term: TAVUI_Term(); break;
    case Action::TermInit:
        TAVUI_Term();
        TAVUI_Init();
        break;
    case Action::Hide: TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_HIDE), nullptr, nullptr); break;
    case Action::Resize:
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), V(320), V(200));
        break;
    case Action::ReadRect: TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &r, nullptr); break;
    case Action::FullScreenMark: TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_FULLSCREEN), nullptr, nullptr); break;
    case Action::TermThenRead:
        TAVUI_Term();
        EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &r, nullptr),
                  TAVLIB_RESULT_ERROR);
        break;
    }
}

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
             m.QuickLoadMenuItem->Items()[0]->Enabled(true);
             m.QuickLoadMenuItem->Items()[0]->PerformClick();
         }},
        {"drive select",
         [](auto& m, auto&) {
             m.AddDriveList(0, "A");
             m.Drive1List->UserSelect(0);
         }},
        {"caps click", [](auto& m, auto&) { m.CapsLabel->PerformClick(); }},
        {"mouse capture",
         [](auto& m, auto&) {
             m.EnableMouseMenu(true);
             m.DispatchKeyDown(Keys::Back | Keys::Alt);
         }},
        {"host resize", [](auto&, auto&) { TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), V(800), V(600)); }},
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
            bool done = false;
            // Act on the first event of the trigger, whatever it is.
            Answer([&](const EventRecord&) {
                if (!done) {
                    done = true;
                    Perform(a);
                }
                return TAVLIB_RESULT_OK;
            });
            t.Run(*tav::UI.Main, platform);
            Answer(nullptr);
            // Whatever happened, the module is still usable.
            if (tav::UI.Main) {
                TAVLIB_UI_RECT r{};
                EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &r, nullptr),
                          TAVLIB_RESULT_OK);
            }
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

}  // namespace
}  // namespace tav_test
