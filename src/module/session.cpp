#include "module/session.h"

namespace tav {

std::shared_ptr<Session> Session::Make(forms::Platform& platform, std::shared_ptr<const EventTable> events,
                                       text::Codec codec) {
    return std::make_shared<Session>(platform, std::move(events), codec);
}

std::shared_ptr<Session> Session::Make(forms::Platform& platform) {
    return Make(platform, std::make_shared<EventTable>(), text::Codec(forms::GivenServices().Codec));
}

Raised Session::Raise(TAVLIB_UI_EVENT kind, const EventArg& arg1, const EventArg& arg2, const EventArg& arg3,
                      const EventArg& arg4) const {
    return RaiseThrough(events_->Callback(kind), kind, arg1, arg2, arg3, arg4);
}

Raised Session::RaiseThrough(TAVLIB_UI_EVENT_FUNC func, TAVLIB_UI_EVENT kind, const EventArg& arg1,
                             const EventArg& arg2, const EventArg& arg3, const EventArg& arg4) const {
    const EventResult answer = tav::RaiseThrough(Codec(), func, kind, arg1, arg2, arg3, arg4);
    return Raised{answer, alive_};
}

}  // namespace tav
