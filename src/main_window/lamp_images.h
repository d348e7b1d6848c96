#pragma once
// The drive and indicator lamps: transparent 16 x 16 images with one bar.
#include "forms/image_list.h"

namespace tav {

// A filled bar over columns 1 to 14 and rows 6 to 10; the rest transparent.
forms::Image MakeLampImage(forms::Color bar);
forms::ImageList MakeDriveStatusImageList();
forms::ImageList MakeStatusImageList();

}  // namespace tav
