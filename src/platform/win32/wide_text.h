#pragma once
// UTF-16 at the peer boundary (the W APIs), UTF-8 everywhere inside.
#include <string>
#include <string_view>

namespace tav::win32 {

// Ill-formed UTF-8 becomes U+FFFD; it never fails on content.
std::wstring Widen(std::string_view utf8);

// A lone surrogate becomes U+FFFD; it never fails on content.
std::string Narrow(std::wstring_view utf16);

// The system's conversions between a code page and UTF-16, as
// MultiByteToWideChar and WideCharToMultiByte do them with no flags.
std::wstring ToUtf16(unsigned codePage, std::string_view bytes);
std::string FromUtf16(unsigned codePage, std::wstring_view utf16);

}  // namespace tav::win32
