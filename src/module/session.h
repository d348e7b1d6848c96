#pragma once
// What each window of the module is handed when it is made: the settings
// model, the platform it lives on, the host's callbacks and the codec its
// text crosses with, and whether the module still lives. Windows keep a
// share of it, so one destroyed after the module ended still finds its model.
#include <memory>

#include "forms/platform.h"
#include "module/events.h"
#include "settings/env_config.h"
#include "tavui.h"
#include "text/ansi_text.h"

namespace tav {

// A callback's answer and whether the module outlived it: a host may end
// the module from inside any callback.
struct Raised {
    EventResult Answer;
    bool Alive = true;
    // A callback was attached and answered.
    bool Attached() const { return Answer.has_value(); }
    bool Accepted() const { return Alive && tav::Accepted(Answer); }
    explicit operator bool() const { return Alive; }
};

class Session {
public:
    // Holds its model in place: a host reading a setting reaches the field
    // through the session alone. The model decodes host text with `codec`.
    Session(forms::Platform& platform, std::shared_ptr<const EventTable> events, text::Codec codec)
        : platform_(platform), events_(std::move(events)), config_(codec) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A session with a model of its own defaults, raising through `events`.
    static std::shared_ptr<Session> Make(forms::Platform& platform, std::shared_ptr<const EventTable> events,
                                         text::Codec codec);
    // One that no host is attached to, converting with the codec the
    // platform library gave (forms::UseServices).
    static std::shared_ptr<Session> Make(forms::Platform& platform);

    EnvConfig& Config() { return config_; }
    const EnvConfig& Config() const { return config_; }
    forms::Platform& Platform() const { return platform_; }
    // How text crosses to the host and back: the model's, which decodes
    // the host's text as it arrives.
    const text::Codec& Codec() const { return config_.Codec(); }

    bool Alive() const { return alive_; }
    // The module ended (or was started again): nothing of this session asks
    // the host anything more.
    void End() { alive_ = false; }

    // The callback that receives `kind`, as it is now; for a run of reports
    // that must all reach the callback read at its start.
    TAVLIB_UI_EVENT_FUNC Callback(TAVLIB_UI_EVENT kind) const { return events_->Callback(kind); }

    // Raises through the slot as it is now, when a callback is attached to
    // it (the answer says whether one was), or through `func` read earlier.
    // The event reaches the host whatever the state; the caller reads
    // whether the module outlived it.
    Raised Raise(TAVLIB_UI_EVENT kind, const EventArg& arg1 = {}, const EventArg& arg2 = {}, const EventArg& arg3 = {},
                 const EventArg& arg4 = {}) const;
    Raised RaiseThrough(TAVLIB_UI_EVENT_FUNC func, TAVLIB_UI_EVENT kind, const EventArg& arg1 = {},
                        const EventArg& arg2 = {}, const EventArg& arg3 = {}, const EventArg& arg4 = {}) const;

private:
    forms::Platform& platform_;
    std::shared_ptr<const EventTable> events_;
    EnvConfig config_;
    bool alive_ = true;
};

}  // namespace tav
