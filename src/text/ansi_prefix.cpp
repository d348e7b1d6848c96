#include "text/ansi_text.h"

namespace tav::text {

size_t AnsiPrefixLength(std::string_view ansi, size_t maxBytes) {
    size_t i = 0;
    while (i < ansi.size()) {
        const size_t step = IsAnsiLeadByte(static_cast<unsigned char>(ansi[i])) && i + 1 < ansi.size() ? 2 : 1;
        if (i + step > maxBytes) break;
        i += step;
    }
    return i;
}

}  // namespace tav::text
