#pragma once
// How wide a line of text is where the platform cannot measure it.
#include <string_view>

#include "forms/font.h"

namespace tav::forms {

// A full-width character as wide as the font is high at `dpi`, a
// half-width one half of that.
int EstimatedTextWidth(const Font& font, std::string_view utf8, int dpi);

}  // namespace tav::forms
