#include "forms/button.h"

namespace tav::forms {

void CheckBox::Checked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Changed(Property::Checked);
    CheckedChanged.Raise();
}

void CheckBox::OnClick() {
    Checked(!checked_);
    Click.Raise();
}

void RadioButton::Checked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    if (checked && Parent()) {
        for (auto& sibling : Parent()->Controls()) {
            if (sibling.get() != this && sibling->Kind() == ControlKind::RadioButton)
                static_cast<RadioButton&>(*sibling).Checked(false);
        }
    }
    Changed(Property::Checked);
    CheckedChanged.Raise();
}

void RadioButton::OnClick() {
    Checked(true);
    Click.Raise();
}

}  // namespace tav::forms
