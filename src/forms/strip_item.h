#pragma once
// What an item of the menu bar and an item of a tool or status strip share:
// a name, a text, the enabled and visible flags and a click. Items are not
// controls; every change reaches the strip that holds the item, which tells
// its peer and screen readers.
#include <optional>
#include <string>

#include "forms/accessibility.h"
#include "forms/event.h"

namespace tav::forms {

class Platform;

class StripItem {
public:
    explicit StripItem(std::string name, std::string text = {}) : name_(std::move(name)), text_(std::move(text)) {}
    virtual ~StripItem() = default;
    StripItem(const StripItem&) = delete;
    StripItem& operator=(const StripItem&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Text() const { return text_; }
    void Text(std::string text);
    bool Enabled() const { return enabled_; }
    void Enabled(bool enabled);
    // The item's own flag; a hidden item takes no place on its strip.
    bool Visible() const { return visible_; }
    void Visible(bool visible);

    // Chosen by the user (or the program): raises Click when enabled.
    void PerformClick();
    Event<> Click;

protected:
    // The strip learns that the item changed; `what` is what screen readers
    // are told of it, nothing when they see no difference.
    virtual void Changed(std::optional<AccessibleEvent> what) = 0;
    // The text or the visibility changed, so may the item's place.
    virtual void PlaceChanged() {}
    // The platform of the strip that holds the item; null on none.
    virtual Platform* StripPlatform() const = 0;

private:
    std::string name_;
    std::string text_;
    bool enabled_ = true;
    bool visible_ = true;
};

}  // namespace tav::forms
