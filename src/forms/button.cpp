#include "forms/button.h"

namespace tav::forms {

void CheckBox::OnClick() {
    Checked(!Checked());
    Click.Raise();
}

void RadioButton::Checked(bool checked) {
    SetChecked(checked, [&] {
        if (!checked || !Parent()) return;
        for (auto& sibling : Parent()->Controls()) {
            if (sibling.get() != this && sibling->Kind() == ControlKind::RadioButton)
                static_cast<RadioButton&>(*sibling).Checked(false);
        }
    });
}

void RadioButton::OnClick() {
    Checked(true);
    Click.Raise();
}

}  // namespace tav::forms
