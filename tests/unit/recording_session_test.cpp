// Windows made with a session of their own, the module never started: the
// main window's commands reach the session's callbacks only, a session's
// text crosses in its own code page, and a host that ends the session in
// its answer is asked nothing more.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/module_holder.h"
#include "main_window/main_form.h"
#include "recording_session.h"
#include "settings_dialog/env_config_form.h"

namespace tav_test {
namespace {

using Log = std::vector<std::string>;
using tav::MainForm;

// A user's command and what the host is told of it.
struct Case {
    const char* Name;
    std::function<void(MainForm&)> Command;
    Log Expected;
};

class WindowOnASession : public RecordingSession {
protected:
    void SetUp() override {
        RecordingSession::SetUp();
        main = std::make_unique<MainForm>(session);
        ClearEvents();
    }
    void TearDown() override {
        main.reset();
        RecordingSession::TearDown();
    }
    std::unique_ptr<MainForm> main;
};

TEST_F(WindowOnASession, MenuCommandsReachTheSessionsCallbacksAndNoModuleStarts) {
    const Case cases[] = {
        {"full screen", [](MainForm& m) { m.FullScreenMenuItem->PerformClick(); }, {"MENU FULLSCREEN 0"}},
        {"1.25", [](MainForm& m) { m.WindowSVGAMenuItem->PerformClick(); }, {"MENU WINDOW 1"}},
        {"1.6", [](MainForm& m) { m.WindowXGAMenuItem->PerformClick(); }, {"MENU WINDOW 2"}},
        {"quick save to data 1",
         [](MainForm& m) {
             m.EnableQuickMenu(true);
             m.QuickSaveMenuItem->Items()[0]->PerformClick();
         },
         {"MENU QUICKSAVE 0"}},
        {"mouse captured, then released",
         [](MainForm& m) {
             m.EnableMouseMenu(true);
             m.MouseMenuItem->PerformClick();
             m.MouseMenuItem->PerformClick();
         },
         {"MENU MOUSE 1", "MENU MOUSE 0"}},
        {"caps lamp", [](MainForm& m) { m.CapsStatus_Click(); }, {"STATUS CAPS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The main window's going ends its session: each case has its own.
        main = std::make_unique<MainForm>(tav::Session::Make(platform, events, HostText()));
        ClearEvents();
        c.Command(*main);
        EXPECT_EQ(Events(), c.Expected);
    }
    EXPECT_EQ(tav::UI.Current, nullptr);
    EXPECT_EQ(tav::UI.Main, nullptr);
    for (int slot = 0; slot < tav::EventTable::Slots; ++slot) EXPECT_EQ(tav::UI.Events->Slot(slot), nullptr);
}

TEST_F(WindowOnASession, WithNothingAttachedTheCommandsDoNothing) {
    DetachAll();
    main->EnableMouseMenu(true);
    main->MouseMenuItem->PerformClick();
    EXPECT_FALSE(main->MouseCursor.Capture);
    main->FullScreenMenuItem->PerformClick();
    EXPECT_FALSE(main->IsFullScreen());
    main->WindowXGAMenuItem->PerformClick();
    EXPECT_FALSE(main->WindowXGAMenuItem->Checked());
    main->PauseMenuItem->PerformClick();
    EXPECT_EQ(main->PauseStatus->ImageIndex(), TAVLIB_UI_STATUS_INACTIVE);
    // Attached later, the same table serves the same window at once.
    AttachRecorders();
    main->MouseMenuItem->PerformClick();
    EXPECT_TRUE(main->MouseCursor.Capture);
    EXPECT_EQ(Events(), Log{"MENU MOUSE 1"});
}

// The pause the question is asked in is answered by a host that ends the
// session: neither question nor command follows.
TEST_F(WindowOnASession, AHostThatEndsTheSessionInItsAnswerIsAskedNothingMore) {
    const Case cases[] = {
        {"reset", [](MainForm& m) { m.RestartMenuItem->PerformClick(); }, {"MENU PAUSE 1"}},
        {"exit", [](MainForm& m) { m.ExitMenuItem->PerformClick(); }, {"MENU PAUSE 1"}},
        // The dialog, made first, withdraws the host's capture keys.
        {"settings dialog",
         [](MainForm& m) { m.EnvConfigMenuItem->PerformClick(); },
         {"EVENT4 8 2 0 0", "EVENT4 8 7 0 0", "MENU PAUSE 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto ended = tav::Session::Make(platform, events, HostText());
        main = std::make_unique<MainForm>(ended);
        ClearEvents();
        const size_t boxes = platform.MessageBoxes().size();
        TheHost().Answer = [&](const EventRecord& r) {
            if (r.Kind == TAVLIB_UI_EVENT_MENU) ended->End();
            return TAVLIB_RESULT_OK;
        };
        c.Command(*main);
        TheHost().Answer = nullptr;
        EXPECT_EQ(Events(), c.Expected);
        EXPECT_EQ(platform.MessageBoxes().size(), boxes);
        EXPECT_TRUE(!main->Config || !main->Config->Visible());
    }
}

// Code page 932 and a UTF-8 code page, as two hosts' systems have them.
TEST_F(RecordingSession, EachSessionsTextCrossesInItsOwnCodePage) {
    struct Case {
        const char* Name;
        tav::text::Codec Codec;
        std::string Ansi;
    };
    const Case cases[] = {
        {"932", HostText(), "C:\\\x83\x4C\x83\x83\x83\x76\x83\x60\x83\x83"},
        {"UTF-8", tav::text::Codec(&tav::text::Utf8Codec()), "C:\\キャプチャ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto own = tav::Session::Make(platform, events, c.Codec);
        // The host's text is decoded as it arrives...
        own->Config().ScreenCapturePath(c.Ansi.c_str());
        EXPECT_EQ(own->Config().ScreenCapturePath(), "C:\\キャプチャ");
        // ...and the module's is encoded as it leaves.
        tav::EnvConfigForm dialog(own);
        ClearEvents();
        TheHost().Texts.clear();
        dialog.ScreenCapturePathTextBox->Text("C:\\キャプチャ\\");
        ASSERT_TRUE(dialog.Apply());
        ASSERT_EQ(TheHost().Log.size(), 1u);
        const EventRecord& r = TheHost().Log[0];
        EXPECT_EQ(r.Kind, TAVLIB_UI_EVENT_CONFIG);
        EXPECT_EQ(r.Arg[0], uintptr_t(TAVLIB_UI_CONFIG_MISC));
        EXPECT_EQ(r.Arg[1], uintptr_t(TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH));
        ASSERT_EQ(TheHost().Texts.size(), 1u);
        EXPECT_EQ(TheHost().Texts[0], c.Ansi + "\\");
    }
}

}  // namespace
}  // namespace tav_test
