#include "forms/text_width.h"

#include <cmath>

#include "forms/dpi.h"

namespace tav::forms {

int EstimatedTextWidth(const Font& font, std::string_view utf8, int dpi) {
    const int em = int(std::lround(font.SizeInPoints * float(NormalizeDpi(dpi)) / 72.0f));
    int width = 0;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // ASCII and the half-width katakana take half the room.
        const bool half = cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F);
        width += half ? em / 2 : em;
        i += length;
    }
    return width;
}

}  // namespace tav::forms
