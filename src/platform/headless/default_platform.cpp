#include "forms/platform.h"
#include "platform/headless/headless_platform.h"

namespace tav {

std::unique_ptr<forms::Platform> CreateDefaultPlatform() { return std::make_unique<headless::HeadlessPlatform>(); }

}  // namespace tav
