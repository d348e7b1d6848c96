#pragma once
// The still-image options dialog as data: its controls in creation order
// (a parent before its children), at the 6 x 12 font-scaling base, positions
// relative to the parent.
#include <array>
#include <string_view>

#include "forms/layout_row.h"

namespace tav {

using SSKind = forms::RowKind;

inline constexpr int SSConfigClientWidth = 284;
inline constexpr int SSConfigClientHeight = 253;
inline constexpr std::string_view SSConfigTitle = "静止画の設定";

inline constexpr std::array<forms::LayoutRow, 14> SSConfigLayout{{
    {"ImageFormatGroupBox", SSKind::GroupBox, "", 12, 12, 260, 201, "画像形式", 0},
    {"BmpRadioButton", SSKind::RadioButton, "ImageFormatGroupBox", 19, 27, 47, 16, "BMP", 0},
    {"PngRadioButton", SSKind::RadioButton, "ImageFormatGroupBox", 19, 49, 46, 16, "PNG", 1},
    {"PngGroupBox", SSKind::GroupBox, "ImageFormatGroupBox", 19, 50, 222, 62, "", 2},
    {"PngCmpLvLabel", SSKind::Label, "PngGroupBox", 25, 26, 58, 12, "圧縮レベル", 0},
    {"PngCmpLvTrackBar", SSKind::TrackBar, "PngGroupBox", 89, 22, 80, 20, "", 1},
    {"PngCmpLvValLabel", SSKind::RightLabel, "PngGroupBox", 170, 26, 23, 12, "0", 2},
    {"JpegRadioButton", SSKind::RadioButton, "ImageFormatGroupBox", 19, 119, 52, 16, "JPEG", 3},
    {"JpegGroupBox", SSKind::GroupBox, "ImageFormatGroupBox", 19, 120, 222, 62, "", 4},
    {"JpegQuoLabel", SSKind::Label, "JpegGroupBox", 30, 26, 53, 12, "画像品質", 0},
    {"JpegQuoTrackBar", SSKind::TrackBar, "JpegGroupBox", 89, 22, 80, 20, "", 1},
    {"JpegQuoValLabel", SSKind::RightLabel, "JpegGroupBox", 170, 26, 33, 12, "0 %", 2},
    {"OKButton", SSKind::Button, "", 116, 219, 75, 23, "OK", 1},
    {"CancelButton", SSKind::Button, "", 197, 219, 75, 23, "キャンセル", 2},
}};

struct SSConfigTrackBarRange {
    int Minimum;
    int Maximum;
    int SmallChange;
    int LargeChange;
    int TickFrequency;
};

// PNG compression level 0 to 9 in single steps; JPEG quality 0 to 100.
inline constexpr SSConfigTrackBarRange SSConfigPngRange{0, 9, 1, 1, 1};
inline constexpr SSConfigTrackBarRange SSConfigJpegRange{0, 100, 1, 10, 10};

// Value labels: "{0}" stands for the track bar's value in decimal.
inline constexpr std::string_view SSConfigPngValueFormat = "{0}";
inline constexpr std::string_view SSConfigJpegValueFormat = "{0} %";

}  // namespace tav
