// Joystick input detection for a pushed joypad assignment button.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "settings_dialog/joypad_poll.h"

namespace tav_test {
namespace {

using tav::forms::JoystickState;

// A pad at rest: every axis present and centred over 0..65535 (the ones
// `axes` leaves out absent), the hat centred when there is one, no button down.
JoystickState Rest(unsigned axes = 0x3F, bool hat = true, uint32_t buttons = 8) {
    JoystickState s;
    for (size_t i = 0; i < s.Axes.size(); ++i) s.Axes[i] = {(axes >> i & 1) != 0, 0, 65535, 32767};
    s.HasHat = hat;
    s.Hat = 0xFFFF;
    s.ButtonCount = buttons;
    return s;
}
enum Axis { X, Y, Z, R, U, V };

TEST(JoypadPoll, AxisQuarters) {
    struct Case {
        uint32_t Pos;
        std::optional<int32_t> Source;
    };
    const Case cases[] = {{0, 0}, {16382, 0}, {16383, std::nullopt}, {49152, std::nullopt}, {49153, 1}, {65535, 1}};
    for (const Case& c : cases) {
        JoystickState s = Rest();
        s.Axes[X].Position = c.Pos;
        EXPECT_EQ(tav::DetectJoypadSource(s), c.Source) << c.Pos;
    }
}

TEST(JoypadPoll, HatDirections) {
    struct Case {
        uint32_t Pov;
        std::optional<int32_t> Source;
    };
    const Case cases[] = {{0, 12},
                          {4499, 12},
                          {4500, 13},
                          {13499, 13},
                          {13500, 14},
                          {22499, 14},
                          {22500, 15},
                          {31500, 15},
                          {31501, 12},
                          {0xFFFF, std::nullopt},
                          {0x1FFFF, std::nullopt}};
    for (const Case& c : cases) {
        JoystickState s = Rest();
        s.Hat = c.Pov;
        EXPECT_EQ(tav::DetectJoypadSource(s), c.Source) << c.Pov;
    }
    JoystickState s = Rest(0x3F, false);
    s.Hat = 9000;
    EXPECT_EQ(tav::DetectJoypadSource(s), std::nullopt);  // the device has no hat
}

TEST(JoypadPoll, PriorityAxesHatButtons) {
    JoystickState s = Rest();
    s.Axes[X].Position = 0;  // stick left
    s.Buttons = 1;
    s.PressedButton = 1;
    EXPECT_EQ(tav::DetectJoypadSource(s), 0);
    s.Axes[X].Position = 32767;
    s.Hat = 18000;
    EXPECT_EQ(tav::DetectJoypadSource(s), 14);
    s.Hat = 0xFFFF;
    s.Buttons = 0b1100;
    EXPECT_EQ(tav::DetectJoypadSource(s), 18);
    s.PressedButton = 0;  // no button reported down
    EXPECT_EQ(tav::DetectJoypadSource(s), std::nullopt);
    s.PressedButton = 2;
    s.ButtonCount = 2;  // the buttons down lie beyond the device's count
    EXPECT_EQ(tav::DetectJoypadSource(s), std::nullopt);
}

TEST(JoypadPoll, AbsentOrFlatAxesAreIgnoredAndThrottlesCount) {
    JoystickState s = Rest(0x03);
    s.Axes[Z].Position = 0;
    EXPECT_EQ(tav::DetectJoypadSource(s), std::nullopt);
    s = Rest();
    s.Axes[X] = {true, 100, 100, 0};
    EXPECT_EQ(tav::DetectJoypadSource(s), std::nullopt);
    // A throttle resting at its end shows at once.
    s = Rest();
    s.Axes[R].Position = 65535;
    EXPECT_EQ(tav::DetectJoypadSource(s), 7);
}

TEST(JoypadPoll, FirstReadableJoystickWins) {
    tav::headless::HeadlessPlatform p;
    EXPECT_EQ(tav::PollJoypads(p), std::nullopt);
    auto& js = p.Joysticks();
    js.resize(3);
    js[0].Readable = false;
    js[1].State = Rest();
    js[1].State.Buttons = 0b100;
    js[1].State.PressedButton = 3;
    js[2].State = Rest();
    js[2].State.Axes[X].Position = 0;
    EXPECT_EQ(tav::PollJoypads(p), (tav::JoypadInput{1, 18}));
}

}  // namespace
}  // namespace tav_test
