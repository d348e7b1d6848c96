#pragma once
// The settings dialog scenarios that the headless unit tests and the
// end-to-end tests of the real windows both play, with what the host hears.
#include <string>
#include <vector>

#include "event_log.h"
#include "settings_dialog/assignment_tables.h"
#include "tavui.h"

namespace tav_test::settings {

using Log = std::vector<std::string>;

inline constexpr const char* Title = "Demo";
inline const char* const FullScreenModes[] = {"640x400", "800x600", nullptr};
inline const char* const MidiDevices[] = {"MIDI A", "MIDI B", nullptr};

// The host's writes before the dialog opens: every setting that a page's
// reset touches holds something else, so that the resets followed by OK
// change every row of Apply at once. `set` is the host's TAVUI_SetConfig.
template <class Set>
void HoldEverySettingAwayFromItsReset(Set set) {
    auto v = [](intptr_t x) { return reinterpret_cast<void*>(x); };
    auto key = [](int pad, int button) { return (pad << 16) | button; };
    set(TAVLIB_UI_CONFIG_WINDOW, v(TAVLIB_UI_WINDOW_TITLE), const_cast<char*>(Title), nullptr);
    set(TAVLIB_UI_CONFIG_SYSTEM, v(TAVLIB_UI_SYSTEM_BACKGROUND_RUN), v(0), nullptr);
    set(TAVLIB_UI_CONFIG_SYSTEM, v(TAVLIB_UI_SYSTEM_RESET_FD_SELECT), v(0), nullptr);
    set(TAVLIB_UI_CONFIG_GRAPHICS, v(TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST), const_cast<char**>(FullScreenModes),
        nullptr);
    set(TAVLIB_UI_CONFIG_GRAPHICS, v(TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE), v(1), nullptr);
    set(TAVLIB_UI_CONFIG_GRAPHICS, v(TAVLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY), v(1), nullptr);
    set(TAVLIB_UI_CONFIG_SOUND, v(TAVLIB_UI_SOUND_QUALITY), v(2), nullptr);
    set(TAVLIB_UI_CONFIG_SOUND, v(TAVLIB_UI_SOUND_VOLUME), v(50), nullptr);
    for (int source : {TAVLIB_UI_SOUND_SOURCE_BEEP, TAVLIB_UI_SOUND_SOURCE_FM, TAVLIB_UI_SOUND_SOURCE_MIDI})
        set(TAVLIB_UI_CONFIG_SOUND, v(TAVLIB_UI_SOUND_SOURCE), v(source), v(0));
    set(TAVLIB_UI_CONFIG_SOUND, v(TAVLIB_UI_SOUND_SOURCE), v(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST),
        const_cast<char**>(MidiDevices));
    set(TAVLIB_UI_CONFIG_SOUND, v(TAVLIB_UI_SOUND_SOURCE), v(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE),
        const_cast<char*>(MidiDevices[1]));
    set(TAVLIB_UI_CONFIG_SOUND, v(TAVLIB_UI_SOUND_FDDSEEK), v(1), nullptr);
    set(TAVLIB_UI_CONFIG_TENKEY, v(2), v(0x70), nullptr);  // F1: no ten-key name, loads as 0
    // The assignments hold their defaults, but for two keyboard and one
    // joypad button, so that only these report.
    for (int c = 0; c < tav::AssignControllerCount; ++c)
        for (int b = 0; b < tav::AssignButtonCount; ++b) {
            const size_t cs = size_t(c), bs = size_t(b);
            set(TAVLIB_UI_CONFIG_KEYBOARD, v(TAVLIB_UI_KEYBOARD_ASSIGN_OPTION1), v(key(c, b)),
                v(tav::assign_kdef[cs][bs]));
            set(TAVLIB_UI_CONFIG_JOYPAD, v(TAVLIB_UI_JOYPAD_ASSIGN_OPTION1), v(key(c, b)), v(c));
            set(TAVLIB_UI_CONFIG_JOYPAD, v(TAVLIB_UI_JOYPAD_ASSIGN_OPTION2), v(key(c, b)), v(tav::assign_jdef[bs]));
        }
    set(TAVLIB_UI_CONFIG_KEYBOARD, v(TAVLIB_UI_KEYBOARD_ASSIGN_OPTION1), v(key(0, TAVLIB_UI_JOYPAD_BUTTON_UP)), v('W'));
    set(TAVLIB_UI_CONFIG_KEYBOARD, v(TAVLIB_UI_KEYBOARD_ASSIGN_OPTION2), v(key(1, TAVLIB_UI_JOYPAD_BUTTON_2)), v(7));
    set(TAVLIB_UI_CONFIG_KEYBOARD, v(TAVLIB_UI_KEYBOARD_SUCC), v(key(0, TAVLIB_UI_JOYPAD_BUTTON_1)), v(1));
    set(TAVLIB_UI_CONFIG_JOYPAD, v(TAVLIB_UI_JOYPAD_ENABLE), v(1), nullptr);
    set(TAVLIB_UI_CONFIG_JOYPAD, v(TAVLIB_UI_JOYPAD_NUM), v(2), nullptr);
    set(TAVLIB_UI_CONFIG_JOYPAD, v(TAVLIB_UI_JOYPAD_ASSIGN_OPTION2), v(key(0, TAVLIB_UI_JOYPAD_BUTTON_2)), v(20));
    set(TAVLIB_UI_CONFIG_JOYPAD, v(TAVLIB_UI_JOYPAD_SUCC), v(key(1, TAVLIB_UI_JOYPAD_BUTTON_1)), v(1));
    set(TAVLIB_UI_CONFIG_MISC, v(TAVLIB_UI_MISC_QUICKSAVE), v(1), nullptr);
    set(TAVLIB_UI_CONFIG_MISC, v(TAVLIB_UI_MISC_SCREEN_CAPTURE_KEY), v('A'), nullptr);
    set(TAVLIB_UI_CONFIG_MISC, v(TAVLIB_UI_MISC_MOVIE_CAPTURE_KEY), v('B'), nullptr);
    set(TAVLIB_UI_CONFIG_MISC, v(TAVLIB_UI_MISC_SCREEN_CAPTURE_TYPE), v(TAVLIB_UI_GRP_BMP), nullptr);
    set(TAVLIB_UI_CONFIG_MISC, v(TAVLIB_UI_MISC_SCREEN_CAPTURE_PNG), v(3), nullptr);
    set(TAVLIB_UI_CONFIG_MISC, v(TAVLIB_UI_MISC_SCREEN_CAPTURE_JPEG), v(50), nullptr);
    set(TAVLIB_UI_CONFIG_MISC, v(TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH), const_cast<char*>("X:\\shots"), nullptr);
    set(TAVLIB_UI_CONFIG_MISC, v(TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH), const_cast<char*>("X:\\movies"), nullptr);
    set(TAVLIB_UI_CONFIG_MISC, v(TAVLIB_UI_MISC_MOVIE_CAPTURE_RESIZE), v(1), nullptr);
    set(TAVLIB_UI_CONFIG_MISC, v(TAVLIB_UI_MISC_MOVIE_CAPTURE_WIDTH), v(320), nullptr);
    set(TAVLIB_UI_CONFIG_MISC, v(TAVLIB_UI_MISC_MOVIE_CAPTURE_HEIGHT), v(240), nullptr);
}

// Opening: the capture keys withdrawn.
inline const Log Opened{"EVENT4 8 2 0 0", "EVENT4 8 7 0 0"};

// Every page's reset, then OK, on the settings above: each row of Apply in
// its order, then the closing reports with the reset keys (Print Screen and
// Pause). {DOCS} stands for the documents folder with its backslash.
inline const Log EveryPageResetThenOk{
    "EVENT4 9 0 1 0",           // background run
    "EVENT4 9 1 1 0",           // floppy selection reset (not shown)
    "EVENT4 10 1 0 0",          // full-screen mode
    "EVENT4 10 2 0 0",          // system memory (not shown)
    "EVENT4 4 0 3 0",           // quality (not shown)
    "EVENT4 4 3 100 0",         // volume
    "EVENT4 4 1 0 1",           // Beep
    "EVENT4 4 1 1 1",           // FM
    "EVENT4 4 1 2 1",           // MIDI
    "EVENT4 4 1 4 \"MIDI A\"",  // MIDI device
    "EVENT4 4 2 0 0",           // floppy seek
    "EVENT7 3 DIALOG 0 0",      // sound changed: quality and MIDI
    "EVENT4 5 2 0 0",           // the ten-key code that has no name
    "EVENT4 6 0 0 89",          // controller 1 up: Y
    "EVENT4 6 1 0 0",
    "EVENT4 6 0 65541 226",  // controller 2 button 2: the second backslash key
    "EVENT4 6 1 65541 0",
    "EVENT4 6 2 4 0",  // keyboard rapid fire
    "EVENT4 7 0 0 0",  // game pad off
    "EVENT4 7 1 5 0",  // controller 1 button 2: joystick 0, button 2
    "EVENT4 7 2 5 17",
    "EVENT4 7 5 65540 0",  // joypad rapid fire
    "EVENT4 8 0 0 0",      // quick save off
    "EVENT4 8 3 1 0",      // PNG
    "EVENT4 8 4 6 0",          "EVENT4 8 5 80 0", "EVENT4 8 6 \"{DOCS}TAV\\SCREEN\\Demo\" 0", "EVENT4 8 10 0 0",
    "EVENT4 8 11 0 0",         "EVENT4 8 12 0 0", "EVENT4 8 8 \"{DOCS}TAV\\MOVIE\\Demo\" 0",
    "EVENT4 8 2 44 0",  // closing
    "EVENT4 8 7 19 0",
};

inline Log WithDocuments(Log log, const std::string& docs) {
    for (std::string& line : log)
        if (auto at = line.find("{DOCS}"); at != std::string::npos) line.replace(at, 6, docs);
    return log;
}

// The lines of a log with its texts shown (in the order TextArg finds them)
// and the dialog's handle in the sound-changed event named DIALOG.
inline Log DescribeWithTexts(const std::vector<EventRecord>& log, const std::vector<std::string>& texts,
                             uintptr_t dialog) {
    Log out;
    size_t t = 0;
    for (const EventRecord& r : log) {
        if (r.Kind == TAVLIB_UI_EVENT_WINDOW) continue;
        EventRecord shown = r;
        const int at = TextArg(r);
        if (r.Kind == TAVLIB_UI_EVENT_SOUND_CHANGED && dialog && r.Arg[1] == dialog) shown.Arg[1] = 0;
        std::string line = Describe(shown);
        if (r.Kind == TAVLIB_UI_EVENT_SOUND_CHANGED && dialog && r.Arg[1] == dialog) {
            const auto first = line.find(' ', line.find(' ') + 1);
            line.replace(first + 1, 1, "DIALOG");
        }
        if (at && t < texts.size()) {
            // Replace the at-th number after the kind by the quoted text.
            size_t pos = line.find(' ');
            for (int i = 1; i < at; ++i) pos = line.find(' ', pos + 1);
            const size_t end = line.find(' ', pos + 1);
            line.replace(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1,
                         "\"" + texts[t++] + "\"");
        }
        out.push_back(line);
    }
    return out;
}

}  // namespace tav_test::settings
