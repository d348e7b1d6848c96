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

// What a check box and a radio button share: the check mark, sizing to
// their text, and the event of a changed mark.
class CheckableButton : public Button {
public:
    bool Checked() const { return checked_; }
    virtual void Checked(bool checked) { SetChecked(checked); }
    bool AutoSize = true;
    Event<> CheckedChanged;

protected:
    CheckableButton(std::string name, ControlKind kind) : Button(std::move(name), kind) {}
    // Stores the mark; a change tells the peer and raises CheckedChanged.
    // `before` runs between the two when the mark changed.
    template <class F>
    void SetChecked(bool checked, F&& before) {
        if (checked == checked_) return;
        checked_ = checked;
        before();
        Changed(Property::Checked);
        CheckedChanged.Raise();
    }
    void SetChecked(bool checked) {
        SetChecked(checked, [] {});
    }

private:
    bool checked_ = false;
};

// The two kinds are the ones whose peers show a check mark.
inline bool IsCheckable(ControlKind kind) { return kind == ControlKind::CheckBox || kind == ControlKind::RadioButton; }

class CheckBox : public CheckableButton {
public:
    explicit CheckBox(std::string name) : CheckableButton(std::move(name), ControlKind::CheckBox) {}
    using CheckableButton::Checked;
    void Checked(bool checked) override;
    // A box without text that has an AccessibleName says all of itself:
    // a check box, checked or not, whatever the system would make of it.
    std::optional<AccessibleDescription> Accessibility() const override;

protected:
    // A click by the user toggles the box, then raises Click.
    void OnClick() override;
};

class RadioButton : public CheckableButton {
public:
    explicit RadioButton(std::string name) : CheckableButton(std::move(name), ControlKind::RadioButton) {}
    using CheckableButton::Checked;
    // Checking one clears the other radio buttons of the same parent.
    void Checked(bool checked) override;

protected:
    void OnClick() override;
};

}  // namespace tav::forms
