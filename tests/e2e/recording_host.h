// The test's host callbacks: one function per slot, each recording the call
// as the shared event record (tests/common/event_log.h), so that a log of the
// real windows reads like the log of the same scenario on the headless
// platform. A callback receives no context, so the host is one static.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../common/event_log.h"
#include "tavui.h"

namespace tav::e2e {

class RecordingHost {
public:
    using Record = tav_test::EventRecord;

    static RecordingHost& Get() {
        static RecordingHost host;
        return host;
    }

    std::vector<Record> Log;
    // The text arguments, copied during their calls, in the order of Log.
    std::vector<std::string> Texts;
    // The host's answer to each call; accepting everything unless set.
    std::function<TAVLIB_RESULT(const Record&)> Answer;
    // Runs inside the callback, before it returns (a host calling back in).
    std::function<void(const Record&)> During;

    void Reset() {
        Log.clear();
        Texts.clear();
        Answer = nullptr;
        During = nullptr;
    }
    // "MENU PAUSE 1", ...; window move/size events only when asked for.
    std::vector<std::string> Events(bool withWindowEvents = false) const {
        return tav_test::Describe(Log, withWindowEvents);
    }
    static TAVLIB_UI_EVENT_FUNC Slot(int slot) { return Slots()[slot]; }

private:
    template <int N>
    static TAVLIB_RESULT TAVUI_CALL Called(TAVLIB_UI_EVENT kind, void* a1, void* a2, void* a3, void* a4) {
        RecordingHost& h = Get();
        const Record r{N, int(kind), {uintptr_t(a1), uintptr_t(a2), uintptr_t(a3), uintptr_t(a4)}};
        h.Log.push_back(r);
        if (const int t = tav_test::TextArg(r)) h.Texts.emplace_back(reinterpret_cast<const char*>(r.Arg[t - 1]));
        if (h.During) h.During(r);
        return h.Answer ? h.Answer(r) : TAVLIB_RESULT_OK;
    }

    template <int... N>
    static const TAVLIB_UI_EVENT_FUNC* Table(std::integer_sequence<int, N...>) {
        static const TAVLIB_UI_EVENT_FUNC table[] = {&Called<N>...};
        return table;
    }
    static const TAVLIB_UI_EVENT_FUNC* Slots() { return Table(std::make_integer_sequence<int, 9>{}); }
};

}  // namespace tav::e2e
