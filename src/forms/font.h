#pragma once
#include <string>

namespace tav::forms {

enum class FontStyle { Regular, Bold };

// The character sets a font is asked for with.
inline constexpr int AnsiCharSet = 0;
inline constexpr int ShiftJisCharSet = 128;

struct Font {
    std::string Name = "MS UI Gothic";
    float SizeInPoints = 9.0f;
    FontStyle Style = FontStyle::Regular;
    int CharSet = ShiftJisCharSet;
    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace tav::forms
