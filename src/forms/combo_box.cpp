#include "forms/combo_box.h"

#include <algorithm>

#include "forms/platform.h"

namespace tav::forms {

void ComboBox::AddItem(std::string item) {
    items_.push_back(std::move(item));
    Changed(Property::Items);
}

void ComboBox::AddItems(std::vector<std::string> items) {
    if (items.empty()) return;
    items_.reserve(items_.size() + items.size());
    for (auto& item : items) items_.push_back(std::move(item));
    Changed(Property::Items);
}

void ComboBox::ClearItems() {
    items_.clear();
    ++epoch_;
    Changed(Property::Items);
    SelectedIndex(-1);
}

void ComboBox::SelectedIndex(int index) {
    if (index < 0 || index >= int(items_.size())) index = -1;
    if (index == selected_) return;
    selected_ = index;
    Changed(Property::SelectedIndex);
    SelectedIndexChanged.Raise();
}

std::string ComboBox::SelectedText() const { return selected_ >= 0 ? items_[size_t(selected_)] : std::string(); }

void ComboBox::UserSelect(int index) {
    MaybeDispatchScope scope(GetPlatform());
    SelectedIndex(index);
}

void TrackBar::SetRange(int minimum, int maximum) {
    min_ = minimum;
    max_ = std::max(minimum, maximum);
    Changed(Property::Value);
    Value(value_);
}

void TrackBar::Value(int value) {
    value = std::clamp(value, min_, max_);
    if (value == value_) return;
    value_ = value;
    Changed(Property::Value);
    ValueChanged.Raise();
}

void TrackBar::UserScroll(int value) {
    MaybeDispatchScope scope(GetPlatform());
    Value(value);
    Scroll.Raise();
}

}  // namespace tav::forms
