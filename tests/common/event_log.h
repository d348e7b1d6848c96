#pragma once
// Host-side record of the events a module raises, as readable lines, so the
// same scenario can be compared across the headless and the Win32 runs.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tavui.h"

namespace tav_test {

struct EventRecord {
    int Slot;
    int Kind;
    uintptr_t Arg[4];
};

inline const char* MenuCommandName(uintptr_t c) {
    switch (c) {
    case TAVLIB_UI_MENU_FULLSCREEN: return "FULLSCREEN";
    case TAVLIB_UI_MENU_WINDOW: return "WINDOW";
    case TAVLIB_UI_MENU_FRAME: return "FRAME";
    case TAVLIB_UI_MENU_QUICKSAVE: return "QUICKSAVE";
    case TAVLIB_UI_MENU_QUICKLOAD: return "QUICKLOAD";
    case TAVLIB_UI_MENU_MOUSE: return "MOUSE";
    case TAVLIB_UI_MENU_PAUSE: return "PAUSE";
    case TAVLIB_UI_MENU_RESET: return "RESET";
    case TAVLIB_UI_MENU_EXIT: return "EXIT";
    default: return "?";
    }
}

// "MENU PAUSE 1", "WINDOW SIZE_CHANGED", "STATUS CAPS", "DRIVE SELECT 0 2",
// "CONFIG 8 2 0 0"; text arguments are not dereferenced here.
inline std::string Describe(const EventRecord& r) {
    char buf[160];
    switch (r.Kind) {
    case TAVLIB_UI_EVENT_MENU:
        std::snprintf(buf, sizeof buf, "MENU %s %ld", MenuCommandName(r.Arg[0]), long(intptr_t(r.Arg[1])));
        break;
    case TAVLIB_UI_EVENT_DRIVE:
        std::snprintf(buf, sizeof buf, "DRIVE SELECT %ld %ld", long(intptr_t(r.Arg[1])), long(int32_t(r.Arg[2])));
        break;
    case TAVLIB_UI_EVENT_STATUS:
        std::snprintf(buf, sizeof buf, "STATUS %s",
                      r.Arg[0] == TAVLIB_UI_STATUS_TYPE_CAPS   ? "CAPS"
                      : r.Arg[0] == TAVLIB_UI_STATUS_TYPE_KANA ? "KANA"
                                                               : "?");
        break;
    case TAVLIB_UI_EVENT_WINDOW:
        std::snprintf(buf, sizeof buf, "WINDOW %s", r.Arg[0] == TAVLIB_UI_WINDOW_MOVE ? "MOVE" : "SIZE_CHANGED");
        break;
    default:
        std::snprintf(buf, sizeof buf, "EVENT%d %lu %lu %lu %lu", r.Kind, (unsigned long)r.Arg[0],
                      (unsigned long)r.Arg[1], (unsigned long)r.Arg[2], (unsigned long)r.Arg[3]);
        break;
    }
    std::string s = buf;
    if (r.Slot != (r.Kind == 2 ? 0 : r.Kind == 7 ? 4 : r.Kind)) s += " (slot " + std::to_string(r.Slot) + ")";
    return s;
}

inline std::vector<std::string> Describe(const std::vector<EventRecord>& log, bool withWindowEvents = false) {
    std::vector<std::string> out;
    for (const auto& r : log)
        if (withWindowEvents || r.Kind != TAVLIB_UI_EVENT_WINDOW) out.push_back(Describe(r));
    return out;
}

// Which argument (1 to 4) of an event is a text, 0 for none.
inline int TextArg(const EventRecord& r) {
    if (r.Kind == TAVLIB_UI_EVENT_SAVE_FILE) {
        if (r.Arg[0] == TAVLIB_UI_SAVE_FILE_COMMENT || r.Arg[0] == TAVLIB_UI_SAVE_FILE_IMPORT) return 3;
        if (r.Arg[0] == TAVLIB_UI_SAVE_FILE_EXPORT) return 2;
    }
    if (r.Kind == TAVLIB_UI_EVENT_CONFIG) {
        if (r.Arg[0] == TAVLIB_UI_CONFIG_SOUND && r.Arg[1] == TAVLIB_UI_SOUND_SOURCE &&
            r.Arg[2] == TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE)
            return 4;
        if (r.Arg[0] == TAVLIB_UI_CONFIG_MISC &&
            (r.Arg[1] == TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH || r.Arg[1] == TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH))
            return 3;
    }
    return 0;
}

}  // namespace tav_test
