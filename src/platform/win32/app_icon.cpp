#include "platform/win32/app_icon.h"

#include <array>
#include <cstring>

namespace tav::win32 {
namespace {

// One character per pixel: a hexadecimal index into kPalette, '.' transparent.
// A table laid out by hand.
// clang-format off
constexpr std::array<const char*, kAppIconSize> kArt = {
    "................................",
    "................................",
    "..0000000000000000000000000.....",
    "..0CCCCCC0777777777777704440....",
    "..044444407777777700007044440...",
    "..0444444077777777888870444440..",
    "..0444444077777777888870444440..",
    "..0444444077777777888870444440..",
    "..0444444077777777888870444440..",
    "..0444444077777777888870444440..",
    "..0444444077777777888870444440..",
    "..0444444077777777777770444440..",
    "..0444444000000000000000444440..",
    "..0444444444444444444444444440..",
    "..0444444444444444444444444440..",
    "..0444000000000000000000004440..",
    "..04440FFFFFFFFFFFFFFFFFF04440..",
    "..04440FFFFFFFFFFFFFFFFFF04440..",
    "..04440FFFFFFFFFFFFFFFFFF04440..",
    "..04440FFCCCCCCCCCCCCCCFF04440..",
    "..04440FFFFFFFFFFFFFFFFFF04440..",
    "..04440FFFFFFFFFFFFFFFFFF04440..",
    "..04440FFCCCCCCCCCCCCCCFF04440..",
    "..04440FFFFFFFFFFFFFFFFFF04440..",
    "..04440FFFFFFFFFFFFFFFFFF04440..",
    "..04000FFCCCCCCCCCCCCCCFF04440..",
    "..04000FFFFFFFFFFFFFFFFFF04440..",
    "..04000FFFFFFFFFFFFFFFFFF04440..",
    "..04440FFFFFFFFFFFFFFFFFF04440..",
    "..0000000000000000000000000000..",
    "................................",
    "................................",
};
// clang-format on

// The 16 colours of the standard VGA palette, in index order.
constexpr std::array<RGBQUAD, 16> kPalette = {{
    {0, 0, 0, 0},
    {0, 0, 128, 0},
    {0, 128, 0, 0},
    {0, 128, 128, 0},
    {128, 0, 0, 0},
    {128, 0, 128, 0},
    {128, 128, 0, 0},
    {192, 192, 192, 0},
    {128, 128, 128, 0},
    {0, 0, 255, 0},
    {0, 255, 0, 0},
    {0, 255, 255, 0},
    {255, 0, 0, 0},
    {255, 0, 255, 0},
    {255, 255, 0, 0},
    {255, 255, 255, 0},
}};

int IndexOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Bitmap4 {
    BITMAPINFOHEADER Header;
    RGBQUAD Colors[16];
};

}  // namespace

IconHandle CreateAppIcon() {
    constexpr int n = kAppIconSize;
    Bitmap4 info{};
    info.Header.biSize = sizeof(BITMAPINFOHEADER);
    info.Header.biWidth = n;
    info.Header.biHeight = -n;  // top row first, as the art reads
    info.Header.biPlanes = 1;
    info.Header.biBitCount = 4;
    info.Header.biCompression = BI_RGB;
    info.Header.biClrUsed = 16;
    std::memcpy(info.Colors, kPalette.data(), sizeof info.Colors);

    void* bits = nullptr;
    BitmapHandle color(
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!color || !bits) return IconHandle();
    // 4-bit rows are 16 bytes wide for 32 pixels: already DWORD-aligned.
    auto* colorBytes = static_cast<BYTE*>(bits);
    // Monochrome mask rows are WORD-aligned: 4 bytes for 32 pixels. 1 = transparent.
    std::array<BYTE, n * n / 8> mask{};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int index = IndexOf(kArt[size_t(y)][x]);
            BYTE& pair = colorBytes[y * (n / 2) + x / 2];
            const BYTE value = BYTE(index < 0 ? 0 : index);
            pair = BYTE(x % 2 == 0 ? (pair & 0x0F) | (value << 4) : (pair & 0xF0) | value);
            if (index < 0) mask[size_t(y * (n / 8) + x / 8)] |= BYTE(0x80 >> (x % 8));
        }
    }
    GdiFlush();
    BitmapHandle monochrome(CreateBitmap(n, n, 1, 1, mask.data()));
    if (!monochrome) return IconHandle();
    ICONINFO ii{};
    ii.fIcon = TRUE;
    ii.hbmMask = monochrome.get();
    ii.hbmColor = color.get();
    // The icon copies both bitmaps; ours go with the handles.
    return IconHandle(CreateIconIndirect(&ii));
}

}  // namespace tav::win32
