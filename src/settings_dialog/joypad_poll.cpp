#include "settings_dialog/joypad_poll.h"

#include <array>

namespace tav {

namespace {

struct Axis {
    uint32_t forms::JoyCaps::*Min;
    uint32_t forms::JoyCaps::*Max;
    uint32_t forms::JoyInfo::*Pos;
    uint32_t CapsBit;  // 0: always tested
};

constexpr std::array<Axis, 6> Axes{{
    {&forms::JoyCaps::Xmin, &forms::JoyCaps::Xmax, &forms::JoyInfo::Xpos, 0},
    {&forms::JoyCaps::Ymin, &forms::JoyCaps::Ymax, &forms::JoyInfo::Ypos, 0},
    {&forms::JoyCaps::Zmin, &forms::JoyCaps::Zmax, &forms::JoyInfo::Zpos, 0x01},
    {&forms::JoyCaps::Rmin, &forms::JoyCaps::Rmax, &forms::JoyInfo::Rpos, 0x02},
    {&forms::JoyCaps::Umin, &forms::JoyCaps::Umax, &forms::JoyInfo::Upos, 0x04},
    {&forms::JoyCaps::Vmin, &forms::JoyCaps::Vmax, &forms::JoyInfo::Vpos, 0x08},
}};

constexpr uint32_t HasPov = 0x10;

}  // namespace

std::optional<int32_t> DetectJoypadSource(const forms::JoyCaps& caps, const forms::JoyInfo& info) {
    for (size_t i = 0; i < Axes.size(); ++i) {
        const Axis& a = Axes[i];
        if (a.CapsBit && !(caps.Caps & a.CapsBit)) continue;
        const uint32_t min = caps.*a.Min;
        const uint32_t max = caps.*a.Max;
        if (min == max) continue;
        const uint32_t q = (max - min) >> 2;
        const uint32_t p = info.*a.Pos;
        if (p < min + q) return int32_t(2 * i);
        if (p > max - q) return int32_t(2 * i + 1);
    }
    if ((caps.Caps & HasPov) && (info.POV & 0xFFFFu) != 0xFFFFu) {
        const uint32_t v = info.POV;
        if (v - 4500u > 27000u) return 12;
        if (v < 13500u) return 13;
        if (v < 22500u) return 14;
        return 15;
    }
    if (info.ButtonNumber != 0) {
        for (uint32_t b = 0; b < caps.NumButtons && b < 32; ++b)
            if (info.Buttons & (1u << b)) return int32_t(16 + b);
    }
    return std::nullopt;
}

std::optional<JoypadInput> PollJoypads(forms::Platform& platform) {
    const uint32_t n = platform.JoyGetNumDevs();
    for (uint32_t id = 0; id < n; ++id) {
        forms::JoyCaps caps{};
        if (!platform.JoyGetDevCaps(id, caps)) continue;
        forms::JoyInfo info{};
        if (!platform.JoyGetPosEx(id, info)) continue;
        if (auto source = DetectJoypadSource(caps, info)) return JoypadInput{int32_t(id), *source};
    }
    return std::nullopt;
}

}  // namespace tav
