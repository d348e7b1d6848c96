#pragma once
// Drawing operations a control's Paint handler may use. The Win32 peer draws
// with the visual-style renderer; the headless platform records the calls.
#include <string>

#include "forms/font.h"
#include "forms/geometry.h"

namespace tav::forms {

enum class ButtonState { Normal, Pressed };

class Graphics {
public:
    virtual ~Graphics() = default;
    virtual void DrawParentBackground(Rect area) = 0;
    virtual void DrawPushButton(Rect area, ButtonState state) = 0;
    // Centred both ways, clear of the area's edge (a text wider than the
    // room goes on several lines); "&" marks the next character as underlined.
    virtual void DrawTextCentered(const std::string& text, const Font& font, Color color, Rect area) = 0;
    // A system colour in the current scheme. The default is the standard
    // scheme; a peer that can ask the OS overrides it.
    virtual Color SystemColorValue(SystemColor color) const {
        switch (color) {
        case SystemColor::Control: return Color::FromRgb(0xF0, 0xF0, 0xF0);
        case SystemColor::ControlDark: return Color::FromRgb(0xA0, 0xA0, 0xA0);
        case SystemColor::ControlLightLight:
        case SystemColor::Window: return Color::FromRgb(0xFF, 0xFF, 0xFF);
        case SystemColor::Transparent: return Color{0x00FFFFFFu};
        case SystemColor::None:
        case SystemColor::WindowText:
        case SystemColor::ControlText:
        case SystemColor::Black: break;
        }
        return Color::FromRgb(0, 0, 0);
    }
};

struct PaintEventArgs {
    Graphics& G;
    Rect ClipRectangle;
};

}  // namespace tav::forms
