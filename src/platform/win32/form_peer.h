#pragma once
// A form's top-level window: frame, owner, activation, closing, the keys and
// mouse of its client area, and the Alt key that activates its menu bar.
#include "forms/form.h"
#include "platform/win32/window_peer.h"

namespace tav::win32 {

class MenuStripPeer;

class FormPeer final : public WindowPeer {
public:
    FormPeer(Win32Platform& platform, forms::Form& form) : WindowPeer(platform, form) {}
    void Update(forms::Property property) override;

protected:
    WindowSpec Describe() override;
    void Initialize() override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    HWND ParentWindow() const override;
    // Shown by Update(Visible) once the model placed it.
    bool WantsVisible() const override { return false; }
    POINT ChildOrigin() const override { return {-scroll_.x, -scroll_.y}; }
    void ShowFocusedChild(HWND child) override;

private:
    void OnActivate(WPARAM wParam);
    bool ScrollByWheel(WPARAM wParam);
    void OnDpiChanged(WPARAM wParam, LPARAM lParam);
    bool PaintAroundForeignArea();
    bool MenuKeyReleased(WPARAM wParam);
    forms::Form& Form() const { return static_cast<forms::Form&>(*Model()); }
    void ApplyStyle();
    void ApplyOwner();
    void ShowOrHide();
    void RestoreFocus();
    MenuStripPeer* MainMenuPeer() const;

    // A form that scrolls (AutoScroll) and is smaller than its controls
    // shows scroll bars; they, the wheel and the focus move the controls.
    void UpdateScrollBars();
    void ScrollTo(POINT to);
    // SB_VERT or SB_HORZ moved by the user: the scroll bar's request.
    void OnScroll(int bar, WORD request);
    // How far the controls reach: the size of the area the bars scroll.
    SIZE ScrollExtent() const;
    POINT scroll_{0, 0};
    bool adjustingBars_ = false;
    int wheelRest_ = 0;

    // VK_MENU or VK_F10 while it is held with no other key: released so, it
    // activates the menu bar, as the system does for a menu bar of its own.
    WPARAM menuKey_ = 0;
    HWND lastFocus_ = nullptr;
};

}  // namespace tav::win32
