#include "module/module.h"

namespace tav {

Module UI;
std::array<TAVLIB_UI_EVENT_FUNC, EventSlots> EventFunc{};

forms::Platform& Module::Platform() {
    if (!platform_) {
        owned_ = CreateDefaultPlatform();
        platform_ = owned_.get();
    }
    return *platform_;
}

}  // namespace tav
