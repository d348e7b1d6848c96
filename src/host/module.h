#pragma once
// The module-wide holder and the host's callback table.
#include <array>
#include <memory>

#include "forms/platform.h"
#include "host/tavui.h"

namespace tav {

class EnvConfig;
class MainForm;

struct Module {
    Module();
    ~Module();
    std::unique_ptr<EnvConfig> Config;
    std::unique_ptr<MainForm> Main;
    // The platform the windows live on; created on first use, or set by tests.
    forms::Platform& Platform();
    void UsePlatform(forms::Platform* platform) { platform_ = platform; }

private:
    std::unique_ptr<forms::Platform> owned_;
    forms::Platform* platform_ = nullptr;
};

extern Module UI;
inline constexpr int EventSlots = 9;
extern std::array<TAVLIB_UI_EVENT_FUNC, EventSlots> EventFunc;

// The platform this build runs on (Win32 in the DLL, headless natively).
std::unique_ptr<forms::Platform> CreateDefaultPlatform();

// Module lifecycle behind TAVUI_Init and TAVUI_Term.
TAVLIB_RESULT InitModule();
TAVLIB_RESULT TermModule();
// Drops the main window from UI.Main; it is destroyed once the handler that
// dropped it has returned.
void ReleaseMainWindow();

}  // namespace tav
