#pragma once
#include "forms/control.h"

namespace tav::forms {

class TextBox : public Control {
public:
    explicit TextBox(std::string name) : Control(ControlKind::TextBox, std::move(name)) {}
    bool ReadOnly = false;
    // Off: the OS's cut, copy, paste and undo keys do nothing.
    bool ShortcutsEnabled = true;
    // True: the right-click menu is replaced by an empty one.
    bool EmptyContextMenu = false;
    bool ImeDisabled = false;
    bool RightAligned = false;
    // Text typed or pasted by the user; the peer calls this.
    void UserSetText(std::string text) {
        Text(std::move(text));
        TextChanged.Raise();
    }
    Event<> TextChanged;

protected:
    // A single-line box takes the arrows for its caret; Tab moves the focus.
    bool IsInputKey(int keyData) const override { return (keyData & Keys::KeyCodeMask) != Keys::Tab; }
};

}  // namespace tav::forms
