#pragma once
// Drop-down lists (selection only): the system's COMBOBOX class with
// CBS_DROPDOWNLIST, for a dialog's ComboBox and for a strip's drop-down list.
#include <string>
#include <vector>

#include "forms/combo_box.h"
#include "forms/tool_strip.h"
#include "platform/win32/window_peer.h"

namespace tav::win32 {

class ComboBoxPeer : public WindowPeer {
public:
    ComboBoxPeer(Win32Platform& platform, forms::ComboBox& list) : WindowPeer(platform, list) {}
    void Update(forms::Property property) override;
    std::optional<LRESULT> OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    forms::ComboBox& List() const { return *static_cast<forms::ComboBox*>(Model()); }
    WindowSpec Describe() override;
    void Initialize() override;
    // The window holds the selection field and the drop-down below it.
    RECT WindowRect() const override;
    virtual void UserSelect(int index) { List().UserSelect(index); }
    void ApplyItems();
    void ApplySelection();

private:
    // What the window holds: the first `shown_` entries of the model as of
    // its ItemsEpoch() `epoch_`.
    size_t shown_ = 0;
    // The entry the window shows selected, -1 none (as a new window has it).
    int shownSelection_ = -1;
    uint64_t epoch_ = 0;
};

// The drop-down list of a tool strip: the strip lays it out, the item takes
// its keys and its focus, the list (the item's ComboBox) holds its entries.
class StripPeer;

class ToolComboPeer final : public ComboBoxPeer {
public:
    ToolComboPeer(Win32Platform& platform, forms::ToolStripComboBox& item, StripPeer& strip)
        : ComboBoxPeer(platform, item.List), item_(item), strip_(&strip) {}
    void Update(forms::Property property) override;
    // The strip laid its items out again, or changed their state.
    void Relayout();
    // The strip's peer is going (its window takes this one along).
    void ForgetStrip() { strip_ = nullptr; }
    forms::ToolStripComboBox& Item() const { return item_; }

protected:
    WindowSpec Describe() override;
    HWND ParentWindow() const override;
    RECT WindowRect() const override;
    bool WantsVisible() const override;
    bool WantsEnabled() const override;
    forms::Font WindowFont() const override;
    bool OnKeyDown(int keyData) override;
    void OnKeyUp(int keyData) override;
    void OnGotFocus() override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void UserSelect(int index) override { item_.UserSelect(index); }

private:
    forms::ToolStripComboBox& item_;
    StripPeer* strip_;
};

}  // namespace tav::win32
