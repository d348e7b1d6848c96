#pragma once
// The drawing operations of a Paint handler on a window's DC: the visual-style
// button renderer when themes are on, the classic frame controls otherwise.
#include <windows.h>

#include "forms/graphics.h"

namespace tav::win32 {

class FontCache;

class ThemeGraphics final : public forms::Graphics {
public:
    ThemeGraphics(HWND hwnd, HDC dc, FontCache& fonts, int dpi) : hwnd_(hwnd), dc_(dc), fonts_(fonts), dpi_(dpi) {}
    void DrawParentBackground(forms::Rect area) override;
    void DrawPushButton(forms::Rect area, forms::ButtonState state) override;
    void DrawTextCentered(const std::string& text, const forms::Font& font, forms::Color color,
                          forms::Rect area) override;
    forms::Color SystemColorValue(forms::SystemColor color) const override;

private:
    HWND hwnd_;
    HDC dc_;
    FontCache& fonts_;
    int dpi_;
};

inline RECT ToRect(forms::Rect r) { return RECT{r.X, r.Y, r.X + r.Width, r.Y + r.Height}; }

}  // namespace tav::win32
