#include <cstring>

#include "text/ansi_text.h"

namespace tav::text {
namespace {

// Set once at start, before the first window or host call.
constinit const AnsiCodec* codec = nullptr;

}  // namespace

void UseAnsiCodec(const AnsiCodec* c) { codec = c; }

std::string FromAnsi(const char* ansi) {
    if (ansi == nullptr) return {};
    return codec ? codec->FromAnsi(ansi) : std::string(ansi);
}

std::string ToAnsi(std::string_view utf8) { return codec ? codec->ToAnsi(utf8) : std::string(utf8); }

size_t AnsiCharLength(std::string_view rest) { return codec ? codec->CharLength(rest) : 1; }

namespace {

std::string Utf8FromAnsi(const char* ansi) {
    const std::string_view in(ansi);
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const size_t n = Utf8CharLength(in.substr(i));
        if (n == 1 && static_cast<unsigned char>(in[i]) >= 0x80) {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(in, i, n);
        }
        i += n;
    }
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8) { return std::string(utf8); }

}  // namespace

const AnsiCodec& Utf8Codec() {
    static constexpr AnsiCodec utf8{&Utf8FromAnsi, &Utf8ToAnsi, &Utf8CharLength};
    return utf8;
}

}  // namespace tav::text
