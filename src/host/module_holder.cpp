#include "host/module_holder.h"

#include <stdexcept>

namespace tav {

Module UI;

Module::Module() = default;

Module::~Module() {
    // Windows before the platform that serves them.
    Main.reset();
    Current.reset();
    owned_.reset();
}

text::Codec Module::Codec() const { return text::Codec(codec_ ? codec_ : forms::GivenServices().Codec); }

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
