/*
 * Checks how key codes and gamepad sources turn into captions, and the tables behind that. The
 * rule tests walk a wide range of codes and compare each result with an expectation function that
 * restates the rule: computed ranges first, then a table row, then a fallback. Those functions
 * read their captions from the same tables as the code under test, so they cannot notice a wrong
 * caption in a row. The edge-case and table tests close that gap with literal captions, and also
 * check for duplicate rows and for the captions after a reset.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "settings_dialog/assignment_tables.h"

namespace {

using tav::assign_jbtns;
using tav::assign_jdef;
using tav::assign_jkeys;
using tav::assign_kdef;
using tav::assign_tkeys;
using tav::JoypadKeyName;
using tav::KeyboardKeyName;
using tav::TenkeyKeyName;

// The keyboard caption for a code without a name, code 0 included. The ten-key rule has no such
// text and returns an empty optional instead.
const std::string None = "なし";
// The full-width captions, spelled by code point so that a look-alike
// character in the tables cannot pass.
const std::string FullSemicolon = "\uFF1B";
const std::string FullColon = "\uFF1A";
const std::string FullComma = "\uFF0C";
const std::string FullPeriod = "\uFF0E";
const std::string FullBackslash = "\uFF3C";

// Every key code worth walking: the whole byte range, its neighbours, the
// extremes, and codes whose low byte would match if a rule truncated.
std::vector<int> AllCodes() {
    // 0x100 + 0x41 would read as "A" if cut to a byte, and 0x10000 + 0x70 would read as F1 even if
    // cut to 16 bits.
    std::vector<int> Codes = {INT_MIN, -1, 256, 0x100 + 0x41, 0x100 + 0x60, 0x100 + 0xE2, 0x10000 + 0x70, INT_MAX};
    for (int Code = 0; Code <= 255; ++Code) Codes.push_back(Code);
    return Codes;
}

// Format must hold exactly one conversion that takes an int, such as %d or %c. The longest use,
// "ボタン" with a ten-digit number, stays well within the 64 bytes.
std::string Printf(const char* Format, int Value) {
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, Format, Value);
    return Buffer;
}

// First row of a table per code: later rows with the same code never match.
template <std::size_t N>
std::map<int, std::string> FirstRows(const std::array<tav::KeyCaption, N>& Rows) {
    std::map<int, std::string> ByCode;
    // emplace leaves an existing entry alone, which is what keeps the first row; assigning through
    // operator[] would keep the last.
    for (const auto& Row : Rows) ByCode.emplace(Row.Code, std::string(Row.Caption));
    return ByCode;
}

// Key codes of digits and letters equal their ASCII characters, upper case only. Lower case must
// stay out: 'a' is 0x61, which as a key code is the pad digit 1.
bool IsDigitOrLetter(int Code) { return (Code >= '0' && Code <= '9') || (Code >= 'A' && Code <= 'Z'); }
bool IsNumPadDigit(int Code) { return Code >= 0x60 && Code <= 0x60 + 9; }

// An empty optional means the ten-key pad refuses the key, which differs from accepting it with an
// empty caption. The ranges are tried before the table, so a table row with a digit's code would
// have no effect.
std::optional<std::string> ExpectedTenkey(int Code) {
    static const std::map<int, std::string> Rows = FirstRows(assign_tkeys);
    if (IsDigitOrLetter(Code)) return Printf("%c", Code);
    if (IsNumPadDigit(Code)) return Printf("&%d", Code - 0x60);
    if (auto Row = Rows.find(Code); Row != Rows.end()) return Row->second;
    return std::nullopt;
}

std::string ExpectedKeyboard(int Code) {
    static const std::map<int, std::string> Rows = FirstRows(assign_jkeys);
    if (IsDigitOrLetter(Code)) return Printf("%c", Code);
    if (IsNumPadDigit(Code)) return Printf("&%d", Code - 0x60);
    // 0x70 to 0x7B give F1 to F12: 0x7B - 0x6F = 12. The next code, 0x7C, falls through to the
    // table and then to None.
    if (Code >= 0x70 && Code <= 0x70 + 11) return Printf("F%d", Code - 0x6F);
    if (auto Row = Rows.find(Code); Row != Rows.end()) return Row->second;
    return None;
}

std::string ExpectedJoypad(int Source) {
    // This has to come before the cast below, which would turn -1 into a huge index.
    if (Source < 0) return "";
    if (Source < 16) return std::string(assign_jbtns[static_cast<std::size_t>(Source)]);
    // The first 16 sources are named by the table and the numbering starts after them: 16 gives 1
    // and 47 gives 32. There is no upper limit.
    return Printf("ボタン%d", Source - 15);
}

TEST(AssignmentRules, TenkeyRuleOverWholeRange) {
    for (int Code : AllCodes()) {
        EXPECT_EQ(TenkeyKeyName(Code), ExpectedTenkey(Code)) << "code " << Code;
    }
}

// The caption must be the same for all five second options, extremes included, so a caller may
// pass any value there.
TEST(AssignmentRules, KeyboardRuleOverWholeRangeIgnoresOption2) {
    for (int Code : AllCodes()) {
        for (int Opt2 : {0, 1, -1, INT_MIN, INT_MAX}) {
            EXPECT_EQ(KeyboardKeyName(Code, Opt2), ExpectedKeyboard(Code)) << "code " << Code << " opt2 " << Opt2;
        }
    }
}

TEST(AssignmentRules, JoypadRuleOverWholeRangeIgnoresJoystick) {
    for (int Source : AllCodes()) {
        // Negative and extreme joystick numbers are included because the number must not affect
        // the caption, nor be used as an index.
        for (int Joystick : {0, 1, 3, 15, -1, INT_MIN, INT_MAX}) {
            EXPECT_EQ(JoypadKeyName(Joystick, Source), ExpectedJoypad(Source))
                << "source " << Source << " joystick " << Joystick;
        }
    }
}

// Captions are written out here because ExpectedTenkey would follow a wrong row in assign_tkeys.
// The refused codes sit just outside each accepted range, such as 0x2F and 0x3A around the digits
// 0x30 to 0x39.
TEST(AssignmentRules, TenkeyEdgeCases) {
    const struct {
        int Code;
        std::optional<std::string> Caption;
    } Cases[] = {
        {0x41, "A"},          {0x5A, "Z"},          {0x30, "0"},          {0x39, "9"},          {0x60, "&0"},
        {0x69, "&9"},         {0xE2, "\\"},         {0xDC, "\\"},         {0xBB, ";"},          {0xBA, ":"},
        {0xBC, ","},          {0xBE, "."},          {0x26, "↑"},          {0x25, "←"},          {0x27, "→"},
        {0x28, "↓"},          {0x70, std::nullopt},  // F1
        {0x6B, std::nullopt},                        // numeric-pad +
        {0x6E, std::nullopt},                        // numeric-pad .
        {0x09, std::nullopt},                        // Tab
        {0x0D, std::nullopt},                        // Enter
        {0x2F, std::nullopt},                        // the neighbours of the digit, letter and pad ranges
        {0x3A, std::nullopt}, {0x40, std::nullopt}, {0x5B, std::nullopt}, {0x5F, std::nullopt}, {0x6A, std::nullopt},
        {0, std::nullopt},    {-1, std::nullopt},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(TenkeyKeyName(Case.Code), Case.Caption) << "code " << Case.Code;
    }
}

// 0x7B and 0x7C stand on either side of the end of the function keys. 0x256 is hexadecimal: its
// low byte 0x56 is the letter V, so a rule that cut the code to a byte would name it.
TEST(AssignmentRules, KeyboardEdgeCases) {
    const struct {
        int Code;
        std::string Caption;
    } Cases[] = {
        {0, None},          {0x70, "F1"},          {0x79, "F10"},     {0x7B, "F12"},
        {0x7C, None},       {0xBB, FullSemicolon}, {0xBA, FullColon}, {0xBC, FullComma},
        {0xBE, FullPeriod}, {0xE2, FullBackslash}, {0xDC, "\\"},      {0x14, None},
        {0x12, None},       {0x1D, "無変換"},      {0x1C, "変換"},    {0xF0, "Caps"},
        {0xF2, "カナ"},     {0x0D, "Enter"},       {0x09, "Tab"},     {0x6F, "&/"},
        {0x6A, "&*"},       {0x6D, "&-"},          {0x6B, "&+"},      {0x6E, "&."},
        {0x63, "&3"},       {0x41, "A"},           {0x256, None},     {INT_MIN, None},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(KeyboardKeyName(Case.Code, 0), Case.Caption) << "code " << Case.Code;
    }
}

// 15 and 16 mark the change from table captions to numbered buttons.
TEST(AssignmentRules, JoypadEdgeCases) {
    const struct {
        int Source;
        std::string Caption;
    } Cases[] = {
        {0, "X-"},    {1, "X+"},    {2, "Y-"},       {3, "Y+"},       {11, "V+"},       {12, "Pov↑"}, {13, "Pov→"},
        {14, "Pov↓"}, {15, "Pov←"}, {16, "ボタン1"}, {17, "ボタン2"}, {47, "ボタン32"}, {-1, ""},     {INT_MIN, ""},
    };
    for (const auto& Case : Cases) {
        for (int Joystick : {0, 2, -1}) {
            EXPECT_EQ(JoypadKeyName(Joystick, Case.Source), Case.Caption) << "source " << Case.Source;
        }
    }
}

// Each row is reached by the search only if no earlier row holds its code.
TEST(AssignmentTables, KeyRowsHaveDistinctCodesAndCaptions) {
    std::set<int> KeyboardCodes;
    for (const auto& Row : assign_jkeys) {
        // insert reports false in second when the code is already in the set. Each table has its
        // own set, since the same code may appear in both.
        EXPECT_TRUE(KeyboardCodes.insert(Row.Code).second) << "keyboard row code " << Row.Code;
        EXPECT_FALSE(Row.Caption.empty()) << "keyboard row code " << Row.Code;
    }
    std::set<int> TenkeyCodes;
    for (const auto& Row : assign_tkeys) {
        EXPECT_TRUE(TenkeyCodes.insert(Row.Code).second) << "ten-key row code " << Row.Code;
        EXPECT_FALSE(Row.Caption.empty()) << "ten-key row code " << Row.Code;
    }
}

// The two lists differ only in how the JIS symbol keys are written.
TEST(AssignmentTables, TenkeyAndKeyboardWriteSymbolKeysDifferently) {
    const struct {
        int Code;
        std::string Keyboard;
        std::string Tenkey;
    } Cases[] = {
        {0xBB, FullSemicolon, ";"},
        {0xBA, FullColon, ":"},
        {0xBC, FullComma, ","},
        {0xBE, FullPeriod, "."},
        {0xE2, FullBackslash, "\\"},
        {0xDC, "\\", "\\"},
        {0xBD, "-", "-"},
        {0xDE, "^", "^"},
        {0xC0, "@", "@"},
        {0xDB, "[", "["},
        {0xDD, "]", "]"},
        {0xBF, "/", "/"},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(KeyboardKeyName(Case.Code, 0), Case.Keyboard) << "code " << Case.Code;
        EXPECT_EQ(TenkeyKeyName(Case.Code), Case.Tenkey) << "code " << Case.Code;
    }
}

// What the keyboard page and the gamepad page show after their reset buttons.
TEST(AssignmentTables, ResetCaptions) {
    using Row = std::array<std::string, tav::AssignButtonCount>;
    // One row per controller, with the columns in the order up, down, left, right, then buttons 1
    // to 8.
    const Row Keyboard[tav::AssignControllerCount] = {
        {"Y", "H", "G", "J", "Z", "X", None, None, "W", None, "Q", None},
        {"↑", "↓", "←", "→", "/", FullBackslash, None, None, "[", None, "@", None},
        {None, None, None, None, None, None, None, None, None, None, None, None},
        {None, None, None, None, None, None, None, None, None, None, None, None},
    };
    // A single row serves all controllers because assign_jdef has no controller index. The empty
    // captions belong to buttons without a default source.
    const Row Joypad = {"Y-", "Y+", "X-", "X+", "ボタン1", "ボタン2", "", "", "ボタン4", "", "ボタン3", ""};
    for (int c = 0; c < tav::AssignControllerCount; ++c) {
        for (int b = 0; b < tav::AssignButtonCount; ++b) {
            const auto cu = static_cast<std::size_t>(c);
            const auto bu = static_cast<std::size_t>(b);
            EXPECT_EQ(KeyboardKeyName(assign_kdef[cu][bu], 0), Keyboard[c][bu])
                << "controller " << c << " button " << b;
            EXPECT_EQ(JoypadKeyName(c, assign_jdef[bu]), Joypad[bu]) << "controller " << c << " button " << b;
        }
    }
    // Controllers without default keys hold code 0, not merely an unnamed key.
    for (std::size_t c = 2; c < 4; ++c) {
        for (int Code : assign_kdef[c]) EXPECT_EQ(Code, 0);
    }
}

}  // namespace
