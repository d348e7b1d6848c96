#pragma once
// A drop-down list: selection only, no typing.
#include <cstdint>
#include <string>
#include <vector>

#include "forms/control.h"

namespace tav::forms {

class ComboBox : public Control {
public:
    explicit ComboBox(std::string name) : Control(ControlKind::ComboBox, std::move(name)) {}
protected:
    // The list takes the arrows; Tab and the page keys are the dialog's.
    bool IsInputKey(int keyData) const override { return !IsNavigationKey(keyData); }

public:
    const std::vector<std::string>& Items() const { return items_; }
    void AddItem(std::string item);
    // Appends many entries as one change.
    void AddItems(std::vector<std::string> items);
    void ClearItems();
    // Counts the changes that took entries away; between two of them
    // entries are only appended, which a window may apply as such.
    uint64_t ItemsEpoch() const { return epoch_; }
    int SelectedIndex() const { return selected_; }
    // An index outside the list clears the selection. Raises
    // SelectedIndexChanged whenever the index changes.
    void SelectedIndex(int index);
    std::string SelectedText() const;
    // Picked by the user; same path as the program's.
    void UserSelect(int index);
    int DropDownHeight = 106;
    int MaxDropDownItems = 8;
    bool IntegralHeight = true;
    Event<> SelectedIndexChanged;

private:
    std::vector<std::string> items_;
    uint64_t epoch_ = 0;
    int selected_ = -1;
};

class TrackBar : public Control {
public:
    explicit TrackBar(std::string name) : Control(ControlKind::TrackBar, std::move(name)) {}

protected:
    // The slider takes the arrows, Page Up and Down, Home and End.
    bool IsInputKey(int keyData) const override { return !IsNavigationKey(keyData); }

public:
    int Minimum() const { return min_; }
    int Maximum() const { return max_; }
    void SetRange(int minimum, int maximum);
    int Value() const { return value_; }
    void Value(int value);  // clamped to the range
    int SmallChange = 1;
    int LargeChange = 5;
    int TickFrequency = 1;
    bool TicksTopLeft = false;
    // Moved by the user: sets the value, then raises Scroll.
    void UserScroll(int value);
    Event<> ValueChanged;
    Event<> Scroll;

private:
    int min_ = 0;
    int max_ = 10;
    int value_ = 0;
};

}  // namespace tav::forms
