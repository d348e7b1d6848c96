#include "settings/save_file_row.h"

#include <charconv>
#include <system_error>

namespace tav {

std::optional<int32_t> ParseSaveFileNumber(const std::optional<std::string>& Text) {
    if (!Text) return std::nullopt;
    const char* First = Text->data();
    const char* const Last = First + Text->size();
    // from_chars takes a '-' itself but no '+'.
    const char* Digits = First;
    if (First != Last && *First == '+') {
        Digits = ++First;
    } else if (First != Last && *First == '-') {
        Digits = First + 1;
    }
    if (Digits == Last || *Digits < '0' || *Digits > '9') return std::nullopt;
    int32_t Number = 0;
    const auto [End, Error] = std::from_chars(First, Last, Number, 10);
    if (Error != std::errc() || End != Last) return std::nullopt;
    return Number;
}

}  // namespace tav
