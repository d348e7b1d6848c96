// The exported functions but TAVUI_GetConfig, which lives with the reads it
// dispatches (config_read.cpp). Nothing thrown inside crosses the boundary.
#include "host/config_access.h"
#include "host/lifecycle.h"
#include "host/module_holder.h"
#include "module/events.h"
#include "tavui.h"
#include "tavui_version.h"

namespace {

template <class F>
TAVLIB_RESULT Guarded(F&& body) noexcept {
    try {
        // Objects dropped during the call live until it returns.
        tav::forms::DispatchScope scope(tav::UI.Platform());
        return body();
    } catch (...) {
        return TAVLIB_RESULT_ERROR;
    }
}

bool ValidSlot(TAVLIB_UI_EVENT event) { return tav::EventTable::ValidSlot(static_cast<long long>(event)); }

}  // namespace

extern "C" {

// The interface version is the package's major version, as the DLL's
// version resource shows it.
unsigned int TAVUI_CALL TAVUI_GetVersion(void) { return TAVUI_VERSION_MAJOR; }

TAVLIB_RESULT TAVUI_CALL TAVUI_Init(void) {
    return Guarded([] { return tav::InitModule(); });
}

TAVLIB_RESULT TAVUI_CALL TAVUI_Term(void) {
    // Always succeeds, as a host's clean-up path expects.
    Guarded([] { return tav::TermModule(); });
    return TAVLIB_RESULT_OK;
}

TAVLIB_RESULT TAVUI_CALL TAVUI_AttachEventFunc(TAVLIB_UI_EVENT Event, TAVLIB_UI_EVENT_FUNC Func) {
    if (!ValidSlot(Event) || !Func) return TAVLIB_RESULT_ERROR;
    tav::UI.Events->Attach(static_cast<int>(Event), Func);
    return TAVLIB_RESULT_OK;
}

TAVLIB_RESULT TAVUI_CALL TAVUI_DetachEventFunc(TAVLIB_UI_EVENT Event) {
    if (!ValidSlot(Event)) return TAVLIB_RESULT_ERROR;
    tav::UI.Events->Attach(static_cast<int>(Event), nullptr);
    return TAVLIB_RESULT_OK;
}

TAVLIB_RESULT TAVUI_CALL TAVUI_SetConfig(TAVLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3) {
    return Guarded([&] { return tav::SetConfig(Config, Arg1, Arg2, Arg3); });
}
}
