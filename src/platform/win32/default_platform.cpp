// The platform of the DLL: real windows.
#include "forms/platform.h"
#include "platform/win32/win32_platform.h"

namespace tav {

std::unique_ptr<forms::Platform> CreateDefaultPlatform() { return std::make_unique<win32::Win32Platform>(); }

}  // namespace tav
