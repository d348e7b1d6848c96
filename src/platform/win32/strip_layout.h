#pragma once
// What the peers of the menu bar and of the tool and status strips share:
// the boxes their items stand in, finding the box under the pointer, and
// painting.
#include <windows.h>

#include <optional>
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

// What a strip's client area is filled with: its own colour, or the control
// colour when it has none.
inline forms::SystemColor StripBackColor(const forms::Control& strip) {
    return strip.BackColor == forms::SystemColor::None ? forms::SystemColor::Control : strip.BackColor;
}

// While one lives, `dc` paints a strip's items: the client area is filled
// with StripBackColor, and the strip's font draws text on a clear background.
class StripPaintScope {
public:
    StripPaintScope(HDC dc, HWND hwnd, const forms::Control& strip, HFONT font);
    StripPaintScope(const StripPaintScope&) = delete;
    StripPaintScope& operator=(const StripPaintScope&) = delete;

private:
    SelectScope font_;
};

// A strip paints the whole of its client area itself: it erases nothing,
// and WM_PAINT draws with `paint(HDC)`. nullopt for any other message.
template <class F>
std::optional<LRESULT> StripPaintMessage(HWND hwnd, UINT msg, F&& paint) {
    if (msg == WM_ERASEBKGND) return 1;
    if (msg != WM_PAINT) return std::nullopt;
    PaintDc dc(hwnd);
    paint(dc.get());
    return 0;
}

}  // namespace tav::win32
