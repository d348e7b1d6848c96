#include "module/module.h"

#include <stdexcept>

#include "text/ansi_text.h"

namespace tav {

Module UI;
std::array<TAVLIB_UI_EVENT_FUNC, EventSlots> EventFunc{};

forms::Platform& Module::Platform() {
    if (!platform_) {
        // Every export is guarded: a module that was given no platform
        // fails its Init instead of running without windows.
        if (!create_) throw std::logic_error("no platform was given to the module");
        owned_ = create_();
        platform_ = owned_.get();
    }
    return *platform_;
}

void Module::UseServices(const forms::PlatformServices& services) {
    text::UseAnsiCodec(services.Codec);
    create_ = services.Create;
}

}  // namespace tav
