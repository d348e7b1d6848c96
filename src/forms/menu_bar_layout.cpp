#include "forms/menu_bar_layout.h"

#include <algorithm>

#include "forms/dpi.h"

namespace tav::forms {
namespace {

// Places the entries [first, last) on row `row` with `pad` on each side of
// their texts.
void PlaceRow(const std::vector<MenuBarEntry>& order, size_t first, size_t last, int row, int pad, int width, int dpi,
              std::vector<MenuItemBox>& out) {
    const int rowHeight = ScaleForDpi(MenuBarRowHeight, dpi);
    const int top = row * rowHeight + ScaleForDpi(MenuItemPadY, dpi);
    const int height = rowHeight - 2 * ScaleForDpi(MenuItemPadY, dpi);
    const int leftEdge = ScaleForDpi(MenuBarPadLeft, dpi);
    const int rightEdge = width - ScaleForDpi(MenuBarPadRight, dpi);
    int left = leftEdge;
    int rightWidths = 0;
    for (size_t i = first; i < last; ++i) {
        const int w = order[i].TextWidth + 2 * pad;
        if (order[i].RightAligned) {
            rightWidths += w;
            continue;
        }
        out.push_back({order[i].Item, {left, top, w, height}});
        left += w;
    }
    // The right-aligned ones end at the right edge, never over the others.
    int right = std::max(left, rightEdge - rightWidths);
    for (size_t i = first; i < last; ++i) {
        if (!order[i].RightAligned) continue;
        const int w = order[i].TextWidth + 2 * pad;
        out.push_back({order[i].Item, {right, top, w, height}});
        right += w;
    }
}

}  // namespace

MenuBarLayout LayOutMenuBar(const std::vector<MenuBarEntry>& order, int width, int dpi) {
    MenuBarLayout layout;
    if (order.empty()) return layout;
    const int room = width - ScaleForDpi(MenuBarPadLeft, dpi) - ScaleForDpi(MenuBarPadRight, dpi);
    const int n = int(order.size());
    int texts = 0;
    for (const MenuBarEntry& e : order) texts += e.TextWidth;
    int pad = ScaleForDpi(MenuItemPadX, dpi);
    if (texts + 2 * pad * n > room) pad = std::max(0, (room - texts) / (2 * n));
    if (pad >= ScaleForDpi(MenuItemMinPadX, dpi)) {
        PlaceRow(order, 0, order.size(), 0, pad, width, dpi, layout.Boxes);
        return layout;
    }
    // Wrapped: every item keeps its room; a row takes what fits, and at
    // least one item.
    pad = ScaleForDpi(MenuItemPadX, dpi);
    size_t first = 0;
    int row = 0;
    while (first < order.size()) {
        size_t last = first;
        int used = 0;
        while (last < order.size()) {
            const int w = order[last].TextWidth + 2 * pad;
            if (last > first && used + w > room) break;
            used += w;
            ++last;
        }
        PlaceRow(order, first, last, row, pad, width, dpi, layout.Boxes);
        first = last;
        ++row;
    }
    layout.Rows = row;
    return layout;
}

}  // namespace tav::forms
