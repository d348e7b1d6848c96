#pragma once
// The push buttons of the settings dialog that take a new assignment: click
// one and it stays drawn pressed until the next key (ten-key and keyboard
// pages) or joypad input (gamepad page) becomes its assignment. Each draws
// itself and shows the caption of its assignment.
#include <optional>
#include <string>

#include "forms/button.h"

namespace tav {

class TenkeyButton : public forms::Button {
public:
    static constexpr int ButtonSize = 50;
    static constexpr float FontSize = 12.0f;

    explicit TenkeyButton(std::string name = "TenkeyButton");

    bool Pushed = false;
    // Where the button stands, read before its caption: «テンキー7».
    std::string AccessiblePlace;
    std::optional<forms::AccessibleDescription> Accessibility() const override;

    void Pull();
    // False, with nothing changed, for a key the ten-key pad refuses.
    bool KeyCode(int KeyCode);
    int KeyCode() const { return _KeyCode; }
    static std::optional<std::string> KeyName(int KeyCode);

    void PaintEvent(forms::PaintEventArgs& e);
    void MouseClickEvent(const forms::MouseEventArgs& e);
    void KeyDownEvent(forms::KeyEventArgs& e);

private:
    int _KeyCode = 0;
};

// What the keyboard and the joypad assignment buttons share: two options,
// the caption their own naming rule gives them, and the pushed state.
class PadAssignButton : public forms::Button {
public:
    static constexpr int ButtonSize = 40;
    static constexpr float FontSize = 9.0f;

    // Where the button stands, read before its caption: «コントローラ1 ↑».
    std::string AccessiblePlace;
    std::optional<forms::AccessibleDescription> Accessibility() const override;

    void Pull();
    bool Pushed() const { return _Pushed; }
    // Stores both options and names the caption from them. Always true.
    bool Assign(int Opt1, int Opt2);
    int AssignOption1() const { return _AssignOption1; }
    int AssignOption2() const { return _AssignOption2; }

    void PaintEvent(forms::PaintEventArgs& e);
    void MouseClickEvent(const forms::MouseEventArgs& e);

protected:
    using NamingRule = std::string (*)(int Opt1, int Opt2);
    PadAssignButton(std::string name, NamingRule rule);
    bool _Pushed = false;

private:
    NamingRule rule_;
    int _AssignOption1 = 0;
    int _AssignOption2 = 0;
};

class KeyboardButton : public PadAssignButton {
public:
    explicit KeyboardButton(std::string name = "KeyboardButton");
    // Option 1 is the key code; option 2 is carried along.
    static std::string KeyName(int Opt1, int Opt2);
    // Runs on the preview notification, so Tab, Enter, Esc, the arrows and
    // Alt are taken before the dialog could use them.
    void KeyDownEvent(forms::PreviewKeyDownEventArgs& e);
};

class JoypadButton : public PadAssignButton {
public:
    explicit JoypadButton(std::string name = "JoypadButton");
    // Option 1 is the joystick number, option 2 the source code.
    static std::string KeyName(int Opt1, int Opt2);
};

}  // namespace tav
