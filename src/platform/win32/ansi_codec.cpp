// ANSI text on Windows: the system code page in, the thread's code page out,
// both through UTF-16 as the system converts them.
#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "text/ansi_text.h"

namespace tav::win32 {
namespace {

std::string DecodeAnsi(const char* ansi) {
  if (ansi == nullptr) return {};
  // An explicit length, not -1: a lead byte just before the NUL must not pair
  // with the NUL and let the conversion run on past it.
  return Narrow(ToUtf16(CP_ACP, std::string_view(ansi, std::strlen(ansi))));
}

std::string EncodeAnsi(std::string_view utf8) { return FromUtf16(CP_THREAD_ACP, Widen(utf8)); }

// Lead bytes of the thread's ANSI code page, the one EncodeAnsi encodes with.
bool IsLeadByte(unsigned char byte) { return IsDBCSLeadByteEx(CP_THREAD_ACP, byte) != FALSE; }

}  // namespace

const text::AnsiCodec& AnsiCodec() {
    static constexpr text::AnsiCodec codec{&DecodeAnsi, &EncodeAnsi, &IsLeadByte};
    return codec;
}

}  // namespace tav::win32
