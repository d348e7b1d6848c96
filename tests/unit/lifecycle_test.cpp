// The exported lifecycle and the callback table, through the C functions.
#include <gtest/gtest.h>

#include <climits>
#include <future>
#include <thread>

#include "module_fixture.h"

namespace tav_test {
namespace {

// Takes the module through start, end and restart with the C functions, and checks what survives
// each step and which callback slot an event reaches. The fixture installs a headless platform but
// does not start the module, so each test calls TAVUI_Init where it needs it. The module, its
// callback table and the recorded host log are global, so they are cleared around each test.
// Record<N> logs the slot and kind of a call, while this callback serves as a second one with a
// different address.
TAVLIB_RESULT TAVUI_CALL Refuse(TAVLIB_UI_EVENT, void*, void*, void*, void*) { return TAVLIB_RESULT_ERROR; }

class Lifecycle : public ::testing::Test {
protected:
    // TAVUI_Term alone is not enough for a clean start: callbacks outlive it, so they are detached
    // separately, and the host's log is replaced by an empty one.
    void SetUp() override {
        tav::UI.UsePlatform(&platform);
        TAVUI_Term();
        DetachAll();
        TheHost() = Host{};
    }
    // The platform is a member of the fixture, so the module has to end and let go of it before
    // the fixture is destroyed.
    void TearDown() override {
        TAVUI_Term();
        DetachAll();
        tav::UI.UsePlatform(nullptr);
    }
    tav::headless::HeadlessPlatform platform;
};

TEST_F(Lifecycle, VersionIsOneInEveryState) {
    EXPECT_EQ(TAVUI_GetVersion(), 1u);
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
    EXPECT_EQ(TAVUI_GetVersion(), 1u);
    TAVUI_Term();
    EXPECT_EQ(TAVUI_GetVersion(), 1u);
}

TEST_F(Lifecycle, SecondInitFailsAndKeepsTheFirstWindowAndModel) {
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
    // The addresses are kept to show that the same window and session objects stay in use, not
    // equal new ones.
    tav::MainForm* main = tav::UI.Main.get();
    tav::Session* session = tav::UI.Current.get();
    ASSERT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), V(55), nullptr), TAVLIB_RESULT_OK);
    EXPECT_EQ(TAVUI_Init(), TAVLIB_RESULT_ERROR);
    EXPECT_EQ(tav::UI.Main.get(), main);
    EXPECT_EQ(tav::UI.Current.get(), session);
    int32_t volume = 0;
    EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), &volume, nullptr), TAVLIB_RESULT_OK);
    EXPECT_EQ(volume, 55);
}

TEST_F(Lifecycle, TermAlwaysSucceeds) {
    EXPECT_EQ(TAVUI_Term(), TAVLIB_RESULT_OK);  // never initialised
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
    EXPECT_EQ(TAVUI_Term(), TAVLIB_RESULT_OK);
    EXPECT_EQ(TAVUI_Term(), TAVLIB_RESULT_OK);  // twice
    EXPECT_FALSE(tav::UI.Main);
    EXPECT_FALSE(tav::UI.Current);
    // Clearing the two pointers is not enough: the platform must have no window peers left either.
    EXPECT_EQ(platform.LivePeers(), 0);
}

// Settings belong to one run of the module, callbacks do not: the volume goes from 7 back to 100,
// while the callback attached before the first TAVUI_Init still receives the click after the
// second.
TEST_F(Lifecycle, ReinitGivesDefaultsAgainAndKeepsCallbacks) {
    ASSERT_EQ(TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_MENU, &Record<0>), TAVLIB_RESULT_OK);
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), V(7), nullptr);
    TAVUI_Term();
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
    int32_t volume = 0;
    TAVUI_GetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), &volume, nullptr);
    EXPECT_EQ(volume, 100);
    platform.Activate(tav::UI.Main.get());
    // Drops whatever activating the window logged, so that the exact comparison below sees the
    // click alone.
    TheHost().Log.clear();
    tav::UI.Main->PauseMenuItem->PerformClick();
    EXPECT_EQ(Describe(TheHost().Log), (std::vector<std::string>{"MENU PAUSE 1"}));
}

TEST_F(Lifecycle, ConfigCallsFailOutsideRunning) {
    // A refused read must leave the caller's cell alone, so it starts with a recognisable value
    // that is checked after both reads, one before the first start and one after the end.
    int32_t cell = 12345;
    EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), &cell, nullptr), TAVLIB_RESULT_ERROR);
    EXPECT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), V(1), nullptr), TAVLIB_RESULT_ERROR);
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
    TAVUI_Term();
    EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), &cell, nullptr), TAVLIB_RESULT_ERROR);
    EXPECT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_SHOW), nullptr, nullptr),
              TAVLIB_RESULT_ERROR);
    EXPECT_EQ(cell, 12345);
}

// A host calling in from a second thread (which it must not) is inside an
// export while the host's user-interface thread ends the module: that entry
// holds none of this thread's handlers open, so TAVUI_Term still destroys
// the windows at once, and the other thread leaving destroys nothing.
TEST_F(Lifecycle, AnEntryFromAnotherThreadDoesNotHoldBackTheClearUp) {
    // The second round shows that the module can start, show its window and end again after the
    // first one.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_SHOW), nullptr, nullptr);
        // Without live windows here, the count of 0 after TAVUI_Term would prove nothing.
        ASSERT_GT(platform.LivePeers(), 0);
        // The first promise tells this thread that the other one's scope is open; the second keeps
        // it open until the checks are done.
        std::promise<void> inside, leave;
        std::thread other([&] {
            // What every export's entry does, held open.
            tav::forms::DispatchScope entry(platform);
            inside.set_value();
            leave.get_future().wait();
        });
        inside.get_future().wait();
        // The other thread's scope is open now, yet the depth read from this thread is 0.
        EXPECT_EQ(platform.DispatchDepth(), 0);
        TAVUI_Term();
        // This must be checked before the other thread is released, or windows destroyed on its
        // way out would pass too. EXPECT lets the test go on to the join: returning early would
        // destroy a joinable std::thread, which terminates the program.
        EXPECT_EQ(platform.LivePeers(), 0) << "TAVUI_Term left its windows to the other thread";
        leave.set_value();
        other.join();
        EXPECT_EQ(platform.DispatchDepth(), 0);
    }
}

struct SlotCase {
    long long Event;
    bool Valid;
};

// Runs without TAVUI_Init, so the callback table works before the module starts. The cases sit on
// both edges of the range: 8 is accepted, 9 and -1 are refused. A valid slot is filled, emptied,
// and emptied once more.
TEST_F(Lifecycle, AttachAndDetachCheckTheSlotNumber) {
    const SlotCase cases[] = {{0, true},   {4, true},        {8, true},        {9, false},
                              {-1, false}, {INT_MAX, false}, {INT_MIN, false}, {100, false}};
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.Event);
        const auto e = static_cast<TAVLIB_UI_EVENT>(c.Event);
        const TAVLIB_RESULT expected = c.Valid ? TAVLIB_RESULT_OK : TAVLIB_RESULT_ERROR;
        EXPECT_EQ(TAVUI_AttachEventFunc(e, &Record<0>), expected);
        EXPECT_EQ(TAVUI_DetachEventFunc(e), expected);
        EXPECT_EQ(TAVUI_DetachEventFunc(e), expected);  // emptying an empty slot succeeds
    }
}

TEST_F(Lifecycle, NullCallbackIsRefusedAndTheOldOneStays) {
    ASSERT_EQ(TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_MENU, &Record<0>), TAVLIB_RESULT_OK);
    EXPECT_EQ(TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_MENU, nullptr), TAVLIB_RESULT_ERROR);
    EXPECT_EQ(tav::UI.Events->Slot(0), &Record<0>);
    // Replacing is allowed: one callback per slot.
    EXPECT_EQ(TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_MENU, &Refuse), TAVLIB_RESULT_OK);
    EXPECT_EQ(tav::UI.Events->Slot(0), &Refuse);
}

// Attaching to slots 2 and 7 succeeds, but events of those kinds are delivered elsewhere: kind 2
// goes to slot 0 and kind 7 to slot 4. A host tells them apart by the kind it is passed, not by
// the slot.
TEST_F(Lifecycle, SlotsTwoAndSevenAreNeverCalled) {
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_STATUS, &Record<2>);
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_SOUND_CHANGED, &Record<7>);
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
    tav::UI.Main->CapsStatus_Click();
    // With slot 4 still empty nobody answers, which comes back as nullopt and not as a result
    // code.
    EXPECT_TRUE(RaiseNow(TAVLIB_UI_EVENT_SOUND_CHANGED, tav::EventArg::Number(1)) == std::nullopt);
    EXPECT_TRUE(TheHost().Log.empty());
    // Attached where they belong, kinds 2 and 7 arrive at slots 0 and 4.
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_MENU, &Record<0>);
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_CONFIG, &Record<4>);
    tav::UI.Main->CapsStatus_Click();
    RaiseNow(TAVLIB_UI_EVENT_SOUND_CHANGED, tav::EventArg::Number(2));
    // Must stop the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(TheHost().Log.size(), 2u);
    EXPECT_EQ(TheHost().Log[0].Slot, 0);
    EXPECT_EQ(TheHost().Log[0].Kind, TAVLIB_UI_EVENT_STATUS);
    EXPECT_EQ(TheHost().Log[1].Slot, 4);
    EXPECT_EQ(TheHost().Log[1].Kind, TAVLIB_UI_EVENT_SOUND_CHANGED);
}

}  // namespace
}  // namespace tav_test
