#pragma once
// One control of a dialog laid out as data, at the 6 x 12 font-scaling base,
// its place relative to its parent, and the checks a dialog's table of rows
// passes when the module is compiled.
#include <cstddef>
#include <string_view>

#include "forms/geometry.h"

namespace tav::forms {

// What a row makes. A check box, a radio button and a label are at least
// as wide as their text in the window's font; with a Width of 0 they are
// exactly that wide, and a Height of 0 gives them their one-line height.
enum class RowKind {
    Button,
    CheckBox,
    RadioButton,
    GroupBox,
    Label,
    WrappingLabel,  // keeps its size and wraps its text inside it
    RightLabel,     // keeps its size, its text at its right edge
    ComboBox,
    TextBox,
    RightTextBox,  // a text box whose text stands at its right edge
    TabControl,
    TrackBar,
    ListView,
};

struct LayoutRow {
    std::string_view Name;
    RowKind Kind;
    std::string_view Parent;  // empty: the dialog or page itself
    int X;
    int Y;
    int Width;
    int Height;
    std::string_view Text;
    int TabIndex;  // order among the parent's children
    bool Shown = true;
};

// The position of the row named `name`, or rows.size() when none is.
template <class Rows>
constexpr size_t RowIndex(const Rows& rows, std::string_view name) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Name == name) return i;
    return rows.size();
}

// Every name once, and every parent a group box of an earlier row: the
// builder makes a parent before its children, in the rows' order.
template <class Rows>
constexpr bool IsBuildable(const Rows& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Name.empty() || RowIndex(rows, rows[i].Name) != i) return false;
        if (rows[i].Parent.empty()) continue;
        const size_t parent = RowIndex(rows, rows[i].Parent);
        if (parent >= i || rows[parent].Kind != RowKind::GroupBox) return false;
    }
    return true;
}

}  // namespace tav::forms
