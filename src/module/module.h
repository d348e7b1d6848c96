#pragma once
// The module-wide holder and the host's callback table. The holder's
// constructor, destructor and lifecycle live with the exports, which know
// the windows it owns.
#include <array>
#include <memory>

#include "forms/platform.h"
#include "tavui.h"

namespace tav {

class EnvConfig;
class MainForm;

struct Module {
    Module();
    ~Module();
    std::unique_ptr<EnvConfig> Config;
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
inline constexpr int EventSlots = 9;
extern std::array<TAVLIB_UI_EVENT_FUNC, EventSlots> EventFunc;

}  // namespace tav
