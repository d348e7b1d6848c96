#pragma once
// The drive and indicator lamps: transparent images with one bar, 16 x 16
// at 96 DPI and drawn anew at the size of a denser display.
#include "forms/dpi.h"
#include "forms/image_list.h"

namespace tav {

// At 96 DPI: a filled bar over columns 1 to 14 and rows 6 to 10, the rest
// transparent; at another DPI the same figures scaled, edges rounded.
forms::Image MakeLampImage(forms::Color bar, int dpi = forms::BaseDpi);
forms::ImageList MakeDriveStatusImageList(int dpi = forms::BaseDpi);
forms::ImageList MakeStatusImageList(int dpi = forms::BaseDpi);

}  // namespace tav
