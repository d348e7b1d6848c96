#include "widgets/hotkey_button.h"

#include "widgets/key_names.h"

namespace tav {

using namespace forms;

HotkeyButton::HotkeyButton(std::string name) : TextBox(std::move(name)) {
    ShortcutsEnabled = false;
    EmptyContextMenu = true;
    ImeDisabled = true;
    KeyDown += [this](KeyEventArgs& e) { _KeyDown(e); };
    KeyUp += [this](KeyEventArgs& e) { _KeyUp(e); };
    KeyPress += [this](KeyPressEventArgs& e) { _KeyPress(e); };
    // Whatever still reaches the text from the user (a paste by message, a
    // drop) is replaced by the shortcut's own text at once.
    TextChanged += [this] { Redraw(); };
    ResetHotkey();
}

uint32_t HotkeyButton::Hotkey() const {
    uint32_t word = uint32_t(_Hotkey) & HotkeyWord::KeyMask;
    if (_Modifiers & Keys::Shift) word |= HotkeyWord::Shift;
    if (_Modifiers & Keys::Control) word |= HotkeyWord::Ctrl;
    if (_Modifiers & Keys::Alt) word |= HotkeyWord::Alt;
    return word;
}

void HotkeyButton::Hotkey(uint32_t hotkey) {
    _Hotkey = int(hotkey & HotkeyWord::KeyMask);
    _Modifiers = 0;
    if (hotkey & HotkeyWord::Shift) _Modifiers |= Keys::Shift;
    if (hotkey & HotkeyWord::Ctrl) _Modifiers |= Keys::Control;
    if (hotkey & HotkeyWord::Alt) _Modifiers |= Keys::Alt;
    Redraw();
}

void HotkeyButton::PressPrintScreenKey() {
    KeyEventArgs down(Keys::PrintScreen);
    _KeyDown(down);
    KeyEventArgs up(Keys::PrintScreen);
    _KeyUp(up);
}

bool HotkeyButton::ProcessCmdKey(int keyData) {
    if (keyData == Keys::Delete) {
        ResetHotkey();
        return true;
    }
    // A key the input method took: it names no key of its own.
    if (keyData == Keys::ProcessKey) return true;
    return TextBox::ProcessCmdKey(keyData);
}

void HotkeyButton::ResetHotkey() {
    _Hotkey = 0;
    _Modifiers = 0;
    Redraw();
}

std::string HotkeyButton::Key(int keyCode) { return HotkeyKeyName(keyCode); }

void HotkeyButton::Redraw() {
    if (_Modifiers == 0) {
        Text(_Hotkey == 0 ? "なし" : Key(_Hotkey));
        return;
    }
    std::string text;
    if (_Modifiers & Keys::Control) text += "Ctrl";
    if (_Modifiers & Keys::Shift) {
        if (!text.empty()) text += " + ";
        text += "Shift";
    }
    if (_Modifiers & Keys::Alt) {
        if (!text.empty()) text += " + ";
        text += "Alt";
    }
    text += " + ";
    if (_Hotkey != 0) text += Key(_Hotkey);
    Text(std::move(text));
}

void HotkeyButton::_KeyDown(KeyEventArgs& e) {
    // The box owns its text: the edit control gets no key to act on.
    e.Handled = true;
    const int code = e.KeyCode();
    if (code == Keys::Back || code == Keys::Escape || code == Keys::Delete) {
        ResetHotkey();
        return;
    }
    const bool modifierKey = code == Keys::ShiftKey || code == Keys::ControlKey || code == Keys::Menu;
    _Hotkey = modifierKey ? 0 : code;
    _Modifiers = e.Modifiers();
    Redraw();
}

void HotkeyButton::_KeyUp(KeyEventArgs&) {
    // Only modifiers were down: releasing one abandons the shortcut.
    if (_Hotkey == 0) ResetHotkey();
}

void HotkeyButton::_KeyPress(KeyPressEventArgs& e) { e.Handled = true; }

}  // namespace tav
