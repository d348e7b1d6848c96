#include "platform/win32/image_list_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/win32/system_colors.h"

namespace tav::win32 {
namespace {

// A 32-bit top-down DIB of the image's size, top row first as the model's pixels.
BITMAPINFO TopDown32(const forms::Image& image) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = image.Width;
    info.bmiHeader.biHeight = -image.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

BitmapHandle BuildBitmap(const forms::Image& image) {
    BITMAPINFO info = TopDown32(image);
    void* bits = nullptr;
    BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return BitmapHandle();
    auto* out = static_cast<uint32_t*>(bits);
    const size_t n = size_t(image.Width) * size_t(image.Height);
    for (size_t i = 0; i < n && i < image.Pixels.size(); ++i) {
        // 0xAARRGGBB is the byte order B, G, R, A of a 32-bit DIB.
        const uint32_t p = image.Pixels[i];
        const uint32_t a = p >> 24;
        const auto premultiply = [a](uint32_t c) { return c * a / 255; };
        out[i] = (a << 24) | (premultiply((p >> 16) & 0xFF) << 16) | (premultiply((p >> 8) & 0xFF) << 8) |
                 premultiply(p & 0xFF);
    }
    GdiFlush();
    return bitmap;
}

void DrawImageOver(HDC dc, const forms::Image& image, int x, int y, COLORREF back) {
    const size_t n = size_t(std::max(image.Width, 0)) * size_t(std::max(image.Height, 0));
    if (n == 0 || image.Pixels.size() < n) return;
    const auto blend = [](uint32_t c, uint32_t b, uint32_t a) { return (c * a + b * (255 - a) + 127) / 255; };
    const uint32_t br = GetRValue(back);
    const uint32_t bg = GetGValue(back);
    const uint32_t bb = GetBValue(back);
    std::vector<uint32_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = image.Pixels[i];
        const uint32_t a = p >> 24;
        out[i] = (blend((p >> 16) & 0xFF, br, a) << 16) | (blend((p >> 8) & 0xFF, bg, a) << 8) | blend(p & 0xFF, bb, a);
    }
    BITMAPINFO info = TopDown32(image);
    SetDIBitsToDevice(dc, x, y, DWORD(image.Width), DWORD(image.Height), 0, 0, 0, UINT(image.Height), out.data(), &info,
                      DIB_RGB_COLORS);
}

namespace {
// 1 = transparent, for the pixels that are less than half covered.
BitmapHandle BuildMask(const forms::Image& image) {
    const int stride = ((image.Width + 15) / 16) * 2;
    std::vector<BYTE> bits(size_t(stride) * size_t(image.Height), 0);
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            const size_t i = size_t(y) * size_t(image.Width) + size_t(x);
            if (i < image.Pixels.size() && (image.Pixels[i] >> 24) < 128)
                bits[size_t(y * stride + x / 8)] |= BYTE(0x80 >> (x % 8));
        }
    }
    return BitmapHandle(CreateBitmap(image.Width, image.Height, 1, 1, bits.data()));
}

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double Luminance(uint32_t r, uint32_t g, uint32_t b) {
    const auto linear = [](uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The least contrast (1 to 21) a graphic needs to be told from its ground.
constexpr double kLeastContrast = 3.0;

bool StandsOut(uint32_t argb, COLORREF ground) {
    const double a = Luminance((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    const double b = Luminance(GetRValue(ground), GetGValue(ground), GetBValue(ground));
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= kLeastContrast;
}

// Whether the images are drawn in their scheme colour on `ground`.
bool InSchemeColor(const forms::ImageList& images, COLORREF ground) {
    if (images.SchemeColor == forms::SystemColor::None) return false;
    if (HighContrastOn()) return true;
    for (const forms::Image& image : images.Images)
        for (uint32_t p : image.Pixels)
            if ((p >> 24) >= 128 && !StandsOut(p, ground)) return true;
    return false;
}

forms::Image Recolored(forms::Image image, COLORREF color) {
    const uint32_t rgb = (uint32_t(GetRValue(color)) << 16) | (uint32_t(GetGValue(color)) << 8) | GetBValue(color);
    for (uint32_t& p : image.Pixels) p = (p & 0xFF000000u) | rgb;
    return image;
}
}  // namespace

ImageListHandle BuildImageList(const forms::ImageList& images, COLORREF ground) {
    const int w = images.ImageSize.Width;
    const int h = images.ImageSize.Height;
    ImageListHandle list(ImageList_Create(w, h, ILC_COLOR32 | ILC_MASK, int(images.Images.size()), 0));
    if (!list) return list;
    const bool scheme = InSchemeColor(images, ground);
    for (const forms::Image& own : images.Images) {
        const forms::Image image = scheme ? Recolored(own, ColorRef(images.SchemeColor)) : own;
        BitmapHandle color = BuildBitmap(image);
        BitmapHandle mask = BuildMask(image);
        // The list copies both bitmaps.
        ImageList_Add(list.get(), color.get(), mask.get());
    }
    return list;
}

}  // namespace tav::win32
