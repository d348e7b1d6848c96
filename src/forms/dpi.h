#pragma once
// Dots per inch of a window's display. Layout figures are given at 96 DPI
// (100 %); a window on a denser display scales them by its DPI.
#include <algorithm>
#include <cstdint>

namespace tav::forms {

constexpr int BaseDpi = 96;

// A DPI the system reported, made safe to compute with: nothing or a
// negative value means the base, anything else is kept within what a
// display can have.
constexpr int NormalizeDpi(int dpi) { return dpi <= 0 ? BaseDpi : std::clamp(dpi, 24, 1920); }

// A figure of the 96-DPI layout at `dpi`, rounded to the nearest pixel
// (halves away from zero), so that 96 gives every figure back unchanged.
constexpr int ScaleForDpi(int value, int dpi) {
    const int64_t scaled = int64_t(value) * NormalizeDpi(dpi);
    const int64_t half = BaseDpi / 2;
    const int64_t rounded = scaled >= 0 ? (scaled + half) / BaseDpi : -((-scaled + half) / BaseDpi);
    return int(std::clamp<int64_t>(rounded, INT32_MIN, INT32_MAX));
}

}  // namespace tav::forms
