// The module's session and main window are made and ended here.
#include "host/lifecycle.h"

#include "host/module_holder.h"
#include "main_window/main_form.h"
#include "settings/env_config.h"

namespace tav {

namespace {
// The exit command drops the main window; it is destroyed once the handler
// that dropped it has returned.
void ReleaseMainWindow(MainForm& main) {
    if (UI.Main.get() == &main) UI.Platform().DeferDelete(std::move(UI.Main));
}
}  // namespace

TAVLIB_RESULT InitModule() {
    if (UI.Main) return TAVLIB_RESULT_ERROR;
    forms::Platform& platform = UI.Platform();
    // A session still held (after the exit command) is replaced; a handler
    // of the old window may still be running, and keeps its share of it.
    if (UI.Current) UI.Current->End();
    const std::shared_ptr<Session> session = Session::Make(platform, UI.Events, UI.Codec());
    UI.Current = session;
    std::unique_ptr<MainForm> main;
    try {
        main = std::make_unique<MainForm>(session, &ReleaseMainWindow);
    } catch (...) {
        TermModule();
        return TAVLIB_RESULT_ERROR;
    }
    // The new window reports its size while it is made; a host that ended
    // or restarted the module from inside that report keeps what it has now.
    if (UI.Current != session || UI.Main) {
        main->Dispose();
        platform.DeferDelete(std::move(main));
        return TAVLIB_RESULT_ERROR;
    }
    UI.Main = std::move(main);
    return TAVLIB_RESULT_OK;
}

TAVLIB_RESULT TermModule() {
    forms::Platform& platform = UI.Platform();
    // Ended first: whatever the windows do while they go reports nothing.
    if (UI.Current) UI.Current->End();
    if (UI.Main) {
        UI.Main->Dispose();
        platform.DeferDelete(std::move(UI.Main));
    }
    // The windows still held keep their share of the session; the model
    // they read is emptied now.
    if (UI.Current) {
        UI.Current->Config().Dispose();
        UI.Current.reset();
    }
    // A question still open (the host ended the module from a timer of its
    // own running in the box's loop) goes with the windows that asked it:
    // the handler waiting on it returns and reports nothing more.
    platform.EndMessageBoxes();
    return TAVLIB_RESULT_OK;
}

}  // namespace tav
