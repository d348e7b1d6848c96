// Raising events: argument layout, text copies, results.
#include <gtest/gtest.h>

#include "module/events.h"
#include "module_fixture.h"

namespace tav_test {
namespace {

using tav::EventArg;

// Attaches event functions to the host's slots, raises events with RaiseNow, and checks what
// arrived and what came back. CopyText leaves the text it was given in seenText and answers with
// seenAnswer. Both outlive a single test, so one that changes seenAnswer has to set it back to
// TAVLIB_RESULT_OK.
std::string seenText;
TAVLIB_RESULT seenAnswer = TAVLIB_RESULT_OK;

TAVLIB_RESULT TAVUI_CALL CopyText(TAVLIB_UI_EVENT, void*, void*, void* a3, void*) {
    // Copied during the call, so the checks after RaiseNow don't depend on how long the pointer
    // stays valid. a3 must not be null, hence every raise that reaches this function passes a Text
    // argument third.
    seenText = static_cast<const char*>(a3);
    return seenAnswer;
}

class EventRaising : public ModuleTest {};

TEST_F(EventRaising, TextGoesAsAnAnsiCopy) {
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_CONFIG, &CopyText);
    RaiseNow(TAVLIB_UI_EVENT_CONFIG, EventArg::Number(TAVLIB_UI_CONFIG_MISC),
             EventArg::Number(TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH), EventArg::Text("C:\\画面"));
    EXPECT_EQ(seenText, "C:\\\x89\xe6\x96\xca");  // Shift-JIS
    RaiseNow(TAVLIB_UI_EVENT_CONFIG, EventArg::Number(0), EventArg::Number(0), EventArg::Text(""));
    EXPECT_EQ(seenText, "");
}

TEST_F(EventRaising, AnyNonzeroAnswerIsARefusal) {
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_CONFIG, &CopyText);
    // Only 0 is acceptance; -1 and 0x7FFFFFFF show that neither sign nor size matters.
    for (int answer : {0, 1, 2, -1, 0x7FFFFFFF}) {
        seenAnswer = static_cast<TAVLIB_RESULT>(answer);
        const auto r = RaiseNow(TAVLIB_UI_EVENT_CONFIG, EventArg::Number(0), EventArg::Number(0), EventArg::Text("x"));
        EXPECT_EQ(tav::Accepted(r), answer == 0) << answer;
    }
    seenAnswer = TAVLIB_RESULT_OK;
}

TEST_F(EventRaising, PadButtonAndTruthValues) {
    RaiseNow(TAVLIB_UI_EVENT_CONFIG, EventArg::PadButton(3, 11), EventArg::Bool(true), EventArg::Bool(false));
    ASSERT_EQ(TheHost().Log.size(), 1u);
    // Pad in the high 16 bits, button in the low: 3 and 11 give 0x3000B.
    EXPECT_EQ(TheHost().Log[0].Arg[0], (3u << 16) | 11u);
    EXPECT_EQ(TheHost().Log[0].Arg[1], 1u);
    EXPECT_EQ(TheHost().Log[0].Arg[2], 0u);
}

TEST_F(EventRaising, SlotIsReadAtTheMomentOfRaising) {
    // With the slot empty the result holds no value, which differs from holding an answer of 0.
    TAVUI_DetachEventFunc(TAVLIB_UI_EVENT_DRIVE);
    EXPECT_FALSE(RaiseNow(TAVLIB_UI_EVENT_DRIVE).has_value());
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_DRIVE, &Record<1>);
    EXPECT_TRUE(RaiseNow(TAVLIB_UI_EVENT_DRIVE).has_value());
}

}  // namespace
}  // namespace tav_test
