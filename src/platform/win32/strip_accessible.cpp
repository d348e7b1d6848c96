// Tool and status strips as screen readers see them: the shown items with
// something to read, each named by its text or, for a lamp, by the name the
// model gave it, with what the lamp shows as its value.
#include "platform/win32/strip_peer.h"

namespace tav::win32 {

namespace {
// The boxes of the items a screen reader is told of, left to right.
std::vector<StripPeer::ItemBox> ReadableBoxes(const StripPeer& peer) {
    std::vector<StripPeer::ItemBox> boxes = peer.Layout();
    std::erase_if(boxes, [](const StripPeer::ItemBox& b) { return !b.Item->Readable(); });
    return boxes;
}
}  // namespace

int StripPeer::AccessiblePartCount() const { return int(ReadableBoxes(*this).size()); }

forms::AccessibleDescription StripPeer::AccessiblePart(int index) const {
    const auto boxes = ReadableBoxes(*this);
    return index >= 0 && index < int(boxes.size()) ? boxes[size_t(index)].Item->Accessibility()
                                                   : forms::AccessibleDescription{};
}

RECT StripPeer::AccessiblePartRect(int index) const {
    const auto boxes = ReadableBoxes(*this);
    return index >= 0 && index < int(boxes.size()) ? boxes[size_t(index)].Rect : RECT{};
}

void StripPeer::AccessibleDefaultAction(int index) {
    const auto boxes = ReadableBoxes(*this);
    if (index >= 0 && index < int(boxes.size())) boxes[size_t(index)].Item->PerformClick();
}

}  // namespace tav::win32
