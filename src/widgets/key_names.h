#pragma once
// Names the hotkey box shows for virtual-key codes.
//
// `keys` holds the keys whose name follows the key tops of a Japanese (JIS)
// keyboard or is spelled out for the user; it is searched from its first entry
// and always wins. Every other code is named after the forms toolkit's key
// enumeration member for that code (see KeysMemberName).
#include <array>
#include <string>
#include <string_view>

namespace tav {

struct KeyNameEntry {
    int Code;
    std::string_view Name;
};

inline constexpr std::array<KeyNameEntry, 43> keys = {{
    {0x30, "0"},       {0x31, "1"},         {0x32, "2"},        {0x33, "3"},     {0x34, "4"},
    {0x35, "5"},       {0x36, "6"},         {0x37, "7"},        {0x38, "8"},     {0x39, "9"},
    {0xBD, "-"},       {0xDE, "^"},         {0xDC, "\\"},       {0xC0, "@"},     {0xDB, "["},
    {0xBB, ";"},       {0xBA, ":"},         {0xDD, "]"},        {0xBC, ","},     {0xBE, "."},
    {0xBF, "/"},       {0xE2, "\\"},        {0x1D, "無変換"},   {0x1C, "変換"},  {0x91, "Scroll Lock"},
    {0x21, "Page Up"}, {0x22, "Page Down"}, {0x90, "Num Lock"}, {0x60, "Num 0"}, {0x61, "Num 1"},
    {0x62, "Num 2"},   {0x63, "Num 3"},     {0x64, "Num 4"},    {0x65, "Num 5"}, {0x66, "Num 6"},
    {0x67, "Num 7"},   {0x68, "Num 8"},     {0x69, "Num 9"},    {0x6F, "Num /"}, {0x6A, "Num *"},
    {0x6D, "Num -"},   {0x6B, "Num +"},     {0x6E, "Num Del"},
}};

// The key-enumeration member name of a code 0 to 255. Where several members
// share a code the one a user knows from the key top wins ("Enter", not
// "Return"). Codes without any member, and codes outside 0 to 255, are
// written as "0x" and the code in upper-case hex, at least two digits
// ("0x07"), the way virtual-key codes are usually quoted.
std::string KeysMemberName(int code);

// The name shown for a key: the `keys` entry, else the member name.
std::string HotkeyKeyName(int code);

}  // namespace tav
