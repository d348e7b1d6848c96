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

// Characters of the thread's ANSI code page, the one EncodeAnsi encodes
// with: UTF-8 when the host's manifest makes it the ANSI code page,
// otherwise single or double bytes by the code page's lead bytes.
size_t CharLength(std::string_view rest) {
    CPINFOEXW info{};
    if (GetCPInfoExW(CP_THREAD_ACP, 0, &info) && info.CodePage == CP_UTF8) return text::Utf8CharLength(rest);
    return IsDBCSLeadByteEx(CP_THREAD_ACP, static_cast<BYTE>(rest[0])) && rest.size() >= 2 ? 2 : 1;
}

}  // namespace

const text::AnsiCodec& AnsiCodec() {
    static constexpr text::AnsiCodec codec{&DecodeAnsi, &EncodeAnsi, &CharLength};
    return codec;
}

}  // namespace tav::win32
