#include "settings_dialog/assignment_button_groups.h"

namespace tav {

using namespace forms;

namespace {

template <class Span>
void PullAll(Span buttons) {
    for (auto* b : buttons) {
        if (b) b->Pull();
    }
}

template <class Span, class Sender>
void PullOthers(Span buttons, const Sender& sender, const MouseEventArgs& e) {
    // A push button reports left clicks only.
    if (e.Button != MouseButtons::Left) return;
    for (auto* b : buttons) {
        if (b && b != &sender) b->Pull();
    }
}

void ClearAll(SuccCheckBoxes boxes) {
    for (CheckBox* box : boxes) {
        if (box) box->Checked(false);
    }
}

}  // namespace

void PullAllTenkeyButton(TenkeyButtons buttons) { PullAll(buttons); }
void PullAllKeyboardButton(KeyboardButtons buttons) { PullAll(buttons); }
void PullAllJoypadButton(JoypadButtons buttons) { PullAll(buttons); }

void ResetAllTenkeyButton(TenkeyButtons buttons) {
    for (int i = 0; i < TenkeyButtonCount; ++i) {
        if (buttons[size_t(i)]) buttons[size_t(i)]->KeyCode(Keys::NumPad0 + i);
    }
    PullAllTenkeyButton(buttons);
}

void ResetAllKeyboardButton(KeyboardButtons buttons) {
    for (int c = 0; c < AssignControllerCount; ++c) {
        for (int b = 0; b < AssignButtonCount; ++b) {
            KeyboardButton* button = buttons[size_t(c * AssignButtonCount + b)];
            if (button) button->Assign(assign_kdef[size_t(c)][size_t(b)], 0);
        }
    }
    PullAllKeyboardButton(buttons);
}

void ResetAllJoypadButton(JoypadButtons buttons) {
    for (int c = 0; c < AssignControllerCount; ++c) {
        for (int b = 0; b < AssignButtonCount; ++b) {
            JoypadButton* button = buttons[size_t(c * AssignButtonCount + b)];
            if (button) button->Assign(c, assign_jdef[size_t(b)]);
        }
    }
    PullAllJoypadButton(buttons);
}

void ResetAllKeyboardSuccCheckBox(SuccCheckBoxes boxes) { ClearAll(boxes); }
void ResetAllJoypadSuccCheckBox(SuccCheckBoxes boxes) { ClearAll(boxes); }

void TenkeyButton_MouseClick(TenkeyButtons buttons, const TenkeyButton& sender, const MouseEventArgs& e) {
    PullOthers(buttons, sender, e);
}

void KeyboardButton_MouseClick(KeyboardButtons buttons, const KeyboardButton& sender, const MouseEventArgs& e) {
    PullOthers(buttons, sender, e);
}

void JoypadButton_MouseClick(JoypadButtons buttons, const JoypadButton& sender, const MouseEventArgs& e) {
    PullOthers(buttons, sender, e);
}

void TenkeyButton_PreviewKeyDown(PreviewKeyDownEventArgs& e) {
    const int code = e.KeyCode();
    if (code >= Keys::Left && code <= Keys::Down) e.IsInputKey = true;
}

}  // namespace tav
