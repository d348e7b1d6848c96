#include "platform/win32/strip_layout.h"

#include "platform/win32/system_colors.h"

namespace tav::win32 {

StripPaintScope::StripPaintScope(HDC dc, HWND hwnd, const forms::Control& strip, HFONT font) : font_(dc, font) {
    RECT client{};
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, SysBrush(StripBackColor(strip)));
    SetBkMode(dc, TRANSPARENT);
}

}  // namespace tav::win32
