// Joystick input detection for a pushed joypad assignment button.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "settings_dialog/joypad_poll.h"

namespace tav_test {
namespace {

using tav::forms::JoyCaps;
using tav::forms::JoyInfo;

JoyCaps Pad(uint32_t caps = 0x1F, uint32_t buttons = 8) {
    JoyCaps c;
    c.Xmax = c.Ymax = c.Zmax = c.Rmax = c.Umax = c.Vmax = 65535;
    c.NumButtons = buttons;
    c.Caps = caps;
    return c;
}

JoyInfo Rest() {
    JoyInfo i;
    i.Xpos = i.Ypos = i.Zpos = i.Rpos = i.Upos = i.Vpos = 32767;
    i.POV = 0xFFFF;
    return i;
}

TEST(JoypadPoll, AxisQuarters) {
    struct Case {
        uint32_t Pos;
        std::optional<int32_t> Source;
    };
    const Case cases[] = {{0, 0}, {16382, 0}, {16383, std::nullopt}, {49152, std::nullopt}, {49153, 1}, {65535, 1}};
    for (const Case& c : cases) {
        JoyInfo info = Rest();
        info.Xpos = c.Pos;
        EXPECT_EQ(tav::DetectJoypadSource(Pad(), info), c.Source) << c.Pos;
    }
}

TEST(JoypadPoll, HatDirections) {
    struct Case {
        uint32_t Pov;
        std::optional<int32_t> Source;
    };
    const Case cases[] = {{0, 12},     {4499, 12},  {4500, 13},  {13499, 13}, {13500, 14},          {22499, 14},
                          {22500, 15}, {31500, 15}, {31501, 12}, {0xFFFF, std::nullopt}, {0x1FFFF, std::nullopt}};
    for (const Case& c : cases) {
        JoyInfo info = Rest();
        info.POV = c.Pov;
        EXPECT_EQ(tav::DetectJoypadSource(Pad(), info), c.Source) << c.Pov;
    }
    JoyInfo info = Rest();
    info.POV = 9000;
    EXPECT_EQ(tav::DetectJoypadSource(Pad(0x0F), info), std::nullopt);  // no hat in the caps
}

TEST(JoypadPoll, PriorityAxesHatButtons) {
    JoyInfo info = Rest();
    info.Xpos = 0;  // stick left
    info.Buttons = 1;
    info.ButtonNumber = 1;
    EXPECT_EQ(tav::DetectJoypadSource(Pad(), info), 0);
    info.Xpos = 32767;
    info.POV = 18000;
    EXPECT_EQ(tav::DetectJoypadSource(Pad(), info), 14);
    info.POV = 0xFFFF;
    info.Buttons = 0b1100;
    EXPECT_EQ(tav::DetectJoypadSource(Pad(), info), 18);
    info.ButtonNumber = 0;  // no button reported down
    EXPECT_EQ(tav::DetectJoypadSource(Pad(), info), std::nullopt);
    info.ButtonNumber = 2;
    EXPECT_EQ(tav::DetectJoypadSource(Pad(0x1F, 2), info), std::nullopt);  // beyond wNumButtons
}

TEST(JoypadPoll, AxesWithoutCapsOrRangeAreIgnoredAndThrottlesCount) {
    JoyInfo info = Rest();
    info.Zpos = 0;
    EXPECT_EQ(tav::DetectJoypadSource(Pad(0x00), info), std::nullopt);
    JoyCaps flat = Pad();
    flat.Xmin = flat.Xmax = 100;
    info = Rest();
    info.Xpos = 0;
    EXPECT_EQ(tav::DetectJoypadSource(flat, info), std::nullopt);
    // A throttle resting at its end shows at once.
    info = Rest();
    info.Rpos = 65535;
    EXPECT_EQ(tav::DetectJoypadSource(Pad(), info), 7);
}

TEST(JoypadPoll, FirstReadableJoystickWins) {
    tav::headless::HeadlessPlatform p;
    EXPECT_EQ(tav::PollJoypads(p), std::nullopt);
    auto& js = p.Joysticks();
    js.resize(3);
    js[0].Readable = false;
    js[1].Caps = Pad();
    js[1].Info = Rest();
    js[1].Info.Buttons = 0b100;
    js[1].Info.ButtonNumber = 3;
    js[2].Caps = Pad();
    js[2].Info = Rest();
    js[2].Info.Xpos = 0;
    EXPECT_EQ(tav::PollJoypads(p), (tav::JoypadInput{1, 18}));
}

}  // namespace
}  // namespace tav_test
