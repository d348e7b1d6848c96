#include "text/ansi_text.h"

namespace tav::text {

size_t Codec::PrefixLength(std::string_view ansi, size_t maxBytes) const {
    size_t i = 0;
    while (i < ansi.size()) {
        const size_t step = CharLength(ansi.substr(i));
        if (i + step > maxBytes) break;
        i += step;
    }
    return i;
}

size_t Utf8CharLength(std::string_view rest) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(rest[i]); };
    const unsigned char lead = byte(0);
    // The length a lead byte asks for, and the range of the byte after it
    // (which rules out overlong forms, surrogates and code points past U+10FFFF).
    size_t n = 1;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) n = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4) n = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    if (n == 1 || rest.size() < n) return 1;
    if (byte(1) < low || byte(1) > high) return 1;
    for (size_t i = 2; i < n; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 1;
    return n;
}

}  // namespace tav::text
