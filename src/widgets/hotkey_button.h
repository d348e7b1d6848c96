#pragma once
// A single-line text box that captures one keyboard shortcut (a key with any
// of Ctrl, Shift and Alt) and hands it out as a hotkey word. The text is
// always produced from the captured shortcut; nothing typed, pasted or undone
// can change it.
#include <cstdint>
#include <string>

#include "forms/text_box.h"

namespace tav {

// The hotkey word: the layout of the Win32 hot-key control's word (low byte
// the virtual-key code, then HOTKEYF_SHIFT, HOTKEYF_CONTROL, HOTKEYF_ALT one
// byte up). The extended-key flag is neither made nor read.
namespace HotkeyWord {
inline constexpr uint32_t KeyMask = 0x00FF;
inline constexpr uint32_t Shift = 0x0100;
inline constexpr uint32_t Ctrl = 0x0200;
inline constexpr uint32_t Alt = 0x0400;
}  // namespace HotkeyWord

class HotkeyButton : public forms::TextBox {
public:
    explicit HotkeyButton(std::string name = "HotkeyButton");

    uint32_t Hotkey() const;
    // Bits 11 to 31 are dropped; modifiers with key 0 are kept as they are.
    void Hotkey(uint32_t hotkey);

    // The host saw PrintScreen, which never reaches a window: a press and a
    // release of it without modifiers.
    void PressPrintScreenKey();

protected:
    bool ProcessCmdKey(int keyData) override;

private:
    void ResetHotkey();
    static std::string Key(int keyCode);
    void Redraw();
    void _KeyDown(forms::KeyEventArgs& e);
    void _KeyUp(forms::KeyEventArgs& e);
    void _KeyPress(forms::KeyPressEventArgs& e);

    int _Hotkey = 0;     // virtual-key code, 0 for none
    int _Modifiers = 0;  // forms::Keys::Shift | Control | Alt
};

}  // namespace tav
