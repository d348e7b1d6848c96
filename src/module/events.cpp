#include "module/events.h"

namespace tav {

int SlotFor(TAVLIB_UI_EVENT kind) {
    switch (kind) {
    case TAVLIB_UI_EVENT_STATUS: return TAVLIB_UI_EVENT_MENU;
    case TAVLIB_UI_EVENT_SOUND_CHANGED: return TAVLIB_UI_EVENT_CONFIG;
    default: return int(kind);
    }
}

namespace {
// Converted text must outlive the call; numbers pass as their bit pattern.
struct Marshalled {
    Marshalled(const text::Codec& codec, const EventArg& a) {
        if (a.IsText()) ansi = codec.ToAnsi(a.Utf8());
        else value = a.Value();
    }
    void* Pointer() { return ansi ? static_cast<void*>(ansi->data()) : reinterpret_cast<void*>(value); }
    std::optional<std::string> ansi;
    uintptr_t value = 0;
};
}  // namespace

EventResult RaiseThrough(const text::Codec& codec, TAVLIB_UI_EVENT_FUNC func, TAVLIB_UI_EVENT kind,
                         const EventArg& arg1, const EventArg& arg2, const EventArg& arg3, const EventArg& arg4) {
    if (!func) return std::nullopt;
    Marshalled a1(codec, arg1), a2(codec, arg2), a3(codec, arg3), a4(codec, arg4);
    const TAVLIB_RESULT r = func(kind, a1.Pointer(), a2.Pointer(), a3.Pointer(), a4.Pointer());
    return r == TAVLIB_RESULT_OK ? TAVLIB_RESULT_OK : TAVLIB_RESULT_ERROR;
}

}  // namespace tav
