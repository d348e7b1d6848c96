#pragma once
// System images from the model's pixels: an image list (32-bit colour with
// its alpha channel, and a mask for the drawing paths that ignore alpha),
// one bitmap, or one image painted over a plain background.
#include "forms/image_list.h"
#include "platform/win32/handles.h"

namespace tav::win32 {

// Drawn on `ground`: in the list's scheme colour when the scheme or the
// ground asks for it (forms::ImageList::SchemeColor).
ImageListHandle BuildImageList(const forms::ImageList& images, COLORREF ground);

// A 32-bit top-down DIB section of one image, alpha premultiplied.
BitmapHandle BuildBitmap(const forms::Image& image);

// Paints `image` with its top left at (x, y) over a background of one
// colour `back`, blended in place: one blit, where an image list's
// alpha-blended draw makes and frees memory DCs on every call.
void DrawImageOver(HDC dc, const forms::Image& image, int x, int y, COLORREF back);

}  // namespace tav::win32
