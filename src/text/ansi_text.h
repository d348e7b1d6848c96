#pragma once
// Text across the host boundary: NUL-terminated strings in the ANSI code page.
// Inside the module all text is UTF-8.
#include <string>
#include <string_view>

namespace tav::text {

// The conversions of the system the module runs on. The platform library
// supplies them; the DLL's entry (or a test program's main) hands them over
// before any text crosses. Until then text passes byte for byte.
struct AnsiCodec {
    std::string (*FromAnsi)(const char* ansi);
    std::string (*ToAnsi)(std::string_view utf8);
    bool (*IsLeadByte)(unsigned char byte);
};
void UseAnsiCodec(const AnsiCodec* codec);

// Decodes a host string with the system ANSI code page and copies it at once.
// A null pointer gives the empty text. Never reads past the first NUL.
std::string FromAnsi(const char* ansi);

// Encodes module text with the calling thread's ANSI code page. A character
// the code page cannot represent becomes the code page's default character.
std::string ToAnsi(std::string_view utf8);

}  // namespace tav::text

namespace tav::text {

// The longest prefix of `ansi` of at most `maxBytes` bytes that does not
// split a double-byte character of the code page ToAnsi encodes with.
size_t AnsiPrefixLength(std::string_view ansi, size_t maxBytes);

// Whether `byte` starts a double-byte character in that code page.
bool IsAnsiLeadByte(unsigned char byte);

}  // namespace tav::text
