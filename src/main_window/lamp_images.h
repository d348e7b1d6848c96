#pragma once
// The drive and indicator lamps: transparent images with one bar, 16 x 16
// at 96 DPI and drawn anew at the size of a denser display.
#include <array>
#include <string_view>

#include "forms/dpi.h"
#include "forms/image_list.h"

namespace tav {

// At 96 DPI: a filled bar over columns 1 to 14 and rows 6 to 10, the rest
// transparent; at another DPI the same figures scaled, edges rounded.
forms::Image MakeLampImage(forms::Color bar, int dpi = forms::BaseDpi);
forms::ImageList MakeDriveStatusImageList(int dpi = forms::BaseDpi);
forms::ImageList MakeStatusImageList(int dpi = forms::BaseDpi);

// What each image of a list means, as a screen reader says it after the
// lamp's label: «PAUSE 点灯».
inline constexpr std::array<std::string_view, 3> DriveLampStates{"消灯", "読み込み中", "書き込み中"};
inline constexpr std::array<std::string_view, 2> StatusLampStates{"消灯", "点灯"};

}  // namespace tav
