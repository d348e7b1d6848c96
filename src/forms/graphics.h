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
    // Centred both ways; "&" marks the next character as underlined.
    virtual void DrawTextCentered(const std::string& text, const Font& font, Color color, Rect area) = 0;
};

struct PaintEventArgs {
    Graphics& G;
    Rect ClipRectangle;
};

}  // namespace tav::forms
