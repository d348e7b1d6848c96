#pragma once
// What each window of the module is handed when it is made: the settings
// model, the platform it lives on, the host's events and whether the module
// still lives. Windows keep a share of it, so one destroyed after the module
// ended still finds its model.
#include <memory>

#include "forms/platform.h"
#include "module/events.h"
#include "settings/env_config.h"
#include "tavui.h"

namespace tav {

// A callback's answer and whether the module outlived it: a host may end
// the module from inside any callback.
struct Raised {
    EventResult Answer;
    bool Alive = true;
    bool Accepted() const { return Alive && tav::Accepted(Answer); }
    explicit operator bool() const { return Alive; }
};

class Session {
public:
    // Holds its model in place: a host reading a setting reaches the field
    // through the session alone.
    explicit Session(forms::Platform& platform) : platform_(platform) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A session with a model of its own defaults.
    static std::shared_ptr<Session> Make(forms::Platform& platform);

    EnvConfig& Config() { return config_; }
    const EnvConfig& Config() const { return config_; }
    forms::Platform& Platform() const { return platform_; }

    bool Alive() const { return alive_; }
    // The module ended (or was started again): nothing of this session asks
    // the host anything more.
    void End() { alive_ = false; }

    bool Attached(TAVLIB_UI_EVENT kind) const { return IsAttached(kind); }
    // The callback that receives `kind`, as it is now; for a run of reports
    // that must all reach the callback read at its start.
    TAVLIB_UI_EVENT_FUNC Callback(TAVLIB_UI_EVENT kind) const { return SlotCallback(kind); }

    // Raises through the slot as it is now, or through `func` read earlier.
    // The event reaches the host whatever the state; the caller reads
    // whether the module outlived it.
    Raised Raise(TAVLIB_UI_EVENT kind, const EventArg& arg1 = {}, const EventArg& arg2 = {}, const EventArg& arg3 = {},
                 const EventArg& arg4 = {}) const;
    Raised RaiseThrough(TAVLIB_UI_EVENT_FUNC func, TAVLIB_UI_EVENT kind, const EventArg& arg1 = {},
                        const EventArg& arg2 = {}, const EventArg& arg3 = {}, const EventArg& arg4 = {}) const;

private:
    forms::Platform& platform_;
    EnvConfig config_;
    bool alive_ = true;
};

}  // namespace tav
