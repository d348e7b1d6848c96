// The main window on the real platform, shown and active, with the peers of
// its menu bar and status bar, for the tests that look at the bars.
#pragma once

#include <memory>

#include "main_window/main_form.h"
#include "module/session.h"
#include "platform/win32/menu_strip_peer.h"
#include "platform/win32/strip_peer.h"
#include "win32_test_support.h"

namespace tav::testing {

struct ShownMainWindow {
    std::unique_ptr<MainForm> Main;
    win32::MenuStripPeer* Bar = nullptr;
    win32::StripPeer* Status = nullptr;

    // False when the window never became active or a bar has no window.
    bool Show(win32::Win32Platform& platform) {
        Main = std::make_unique<MainForm>(Session::Make(platform));
        Main->ShowWindow();
        if (!PumpUntil([&] { return Main->IsActive(); })) return false;
        Bar = dynamic_cast<win32::MenuStripPeer*>(win32::WindowPeer::Of(*Main->MainMenu));
        Status = dynamic_cast<win32::StripPeer*>(win32::WindowPeer::Of(*Main->MainStatus));
        return Bar && Status;
    }
};

}  // namespace tav::testing
