#pragma once
// One control of a dialog laid out as data, at the 6 x 12 font-scaling base,
// its place relative to its parent. `K` is the dialog's own list of the
// kinds of control it makes from rows.
#include <string>
#include <string_view>

#include "forms/control.h"

namespace tav::forms {

template <class K>
struct LayoutRow {
    std::string_view Name;
    K Kind;
    std::string_view Parent;  // empty: the dialog or page itself
    int X;
    int Y;
    int Width;
    int Height;
    std::string_view Text;
    int TabIndex;  // order among the parent's children
    bool Shown = true;
};

template <class K>
Rect BoundsOf(const LayoutRow<K>& row) {
    return {row.X, row.Y, row.Width, row.Height};
}

// Gives the control made for `row` its place (`bounds`, where the control's
// kind decides other than the row), its text, tab order and visibility.
template <class K>
void ApplyLayoutRow(Control& c, const LayoutRow<K>& row, Rect bounds) {
    c.Bounds(bounds);
    if (!row.Text.empty()) c.Text(std::string(row.Text));
    c.TabIndex = row.TabIndex;
    if (!row.Shown) c.Visible(false);
}

template <class K>
void ApplyLayoutRow(Control& c, const LayoutRow<K>& row) {
    ApplyLayoutRow(c, row, BoundsOf(row));
}

}  // namespace tav::forms
