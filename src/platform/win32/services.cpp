#include "platform/win32/win32_platform.h"

namespace tav::win32 {

forms::PlatformServices Services() {
    return {&AnsiCodec(), []() -> std::unique_ptr<forms::Platform> { return std::make_unique<Win32Platform>(); }};
}

}  // namespace tav::win32
