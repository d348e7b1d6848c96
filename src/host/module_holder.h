#pragma once
// The module-wide holder, owned by the exports: the session of the module
// running now and its main window. The windows never reach it; each is
// handed its session when it is made.
#include <memory>

#include "main_window/main_form.h"
#include "module/session.h"

namespace tav {

struct Module {
    Module();
    ~Module();
    // Between Init and Term; after the exit command the session stays (its
    // window is gone) until Term or the next Init replaces it.
    std::shared_ptr<Session> Current;
    std::unique_ptr<MainForm> Main;
    // The platform the windows live on: made on first use by the services
    // the entry gave (forms::UseServices), or set by tests.
    forms::Platform& Platform();
    void UsePlatform(forms::Platform* platform) { platform_ = platform; }

private:
    std::unique_ptr<forms::Platform> owned_;
    forms::Platform* platform_ = nullptr;
};

extern Module UI;

}  // namespace tav
