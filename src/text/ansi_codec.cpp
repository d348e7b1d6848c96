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

bool IsAnsiLeadByte(unsigned char byte) { return codec && codec->IsLeadByte(byte); }

}  // namespace tav::text
