#pragma once
// The drive and indicator lamps: transparent 16 x 16 images with one bar.
#include <array>
#include <string_view>

#include "forms/image_list.h"

namespace tav {

// A filled bar over columns 1 to 14 and rows 6 to 10; the rest transparent.
forms::Image MakeLampImage(forms::Color bar);
forms::ImageList MakeDriveStatusImageList();
forms::ImageList MakeStatusImageList();

// What each image of a list means, as a screen reader says it after the
// lamp's label: «PAUSE 点灯».
inline constexpr std::array<std::string_view, 3> DriveLampStates{"消灯", "読み込み中", "書き込み中"};
inline constexpr std::array<std::string_view, 2> StatusLampStates{"消灯", "点灯"};

}  // namespace tav
