#include "main_window/lamp_images.h"

namespace tav {

using forms::ScaleForDpi;

forms::Image MakeLampImage(forms::Color bar, int dpi) {
    forms::Image img;
    img.Width = ScaleForDpi(16, dpi);
    img.Height = img.Width;
    img.Pixels.assign(size_t(img.Width) * size_t(img.Height), 0x00000000u);
    // Edges scaled, not sizes, so the bar keeps its place in the cell.
    for (int y = ScaleForDpi(6, dpi); y < ScaleForDpi(11, dpi); ++y)
        for (int x = ScaleForDpi(1, dpi); x < ScaleForDpi(15, dpi); ++x)
            img.Pixels[size_t(y) * size_t(img.Width) + size_t(x)] = bar.Argb;
    return img;
}

namespace {
forms::ImageList MakeList(std::vector<std::string> keys, const std::vector<forms::Color>& bars, int dpi) {
    forms::ImageList list;
    const int side = ScaleForDpi(16, dpi);
    list.ImageSize = {side, side};
    list.Keys = std::move(keys);
    for (forms::Color c : bars) list.Images.push_back(MakeLampImage(c, dpi));
    return list;
}
}  // namespace

forms::ImageList MakeDriveStatusImageList(int dpi) {
    return MakeList(
        {"DriveStatusInactive", "DriveStatusRead", "DriveStatusWrite"},
        {forms::Color::FromRgb(0, 0, 0), forms::Color::FromRgb(0, 255, 0), forms::Color::FromRgb(255, 0, 0)}, dpi);
}

forms::ImageList MakeStatusImageList(int dpi) {
    return MakeList({"StatusInactive", "StatusActive"},
                    {forms::Color::FromRgb(0, 0, 0), forms::Color::FromRgb(255, 0, 0)}, dpi);
}

}  // namespace tav
