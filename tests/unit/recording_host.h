#pragma once
// A host that records every report it is given, in one log for the test
// program, and answers as each test decides.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "event_log.h"
#include "tavui.h"

namespace tav_test {

struct Host {
    std::vector<EventRecord> Log;
    // The answer to each event; default: accept everything.
    std::function<TAVLIB_RESULT(const EventRecord&)> Answer;
    // Text arguments, copied while the callback runs, in event order.
    std::vector<std::string> Texts;
};

inline Host& TheHost() {
    static Host host;
    return host;
}

template <int Slot>
TAVLIB_RESULT TAVUI_CALL Record(TAVLIB_UI_EVENT kind, void* a1, void* a2, void* a3, void* a4) {
    Host& h = TheHost();
    EventRecord r{Slot, int(kind), {uintptr_t(a1), uintptr_t(a2), uintptr_t(a3), uintptr_t(a4)}};
    h.Log.push_back(r);
    if (const int t = TextArg(r)) h.Texts.emplace_back(reinterpret_cast<const char*>(r.Arg[t - 1]));
    return h.Answer ? h.Answer(r) : TAVLIB_RESULT_OK;
}

// The recorder of each of the nine slots.
inline constexpr std::array<TAVLIB_UI_EVENT_FUNC, 9> Recorders = {
    &Record<0>, &Record<1>, &Record<2>, &Record<3>, &Record<4>, &Record<5>, &Record<6>, &Record<7>, &Record<8>};

}  // namespace tav_test
