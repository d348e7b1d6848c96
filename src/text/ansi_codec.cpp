#include <cstring>

#include "text/ansi_text.h"

namespace tav::text {

std::string Codec::FromAnsi(const char* ansi) const {
    if (ansi == nullptr) return {};
    return codec_ ? codec_->FromAnsi(ansi) : std::string(ansi);
}

std::string Codec::ToAnsi(std::string_view utf8) const { return codec_ ? codec_->ToAnsi(utf8) : std::string(utf8); }

size_t Codec::CharLength(std::string_view rest) const { return codec_ ? codec_->CharLength(rest) : 1; }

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
