// ANSI text on Windows: the system code page in, the thread's code page out,
// both through UTF-16 as the system converts them.
#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>

#include "platform/win32/wide_text.h"
#include "text/ansi_text.h"

namespace tav::text {

std::string FromAnsi(const char* ansi) {
  if (ansi == nullptr) return {};
  // An explicit length, not -1: a lead byte just before the NUL must not pair
  // with the NUL and let the conversion run on past it.
  return win32::Narrow(win32::ToUtf16(CP_ACP, std::string_view(ansi, std::strlen(ansi))));
}

std::string ToAnsi(std::string_view utf8) { return win32::FromUtf16(CP_THREAD_ACP, win32::Widen(utf8)); }

}  // namespace tav::text
