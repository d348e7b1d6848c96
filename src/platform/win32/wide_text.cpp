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

std::wstring ToUtf16(unsigned codePage, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int Length = ApiLength(bytes.size());
    const int Count = MultiByteToWideChar(codePage, 0, bytes.data(), Length, nullptr, 0);
    if (Count <= 0) ThrowLastError("MultiByteToWideChar");
    std::wstring Wide(static_cast<std::size_t>(Count), L'\0');
    if (MultiByteToWideChar(codePage, 0, bytes.data(), Length, Wide.data(), Count) != Count) {
        ThrowLastError("MultiByteToWideChar");
    }
    return Wide;
}

std::string FromUtf16(unsigned codePage, std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int Length = ApiLength(utf16.size());
    // No default character of our own: the code page's default is the contract.
    const int Count = WideCharToMultiByte(codePage, 0, utf16.data(), Length, nullptr, 0, nullptr, nullptr);
    if (Count <= 0) ThrowLastError("WideCharToMultiByte");
    std::string Bytes(static_cast<std::size_t>(Count), '\0');
    if (WideCharToMultiByte(codePage, 0, utf16.data(), Length, Bytes.data(), Count, nullptr, nullptr) != Count) {
        ThrowLastError("WideCharToMultiByte");
    }
    return Bytes;
}

std::wstring Widen(std::string_view utf8) { return ToUtf16(CP_UTF8, utf8); }

std::string Narrow(std::wstring_view utf16) { return FromUtf16(CP_UTF8, utf16); }

}  // namespace tav::win32
