#include "forms/row_controls.h"

#include <string>

namespace tav::forms {

namespace {

// A control sized to its text gets no width of its own: its window takes
// the width of the text in the real font, no more, so that it stays off the
// control beside it.
constexpr int SizedToText = 0;

// The row's bounds; a row sized to its text takes the one-line height
// `line` when it gives none.
Rect BoundsOf(const LayoutRow& row, int line) {
    if (row.Width == 0 && row.Height == 0) return {row.X, row.Y, SizedToText, line};
    return {row.X, row.Y, row.Width, row.Height};
}

template <RowKind K>
std::unique_ptr<RowControl<K>> Make(const LayoutRow& row) {
    return std::make_unique<RowControl<K>>(std::string(row.Name));
}

std::unique_ptr<Control> Made(const LayoutRow& row) {
    switch (row.Kind) {
    case RowKind::Button: return Make<RowKind::Button>(row);
    case RowKind::CheckBox: return Make<RowKind::CheckBox>(row);
    case RowKind::RadioButton: return Make<RowKind::RadioButton>(row);
    case RowKind::GroupBox: return Make<RowKind::GroupBox>(row);
    case RowKind::Label: return Make<RowKind::Label>(row);
    case RowKind::WrappingLabel: {
        auto label = Make<RowKind::WrappingLabel>(row);
        label->AutoSize = false;
        return label;
    }
    case RowKind::RightLabel: {
        auto label = Make<RowKind::RightLabel>(row);
        label->AutoSize = false;
        label->TextAlign = ContentAlignment::TopRight;
        return label;
    }
    case RowKind::ComboBox: return Make<RowKind::ComboBox>(row);
    case RowKind::TextBox: return Make<RowKind::TextBox>(row);
    case RowKind::RightTextBox: {
        auto box = Make<RowKind::RightTextBox>(row);
        box->RightAligned = true;
        return box;
    }
    case RowKind::TabControl: return Make<RowKind::TabControl>(row);
    case RowKind::TrackBar: return Make<RowKind::TrackBar>(row);
    case RowKind::ListView: break;
    }
    return Make<RowKind::ListView>(row);
}

int LineHeight(RowKind kind) {
    switch (kind) {
    case RowKind::CheckBox:
    case RowKind::RadioButton: return 16;
    default: return 12;
    }
}

}  // namespace

std::unique_ptr<Control> MakeControl(const LayoutRow& row) {
    std::unique_ptr<Control> c = Made(row);
    c->Bounds(BoundsOf(row, LineHeight(row.Kind)));
    if (!row.Text.empty()) c->Text(std::string(row.Text));
    c->TabIndex = row.TabIndex;
    if (!row.Shown) c->Visible(false);
    return c;
}

}  // namespace tav::forms
