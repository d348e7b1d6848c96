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
    // The host's callbacks, which belong to no session: the exports attach
    // and detach them at any time, each session raises through them.
    const std::shared_ptr<EventTable> Events = std::make_shared<EventTable>();
    // The platform the windows live on: made on first use by the services
    // the entry gave (forms::UseServices), or set by tests.
    forms::Platform& Platform();
    void UsePlatform(forms::Platform* platform) { platform_ = platform; }
    // The codec the next session converts its text with: the one the entry
    // gave, or one set by tests (nullptr: the given one again).
    text::Codec Codec() const;
    void UseCodec(const text::AnsiCodec* codec) { codec_ = codec; }

private:
    std::unique_ptr<forms::Platform> owned_;
    forms::Platform* platform_ = nullptr;
    const text::AnsiCodec* codec_ = nullptr;
};

extern Module UI;

}  // namespace tav
