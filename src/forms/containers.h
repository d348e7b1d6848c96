#pragma once
// Controls that hold others: group box, panel, tab control and its pages.
#include <string>

#include "forms/control.h"

namespace tav::forms {

enum class BorderStyle3 { None, FixedSingle, Fixed3D };

class GroupBox : public Control {
public:
    explicit GroupBox(std::string name) : Control(ControlKind::GroupBox, std::move(name)) {}
};

class Panel : public Control {
public:
    explicit Panel(std::string name) : Control(ControlKind::Panel, std::move(name)) {}
    BorderStyle3 Border = BorderStyle3::None;
};

class TabPage : public Control {
public:
    explicit TabPage(std::string name) : Control(ControlKind::TabPage, std::move(name)) {}
    // A page is on screen only while its tab control shows it.
    bool IsShown() const override;
};

class TabControl : public Control {
public:
    explicit TabControl(std::string name) : Control(ControlKind::TabControl, std::move(name)) {}

protected:
    // The strip takes the arrows (they choose a page); Tab leaves it.
    bool IsInputKey(int keyData) const override { return !IsNavigationKey(keyData); }

public:
    TabPage& AddPage(std::unique_ptr<TabPage> page);
    // Takes a page out of the tab strip; the page keeps its controls.
    std::unique_ptr<TabPage> RemovePage(TabPage& page);
    int PageCount() const { return int(pages_.size()); }
    TabPage* Page(int index) const;
    int SelectedIndex() const { return selected_; }
    void SelectedIndex(int index);
    TabPage* SelectedTab() const { return Page(selected_); }
    Event<> SelectedIndexChanged;

private:
    std::vector<TabPage*> pages_;
    int selected_ = -1;
};

}  // namespace tav::forms
