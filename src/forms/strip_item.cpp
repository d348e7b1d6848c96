#include "forms/strip_item.h"

#include "forms/platform.h"

namespace tav::forms {

void StripItem::Text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed(AccessibleEvent::NameChange);
    PlaceChanged();
}

void StripItem::Enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed(AccessibleEvent::StateChange);
}

void StripItem::Visible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Changed(AccessibleEvent::Reorder);
    PlaceChanged();
}

void StripItem::PerformClick() {
    if (!enabled_) return;
    MaybeDispatchScope scope(StripPlatform());
    Click.Raise();
}

}  // namespace tav::forms
