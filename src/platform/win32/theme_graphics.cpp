#include "platform/win32/theme_graphics.h"

#include <vssym32.h>

#include <algorithm>

#include "forms/dpi.h"
#include "platform/win32/font_cache.h"
#include "platform/win32/handles.h"
#include "platform/win32/system_colors.h"
#include "platform/win32/wide_text.h"

namespace tav::win32 {
namespace {
// Between a button's edge and its caption, at 96 DPI: the border and a
// pixel of air.
constexpr int kTextMargin = 2;
}  // namespace

void ThemeGraphics::DrawParentBackground(forms::Rect area) {
    RECT r = ToRect(area);
    if (IsAppThemed() && SUCCEEDED(DrawThemeParentBackground(hwnd_, dc_, &r))) return;
    FillRect(dc_, &r, GetSysColorBrush(COLOR_BTNFACE));
}

void ThemeGraphics::DrawPushButton(forms::Rect area, forms::ButtonState state) {
    RECT r = ToRect(area);
    const bool pressed = state == forms::ButtonState::Pressed;
    // Under a high-contrast scheme a button is drawn in the scheme's colours,
    // as the system draws its own: a visual style's face keeps the style's.
    if (IsAppThemed() && !HighContrastOn()) {
        ThemeHandle theme(OpenThemeData(hwnd_, L"BUTTON"));
        if (theme && SUCCEEDED(DrawThemeBackground(theme.get(), dc_, BP_PUSHBUTTON, pressed ? PBS_PRESSED : PBS_NORMAL,
                                                   &r, nullptr)))
            return;
    }
    DrawFrameControl(dc_, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
}

void ThemeGraphics::DrawTextCentered(const std::string& text, const forms::Font& font, forms::Color color,
                                     forms::Rect area) {
    // The text keeps clear of the button's border: a caption wider than
    // the room inside it goes on as many lines as it needs.
    RECT room = ToRect(area);
    const int margin = forms::ScaleForDpi(kTextMargin, dpi_);
    InflateRect(&room, -margin, -margin);
    const std::wstring wide = Widen(text);
    SelectScope selected(dc_, fonts_.Get(font, dpi_));
    RECT line{0, 0, 0, 0};
    DrawTextW(dc_, wide.c_str(), int(wide.size()), &line, DT_CALCRECT | DT_SINGLELINE);
    UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (line.right > room.right - room.left) {
        RECT wrapped{0, 0, room.right - room.left, 0};
        DrawTextW(dc_, wide.c_str(), int(wide.size()), &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
        room.top += std::max<LONG>(0, (room.bottom - room.top - wrapped.bottom) / 2);
        flags = DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL;
    }
    const COLORREF oldColor = SetTextColor(dc_, ColorRef(color));
    const int oldMode = SetBkMode(dc_, TRANSPARENT);
    // "&" marks a mnemonic: DrawText's prefix processing underlines it.
    // Nothing is drawn outside the room (no DT_NOCLIP).
    DrawTextW(dc_, wide.c_str(), int(wide.size()), &room, flags);
    SetBkMode(dc_, oldMode);
    SetTextColor(dc_, oldColor);
}

forms::Color ThemeGraphics::SystemColorValue(forms::SystemColor color) const {
    if (color == forms::SystemColor::Transparent || color == forms::SystemColor::None)
        return forms::Graphics::SystemColorValue(color);
    const COLORREF c = ColorRef(color);
    return forms::Color::FromRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace tav::win32
