#pragma once
// A peer is the real window of one control. The control keeps all state; it
// tells its peer which property changed and the peer pushes it to the OS.
#include <cstdint>

#include "forms/accessibility.h"

namespace tav::forms {

enum class Property {
    Text,
    Visible,
    Enabled,
    Bounds,
    Font,
    Checked,
    Items,  // list entries, menu items, strip items: anything in the item collection
    SelectedIndex,
    Value,
    Image,
    Order,  // z-order or item order changed
    Focus,
    Style,  // frame, top-most and similar window styles
    Invalidate,
    Cursor,
};

class Peer {
public:
    virtual ~Peer() = default;
    virtual void Update(Property property) = 0;
    // The native window handle as an integer (a fake unique value headless).
    virtual uintptr_t Handle() const = 0;
    // Screen readers are to learn of a change; `child` is the position of a
    // part among those the control shows, -1 for the control itself.
    virtual void AccessibilityChanged(AccessibleEvent, int /*child*/) {}
};

}  // namespace tav::forms
