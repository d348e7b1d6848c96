// Game controllers through the multimedia joystick functions.
#include "platform/win32/win32_platform.h"

#include <mmsystem.h>

#include <algorithm>

namespace tav::win32 {

uint32_t Win32Platform::JoystickCount() { return joyGetNumDevs(); }

bool Win32Platform::ReadJoystick(uint32_t id, forms::JoystickState& joystick) {
    JOYCAPSA c{};
    if (joyGetDevCapsA(id, &c, sizeof c) != JOYERR_NOERROR) return false;
    JOYINFOEX j{};
    j.dwSize = sizeof j;
    j.dwFlags = JOY_RETURNALL;
    if (joyGetPosEx(id, &j) != JOYERR_NOERROR) return false;
    // X and Y always count; the other axes only when the device says it has them.
    const auto axis = [](bool present, UINT min, UINT max, DWORD position) {
        return forms::JoystickAxis{present, min, max, position};
    };
    joystick.Axes = {axis(true, c.wXmin, c.wXmax, j.dwXpos),
                     axis(true, c.wYmin, c.wYmax, j.dwYpos),
                     axis((c.wCaps & JOYCAPS_HASZ) != 0, c.wZmin, c.wZmax, j.dwZpos),
                     axis((c.wCaps & JOYCAPS_HASR) != 0, c.wRmin, c.wRmax, j.dwRpos),
                     axis((c.wCaps & JOYCAPS_HASU) != 0, c.wUmin, c.wUmax, j.dwUpos),
                     axis((c.wCaps & JOYCAPS_HASV) != 0, c.wVmin, c.wVmax, j.dwVpos)};
    joystick.HasHat = (c.wCaps & JOYCAPS_HASPOV) != 0;
    joystick.Hat = j.dwPOV;
    joystick.ButtonCount = c.wNumButtons;
    joystick.Buttons = j.dwButtons;
    joystick.PressedButton = j.dwButtonNumber;
    return true;
}

}  // namespace tav::win32
