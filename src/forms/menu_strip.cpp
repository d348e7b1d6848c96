#include "forms/menu_strip.h"


#include "forms/platform.h"

namespace tav::forms {

void MenuItem::Changed() {
    if (MenuStrip* s = Strip()) s->ItemChanged();
}

MenuStrip* MenuItem::Strip() const {
    const MenuItem* top = this;
    while (top->parent_) top = top->parent_;
    return top->strip_;
}

void MenuItem::Text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void MenuItem::Checked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Changed();
}

void MenuItem::Enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed();
}

void MenuItem::Visible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Changed();
}

void MenuItem::ShortcutKeyDisplayString(std::string text) {
    if (text == shortcut_) return;
    shortcut_ = std::move(text);
    Changed();
}

MenuItem& MenuItem::Add(std::unique_ptr<MenuItem> item) {
    item->parent_ = this;
    items_.push_back(std::move(item));
    Changed();
    return *items_.back();
}

int MenuItem::IndexOf(const MenuItem& item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == &item) return int(i);
    return -1;
}

MenuItem* MenuItem::Find(const std::string& name) {
    if (name_ == name) return this;
    for (auto& i : items_)
        if (MenuItem* found = i->Find(name)) return found;
    return nullptr;
}

void MenuItem::PerformClick() {
    if (!enabled_) return;
    MenuStrip* strip = Strip();
    MaybeDispatchScope scope(strip ? strip->GetPlatform() : nullptr);
    Click.Raise();
}

MenuItem& MenuStrip::Add(std::unique_ptr<MenuItem> item) {
    item->strip_ = this;
    items_.push_back(std::move(item));
    ItemChanged();
    return *items_.back();
}

MenuItem* MenuStrip::FindItem(const std::string& name) {
    for (auto& i : items_)
        if (MenuItem* found = i->Find(name)) return found;
    return nullptr;
}

std::vector<MenuItem*> MenuStrip::DisplayOrder() const {
    std::vector<MenuItem*> left;
    std::vector<MenuItem*> right;
    for (auto& i : items_) {
        if (!i->Visible()) continue;
        (i->Alignment == ItemAlignment::Right ? right : left).push_back(i.get());
    }
    // Right-aligned items stand from the right edge inwards in item order.
    left.insert(left.end(), right.rbegin(), right.rend());
    return left;
}

void MenuStrip::NotifyMenuActivate() {
    if (active_) return;
    active_ = true;
    MaybeDispatchScope scope(GetPlatform());
    MenuActivate.Raise();
}

void MenuStrip::NotifyMenuDeactivate() {
    if (!active_) return;
    active_ = false;
    MaybeDispatchScope scope(GetPlatform());
    MenuDeactivate.Raise();
}

}  // namespace tav::forms
