#pragma once
// Constant tables behind the keyboard, ten-key and joypad assignment buttons,
// and the naming rules that turn an assignment into a button caption.
//
// Captions are UTF-8. An "&" is a drawing mark: the buttons draw with prefix
// processing, so "&3" shows an underlined 3 (how numeric-pad keys are told
// apart from the digit row).
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tav {

// Buttons per controller, indexed by TAVLIB_UI_JOYPAD_BUTTON (UP, DOWN, LEFT,
// RIGHT, 1 .. 8), and controllers.
inline constexpr int AssignButtonCount = 12;
inline constexpr int AssignControllerCount = 4;

// One key code with the caption its button shows.
struct KeyCaption {
    int Code;
    std::string_view Caption;
};

// Tables laid out by hand.
// clang-format off
// Captions of joypad source codes 0 to 15 (axes, then the point-of-view hat).
// Codes from 16 are buttons and named by rule; negative codes are "no input".
inline constexpr std::array<std::string_view, 16> assign_jbtns = {
    "X-", "X+", "Y-", "Y+", "Z-", "Z+", "R-", "R+",
    "U-", "U+", "V-", "V+", "Pov↑", "Pov→", "Pov↓", "Pov←",
};

// Default keyboard key (option 1) per controller and button; option 2 of every
// default is 0. Controllers 3 and 4 have no default keys.
inline constexpr std::array<std::array<int, AssignButtonCount>, AssignControllerCount> assign_kdef = {{
    // UP    DOWN  LEFT  RIGHT 1     2     3  4  5     6  7     8
    {0x59, 0x48, 0x47, 0x4A, 0x5A, 0x58, 0, 0, 0x57, 0, 0x51, 0},  // Y H G J Z X . . W . Q .
    {0x26, 0x28, 0x25, 0x27, 0xBF, 0xE2, 0, 0, 0xDB, 0, 0xC0, 0},  // arrows, / ＼ . . [ . @ .
    {},
    {},
}};

// Default joypad source code per button, the same for every controller (whose
// default joystick number is its own index). -1 leaves the button unassigned.
inline constexpr std::array<int, AssignButtonCount> assign_jdef = {
    2, 3, 0, 1, 16, 17, -1, -1, 19, -1, 18, -1,
};

// Captions of keyboard assignment keys that have no rule of their own,
// searched from the first row. The JIS symbol keys ;:,. and the second
// backslash key are written full width.
inline constexpr std::array<KeyCaption, 40> assign_jkeys = {{
    {0xBD, "-"},   {0xDE, "^"},   {0xDC, "\\"},  {0xC0, "@"},   {0xDB, "["},
    {0xBB, "；"},  {0xBA, "："},  {0xDD, "]"},   {0xBC, "，"},  {0xBE, "．"},
    {0xBF, "/"},   {0xE2, "＼"},  {0x1B, "Esc"}, {0x09, "Tab"}, {0xF0, "Caps"},
    {0x10, "Shift"}, {0x11, "Ctrl"}, {0x1D, "無変換"}, {0x20, "Space"}, {0x1C, "変換"},
    {0xF2, "カナ"}, {0x08, "BS"},  {0x0D, "Enter"}, {0x91, "Scrl"}, {0x13, "Pause"},
    {0x2D, "Ins"}, {0x24, "Home"}, {0x21, "PgUp"}, {0x2E, "Del"}, {0x23, "End"},
    {0x22, "PgDn"}, {0x26, "↑"},  {0x25, "←"},   {0x27, "→"},   {0x28, "↓"},
    {0x6F, "&/"},  {0x6A, "&*"},  {0x6D, "&-"},  {0x6B, "&+"},  {0x6E, "&."},
}};

// Keys the ten-key pad accepts besides digits, letters and numeric-pad digits,
// searched from the first row. Here the symbols are ASCII and both backslash
// keys show the same caption.
inline constexpr std::array<KeyCaption, 16> assign_tkeys = {{
    {0xBD, "-"}, {0xDE, "^"}, {0xDC, "\\"}, {0xC0, "@"},
    {0xDB, "["}, {0xBB, ";"}, {0xBA, ":"},  {0xDD, "]"},
    {0xBC, ","}, {0xBE, "."}, {0xBF, "/"},  {0xE2, "\\"},
    {0x26, "↑"}, {0x25, "←"}, {0x27, "→"},  {0x28, "↓"},
}};
// clang-format on

// Caption of a ten-key button for a key code; none when the pad refuses the
// key (the button then keeps its previous key).
std::optional<std::string> TenkeyKeyName(int KeyCode);

// Caption of a keyboard assignment; only option 1, the key code, matters.
// Every code is accepted; one without a name shows "なし".
std::string KeyboardKeyName(int Opt1, int Opt2);

// Caption of a joypad assignment; only option 2, the source code, matters.
std::string JoypadKeyName(int Opt1, int Opt2);

}  // namespace tav
