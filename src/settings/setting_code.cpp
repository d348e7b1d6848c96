// The setting rows' own readers of text.
#include <cstring>

#include "settings/setting_rows.h"
#include "text/ansi_text.h"

namespace tav::setting_code {

// Kept out of line (gnu::noinline): inlined into TAVUI_GetConfig, their
// strings would make every numeric read pay for their stack frame.

// A double-byte character that does not fit whole is left out rather than split.
[[gnu::noinline]] TAVLIB_RESULT DeviceNameText(const text::Codec& codec, void* dest,
                                               const std::optional<std::string>& name) {
    if (!dest) return TAVLIB_RESULT_ERROR;
    const std::string ansi = name ? codec.ToAnsi(*name) : std::string();
    const size_t n = codec.PrefixLength(ansi, 256);
    char* out = static_cast<char*>(dest);
    std::memcpy(out, ansi.data(), n);
    out[n] = '\0';
    return TAVLIB_RESULT_OK;
}

// A buffer too small for the path and its NUL (or of size 0) is an error
// and nothing is written.
[[gnu::noinline]] TAVLIB_RESULT PathText(const text::Codec& codec, void* dest, void* size,
                                         const std::optional<std::string>& path) {
    if (!dest) return TAVLIB_RESULT_ERROR;
    const std::string ansi = path ? codec.ToAnsi(*path) : std::string();
    if (ansi.size() + 1 > host_args::Bits(size)) return TAVLIB_RESULT_ERROR;
    std::memcpy(dest, ansi.c_str(), ansi.size() + 1);
    return TAVLIB_RESULT_OK;
}

}  // namespace tav::setting_code
