#pragma once
// A list view in details mode: columns, rows of texts, one selection.
#include <cstdint>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/image_list.h"

namespace tav::forms {

struct ColumnHeader {
    std::string Text;
    int Width = 60;
};

struct ListViewItem {
    std::vector<std::string> SubItems;  // column 0 first
    int ImageIndex = -1;
};

class ListView : public Control {
public:
    explicit ListView(std::string name) : Control(ControlKind::ListView, std::move(name)) {}
    bool FullRowSelect = true;
    bool MultiSelect = false;
    bool GridLines = true;
    bool HideSelection = false;
    bool HeaderClickable = false;
    const forms::ImageList* SmallImages = nullptr;
    // The images behind SmallImages were made anew (at another DPI).
    void SmallImagesChanged() { Changed(Property::Image); }
    void AddColumn(ColumnHeader column);
    const std::vector<ColumnHeader>& Columns() const { return columns_; }
    // The column widths follow the layout when a form scales it to its font:
    // from the scale `fromX` they were made for to `sx`.
    void ScaleColumnWidths(double sx, double fromX);
    void AddItem(ListViewItem item);
    // Appends many rows as one change, so the window takes them in one go.
    void AddItems(std::vector<ListViewItem> items);
    void ClearItems();
    const std::vector<ListViewItem>& Items() const { return items_; }
    // Counts the changes that took rows away; between two of them rows are
    // only appended or edited in place, which a window may apply as such.
    uint64_t RowsEpoch() const { return epoch_; }
    void SetSubItem(int row, int column, std::string text);
    int SelectedIndex() const { return selected_; }
    void SelectedIndex(int index);
    void UserSelect(int index) { SelectedIndex(index); }
    // A double click on a row, as the user gives it.
    void UserActivate();
    Event<> SelectedIndexChanged;
    Event<> ItemActivate;

protected:
    // The list keeps its arrows, Home, End and the page keys; Tab moves on.
    bool IsInputKey(int keyData) const override { return (keyData & Keys::KeyCodeMask) != Keys::Tab; }

private:
    std::vector<ColumnHeader> columns_;
    std::vector<ListViewItem> items_;
    uint64_t epoch_ = 0;
    int selected_ = -1;
};

}  // namespace tav::forms
