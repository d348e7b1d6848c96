#include "main_window/lamp_images.h"

namespace tav {

forms::Image MakeLampImage(forms::Color bar) {
    forms::Image img;
    img.Width = 16;
    img.Height = 16;
    img.Pixels.assign(16 * 16, 0x00000000u);
    for (int y = 6; y <= 10; ++y)
        for (int x = 1; x <= 14; ++x) img.Pixels[size_t(y * 16 + x)] = bar.Argb;
    return img;
}

forms::ImageList MakeDriveStatusImageList() {
    forms::ImageList list;
    list.Keys = {"DriveStatusInactive", "DriveStatusRead", "DriveStatusWrite"};
    list.Images = {MakeLampImage(forms::Color::FromRgb(0, 0, 0)), MakeLampImage(forms::Color::FromRgb(0, 255, 0)),
                   MakeLampImage(forms::Color::FromRgb(255, 0, 0))};
    return list;
}

forms::ImageList MakeStatusImageList() {
    forms::ImageList list;
    list.Keys = {"StatusInactive", "StatusActive"};
    list.Images = {MakeLampImage(forms::Color::FromRgb(0, 0, 0)), MakeLampImage(forms::Color::FromRgb(255, 0, 0))};
    return list;
}

}  // namespace tav
