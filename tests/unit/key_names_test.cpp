/*
 * Pins down the text shown for keyboard codes, which comes from several sources. KeysMemberName
 * gives the enumeration name of a code, while HotkeyKeyName gives the name the user sees, where an
 * entry of tav::keys takes precedence. A code with neither is written as its own number in
 * hexadecimal, so that the user never faces an empty label. The tests take these sources in turn
 * and then sweep the byte range for names that collide. They share no state, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "widgets/key_names.h"

namespace {

using tav::HotkeyKeyName;
using tav::KeysMemberName;

TEST(HotkeyKeyNames, EveryByteCodeHasAName) {
    for (int Code = 0; Code <= 255; ++Code) {
        EXPECT_FALSE(HotkeyKeyName(Code).empty()) << "code " << Code;
        EXPECT_FALSE(KeysMemberName(Code).empty()) << "code " << Code;
    }
}

// The expected labels follow a JIS layout, where 0xDE is "^" and 0xC0 is "@". Changing a row of
// tav::keys for one of these codes changes what the user reads, so the two lists have to be edited
// together.
TEST(HotkeyKeyNames, TableEntriesWin) {
    const struct {
        int Code;
        std::string Name;
    } Cases[] = {
        {0x30, "0"},     {0x39, "9"},           {0xBD, "-"},       {0xDE, "^"},         {0xDC, "\\"},
        {0xE2, "\\"},    {0xC0, "@"},           {0xDB, "["},       {0xBB, ";"},         {0xBA, ":"},
        {0xDD, "]"},     {0xBC, ","},           {0xBE, "."},       {0xBF, "/"},         {0x1D, "無変換"},
        {0x1C, "変換"},  {0x91, "Scroll Lock"}, {0x21, "Page Up"}, {0x22, "Page Down"}, {0x90, "Num Lock"},
        {0x60, "Num 0"}, {0x69, "Num 9"},       {0x6F, "Num /"},   {0x6A, "Num *"},     {0x6D, "Num -"},
        {0x6B, "Num +"}, {0x6E, "Num Del"},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(HotkeyKeyName(Case.Code), Case.Name) << "code " << Case.Code;
    }
    // The backslash entries are exactly one character, not an escaped pair.
    EXPECT_EQ(HotkeyKeyName(0xDC).size(), 1u);
    EXPECT_EQ(HotkeyKeyName(0xE2).size(), 1u);
}

TEST(HotkeyKeyNames, TableCodesAreDistinct) {
    std::set<int> Codes;
    for (const auto& Entry : tav::keys) {
        // Inserting a code that is already in the set gives false in second, so a repeated table
        // row fails here and prints its code.
        EXPECT_TRUE(Codes.insert(Entry.Code).second) << "code " << Entry.Code;
        EXPECT_FALSE(Entry.Name.empty()) << "code " << Entry.Code;
    }
}

TEST(HotkeyKeyNames, OtherCodesUseTheKeyEnumerationNames) {
    const struct {
        int Code;
        std::string Name;
    } Cases[] = {
        {0x41, "A"},
        {0x5A, "Z"},
        {0x70, "F1"},
        {0x7B, "F12"},
        {0x87, "F24"},
        {0x2C, "PrintScreen"},
        {0x13, "Pause"},
        {0x0D, "Enter"},
        {0x5B, "LWin"},
        {0x5C, "RWin"},
        {0x08, "Back"},
        {0x09, "Tab"},
        {0x14, "CapsLock"},
        {0x15, "KanaMode"},
        {0x19, "KanjiMode"},
        {0x1E, "IMEAccept"},
        {0x1B, "Escape"},
        {0x20, "Space"},
        {0x2D, "Insert"},
        {0x2E, "Delete"},
        {0x10, "ShiftKey"},
        {0x11, "ControlKey"},
        {0x12, "Menu"},
        {0xA0, "LShiftKey"},
        {0xA5, "RMenu"},
        {0xAD, "VolumeMute"},
        {0xB3, "MediaPlayPause"},
        {0xB7, "LaunchApplication2"},
        {0xDF, "Oem8"},
        {0xE5, "ProcessKey"},
        {0xE7, "Packet"},
        {0xF6, "Attn"},
        {0xFE, "OemClear"},
        {0x00, "None"},
        {0x03, "Cancel"},
        {0x6C, "Separator"},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(HotkeyKeyName(Case.Code), Case.Name) << "code " << Case.Code;
    }
}

// The number has at least two digits and grows when it needs more: 0x07 keeps its leading zero,
// 0x100 has three digits. A negative code is written as its unsigned 32-bit pattern, so -1 gives
// 0xFFFFFFFF and INT_MIN gives 0x80000000, with no minus sign.
TEST(HotkeyKeyNames, CodesWithoutAMemberAreWrittenInHex) {
    const struct {
        int Code;
        std::string Name;
    } Cases[] = {
        {0x07, "0x07"},
        {0x0B, "0x0B"},
        {0x0E, "0x0E"},
        {0x16, "0x16"},
        {0x1A, "0x1A"},
        {0x3A, "0x3A"},
        {0x40, "0x40"},
        {0x5E, "0x5E"},
        {0x88, "0x88"},
        {0x8F, "0x8F"},
        {0x92, "0x92"},
        {0x9F, "0x9F"},
        {0xB8, "0xB8"},
        {0xC1, "0xC1"},
        {0xDA, "0xDA"},
        {0xE0, "0xE0"},
        {0xE6, "0xE6"},
        {0xF5, "0xF5"},
        {0xFF, "0xFF"},
        // Not a virtual-key code at all, yet still shown as something.
        {0x100, "0x100"},
        {-1, "0xFFFFFFFF"},
        {INT_MIN, "0x80000000"},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(HotkeyKeyName(Case.Code), Case.Name) << "code " << Case.Code;
    }
}

// A name stands for one key, so the user can tell any two codes apart; the
// two backslash keys of a JIS keyboard are the one deliberate exception.
TEST(HotkeyKeyNames, NamesAreUniqueExceptTheTwoBackslashKeys) {
    // Both maps run from a name to the codes that share it. The loop climbs from 0 to 255, so each
    // list of codes is in ascending order.
    std::map<std::string, std::vector<int>> MemberCodes;
    std::map<std::string, std::vector<int>> ShownCodes;
    for (int Code = 0; Code <= 255; ++Code) {
        MemberCodes[KeysMemberName(Code)].push_back(Code);
        ShownCodes[HotkeyKeyName(Code)].push_back(Code);
    }
    // Only shared names are copied over, so a failed comparison prints just the clashing names
    // with their codes.
    std::map<std::string, std::vector<int>> MemberDuplicates;
    for (const auto& [Name, Codes] : MemberCodes) {
        if (Codes.size() > 1) MemberDuplicates.emplace(Name, Codes);
    }
    std::map<std::string, std::vector<int>> ShownDuplicates;
    for (const auto& [Name, Codes] : ShownCodes) {
        if (Codes.size() > 1) ShownDuplicates.emplace(Name, Codes);
    }
    EXPECT_EQ(MemberDuplicates, (std::map<std::string, std::vector<int>>{}));
    // The order inside the list matters to the comparison: 0xDC is met before 0xE2 in the sweep.
    EXPECT_EQ(ShownDuplicates, (std::map<std::string, std::vector<int>>{{"\\", {0xDC, 0xE2}}}));
}

}  // namespace
