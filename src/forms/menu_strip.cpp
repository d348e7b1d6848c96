#include "forms/menu_strip.h"

#include "forms/platform.h"
#include "forms/text_width.h"

namespace tav::forms {

void MenuItem::Changed(std::optional<AccessibleEvent> what) {
    if (MenuStrip* s = Strip()) {
        // The bar shows its own items only; a drop-down is read from the
        // items each time it opens, so a change inside one repaints nothing.
        if (!parent_) s->ItemChanged();
        if (what) s->ItemAccessibilityChanged(*this, *what);
    }
}

MenuStrip* MenuItem::Strip() const {
    const MenuItem* top = this;
    while (top->parent_) top = top->parent_;
    return top->strip_;
}

void MenuItem::Checked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Changed(AccessibleEvent::StateChange);
}

void MenuItem::PlaceChanged() {
    if (parent_ || !strip_) return;
    MaybeDispatchScope scope(strip_->GetPlatform());
    strip_->LayoutChanged.Raise();
}

Platform* MenuItem::StripPlatform() const {
    MenuStrip* strip = Strip();
    return strip ? strip->GetPlatform() : nullptr;
}

void MenuItem::ShortcutKeyDisplayString(std::string text) {
    if (text == shortcut_) return;
    shortcut_ = std::move(text);
    Changed(AccessibleEvent::NameChange);
}

MenuItem& MenuItem::Add(std::unique_ptr<MenuItem> item) {
    item->parent_ = this;
    items_.push_back(std::move(item));
    Changed(AccessibleEvent::Reorder);
    return *items_.back();
}

int MenuItem::IndexOf(const MenuItem& item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == &item) return int(i);
    return -1;
}

MenuItem* MenuItem::Find(const std::string& name) {
    if (Name() == name) return this;
    for (auto& i : items_)
        if (MenuItem* found = i->Find(name)) return found;
    return nullptr;
}

bool MenuItem::HasShownItems() const {
    for (auto& sub : items_)
        if (sub->Visible()) return true;
    return false;
}

AccessibleDescription MenuItem::Accessibility() const {
    AccessibleDescription d;
    d.Name = WithoutMnemonics(Text());
    d.Role = AccessibleRole::MenuItem;
    const bool popup = HasShownItems();
    const bool enabled = Enabled();
    d.States = (enabled ? AccessibleStates::Focusable : AccessibleStates::Unavailable) |
               (checked_ ? AccessibleStates::Checked : AccessibleStates::None) |
               (popup ? AccessibleStates::HasPopup : AccessibleStates::None);
    if (enabled) d.DefaultAction = popup ? OpenAction : RunAction;
    return d;
}

MenuItem& MenuStrip::Add(std::unique_ptr<MenuItem> item) {
    item->strip_ = this;
    items_.push_back(std::move(item));
    ItemChanged();
    items_.back()->PlaceChanged();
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

std::optional<AccessibleDescription> MenuStrip::Accessibility() const {
    AccessibleDescription d;
    d.Name = AccessibleName;
    d.Role = AccessibleRole::MenuBar;
    return d;
}

int MenuStrip::DisplayIndex(const MenuItem& item) const {
    const auto order = DisplayOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == &item) return int(i);
    return -1;
}

MenuBarLayout MenuStrip::Layout(int width, int dpi) const {
    std::vector<MenuBarEntry> entries;
    for (MenuItem* item : DisplayOrder())
        entries.push_back({item, TextWidth(item->Text(), dpi), item->Alignment == ItemAlignment::Right});
    return LayOutMenuBar(entries, width, dpi);
}

int MenuStrip::TextWidth(const std::string& text, int dpi) const {
    for (const MeasuredText& m : measured_)
        if (m.Dpi == dpi && m.Text == text && m.Font == Font()) return m.Width;
    // The bar is laid out on every paint and every move of the pointer:
    // the texts are measured once per font and DPI. A few entries suffice.
    if (measured_.size() >= 64) measured_.clear();
    Platform* platform = const_cast<MenuStrip*>(this)->GetPlatform();
    const int width = platform ? platform->TextWidth(Font(), text, dpi) : EstimatedTextWidth(Font(), text, dpi);
    measured_.push_back({text, Font(), dpi, width});
    return width;
}

void MenuStrip::ItemAccessibilityChanged(const MenuItem& item, AccessibleEvent what) {
    const MenuItem* parent = item.Parent();
    if (!parent) {
        // A top-level item coming or going changes the positions of the others.
        if (what == AccessibleEvent::Reorder) AccessibilityNotifyClients(what);
        else if (const int at = DisplayIndex(item); at >= 0) AccessibilityNotifyClients(what, at);
        return;
    }
    // A sub-item shown or hidden may decide whether its top-level item opens a menu.
    if (what == AccessibleEvent::Reorder && !parent->Parent()) {
        if (const int at = DisplayIndex(*parent); at >= 0) AccessibilityNotifyClients(AccessibleEvent::StateChange, at);
    }
}

void MenuStrip::NotifyMenuActivate() {
    if (active_) return;
    active_ = true;
    AccessibilityNotifyClients(AccessibleEvent::MenuStart);
    MaybeDispatchScope scope(GetPlatform());
    MenuActivate.Raise();
}

void MenuStrip::NotifyMenuDeactivate() {
    if (!active_) return;
    active_ = false;
    AccessibilityNotifyClients(AccessibleEvent::MenuEnd);
    MaybeDispatchScope scope(GetPlatform());
    MenuDeactivate.Raise();
}

}  // namespace tav::forms
