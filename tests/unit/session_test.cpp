// The session the windows are handed: what a raise tells once the host
// ended the module from its callback, and a dialog that outlives the module.
#include <gtest/gtest.h>

#include <memory>

#include "module/session.h"
#include "module_fixture.h"
#include "settings_dialog/env_config_form.h"

namespace tav_test {
namespace {

using tav::EventArg;

class SessionTest : public ModuleTest {};

TEST_F(SessionTest, ARaiseTellsWhetherTheModuleOutlivedTheCallback) {
    struct Case {
        const char* Name;
        bool TermInside;
        TAVLIB_RESULT Answer;
        bool Alive;
        bool Accepted;
    };
    const Case cases[] = {
        {"accepted", false, TAVLIB_RESULT_OK, true, true},
        {"refused", false, TAVLIB_RESULT_ERROR, true, false},
        // The host's answer stays readable; acting on it is what must not happen.
        {"accepted, then ended", true, TAVLIB_RESULT_OK, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TAVUI_Term();
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        const std::shared_ptr<tav::Session> session = Session();
        Answer([&](const EventRecord&) {
            if (c.TermInside) TAVUI_Term();
            return c.Answer;
        });
        const tav::Raised r = session->Raise(TAVLIB_UI_EVENT_DRIVE, EventArg::Number(TAVLIB_UI_DRIVE_SELECT));
        Answer(nullptr);
        EXPECT_EQ(bool(r), c.Alive);
        EXPECT_EQ(r.Accepted(), c.Accepted);
        EXPECT_EQ(tav::Accepted(r.Answer), c.Answer == TAVLIB_RESULT_OK);
        EXPECT_EQ(session->Alive(), c.Alive);
    }
}

TEST_F(SessionTest, ASettingsDialogKeptPastTermReportsNothing) {
    for (const char* button : {"ApplyButton", "OKButton", "CancelButton"}) {
        SCOPED_TRACE(button);
        TAVUI_Term();
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        auto d = std::make_unique<tav::EnvConfigForm>(Session());
        d->SoundVolumeTrackBar->UserScroll(75);
        TAVUI_Term();
        ClearEvents();
        static_cast<tav::forms::Button*>(d->Find(button))->PerformClick();
        EXPECT_TRUE(Events().empty());
    }
}

}  // namespace
}  // namespace tav_test
