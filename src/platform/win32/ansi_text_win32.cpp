// ANSI text on Windows: the system code page in, the thread's code page out,
// both through UTF-16 as the system converts them.
#include <windows.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/win32/wide_text.h"
#include "text/ansi_text.h"

namespace tav::text {
namespace {

int ApiLength(std::size_t Size) {
  if (Size > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long for a Windows conversion");
  return static_cast<int>(Size);
}

[[noreturn]] void ThrowLastError(const char* What) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), What);
}

}  // namespace

std::string FromAnsi(const char* ansi) {
  if (ansi == nullptr || *ansi == '\0') return {};
  // An explicit length, not -1: a lead byte just before the NUL must not pair
  // with the NUL and let the conversion run on past it.
  const int Length = ApiLength(std::strlen(ansi));
  const int Count = MultiByteToWideChar(CP_ACP, 0, ansi, Length, nullptr, 0);
  if (Count <= 0) ThrowLastError("MultiByteToWideChar");
  std::wstring Wide(static_cast<std::size_t>(Count), L'\0');
  if (MultiByteToWideChar(CP_ACP, 0, ansi, Length, Wide.data(), Count) != Count) ThrowLastError("MultiByteToWideChar");
  return win32::Narrow(Wide);
}

std::string ToAnsi(std::string_view utf8) {
  const std::wstring Wide = win32::Widen(utf8);
  if (Wide.empty()) return {};
  const int Length = ApiLength(Wide.size());
  // No default character of our own: the code page's default is the contract.
  const int Count = WideCharToMultiByte(CP_THREAD_ACP, 0, Wide.data(), Length, nullptr, 0, nullptr, nullptr);
  if (Count <= 0) ThrowLastError("WideCharToMultiByte");
  std::string Ansi(static_cast<std::size_t>(Count), '\0');
  if (WideCharToMultiByte(CP_THREAD_ACP, 0, Wide.data(), Length, Ansi.data(), Count, nullptr, nullptr) != Count) {
    ThrowLastError("WideCharToMultiByte");
  }
  return Ansi;
}

}  // namespace tav::text
