#include "platform/headless/headless_platform.h"

namespace tav::headless {

forms::PlatformServices Services() {
    return {&AnsiCodec(), []() -> std::unique_ptr<forms::Platform> { return std::make_unique<HeadlessPlatform>(); }};
}

}  // namespace tav::headless
