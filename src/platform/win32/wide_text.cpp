#include "platform/win32/wide_text.h"

#include <windows.h>

#include <climits>
#include <cstddef>
#include <stdexcept>
#include <system_error>

namespace tav::win32 {
namespace {

int ApiLength(std::size_t Size) {
  if (Size > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long for a Windows conversion");
  return static_cast<int>(Size);
}

[[noreturn]] void ThrowLastError(const char* What) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), What);
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int Length = ApiLength(utf8.size());
  const int Count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), Length, nullptr, 0);
  if (Count <= 0) ThrowLastError("MultiByteToWideChar");
  std::wstring Wide(static_cast<std::size_t>(Count), L'\0');
  if (MultiByteToWideChar(CP_UTF8, 0, utf8.data(), Length, Wide.data(), Count) != Count) {
    ThrowLastError("MultiByteToWideChar");
  }
  return Wide;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int Length = ApiLength(utf16.size());
  const int Count = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), Length, nullptr, 0, nullptr, nullptr);
  if (Count <= 0) ThrowLastError("WideCharToMultiByte");
  std::string Utf8(static_cast<std::size_t>(Count), '\0');
  if (WideCharToMultiByte(CP_UTF8, 0, utf16.data(), Length, Utf8.data(), Count, nullptr, nullptr) != Count) {
    ThrowLastError("WideCharToMultiByte");
  }
  return Utf8;
}

}  // namespace tav::win32
