#pragma once
// What the settings dialog does with its assignment buttons as groups: it
// owns them in arrays (10 ten-key buttons by digit; 48 keyboard and 48 joypad
// buttons and rapid-fire boxes by controller x 12 + button) and hands those
// arrays here. A missing entry (null) is skipped.
#include <span>

#include "forms/button.h"
#include "forms/keys.h"
#include "settings_dialog/assignment_buttons.h"
#include "settings_dialog/assignment_tables.h"

namespace tav {

inline constexpr int TenkeyButtonCount = 10;
inline constexpr int AssignButtonsPerKind = AssignControllerCount * AssignButtonCount;

using TenkeyButtons = std::span<TenkeyButton* const, TenkeyButtonCount>;
using KeyboardButtons = std::span<KeyboardButton* const, AssignButtonsPerKind>;
using JoypadButtons = std::span<JoypadButton* const, AssignButtonsPerKind>;
using SuccCheckBoxes = std::span<forms::CheckBox* const, AssignButtonsPerKind>;

void PullAllTenkeyButton(TenkeyButtons buttons);
void PullAllKeyboardButton(KeyboardButtons buttons);
void PullAllJoypadButton(JoypadButtons buttons);

// Numeric-pad digit i on button i; then all released.
void ResetAllTenkeyButton(TenkeyButtons buttons);
// The default keys with option 2 = 0; then all released.
void ResetAllKeyboardButton(KeyboardButtons buttons);
// Joystick c for controller c with the default sources; then all released.
void ResetAllJoypadButton(JoypadButtons buttons);
void ResetAllKeyboardSuccCheckBox(SuccCheckBoxes boxes);
void ResetAllJoypadSuccCheckBox(SuccCheckBoxes boxes);

// Run after the clicked button's own handler: releases every other button of
// the kind, so at most one of each kind is pushed.
void TenkeyButton_MouseClick(TenkeyButtons buttons, const TenkeyButton& sender, const forms::MouseEventArgs& e);
void KeyboardButton_MouseClick(KeyboardButtons buttons, const KeyboardButton& sender, const forms::MouseEventArgs& e);
void JoypadButton_MouseClick(JoypadButtons buttons, const JoypadButton& sender, const forms::MouseEventArgs& e);

// The arrows are ten-key input, not focus moves.
void TenkeyButton_PreviewKeyDown(forms::PreviewKeyDownEventArgs& e);

}  // namespace tav
