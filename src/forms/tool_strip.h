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

// Figures of the strips at 96 DPI: the room at a strip's ends, around a
// label's text, a separator's width and a list's width when it has none.
inline constexpr int ToolStripPadLeft = 2;
inline constexpr int ToolStripPadRight = 1;
inline constexpr int StatusStripPadLeft = 1;
inline constexpr int StatusStripPadRight = 1;
inline constexpr int StripTextMargin = 2;
inline constexpr int StripSeparatorWidth = 6;
inline constexpr int StripListWidth = 120;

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
    // Starts the second row of a strip laid out on two (not when it is the
    // first item shown).
    bool RowBreak = false;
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
    // The rows the items take: 1, or 2 with the items from a RowBreak one on
    // the second; each row takes an equal part of the height.
    int Rows() const { return rows_; }
    void Rows(int rows);
    // How wide one row of all the shown items is at `dpi`, in the strip's
    // font, with its ends' room.
    int OneRowWidth(int dpi);
    bool GripVisible = false;
    bool SizingGrip = false;
    void ItemChanged() {
        rowWidth_.reset();
        Changed(Property::Items);
    }

    std::optional<AccessibleDescription> Accessibility() const override;
    // The position of an item among the readable ones, -1 when it is not.
    int ReadableIndex(const ToolStripItem& item) const;

private:
    void Attach(std::unique_ptr<ToolStripItem> item);
    std::vector<std::unique_ptr<ToolStripItem>> items_;
    int rows_ = 1;
    // The last OneRowWidth: measuring the texts takes the platform a device
    // context each, and the window asks at every resize and view read.
    struct RowWidth {
        int Dpi;
        forms::Font Font;
        int Width;
    };
    std::optional<RowWidth> rowWidth_;
};

// The width of an item at `dpi`, its margins aside: its own size, or what
// its kind takes (a label its text, `textWidth` wide, with the room around
// it; a lamp its image), with its padding.
int StripItemWidth(const ToolStripItem& item, int dpi, int imageWidth, int textWidth);

class StatusStrip : public ToolStrip {
public:
    explicit StatusStrip(std::string name) : ToolStrip(std::move(name), ControlKind::StatusStrip) {}
};

}  // namespace tav::forms
