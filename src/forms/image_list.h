#pragma once
// Small images held as pixels, so both platforms draw the same thing.
#include <cstdint>
#include <string>
#include <vector>

#include "forms/geometry.h"

namespace tav::forms {

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;  // 0xAARRGGBB, row-major, top row first
    uint32_t At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
};

struct ImageList {
    Size ImageSize{16, 16};
    // Under a high-contrast scheme, or where the images' own colours would
    // not stand out from the ground they are drawn on, they are drawn in
    // this colour of the scheme, shapes and alpha kept. None: always in
    // their own.
    SystemColor SchemeColor = SystemColor::None;
    std::vector<std::string> Keys;
    std::vector<Image> Images;
    int IndexOf(const std::string& key) const {
        for (size_t i = 0; i < Keys.size(); ++i)
            if (Keys[i] == key) return int(i);
        return -1;
    }
};

}  // namespace tav::forms
