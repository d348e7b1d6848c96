#pragma once
// Virtual-key codes and the arguments of key and mouse notifications.
#include <cstdint>

#include "forms/geometry.h"

namespace tav::forms {

namespace Keys {
inline constexpr int Back = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Enter = 0x0D;
inline constexpr int ShiftKey = 0x10;
inline constexpr int ControlKey = 0x11;
inline constexpr int Menu = 0x12;  // Alt
inline constexpr int Pause = 0x13;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int PageUp = 0x21;
inline constexpr int PageDown = 0x22;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int PrintScreen = 0x2C;
inline constexpr int Delete = 0x2E;
inline constexpr int D0 = 0x30;
inline constexpr int D1 = 0x31;
inline constexpr int D2 = 0x32;
inline constexpr int A = 0x41;
inline constexpr int C = 0x43;
inline constexpr int E = 0x45;
inline constexpr int K = 0x4B;
inline constexpr int P = 0x50;
inline constexpr int R = 0x52;
inline constexpr int S = 0x53;
inline constexpr int X = 0x58;
inline constexpr int NumPad0 = 0x60;
inline constexpr int F1 = 0x70;
inline constexpr int F5 = 0x74;
inline constexpr int F10 = 0x79;
inline constexpr int LControlKey = 0xA2;
inline constexpr int RControlKey = 0xA3;
inline constexpr int OemMinus = 0xBD;
inline constexpr int ProcessKey = 0xE5;
// Modifier bits of key data, above the key code.
inline constexpr int Shift = 0x10000;
inline constexpr int Control = 0x20000;
inline constexpr int Alt = 0x40000;
inline constexpr int KeyCodeMask = 0xFFFF;
inline constexpr int ModifiersMask = Shift | Control | Alt;
}  // namespace Keys

struct KeyEventArgs {
    explicit KeyEventArgs(int keyData) : KeyData(keyData) {}
    int KeyData;  // key code | modifier bits
    bool Handled = false;
    bool SuppressKeyPress = false;
    int KeyCode() const { return KeyData & Keys::KeyCodeMask; }
    int Modifiers() const { return KeyData & Keys::ModifiersMask; }
    bool Shift() const { return (KeyData & Keys::Shift) != 0; }
    bool Control() const { return (KeyData & Keys::Control) != 0; }
    bool Alt() const { return (KeyData & Keys::Alt) != 0; }
};

struct PreviewKeyDownEventArgs {
    explicit PreviewKeyDownEventArgs(int keyData) : KeyData(keyData) {}
    int KeyData;
    bool IsInputKey = false;
    int KeyCode() const { return KeyData & Keys::KeyCodeMask; }
};

struct KeyPressEventArgs {
    explicit KeyPressEventArgs(char32_t ch) : KeyChar(ch) {}
    char32_t KeyChar;
    bool Handled = false;
};

enum class MouseButtons { None, Left, Right, Middle };

struct MouseEventArgs {
    MouseButtons Button = MouseButtons::None;
    Point Location;
    int X() const { return Location.X; }
    int Y() const { return Location.Y; }
};

}  // namespace tav::forms
