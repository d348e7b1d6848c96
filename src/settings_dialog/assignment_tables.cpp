#include "settings_dialog/assignment_tables.h"

namespace tav {

namespace {

// Digit row and letters are named by their own character.
std::optional<std::string> CharacterKeyName(int KeyCode) {
    if ((KeyCode >= 0x30 && KeyCode <= 0x39) || (KeyCode >= 0x41 && KeyCode <= 0x5A)) {
        return std::string(1, static_cast<char>(KeyCode));
    }
    return std::nullopt;
}

// Numeric-pad digits carry the drawing mark so that they show underlined.
std::optional<std::string> NumPadDigitName(int KeyCode) {
    if (KeyCode >= 0x60 && KeyCode <= 0x69) {
        return "&" + std::to_string(KeyCode - 0x60);
    }
    return std::nullopt;
}

template <std::size_t N>
std::optional<std::string> FindCaption(const std::array<KeyCaption, N>& Rows, int KeyCode) {
    for (const KeyCaption& Row : Rows) {
        if (Row.Code == KeyCode) return std::string(Row.Caption);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> TenkeyKeyName(int KeyCode) {
    if (auto Name = CharacterKeyName(KeyCode)) return Name;
    if (auto Name = NumPadDigitName(KeyCode)) return Name;
    return FindCaption(assign_tkeys, KeyCode);
}

std::string KeyboardKeyName(int Opt1, int /*Opt2*/) {
    if (auto Name = CharacterKeyName(Opt1)) return *Name;
    if (auto Name = NumPadDigitName(Opt1)) return *Name;
    if (Opt1 >= 0x70 && Opt1 <= 0x7B) return "F" + std::to_string(Opt1 - 0x6F);
    if (auto Name = FindCaption(assign_jkeys, Opt1)) return *Name;
    return "なし";
}

std::string JoypadKeyName(int /*Opt1*/, int Opt2) {
    if (Opt2 < 0) return {};
    const auto Source = static_cast<std::size_t>(Opt2);
    if (Source < assign_jbtns.size()) return std::string(assign_jbtns[Source]);
    // Buttons follow the axes and the hat: source 16 is button 1.
    return "ボタン" + std::to_string(Source - assign_jbtns.size() + 1);
}

}  // namespace tav
