// Tool and status strips as screen readers see them: the shown items, each
// named by its text or, for a lamp, by the name the model gave it.
#include "platform/win32/strip_peer.h"

namespace tav::win32 {

int StripPeer::AccessiblePartCount() const { return int(Layout().size()); }

forms::AccessibleDescription StripPeer::AccessiblePart(int index) const {
    const auto boxes = Layout();
    return index >= 0 && index < int(boxes.size()) ? boxes[size_t(index)].Item->Accessibility()
                                                   : forms::AccessibleDescription{};
}

RECT StripPeer::AccessiblePartRect(int index) const {
    const auto boxes = Layout();
    return index >= 0 && index < int(boxes.size()) ? boxes[size_t(index)].Rect : RECT{};
}

void StripPeer::AccessibleDefaultAction(int index) {
    const auto boxes = Layout();
    if (index >= 0 && index < int(boxes.size())) boxes[size_t(index)].Item->PerformClick();
}

}  // namespace tav::win32
