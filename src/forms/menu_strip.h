#pragma once
// A menu bar and its items. Items are not windows: the strip's peer draws them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/menu_bar_layout.h"
#include "forms/strip_item.h"

namespace tav::forms {

class MenuStrip;

enum class ItemAlignment { Left, Right };

class MenuItem final : public StripItem {
public:
    explicit MenuItem(std::string name, std::string text = {}) : StripItem(std::move(name), std::move(text)) {}

    bool Checked() const { return checked_; }
    void Checked(bool checked);
    // Text in the item's shortcut column.
    const std::string& ShortcutKeyDisplayString() const { return shortcut_; }
    void ShortcutKeyDisplayString(std::string text);
    ItemAlignment Alignment = ItemAlignment::Left;

    MenuItem& Add(std::unique_ptr<MenuItem> item);
    MenuItem& Add(std::string name, std::string text) {
        return Add(std::make_unique<MenuItem>(std::move(name), std::move(text)));
    }
    const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }
    int IndexOf(const MenuItem& item) const;
    MenuItem* Parent() const { return parent_; }
    MenuItem* Find(const std::string& name);

    // Some of its sub-items are shown: the item opens a menu.
    bool HasShownItems() const;
    // What a screen reader is told of the item on the bar.
    AccessibleDescription Accessibility() const;

private:
    friend class MenuStrip;
    void Changed(std::optional<AccessibleEvent> what) override;
    // A top-level item's place on the bar may have changed.
    void PlaceChanged() override;
    Platform* StripPlatform() const override;
    MenuStrip* Strip() const;

    std::string shortcut_;
    bool checked_ = false;
    MenuItem* parent_ = nullptr;
    MenuStrip* strip_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

class MenuStrip : public Control {
public:
    explicit MenuStrip(std::string name) : Control(ControlKind::MenuStrip, std::move(name)) {}
    MenuItem& Add(std::unique_ptr<MenuItem> item);
    MenuItem& Add(std::string name, std::string text) {
        return Add(std::make_unique<MenuItem>(std::move(name), std::move(text)));
    }
    const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }
    MenuItem* FindItem(const std::string& name);
    // The order in which the bar shows its items, left to right: left-aligned
    // items in item order, then right-aligned ones from the right edge inwards.
    std::vector<MenuItem*> DisplayOrder() const;

    bool IsActive() const { return active_; }
    // The bar becomes active (a top-level item clicked, or Alt) and inactive.
    void NotifyMenuActivate();
    void NotifyMenuDeactivate();
    Event<> MenuActivate;
    Event<> MenuDeactivate;

    void ItemChanged() { Changed(Property::Items); }

    // The shown items on a bar `width` pixels wide at `dpi`, their texts
    // measured by the platform; the bar is Rows rows tall.
    MenuBarLayout Layout(int width, int dpi) const;
    // A top-level item came, went or changed its text: the rows may change.
    Event<> LayoutChanged;

    std::optional<AccessibleDescription> Accessibility() const override;
    // The position of a top-level item on the bar, -1 when it is not shown.
    int DisplayIndex(const MenuItem& item) const;

private:
    friend class MenuItem;
    // Screen readers learn what changed on the bar: the items they are
    // told of are the shown top-level ones.
    void ItemAccessibilityChanged(const MenuItem& item, AccessibleEvent what);

    int TextWidth(const std::string& text, int dpi) const;

    std::vector<std::unique_ptr<MenuItem>> items_;
    bool active_ = false;
    struct MeasuredText {
        std::string Text;
        forms::Font Font;
        int Dpi;
        int Width;
    };
    mutable std::vector<MeasuredText> measured_;
};

}  // namespace tav::forms
