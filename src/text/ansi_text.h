#pragma once
// Text across the host boundary: NUL-terminated strings in the ANSI code page.
// Inside the module all text is UTF-8.
#include <string>
#include <string_view>

namespace tav::text {

// The conversions of the system the module runs on. The platform library
// supplies them (forms::PlatformServices); each session is made with them.
struct AnsiCodec {
    std::string (*FromAnsi)(const char* ansi);
    std::string (*ToAnsi)(std::string_view utf8);
    // Bytes of the character that starts `rest` (not empty) in the code page
    // ToAnsi encodes with: 1 for a byte that starts no whole character.
    size_t (*CharLength)(std::string_view rest);
};

// A code page of UTF-8, as a host declaring it as its ANSI code page has
// it: text passes as it is, a byte that is no part of a whole character
// decodes to U+FFFD.
const AnsiCodec& Utf8Codec();

// The conversions one session's text goes through: a handle on a codec's
// functions (which live as long as the program), copied freely. Made
// without a codec, text passes byte for byte.
class Codec {
public:
    Codec() = default;
    explicit Codec(const AnsiCodec* codec) : codec_(codec) {}

    // Decodes a host string with the system ANSI code page and copies it at
    // once. A null pointer gives the empty text. Never reads past the first NUL.
    std::string FromAnsi(const char* ansi) const;

    // Encodes module text with the calling thread's ANSI code page. A
    // character the code page cannot represent becomes the code page's
    // default character.
    std::string ToAnsi(std::string_view utf8) const;

    // Bytes of the character that starts `rest` (not empty) in that code page.
    size_t CharLength(std::string_view rest) const;

    // The longest prefix of `ansi` of at most `maxBytes` bytes that does not
    // split a character of the code page ToAnsi encodes with (double-byte or
    // UTF-8 alike).
    size_t PrefixLength(std::string_view ansi, size_t maxBytes) const;

private:
    const AnsiCodec* codec_ = nullptr;
};

// Bytes of the whole UTF-8 character that starts `rest` (not empty), or 1
// when it starts none (a stray, overlong or cut sequence).
size_t Utf8CharLength(std::string_view rest);

}  // namespace tav::text
