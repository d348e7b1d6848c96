// The holder's windows are created and destroyed here, where they are known.
#include "host/lifecycle.h"

#include "main_window/main_form.h"
#include "module/module.h"
#include "settings/env_config.h"

namespace tav {

Module::Module() = default;

Module::~Module() {
    // Windows before the platform that serves them.
    Main.reset();
    Config.reset();
    owned_.reset();
}

TAVLIB_RESULT InitModule() {
    if (UI.Main) return TAVLIB_RESULT_ERROR;
    forms::Platform& platform = UI.Platform();
    auto config = std::make_unique<EnvConfig>();
    // A model still held (after the exit command) is replaced; a handler of
    // the old window may still be running, so it goes after that handler.
    platform.DeferDelete(std::move(UI.Config));
    UI.Config = std::move(config);
    try {
        UI.Main = std::make_unique<MainForm>(platform);
    } catch (...) {
        TermModule();
        return TAVLIB_RESULT_ERROR;
    }
    return TAVLIB_RESULT_OK;
}

TAVLIB_RESULT TermModule() {
    forms::Platform& platform = UI.Platform();
    if (UI.Main) {
        UI.Main->Dispose();
        platform.DeferDelete(std::move(UI.Main));
    }
    if (UI.Config) {
        UI.Config->Dispose();
        platform.DeferDelete(std::move(UI.Config));
    }
    return TAVLIB_RESULT_OK;
}

}  // namespace tav
