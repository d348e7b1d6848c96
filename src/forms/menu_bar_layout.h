#pragma once
// Where a menu bar's top-level items stand. Items that do not fit on one
// row wrap onto further rows, as a system menu bar does; the bar is then
// that many rows tall.
#include <vector>

#include "forms/geometry.h"

namespace tav::forms {

class MenuItem;

// Figures of the bar at 96 DPI.
inline constexpr int MenuBarRowHeight = 24;
inline constexpr int MenuBarPadLeft = 2;
inline constexpr int MenuBarPadRight = 2;
// Room on each side of an item's text, and the least it shrinks to before
// the items wrap; room above and below the text within its row.
inline constexpr int MenuItemPadX = 7;
inline constexpr int MenuItemMinPadX = 3;
inline constexpr int MenuItemPadY = 2;

struct MenuItemBox {
    MenuItem* Item = nullptr;
    Rect Bounds;  // in the bar's client coordinates
};

struct MenuBarLayout {
    std::vector<MenuItemBox> Boxes;  // display order
    int Rows = 1;
};

// Lays out `order` (the items in display order, each with its text width
// in pixels and whether it is right-aligned) on a bar `width` pixels wide
// at `dpi`. One row: left-aligned items from the left edge, right-aligned
// ones ending at the right edge; the room around the texts shrinks, down to
// its least, before the items wrap. Several rows: the items flow left to
// right in display order, a row's right-aligned items at its right end.
struct MenuBarEntry {
    MenuItem* Item = nullptr;
    int TextWidth = 0;
    bool RightAligned = false;
};
MenuBarLayout LayOutMenuBar(const std::vector<MenuBarEntry>& order, int width, int dpi);

}  // namespace tav::forms
