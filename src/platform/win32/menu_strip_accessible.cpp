// The menu bar as screen readers see it: its shown top-level items, their
// states from the model and the bar's highlight and keyboard focus.
#include "platform/win32/menu_strip_peer.h"

namespace tav::win32 {

int MenuStripPeer::AccessiblePartCount() const { return int(Layout().size()); }

forms::AccessibleDescription MenuStripPeer::AccessiblePart(int index) const {
    const auto boxes = Layout();
    if (index < 0 || index >= int(boxes.size())) return {};
    forms::AccessibleDescription d = boxes[size_t(index)].Item->Accessibility();
    if (index == hot_) d.States |= forms::AccessibleStates::HotTracked;
    if (keyboard_ && index == hot_ && GetFocus() == Hwnd()) d.States |= forms::AccessibleStates::Focused;
    return d;
}

RECT MenuStripPeer::AccessiblePartRect(int index) const {
    const auto boxes = Layout();
    return index >= 0 && index < int(boxes.size()) ? boxes[size_t(index)].Rect : RECT{};
}

void MenuStripPeer::AccessibleDefaultAction(int index) {
    const auto boxes = Layout();
    if (index < 0 || index >= int(boxes.size())) return;
    forms::MenuItem* item = boxes[size_t(index)].Item;
    if (!item->Enabled()) return;
    if (keyboard_) {
        // The bar has the keyboard: as if the user moved there and pressed Enter.
        SetHot(index);
        KeyboardKey(WM_KEYDOWN, VK_RETURN);
        return;
    }
    Strip().NotifyMenuActivate();
    if (!Model()) return;
    if (item->HasShownItems()) RunPopup(index);
    else item->PerformClick();
    Deactivate();
}

}  // namespace tav::win32
