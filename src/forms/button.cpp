#include "forms/button.h"

namespace tav::forms {

void CheckBox::Checked(bool checked) {
    SetChecked(checked, [&] {
        if (!AccessibleName.empty()) AccessibilityNotifyClients(AccessibleEvent::StateChange);
    });
}

std::optional<AccessibleDescription> CheckBox::Accessibility() const {
    if (AccessibleName.empty()) return std::nullopt;
    AccessibleDescription d;
    d.Name = AccessibleName;
    d.Role = AccessibleRole::CheckButton;
    d.States = AccessibleStates::Focusable | (Checked() ? AccessibleStates::Checked : AccessibleStates::None);
    return d;
}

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
