#pragma once
// A system image list from the model's pixels: 32-bit colour with its alpha
// channel, and a mask for the drawing paths that ignore alpha.
#include "forms/image_list.h"
#include "platform/win32/handles.h"

namespace tav::win32 {

ImageListHandle BuildImageList(const forms::ImageList& images);

// A 32-bit top-down DIB section of one image, alpha premultiplied.
BitmapHandle BuildBitmap(const forms::Image& image);

}  // namespace tav::win32
