#include "forms/list_view.h"

#include <cmath>

#include "forms/platform.h"

namespace tav::forms {

void ListView::AddColumn(ColumnHeader column) {
    columns_.push_back(std::move(column));
    Changed(Property::Items);
}

void ListView::ScaleColumnWidths(double sx, double fromX) {
    for (ColumnHeader& c : columns_) c.Width = int(double(std::lround(c.Width / fromX)) * sx);
    Changed(Property::Items);
}

void ListView::AddItem(ListViewItem item) {
    items_.push_back(std::move(item));
    Changed(Property::Items);
}

void ListView::AddItems(std::vector<ListViewItem> items) {
    if (items.empty()) return;
    if (items_.empty()) {
        items_ = std::move(items);
    } else {
        items_.reserve(items_.size() + items.size());
        for (auto& item : items) items_.push_back(std::move(item));
    }
    Changed(Property::Items);
}

void ListView::ClearItems() {
    items_.clear();
    ++epoch_;
    Changed(Property::Items);
    SelectedIndex(-1);
}

void ListView::SetSubItem(int row, int column, std::string text) {
    if (row < 0 || row >= int(items_.size()) || column < 0) return;
    auto& subs = items_[size_t(row)].SubItems;
    if (int(subs.size()) <= column) subs.resize(size_t(column) + 1);
    subs[size_t(column)] = std::move(text);
    Changed(Property::Items);
}

void ListView::UserActivate() {
    MaybeDispatchScope scope(GetPlatform());
    ItemActivate.Raise();
}

void ListView::SelectedIndex(int index) {
    if (index < 0 || index >= int(items_.size())) index = -1;
    if (index == selected_) return;
    selected_ = index;
    Changed(Property::SelectedIndex);
    SelectedIndexChanged.Raise();
}

}  // namespace tav::forms
