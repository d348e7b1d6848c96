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
    EnvConfig* const model = config.get();
    UI.Config = std::move(config);
    std::unique_ptr<MainForm> main;
    try {
        main = std::make_unique<MainForm>(platform);
    } catch (...) {
        TermModule();
        return TAVLIB_RESULT_ERROR;
    }
    // The new window reports its size while it is made; a host that ended
    // or restarted the module from inside that report keeps what it has now.
    if (UI.Config.get() != model || UI.Main) {
        main->Dispose();
        platform.DeferDelete(std::move(main));
        return TAVLIB_RESULT_ERROR;
    }
    UI.Main = std::move(main);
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
    // A question still open (the host ended the module from a timer of its
    // own running in the box's loop) goes with the windows that asked it:
    // the handler waiting on it returns and reports nothing more.
    platform.EndMessageBoxes();
    return TAVLIB_RESULT_OK;
}

}  // namespace tav
