#pragma once
// Push button, check box and radio button.
#include "forms/control.h"

namespace tav::forms {

enum class ContentAlignment { TopLeft, TopRight, MiddleLeft, MiddleCenter };

class Button : public Control {
public:
    explicit Button(std::string name, ControlKind kind = ControlKind::Button) : Control(kind, std::move(name)) {}
    bool UseVisualStyleBackColor = true;
    // True when the control paints itself through its Paint handlers.
    bool OwnerDraw = false;

protected:
    // Tab, the arrows and the page keys move the focus away from a button.
    bool IsInputKey(int keyData) const override {
        const int code = keyData & Keys::KeyCodeMask;
        return !IsNavigationKey(keyData) && (code < Keys::Left || code > Keys::Down);
    }
};

class CheckBox : public Button {
public:
    explicit CheckBox(std::string name) : Button(std::move(name), ControlKind::CheckBox) {}
    bool Checked() const { return checked_; }
    void Checked(bool checked);
    bool AutoSize = true;
    Event<> CheckedChanged;

protected:
    // A click by the user toggles the box, then raises Click.
    void OnClick() override;

private:
    bool checked_ = false;
};

class RadioButton : public Button {
public:
    explicit RadioButton(std::string name) : Button(std::move(name), ControlKind::RadioButton) {}
    bool Checked() const { return checked_; }
    // Checking one clears the other radio buttons of the same parent.
    void Checked(bool checked);
    bool AutoSize = true;
    Event<> CheckedChanged;

protected:
    void OnClick() override;

private:
    bool checked_ = false;
};

}  // namespace tav::forms
