#pragma once
// The host's callback table and raising its events: the slot is read at the
// moment of raising, text goes as a NUL-terminated ANSI copy that lives until
// the callback returns.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tavui.h"
#include "text/ansi_text.h"

namespace tav {

// One pointer-sized argument of a callback.
class EventArg {
public:
    EventArg() = default;
    static EventArg Number(int64_t value) { return EventArg(Kind::Number, uintptr_t(value)); }
    static EventArg Unsigned(uint32_t value) { return EventArg(Kind::Number, uintptr_t(value)); }
    // Truth values travel as exactly 0 or 1.
    static EventArg Bool(bool value) { return EventArg(Kind::Number, value ? 1u : 0u); }
    static EventArg Handle(uintptr_t handle) { return EventArg(Kind::Number, handle); }
    // Pad index in the high 16 bits, button in the low 16 bits.
    static EventArg PadButton(int pad, int button) {
        return EventArg(Kind::Number, (uintptr_t(uint32_t(pad) & 0xFFFFu) << 16) | (uint32_t(button) & 0xFFFFu));
    }
    static EventArg Text(std::string utf8) {
        EventArg a(Kind::Text, 0);
        a.text_ = std::move(utf8);
        return a;
    }

    bool IsText() const { return kind_ == Kind::Text; }
    uintptr_t Value() const { return value_; }
    const std::string& Utf8() const { return text_; }

private:
    enum class Kind { Number, Text };
    EventArg(Kind kind, uintptr_t value) : kind_(kind), value_(value) {}
    Kind kind_ = Kind::Number;
    uintptr_t value_ = 0;
    std::string text_;
};

// The slot whose callback receives `kind`: 2 goes to 0, 7 to 4.
int SlotFor(TAVLIB_UI_EVENT kind);

// The callbacks the host attached, one per slot; empty slots are null. It
// belongs to no session: callbacks stay attached across the module's ends
// and starts, and each session raises through the table it was made with.
class EventTable {
public:
    static constexpr int Slots = 9;
    static bool ValidSlot(long long slot) { return slot >= 0 && slot < Slots; }

    // `slot` is valid; a null `func` empties it.
    void Attach(int slot, TAVLIB_UI_EVENT_FUNC func) { funcs_[size_t(slot)] = func; }
    TAVLIB_UI_EVENT_FUNC Slot(int slot) const { return funcs_[size_t(slot)]; }
    // The callback of the slot that receives `kind`, as it is now.
    TAVLIB_UI_EVENT_FUNC Callback(TAVLIB_UI_EVENT kind) const {
        const int slot = SlotFor(kind);
        return ValidSlot(slot) ? funcs_[size_t(slot)] : nullptr;
    }

private:
    std::array<TAVLIB_UI_EVENT_FUNC, Slots> funcs_{};
};

// The callback's answer; nullopt when no callback was attached.
using EventResult = std::optional<TAVLIB_RESULT>;

// Calls `func` (a callback read earlier) directly, its text arguments
// encoded by `codec`; nullopt when it is null.
EventResult RaiseThrough(const text::Codec& codec, TAVLIB_UI_EVENT_FUNC func, TAVLIB_UI_EVENT kind,
                         const EventArg& arg1 = {}, const EventArg& arg2 = {}, const EventArg& arg3 = {},
                         const EventArg& arg4 = {});

// The host accepted: a callback answered 0. Any nonzero answer is a refusal.
inline bool Accepted(const EventResult& r) { return r && *r == TAVLIB_RESULT_OK; }

}  // namespace tav
