#include "settings_dialog/joypad_poll.h"

namespace tav {

std::optional<int32_t> DetectJoypadSource(const forms::JoystickState& joystick) {
    for (size_t i = 0; i < joystick.Axes.size(); ++i) {
        const forms::JoystickAxis& a = joystick.Axes[i];
        if (!a.Present || a.Min == a.Max) continue;
        const uint32_t q = (a.Max - a.Min) >> 2;
        if (a.Position < a.Min + q) return int32_t(2 * i);
        if (a.Position > a.Max - q) return int32_t(2 * i + 1);
    }
    if (joystick.HasHat && (joystick.Hat & 0xFFFFu) != 0xFFFFu) {
        const uint32_t v = joystick.Hat;
        if (v - 4500u > 27000u) return 12;
        if (v < 13500u) return 13;
        if (v < 22500u) return 14;
        return 15;
    }
    if (joystick.PressedButton != 0) {
        for (uint32_t b = 0; b < joystick.ButtonCount && b < 32; ++b)
            if (joystick.Buttons & (1u << b)) return int32_t(16 + b);
    }
    return std::nullopt;
}

std::optional<JoypadInput> PollJoypads(forms::Platform& platform) {
    const uint32_t n = platform.JoystickCount();
    for (uint32_t id = 0; id < n; ++id) {
        forms::JoystickState joystick{};
        if (!platform.ReadJoystick(id, joystick)) continue;
        if (auto source = DetectJoypadSource(joystick)) return JoypadInput{int32_t(id), *source};
    }
    return std::nullopt;
}

}  // namespace tav
