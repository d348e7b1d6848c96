#pragma once
// Value types for positions and sizes in pixels.
#include <cstdint>

namespace tav::forms {

struct Point {
    int X = 0;
    int Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    Point Location() const { return {X, Y}; }
    forms::Size GetSize() const { return {Width, Height}; }
    int Right() const { return X + Width; }
    int Bottom() const { return Y + Height; }
    bool Contains(Point p) const { return p.X >= X && p.Y >= Y && p.X < Right() && p.Y < Bottom(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Padding {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const Padding&, const Padding&) = default;
};

// 32-bit colour as 0xAARRGGBB.
struct Color {
    uint32_t Argb = 0xFF000000u;
    static constexpr Color FromRgb(uint8_t r, uint8_t g, uint8_t b) {
        return Color{0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b};
    }
    uint8_t A() const { return uint8_t(Argb >> 24); }
    uint8_t R() const { return uint8_t(Argb >> 16); }
    uint8_t G() const { return uint8_t(Argb >> 8); }
    uint8_t B() const { return uint8_t(Argb); }
    friend bool operator==(const Color&, const Color&) = default;
};

// Colours the platform resolves from the system scheme.
enum class SystemColor {
    None,
    Control,
    ControlDark,
    ControlLightLight,
    Window,
    ControlText,
    Black,
    Transparent,
    WindowText
};

}  // namespace tav::forms
