#include "text/ansi_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "host_text.h"

namespace {

using namespace std::string_literals;
// The conversions of the code page the unit tests' host runs with (932).
std::string FromAnsi(const char* ansi) { return tav_test::HostText().FromAnsi(ansi); }
std::string ToAnsi(std::string_view utf8) { return tav_test::HostText().ToAnsi(utf8); }

// A host string in a heap block of exactly its size, so that ASan reports any
// read past its NUL.
class HostString {
public:
    explicit HostString(const std::string& Bytes) : Data(std::make_unique<char[]>(Bytes.size() + 1)) {
        std::memcpy(Data.get(), Bytes.data(), Bytes.size());
        Data[Bytes.size()] = '\0';
    }
    const char* get() const { return Data.get(); }

private:
    std::unique_ptr<char[]> Data;
};

// Code page 932 bytes and the UTF-8 text they stand for, both ways.
struct RoundTrip {
    const char* Name;
    std::string Ansi;
    std::string Utf8;
};

const RoundTrip kRoundTrips[] = {
    {"ascii", "Hello, 123", "Hello, 123"},
    {"kanji, katakana and long vowel mark", "\x89\xE6\x96\xCA\x83\x82\x81\x5B\x83\x68", "画面モード"},
    {"half-width katakana", "\xB6\xC5\xC3\xDE", "ｶﾅﾃﾞ"},
    {"full-width backslash", "\x81\x5F", "＼"},
    {"backslash and tilde stay ascii", "C:\\~", "C:\\~"},
    {"full-width tilde", "\x81\x60", "～"},
    {"NEC special character", "\x87\x40", "①"},
    {"IBM extension", "\xFA\x40", "ⅰ"},
    {"user-defined area", "\xF0\x40", "\xEE\x80\x80"},
    {"single bytes outside the JIS table", "\x80\xA0\xFD\xFE\xFF",
     "\xC2\x80\xEF\xA3\xB0\xEF\xA3\xB1\xEF\xA3\xB2\xEF\xA3\xB3"},
    {"mixed",
     "a\x82\xA0"
     "b\xB1"
     "c\x81\x40",
     "aあbｱc　"},
};

TEST(AnsiText, RoundTripsBothWays) {
    for (const RoundTrip& Case : kRoundTrips) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(FromAnsi(HostString(Case.Ansi).get()), Case.Utf8);
        EXPECT_EQ(ToAnsi(Case.Utf8), Case.Ansi);
    }
}

TEST(AnsiText, NullAndEmptyGiveEmpty) {
    EXPECT_EQ(FromAnsi(nullptr), "");
    EXPECT_EQ(FromAnsi(HostString("").get()), "");
    EXPECT_EQ(ToAnsi(""), "");
    EXPECT_EQ(ToAnsi(std::string_view()), "");
}

// Broken host bytes decode as the system does: a lead byte takes the next
// byte whatever it is, and an unmapped pair or a lone lead byte gives "・".
struct Decode {
    const char* Name;
    std::string Ansi;
    std::string Utf8;
};

const Decode kBrokenInput[] = {
    {"lone lead byte", "\x81", "・"},
    {"lone lead byte at the end", "A\x89\xE6\x96", "A画・"},
    {"trail byte below the trail range", "\x81 B", "・B"},
    {"trail byte 0x7F",
     "\x81\x7F"
     "B",
     "・B"},
    {"trail byte above the trail range",
     "\x81\xFD"
     "B",
     "・B"},
    {"unassigned row",
     "\x85\x40"
     "B",
     "・B"},
    {"unassigned lead byte",
     "\xEF\x40"
     "B",
     "・B"},
    {"text goes on after a broken pair", "\x89\xE6\x81\x0A\x96\xCA", "画・面"},
    {"nothing after the NUL is read", "AB\0\x89\xE6"s, "AB"},
};

TEST(AnsiText, BrokenInputDecodesLikeTheSystem) {
    for (const Decode& Case : kBrokenInput) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(FromAnsi(HostString(Case.Ansi).get()), Case.Utf8);
    }
}

TEST(AnsiText, EverySingleByteRoundTripsOrIsALeadByte) {
    for (int Byte = 0x01; Byte <= 0xFF; ++Byte) {
        SCOPED_TRACE(Byte);
        const std::string Ansi(1, static_cast<char>(Byte));
        const bool Lead = (Byte >= 0x81 && Byte <= 0x9F) || (Byte >= 0xE0 && Byte <= 0xFC);
        const std::string Utf8 = FromAnsi(HostString(Ansi).get());
        if (Lead) {
            EXPECT_EQ(Utf8, "・");
        } else {
            EXPECT_EQ(ToAnsi(Utf8), Ansi);
        }
    }
}

// Module text the code page cannot hold: one '?' per UTF-16 unit, and one
// per ill-formed UTF-8 sequence (its maximal subpart).
struct Encode {
    const char* Name;
    std::string Utf8;
    std::string Ansi;
};

const Encode kUnrepresentable[] = {
    {"euro sign", "€", "?"},
    {"emoji takes two units", "😀", "??"},
    {"replacement character", "\xEF\xBF\xBD", "?"},
    {"JIS wave dash (the code page holds the full-width tilde)", "〜", "?"},
    {"between kanji", "画€面", "\x89\xE6?\x96\xCA"},
    {"truncated sequence before ascii",
     "\xE3\x81"
     "A",
     "?A"},
    {"truncated sequence at the end", "A\xE3\x81", "A?"},
    {"lone continuation byte",
     "\x80"
     "A",
     "?A"},
    {"overlong encoding", "\xC0\x80", "??"},
    {"encoded surrogate", "\xED\xA0\x80", "???"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
    {"invalid byte",
     "a\xFF"
     "b",
     "a?b"},
};

TEST(AnsiText, UnrepresentableTextEncodesToDefaultChar) {
    for (const Encode& Case : kUnrepresentable) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(ToAnsi(Case.Utf8), Case.Ansi);
    }
}

// Texts of a megabyte and more convert whole, also when every piece needs a
// repair.
struct LargeText {
    const char* Name;
    std::string AnsiUnit;
    std::string Utf8Unit;
    bool Decodes;
    bool Encodes;
};

const LargeText kLargeTexts[] = {
    {"plain text", "\x89\xE6\x96\xCA\x83\x82\x81\x5B\x83\x68 \xB6\xC5 abc\r\n", "画面モード ｶﾅ abc\r\n", true, true},
    {"double-byte characters across every odd offset", "\x89\xE6\xB1", "画ｱ", true, true},
    {"broken pair in every piece", "x\x81 y", "x・y", true, false},
    {"unrepresentable in every piece", "x?y", "x€y", false, true},
};

TEST(AnsiText, MegabyteTextsConvertWhole) {
    for (const LargeText& Case : kLargeTexts) {
        SCOPED_TRACE(Case.Name);
        std::string Ansi;
        std::string Utf8;
        while (Ansi.size() < (1u << 20)) {
            Ansi += Case.AnsiUnit;
            Utf8 += Case.Utf8Unit;
        }
        // EXPECT_TRUE keeps a megabyte of text out of a failure message.
        if (Case.Decodes) {
            EXPECT_TRUE(FromAnsi(HostString(Ansi).get()) == Utf8);
        }
        if (Case.Encodes) {
            EXPECT_TRUE(ToAnsi(Utf8) == Ansi);
        }
    }
}

// The length of the character a cut may not split, in a UTF-8 code page.
TEST(AnsiText, Utf8CharactersAreWholeOrOneStrayByte) {
    struct Case {
        const char* Name;
        std::string Bytes;
        size_t Length;
    };
    const Case kCases[] = {
        {"ascii", "a\xE3", 1},
        {"two bytes", "\xC3\xA9x", 2},
        {"three bytes", "\xE3\x81\x82", 3},
        {"four bytes", "\xF0\x9F\x98\x80", 4},
        {"cut sequence", "\xE3\x81", 1},
        {"continuation byte alone", "\x81", 1},
        {"overlong two bytes", "\xC0\xAF", 1},
        {"overlong three bytes", "\xE0\x80\xAF", 1},
        {"surrogate", "\xED\xA0\x80", 1},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 1},
        {"bad second continuation", "\xE3\x81\x41", 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(tav::text::Utf8CharLength(c.Bytes), c.Length);
    }
}

}  // namespace
