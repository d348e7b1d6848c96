#pragma once
// One save file as the host reports it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tav {

// Columns: number (decimal digits), creator, date and time of the last update,
// last updater, comment. A column the host did not supply is absent.
using SaveFileRow = std::array<std::optional<std::string>, 5>;

inline constexpr std::size_t SaveFileNumberColumn = 0;
inline constexpr std::size_t SaveFileCommentColumn = 4;

// The save file's number as a signed 32-bit decimal: an optional '-' or '+'
// and at least one digit, nothing else. Anything else, or a number out of
// range, gives nullopt; such a row has no number to match or sort by.
std::optional<int32_t> ParseSaveFileNumber(const std::optional<std::string>& Text);

}  // namespace tav
