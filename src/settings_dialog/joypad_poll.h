#pragma once
// Finding the first joystick input for a pushed joypad assignment button.
#include <cstdint>
#include <optional>

#include "forms/platform.h"

namespace tav {

struct JoypadInput {
    int32_t JoystickId;
    int32_t Source;  // joypad source code: axes 0..11, hat 12..15, buttons 16 + n
    friend bool operator==(const JoypadInput&, const JoypadInput&) = default;
};

// The input one joystick shows: axes X, Y, Z, R, U, V first, then the hat,
// then the lowest button. All arithmetic is unsigned 32-bit.
std::optional<int32_t> DetectJoypadSource(const forms::JoystickState& joystick);

// Polls every joystick in id order; unreadable ones are skipped.
std::optional<JoypadInput> PollJoypads(forms::Platform& platform);

}  // namespace tav
