#pragma once
// Tool strip and status strip with their items. Items are not windows of their
// own except the drop-down list, whose peer the strip's peer creates.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/combo_box.h"
#include "forms/control.h"
#include "forms/font.h"
#include "forms/image_list.h"
#include "forms/strip_item.h"

namespace tav::forms {

class ToolStrip;

enum class ToolStripItemKind { Label, Separator, ComboBox, StatusLabel };

class ToolStripItem : public StripItem {
public:
    ToolStripItem(ToolStripItemKind kind, std::string name) : StripItem(std::move(name)), kind_(kind) {}

    ToolStripItemKind Kind() const { return kind_; }
    // Index into the strip's image list; -1 for none.
    int ImageIndex() const { return image_; }
    void ImageIndex(int index);
    bool ImageOnly = false;
    forms::Size Size{0, 0};  // 0 = sized to content
    Padding Margin;
    Padding ItemPadding;
    bool Spring = false;  // takes the remaining width (status strip)
    // The colour the item's box is filled with; None: the strip's.
    SystemColor BackColor = SystemColor::None;
    int CharSet = ShiftJisCharSet;

    ToolStrip* Owner() const { return owner_; }

    // The name a screen reader reads; empty: the item's text. A lamp, which
    // has no text, is named by whoever sets its image.
    const std::string& AccessibleName() const { return accessibleName_; }
    void AccessibleName(std::string name);
    // What a lamp shows, read as its value («点灯»); empty for none.
    const std::string& AccessibleValue() const { return accessibleValue_; }
    void AccessibleValue(std::string value);
    AccessibleDescription Accessibility() const;
    // Whether a screen reader is told of the item: a shown item with
    // something to read, so not an empty text label.
    bool Readable() const;

protected:
    void Changed(std::optional<AccessibleEvent> what) override;
    Platform* StripPlatform() const override;

private:
    friend class ToolStrip;
    ToolStripItemKind kind_;
    int image_ = -1;
    std::string accessibleName_;
    std::string accessibleValue_;
    // Readable() as screen readers were last told.
    bool readable_ = false;
    ToolStrip* owner_ = nullptr;
};

class ToolStripLabel : public ToolStripItem {
public:
    explicit ToolStripLabel(std::string name, ToolStripItemKind kind = ToolStripItemKind::Label)
        : ToolStripItem(kind, std::move(name)) {}
};

class ToolStripSeparator : public ToolStripItem {
public:
    explicit ToolStripSeparator(std::string name) : ToolStripItem(ToolStripItemKind::Separator, std::move(name)) {}
};

// A drop-down list on a strip. Its list state is a ComboBox of the model.
class ToolStripComboBox : public ToolStripItem {
public:
    explicit ToolStripComboBox(std::string name)
        : ToolStripItem(ToolStripItemKind::ComboBox, name), List(std::move(name)) {}
    ComboBox List;
    bool FlatStyle = false;
    // Key notifications while the list has the focus.
    Event<KeyEventArgs&> KeyDown;
    Event<KeyEventArgs&> KeyUp;
    bool DispatchKeyDown(int keyData);
    void DispatchKeyUp(int keyData);
    void UserSelect(int index);
    bool Focused() const { return focused_; }
    void Focus();
    void NotifyFocusChanged(bool focused) { focused_ = focused; }

private:
    bool focused_ = false;
};

class ToolStrip : public Control {
public:
    explicit ToolStrip(std::string name, ControlKind kind = ControlKind::ToolStrip) : Control(kind, std::move(name)) {}
    template <class T>
    T& AddItem(std::unique_ptr<T> item) {
        T& ref = *item;
        Attach(std::move(item));
        return ref;
    }
    const std::vector<std::unique_ptr<ToolStripItem>>& Items() const { return items_; }
    ToolStripItem* FindItem(const std::string& name);
    // Puts the named items first, in the given order, the rest after them.
    void Reorder(const std::vector<ToolStripItem*>& order);
    // Focus on the strip itself, away from its lists.
    void Focus() override;
    ImageList* Images = nullptr;
    bool GripVisible = false;
    bool SizingGrip = false;
    void ItemChanged() { Changed(Property::Items); }

    std::optional<AccessibleDescription> Accessibility() const override;
    // The position of an item among the readable ones, -1 when it is not.
    int ReadableIndex(const ToolStripItem& item) const;

private:
    void Attach(std::unique_ptr<ToolStripItem> item);
    std::vector<std::unique_ptr<ToolStripItem>> items_;
};

class StatusStrip : public ToolStrip {
public:
    explicit StatusStrip(std::string name) : ToolStrip(std::move(name), ControlKind::StatusStrip) {}
};

}  // namespace tav::forms
