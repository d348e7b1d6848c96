#pragma once
// The menu bar: a window of our own that lays out and paints the top-level
// items and opens each item's drop-down as a system popup menu. The bar is
// active (MenuActivate) from the press on an item, or from the Alt key,
// until the chosen command has run or the user leaves it (MenuDeactivate).
#include <vector>

#include "forms/menu_strip.h"
#include "platform/win32/strip_layout.h"
#include "platform/win32/window_peer.h"

namespace tav::win32 {

class MenuStripPeer final : public WindowPeer {
public:
    MenuStripPeer(Win32Platform& platform, forms::MenuStrip& strip) : WindowPeer(platform, strip) {}
    void Update(forms::Property property) override;

    using ItemBox = StripItemBox<forms::MenuItem>;
    // The shown top-level items in display order, left to right.
    std::vector<ItemBox> Layout() const;

    // The Alt key (or F10) alone: the bar takes the keyboard, the first
    // item highlighted; arrows move, Enter or Down opens, Esc leaves.
    void EnterKeyboardMode();
    void ExitKeyboardMode();
    bool InKeyboardMode() const { return keyboard_; }
    // The item highlighted by the mouse or the keyboard, -1 for none.
    int HotIndex() const { return hot_; }

    // Screen readers see the shown top-level items (menu_strip_accessible.cpp).
    int AccessiblePartCount() const override;
    forms::AccessibleDescription AccessiblePart(int index) const override;
    RECT AccessiblePartRect(int index) const override;
    int AccessibleFocusedPart() const override { return keyboard_ ? hot_ : -1; }
    // Opens the item's drop-down or runs its command, as a click on it does.
    void AccessibleDefaultAction(int index) override;

protected:
    WindowSpec Describe() override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnGotFocus() override {}

private:
    void OnMouseMove(LPARAM lParam);
    void OnButtonDown(LPARAM lParam);
    void OnButtonUp(LPARAM lParam);
    forms::MenuStrip& Strip() const { return *static_cast<forms::MenuStrip*>(Model()); }
    int HitTest(POINT pt) const { return BoxAt(Layout(), pt); }
    void Paint(HDC dc);
    void SetHot(int index);
    // How a drop-down ended: a command was chosen; the user left it (Esc, a
    // click elsewhere); or Left or Right moved onto a top-level item that is
    // a command of its own, which is now the highlighted item of the bar.
    enum class PopupEnd { Chosen, Left, OnCommandItem };
    // Opens the drop-down of the item at `index` and follows the user's
    // moves to the neighbouring drop-downs.
    PopupEnd RunPopup(int index);
    // Left or Right inside the open drop-down; true when it moves to the
    // neighbouring top-level item (the key is then used up).
    bool OnPopupArrow(WPARAM key);
    static LRESULT CALLBACK PopupKeyFilter(int code, WPARAM wParam, LPARAM lParam);
    // The bar keeps the keyboard after the mouse opened it (an arrow key
    // moved onto a command item).
    void TakeKeyboard();
    // The popup's loop is idle: the pointer over another drop-down item switches to it.
    void OnMenuIdle();
    // The bar's job is done: leaves keyboard mode or tells the model directly.
    void Deactivate();
    LRESULT KeyboardKey(UINT msg, WPARAM key);
    // The tool bar's queries for its buttons, answered for the shown
    // top-level items (button index = command id = position in Layout), so
    // that tools which find tool bar buttons find the bar's items.
    LRESULT ToolbarQuery(UINT msg, WPARAM wParam, LPARAM lParam) const;
    int NextEnabled(int from, int step) const;

    int hot_ = -1;
    int open_ = -1;
    int switchTo_ = -1;
    int pressedCommand_ = -1;
    bool keyboard_ = false;
    // The open drop-down's own menu.
    HMENU popupMenu_ = nullptr;
    bool trackingLeave_ = false;
    // Where the pointer was when the open drop-down opened, until it moves.
    POINT pointerAtOpen_{0, 0};
    HWND focusBefore_ = nullptr;
};

}  // namespace tav::win32
