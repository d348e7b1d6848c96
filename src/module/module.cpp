#include "module/module.h"

#include <stdexcept>

namespace tav {

Module UI;
std::array<TAVLIB_UI_EVENT_FUNC, EventSlots> EventFunc{};

forms::Platform& Module::Platform() {
    if (!platform_) {
        // Every export is guarded: a module that was given no platform
        // fails its Init instead of running without windows.
        const auto create = forms::GivenServices().Create;
        if (!create) throw std::logic_error("no platform was given to the module");
        owned_ = create();
        platform_ = owned_.get();
    }
    return *platform_;
}

}  // namespace tav
