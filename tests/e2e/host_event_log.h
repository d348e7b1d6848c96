// Host callbacks that log every call the module makes into the host.
//
// A host callback receives no context pointer, so the log lives in one
// function-local static, and each of the nine slots gets its own function
// so that the log knows which slot the module called.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

#include "tavui.h"

namespace tav::e2e {

inline constexpr int kEventSlots = 9;

struct HostCall {
    int Slot;  // the slot whose function was called
    TAVLIB_UI_EVENT Event;
    std::intptr_t Arg1, Arg2, Arg3, Arg4;

    friend bool operator==(const HostCall&, const HostCall&) = default;
    friend std::ostream& operator<<(std::ostream& os, const HostCall& c) {
        return os << "{slot " << c.Slot << ", event " << static_cast<int>(c.Event) << ", " << c.Arg1 << ", " << c.Arg2
                  << ", " << c.Arg3 << ", " << c.Arg4 << "}";
    }
};

class HostEventLog {
public:
    static std::vector<HostCall>& Calls() {
        static std::vector<HostCall> calls;
        return calls;
    }

    // What each slot's recorder answers; TAVLIB_RESULT_OK unless a test says otherwise.
    static std::array<TAVLIB_RESULT, kEventSlots>& Answers() {
        static std::array<TAVLIB_RESULT, kEventSlots> answers{};
        return answers;
    }

    static void Clear() {
        Calls().clear();
        Answers().fill(TAVLIB_RESULT_OK);
    }

    // The recorder for one slot (0 to 8).
    static TAVLIB_UI_EVENT_FUNC Recorder(int slot) { return Recorders()[slot]; }

    // A second, distinct recorder per slot, for telling a replaced callback
    // from the one that replaced it; it logs as slot + kEventSlots.
    static TAVLIB_UI_EVENT_FUNC OtherRecorder(int slot) { return Recorders()[slot + kEventSlots]; }

    static std::vector<HostCall> CallsTo(int slot) {
        std::vector<HostCall> out;
        for (const auto& c : Calls())
            if (c.Slot == slot) out.push_back(c);
        return out;
    }

private:
    template <int Slot>
    static TAVLIB_RESULT TAVUI_CALL Record(TAVLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) {
        Calls().push_back({Slot, event, reinterpret_cast<std::intptr_t>(a1), reinterpret_cast<std::intptr_t>(a2),
                           reinterpret_cast<std::intptr_t>(a3), reinterpret_cast<std::intptr_t>(a4)});
        return Answers()[Slot % kEventSlots];
    }

    template <int... Slots>
    static constexpr std::array<TAVLIB_UI_EVENT_FUNC, sizeof...(Slots)> MakeRecorders(
        std::integer_sequence<int, Slots...>) {
        return {&Record<Slots>...};
    }

    static const std::array<TAVLIB_UI_EVENT_FUNC, 2 * kEventSlots>& Recorders() {
        static constexpr auto recorders = MakeRecorders(std::make_integer_sequence<int, 2 * kEventSlots>{});
        return recorders;
    }
};

}  // namespace tav::e2e
