#pragma once
#include <string>

namespace tav::forms {

enum class FontStyle { Regular, Bold };

struct Font {
    std::string Name = "MS UI Gothic";
    float SizeInPoints = 9.0f;
    FontStyle Style = FontStyle::Regular;
    int CharSet = 128;  // Shift-JIS
    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace tav::forms
