#include "forms/tool_strip.h"

#include <algorithm>

#include "forms/dpi.h"
#include "forms/form.h"
#include "forms/platform.h"
#include "forms/text_width.h"

namespace tav::forms {

namespace {
Platform* PlatformOf(ToolStrip* strip) { return strip ? strip->GetPlatform() : nullptr; }
}  // namespace

void ToolStripItem::Changed(std::optional<AccessibleEvent> what) {
    if (!owner_) return;
    owner_->ItemChanged();
    // An item that comes to be read, or no longer, changes the list.
    if (Readable() != readable_) {
        readable_ = !readable_;
        what = AccessibleEvent::Reorder;
    }
    if (!what) return;
    if (*what == AccessibleEvent::Reorder) owner_->AccessibilityNotifyClients(*what);
    else if (const int at = owner_->ReadableIndex(*this); at >= 0) owner_->AccessibilityNotifyClients(*what, at);
}

bool ToolStripItem::Readable() const {
    if (!Visible()) return false;
    const bool text = kind_ == ToolStripItemKind::Label || kind_ == ToolStripItemKind::StatusLabel;
    return !text || ImageOnly || image_ >= 0 || !Text().empty() || !accessibleName_.empty();
}

void ToolStripItem::AccessibleValue(std::string value) {
    if (value == accessibleValue_) return;
    accessibleValue_ = std::move(value);
    Changed(AccessibleEvent::ValueChange);
}

void ToolStripItem::AccessibleName(std::string name) {
    if (name == accessibleName_) return;
    accessibleName_ = std::move(name);
    Changed(AccessibleEvent::NameChange);
}

AccessibleDescription ToolStripItem::Accessibility() const {
    AccessibleDescription d;
    d.Name = accessibleName_.empty() ? Text() : accessibleName_;
    d.Value = accessibleValue_;
    switch (kind_) {
    case ToolStripItemKind::Separator: d.Role = AccessibleRole::Separator; break;
    case ToolStripItemKind::ComboBox: d.Role = AccessibleRole::ComboBox; break;
    default: d.Role = ImageOnly ? AccessibleRole::Graphic : AccessibleRole::StaticText; break;
    }
    if (!Enabled()) d.States |= AccessibleStates::Unavailable;
    else if (!Click.Empty()) d.DefaultAction = ClickAction;
    return d;
}

void ToolStripItem::ImageIndex(int index) {
    if (index == image_) return;
    image_ = index;
    Changed(std::nullopt);
}

Platform* ToolStripItem::StripPlatform() const { return PlatformOf(owner_); }

bool ToolStripComboBox::DispatchKeyDown(int keyData) {
    MaybeDispatchScope scope(PlatformOf(Owner()));
    KeyEventArgs e(keyData);
    KeyDown.Raise(e);
    return e.Handled || e.SuppressKeyPress;
}

void ToolStripComboBox::DispatchKeyUp(int keyData) {
    MaybeDispatchScope scope(PlatformOf(Owner()));
    KeyEventArgs e(keyData);
    KeyUp.Raise(e);
}

void ToolStripComboBox::UserSelect(int index) {
    MaybeDispatchScope scope(PlatformOf(Owner()));
    List.SelectedIndex(index);
}

void ToolStripComboBox::Focus() {
    if (!Owner()) return;
    Owner()->Control::Focus();
    focused_ = true;
    Owner()->ItemChanged();
}

void ToolStrip::Focus() {
    for (auto& i : items_) {
        if (i->Kind() == ToolStripItemKind::ComboBox) static_cast<ToolStripComboBox&>(*i).NotifyFocusChanged(false);
    }
    Control::Focus();
    Changed(Property::Focus);
}

void ToolStrip::Attach(std::unique_ptr<ToolStripItem> item) {
    item->owner_ = this;
    item->readable_ = item->Readable();
    if (item->Kind() == ToolStripItemKind::ComboBox) {
        auto& combo = static_cast<ToolStripComboBox&>(*item);
        combo.List.SelectedIndexChanged += [this] { ItemChanged(); };
    }
    items_.push_back(std::move(item));
    ItemChanged();
}

ToolStripItem* ToolStrip::FindItem(const std::string& name) {
    for (auto& i : items_)
        if (i->Name() == name) return i.get();
    return nullptr;
}

void ToolStrip::Reorder(const std::vector<ToolStripItem*>& order) {
    std::vector<std::unique_ptr<ToolStripItem>> sorted;
    for (ToolStripItem* want : order) {
        auto it = std::find_if(items_.begin(), items_.end(), [want](const auto& p) { return p.get() == want; });
        if (it != items_.end()) {
            sorted.push_back(std::move(*it));
            items_.erase(it);
        }
    }
    for (auto& rest : items_) sorted.push_back(std::move(rest));
    items_ = std::move(sorted);
    Changed(Property::Order);
    AccessibilityNotifyClients(AccessibleEvent::Reorder);
}

std::optional<AccessibleDescription> ToolStrip::Accessibility() const {
    AccessibleDescription d;
    d.Name = AccessibleName;
    d.Role = Kind() == ControlKind::StatusStrip ? AccessibleRole::StatusBar : AccessibleRole::ToolBar;
    return d;
}

int ToolStrip::ReadableIndex(const ToolStripItem& item) const {
    int at = 0;
    for (auto& i : items_) {
        if (i.get() == &item) return i->Readable() ? at : -1;
        if (i->Readable()) ++at;
    }
    return -1;
}

int StripItemWidth(const ToolStripItem& item, int dpi, int imageWidth, int textWidth) {
    const auto px = [dpi](int v) { return ScaleForDpi(v, dpi); };
    if (item.Size.Width > 0) return px(item.Size.Width);
    int w = 0;
    switch (item.Kind()) {
    case ToolStripItemKind::Separator: w = px(StripSeparatorWidth); break;
    case ToolStripItemKind::ComboBox: w = px(StripListWidth); break;
    default: w = item.ImageOnly ? imageWidth : textWidth + 2 * px(StripTextMargin); break;
    }
    return w + px(item.ItemPadding.Left) + px(item.ItemPadding.Right);
}

void ToolStrip::Rows(int rows) {
    if (rows == rows_) return;
    rows_ = rows;
    ItemChanged();
}

int ToolStrip::OneRowWidth(int dpi) {
    if (rowWidth_ && rowWidth_->Dpi == dpi && rowWidth_->Font == Font()) return rowWidth_->Width;
    const auto px = [dpi](int v) { return ScaleForDpi(v, dpi); };
    const bool status = Kind() == ControlKind::StatusStrip;
    int width =
        px(status ? StatusStripPadLeft : ToolStripPadLeft) + px(status ? StatusStripPadRight : ToolStripPadRight);
    Platform* platform = GetPlatform();
    const int imageWidth = Images ? Images->ImageSize.Width : px(16);
    for (const auto& item : items_) {
        if (!item->Visible()) continue;
        const int text =
            platform ? platform->TextWidth(Font(), item->Text(), dpi) : EstimatedTextWidth(Font(), item->Text(), dpi);
        width += px(item->Margin.Left) + px(item->Margin.Right) + StripItemWidth(*item, dpi, imageWidth, text);
    }
    rowWidth_ = RowWidth{dpi, Font(), width};
    return width;
}

}  // namespace tav::forms
