#pragma once
// A tab control (the common control WC_TABCONTROL) and its pages. The pages
// are windows of our own beside the tab control, in the same parent, laid
// over its display area and shown only while their tab is selected.
#include <string>
#include <vector>

#include "forms/containers.h"
#include "platform/win32/window_peer.h"

namespace tav::win32 {

class TabControlPeer final : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Update(forms::Property property) override;
    std::optional<LRESULT> OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The display area, in the coordinates of the tab control's parent window.
    RECT PageRect() const;

protected:
    WindowSpec Describe() override;
    void Initialize() override;

private:
    forms::TabControl& Tabs() const { return *static_cast<forms::TabControl*>(Model()); }
    void ApplyTabs();
    void ApplySelection();
    void PlacePages();

    std::vector<std::wstring> tabs_;  // the titles the window has
};

class TabPagePeer final : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Update(forms::Property property) override;

protected:
    WindowSpec Describe() override;
    HWND ParentWindow() const override;
    RECT WindowRect() const override;
    bool WantsVisible() const override { return Model()->IsShown(); }
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PlaceInTabOrder() override;

private:
    TabControlPeer* TabPeer() const;
};

}  // namespace tav::win32
