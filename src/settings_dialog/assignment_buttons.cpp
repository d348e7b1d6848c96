#include "settings_dialog/assignment_buttons.h"

#include "settings_dialog/assignment_tables.h"

namespace tav {

using namespace forms;

namespace {

// Drawn by the buttons themselves, in the bar font; reached by the mouse only.
void InitAssignButton(Button& button, int size, float fontSize) {
    button.OwnerDraw = true;
    button.TabStop = false;
    button.Font(forms::Font{"MS UI Gothic", fontSize, FontStyle::Regular, 128});
    button.Size({size, size});
}

// The button paints itself whole: the parent's background, a push button
// that is either up or down (never hot or focused), the caption with its
// "&" marks drawn as underlines.
void PaintAssignButton(Button& button, bool pushed, PaintEventArgs& e) {
    const Rect client{0, 0, button.Size().Width, button.Size().Height};
    e.G.DrawParentBackground(client);
    e.G.DrawPushButton(client, pushed ? ButtonState::Pressed : ButtonState::Normal);
    const SystemColor fore = button.ForeColor == SystemColor::None ? SystemColor::ControlText : button.ForeColor;
    e.G.DrawTextCentered(button.Text(), button.Font(), e.G.SystemColorValue(fore), client);
}

// Read as the place and the caption, «コントローラ1 ↑: Z», pressed while
// it waits for its input.
forms::AccessibleDescription DescribeAssignButton(const Button& button, const std::string& place, bool pushed) {
    forms::AccessibleDescription d;
    const std::string caption = WithoutMnemonics(button.Text());
    d.Name = place.empty() || caption.empty() ? place + caption : place + ": " + caption;
    d.Role = AccessibleRole::PushButton;
    d.States = pushed ? AccessibleStates::Pressed : AccessibleStates::None;
    d.DefaultAction = PressAction;
    return d;
}

// The caption became `text`; screen readers hear of a new name.
void SetCaption(Button& button, std::string text) {
    if (text == button.Text()) return;
    button.Text(std::move(text));
    button.AccessibilityNotifyClients(AccessibleEvent::NameChange);
}

// The pushed flag became `pushed`: drawn again, and screen readers told.
void SetPushed(Button& button, bool& flag, bool pushed) {
    // A button that stays as it was looks as it did: nothing to repaint.
    if (flag == pushed) return;
    flag = pushed;
    button.Invalidate();
    button.AccessibilityNotifyClients(AccessibleEvent::StateChange);
}

// A push button reports clicks of the left mouse button only.
bool IsButtonClick(const MouseEventArgs& e) { return e.Button == MouseButtons::Left; }

}  // namespace

// --- TenkeyButton ---

TenkeyButton::TenkeyButton(std::string name) : Button(std::move(name)) {
    InitAssignButton(*this, ButtonSize, FontSize);
    Paint += [this](PaintEventArgs& e) { PaintEvent(e); };
    MouseClick += [this](const MouseEventArgs& e) { MouseClickEvent(e); };
    KeyDown += [this](KeyEventArgs& e) { KeyDownEvent(e); };
}

std::optional<forms::AccessibleDescription> TenkeyButton::Accessibility() const {
    return DescribeAssignButton(*this, AccessiblePlace, Pushed);
}

void TenkeyButton::Pull() { SetPushed(*this, Pushed, false); }

bool TenkeyButton::KeyCode(int KeyCode) {
    std::optional<std::string> name = KeyName(KeyCode);
    if (!name) return false;
    _KeyCode = KeyCode;
    SetCaption(*this, std::move(*name));
    return true;
}

std::optional<std::string> TenkeyButton::KeyName(int KeyCode) { return TenkeyKeyName(KeyCode); }

void TenkeyButton::PaintEvent(PaintEventArgs& e) { PaintAssignButton(*this, Pushed, e); }

void TenkeyButton::MouseClickEvent(const MouseEventArgs& e) {
    if (!IsButtonClick(e)) return;
    SetPushed(*this, Pushed, !Pushed);
}

void TenkeyButton::KeyDownEvent(KeyEventArgs& e) {
    // A refused key leaves the button waiting for another.
    if (Pushed && KeyCode(e.KeyCode())) Pull();
}

// --- PadAssignButton ---

PadAssignButton::PadAssignButton(std::string name, NamingRule rule) : Button(std::move(name)), rule_(rule) {
    InitAssignButton(*this, ButtonSize, FontSize);
    Paint += [this](PaintEventArgs& e) { PaintEvent(e); };
    MouseClick += [this](const MouseEventArgs& e) { MouseClickEvent(e); };
}

std::optional<forms::AccessibleDescription> PadAssignButton::Accessibility() const {
    return DescribeAssignButton(*this, AccessiblePlace, _Pushed);
}

void PadAssignButton::Pull() { SetPushed(*this, _Pushed, false); }

bool PadAssignButton::Assign(int Opt1, int Opt2) {
    SetCaption(*this, rule_(Opt1, Opt2));
    _AssignOption1 = Opt1;
    _AssignOption2 = Opt2;
    return true;
}

void PadAssignButton::PaintEvent(PaintEventArgs& e) { PaintAssignButton(*this, _Pushed, e); }

void PadAssignButton::MouseClickEvent(const MouseEventArgs& e) {
    if (!IsButtonClick(e)) return;
    SetPushed(*this, _Pushed, !_Pushed);
}

// --- KeyboardButton ---

KeyboardButton::KeyboardButton(std::string name) : PadAssignButton(std::move(name), &KeyName) {
    PreviewKeyDown += [this](PreviewKeyDownEventArgs& e) { KeyDownEvent(e); };
}

std::string KeyboardButton::KeyName(int Opt1, int Opt2) { return KeyboardKeyName(Opt1, Opt2); }

void KeyboardButton::KeyDownEvent(PreviewKeyDownEventArgs& e) {
    if (!_Pushed) return;
    Assign(e.KeyCode(), 0);
    Pull();
    // Taken as the assignment, so the dialog does not also move the focus.
    e.IsInputKey = true;
}

// --- JoypadButton ---

JoypadButton::JoypadButton(std::string name) : PadAssignButton(std::move(name), &KeyName) {}

std::string JoypadButton::KeyName(int Opt1, int Opt2) { return JoypadKeyName(Opt1, Opt2); }

}  // namespace tav
