#include "forms/containers.h"

#include <algorithm>

namespace tav::forms {

bool TabPage::IsShown() const {
    auto* tab = dynamic_cast<const TabControl*>(Parent());
    return Visible() && tab && tab->SelectedTab() == this && tab->IsShown();
}

TabPage& TabControl::AddPage(std::unique_ptr<TabPage> page) {
    TabPage& p = *page;
    pages_.push_back(&p);
    AddControl(std::move(page));
    if (selected_ < 0) SelectedIndex(0);
    Changed(Property::Items);
    return p;
}

std::unique_ptr<TabPage> TabControl::RemovePage(TabPage& page) {
    auto it = std::find(pages_.begin(), pages_.end(), &page);
    if (it == pages_.end()) return nullptr;
    const int index = int(it - pages_.begin());
    pages_.erase(it);
    std::unique_ptr<Control> c = RemoveControl(page);
    if (selected_ >= int(pages_.size()) || index == selected_) {
        selected_ = -1;
        if (!pages_.empty()) SelectedIndex(std::min(index, int(pages_.size()) - 1));
        else SelectedIndexChanged.Raise();
    } else if (index < selected_) {
        --selected_;
    }
    Changed(Property::Items);
    return std::unique_ptr<TabPage>(static_cast<TabPage*>(c.release()));
}

TabPage* TabControl::Page(int index) const {
    return index >= 0 && index < int(pages_.size()) ? pages_[size_t(index)] : nullptr;
}

void TabControl::SelectedIndex(int index) {
    if (index < -1 || index >= int(pages_.size()) || index == selected_) return;
    selected_ = index;
    // The tab strip and the page shown so far change first; the new page's
    // windows then come up over an area that is already repainting.
    Changed(Property::SelectedIndex);
    if (TabPage* p = SelectedTab(); p && GetPeer() && p->IsShown()) p->CreateControl();
    SelectedIndexChanged.Raise();
}

}  // namespace tav::forms
