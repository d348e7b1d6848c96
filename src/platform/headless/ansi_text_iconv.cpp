// ANSI text on the headless platform: code page 932 through iconv, repaired
// where iconv gives up so that broken or unusual bytes come out as a Japanese
// Windows converts them without MB_ERR_INVALID_CHARS.
//
// Both directions go through wchar_t (UCS-4 on glibc): glibc converts CP932
// to and from it in one step, and so stops at the exact unit it rejects. Its
// two-step UTF-8 path re-converts a whole block at every rejected character,
// which turns a long text with many of them quadratic.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "text/ansi_text.h"

namespace tav::headless {
namespace {

static_assert(sizeof(wchar_t) == 4, "the headless codec needs UCS-4 wchar_t");

// What the system gives for a double-byte sequence it has no character for,
// or for a lead byte with nothing after it: U+30FB KATAKANA MIDDLE DOT.
constexpr wchar_t kUnicodeDefaultChar = 0x30FB;
// The code page's default character for text it cannot represent.
constexpr char kAnsiDefaultChar = '?';
constexpr wchar_t kReplacementChar = 0xFFFD;
// A whole number of wchar_t units and at least one double-byte character.
constexpr std::size_t kWindowBytes = 4096;

// Single bytes that code page 932 on Windows maps although iconv's table
// leaves them out. They must survive a round trip both ways.
struct ExtraByte {
    unsigned char Ansi;
    wchar_t Code;
};
constexpr ExtraByte kExtraBytes[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3},
};

// iconv's CP932 also encodes these JIS forms, which the system's code page
// 932 has no bytes for (it holds the full-width forms U+FF5E, U+2225, ...).
constexpr wchar_t kOnlyInIconvTable[] = {0x2014, 0x2016, 0x203E, 0x2212, 0x301C};

bool IsLeadByte(unsigned char Byte) { return (Byte >= 0x81 && Byte <= 0x9F) || (Byte >= 0xE0 && Byte <= 0xFC); }

// One UTF-8 character at the start of a text. An ill-formed sequence has the
// length of its maximal subpart, so that each one becomes one replacement.
struct Utf8Char {
    wchar_t Code;
    std::size_t Length;
};

Utf8Char DecodeUtf8Char(std::string_view Text) {
    const auto Lead = static_cast<unsigned char>(Text[0]);
    std::size_t Trail = 0;
    wchar_t Code = 0;
    unsigned char Low = 0x80;
    unsigned char High = 0xBF;
    if (Lead < 0x80) return {Lead, 1};
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Trail = 1;
        Code = Lead & 0x1F;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Trail = 2;
        Code = Lead & 0x0F;
        if (Lead == 0xE0) Low = 0xA0;   // overlong
        if (Lead == 0xED) High = 0x9F;  // surrogates
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Trail = 3;
        Code = Lead & 0x07;
        if (Lead == 0xF0) Low = 0x90;   // overlong
        if (Lead == 0xF4) High = 0x8F;  // beyond U+10FFFF
    } else {
        return {kReplacementChar, 1};
    }
    for (std::size_t i = 1; i <= Trail; ++i) {
        if (i >= Text.size()) return {kReplacementChar, i};
        const auto Byte = static_cast<unsigned char>(Text[i]);
        if (Byte < Low || Byte > High) return {kReplacementChar, i};
        Code = static_cast<wchar_t>((Code << 6) | (Byte & 0x3F));
        Low = 0x80;
        High = 0xBF;
    }
    return {Code, Trail + 1};
}

std::wstring DecodeUtf8(std::string_view Text) {
    std::wstring Wide;
    Wide.reserve(Text.size());
    while (!Text.empty()) {
        const Utf8Char Char = DecodeUtf8Char(Text);
        Wide += Char.Code;
        Text.remove_prefix(Char.Length);
    }
    return Wide;
}

std::string EncodeUtf8(std::wstring_view Wide) {
    std::string Out;
    Out.reserve(Wide.size() * 3);
    for (const wchar_t Unit : Wide) {
        const auto Code = static_cast<char32_t>(Unit);
        if (Code < 0x80) {
            Out += static_cast<char>(Code);
        } else if (Code < 0x800) {
            Out += static_cast<char>(0xC0 | (Code >> 6));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        } else if (Code < 0x10000) {
            Out += static_cast<char>(0xE0 | (Code >> 12));
            Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        } else {
            Out += static_cast<char>(0xF0 | (Code >> 18));
            Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
            Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        }
    }
    return Out;
}

// One iconv conversion direction, closed when it goes out of scope.
class Converter {
public:
    Converter(const char* To, const char* From) : Handle(iconv_open(To, From)) {
        if (Handle == reinterpret_cast<iconv_t>(-1)) {
            throw std::system_error(errno, std::generic_category(), "iconv_open");
        }
    }
    ~Converter() { iconv_close(Handle); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts until the input ends (0), the output is full (E2BIG) or the
    // input holds a unit iconv rejects (EILSEQ, EINVAL); In stops before it.
    // Each call sees at most one window of input: the sanitizers check the
    // whole input range iconv is given, once per call.
    int Step(const char*& In, std::size_t& InLeft, char*& Out, std::size_t& OutLeft) {
        const std::size_t Window = std::min(InLeft, kWindowBytes);
        std::size_t WindowLeft = Window;
        // glibc's iconv takes a non-const input pointer but never writes through it.
        char* Input = const_cast<char*>(In);
        const std::size_t Result = iconv(Handle, &Input, &WindowLeft, &Out, &OutLeft);
        const int Error = errno;
        In = Input;
        InLeft -= Window - WindowLeft;
        if (Result != static_cast<std::size_t>(-1)) return 0;
        // A character cut by the window's end: the next window starts with it.
        if (Error == EINVAL && InLeft > WindowLeft) return 0;
        if (Error != E2BIG && Error != EILSEQ && Error != EINVAL) {
            throw std::system_error(Error, std::generic_category(), "iconv");
        }
        return Error;
    }

private:
    iconv_t Handle;
};

}  // namespace

std::string DecodeAnsi(const char* ansi) {
    if (ansi == nullptr || *ansi == '\0') return {};
    Converter Cp932("WCHAR_T", "CP932");
    const char* In = ansi;
    std::size_t InLeft = std::strlen(ansi);
    std::wstring Wide;
    Wide.reserve(InLeft);
    // Output goes through a chunk that iconv never overruns (E2BIG), then into Wide.
    wchar_t Chunk[4096];
    while (InLeft > 0) {
        char* Out = reinterpret_cast<char*>(Chunk);
        std::size_t OutLeft = sizeof Chunk;
        const int Error = Cp932.Step(In, InLeft, Out, OutLeft);
        Wide.append(Chunk, static_cast<std::size_t>(Out - reinterpret_cast<char*>(Chunk)) / sizeof(wchar_t));
        if (Error == 0 || Error == E2BIG) continue;
        const auto Byte = static_cast<unsigned char>(*In);
        std::size_t Skip = 1;
        wchar_t Code = kUnicodeDefaultChar;
        if (IsLeadByte(Byte)) {
            // The system pairs a lead byte with whatever byte follows it.
            if (InLeft >= 2) Skip = 2;
        } else {
            for (const ExtraByte& Extra : kExtraBytes) {
                if (Extra.Ansi == Byte) Code = Extra.Code;
            }
        }
        Wide += Code;
        In += Skip;
        InLeft -= Skip;
    }
    return EncodeUtf8(Wide);
}

std::string EncodeAnsi(std::string_view utf8) {
    if (utf8.empty()) return {};
    std::wstring Wide = DecodeUtf8(utf8);
    for (wchar_t& Code : Wide) {
        if (std::find(std::begin(kOnlyInIconvTable), std::end(kOnlyInIconvTable), Code) !=
            std::end(kOnlyInIconvTable)) {
            Code = kReplacementChar;
        }
    }
    Converter Cp932("CP932", "WCHAR_T");
    const char* In = reinterpret_cast<const char*>(Wide.data());
    std::size_t InLeft = Wide.size() * sizeof(wchar_t);
    std::string Ansi;
    Ansi.reserve(Wide.size() * 2);
    char Chunk[16384];
    while (InLeft > 0) {
        char* Out = Chunk;
        std::size_t OutLeft = sizeof Chunk;
        const int Error = Cp932.Step(In, InLeft, Out, OutLeft);
        Ansi.append(Chunk, static_cast<std::size_t>(Out - Chunk));
        if (Error == 0 || Error == E2BIG) continue;
        wchar_t Code;
        std::memcpy(&Code, In, sizeof Code);
        bool Mapped = false;
        for (const ExtraByte& Extra : kExtraBytes) {
            if (Extra.Code == Code) {
                Ansi += static_cast<char>(Extra.Ansi);
                Mapped = true;
            }
        }
        // The system converts UTF-16 units: a character beyond the BMP is two.
        if (!Mapped) Ansi.append(Code > 0xFFFF ? 2 : 1, kAnsiDefaultChar);
        In += sizeof(wchar_t);
        InLeft -= sizeof(wchar_t);
    }
    return Ansi;
}

namespace {

size_t CharLength(std::string_view rest) {
    return IsLeadByte(static_cast<unsigned char>(rest[0])) && rest.size() >= 2 ? 2 : 1;
}

}  // namespace

const text::AnsiCodec& AnsiCodec() {
    static constexpr text::AnsiCodec codec{&DecodeAnsi, &EncodeAnsi, &CharLength};
    return codec;
}

}  // namespace tav::headless
