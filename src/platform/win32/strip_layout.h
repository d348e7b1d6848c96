#pragma once
// What the peers of the menu bar and of the tool and status strips share:
// the boxes their items stand in, finding the box under the pointer, and
// the start of a paint.
#include <windows.h>

#include <vector>

#include "forms/control.h"
#include "platform/win32/handles.h"

namespace tav::win32 {

template <class T>
struct StripItemBox {
    T* Item;
    RECT Rect;  // client coordinates of the strip
};

// The index of the box under `pt`, -1 for none.
template <class T>
int BoxAt(const std::vector<StripItemBox<T>>& boxes, POINT pt) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (PtInRect(&boxes[i].Rect, pt)) return int(i);
    }
    return -1;
}

// While one lives, `dc` paints a strip's items: the client area is filled
// with the strip's colour (the control colour when it has none), and its
// font draws text on a clear background.
class StripPaintScope {
public:
    StripPaintScope(HDC dc, HWND hwnd, const forms::Control& strip, HFONT font);
    StripPaintScope(const StripPaintScope&) = delete;
    StripPaintScope& operator=(const StripPaintScope&) = delete;

private:
    SelectScope font_;
};

}  // namespace tav::win32
