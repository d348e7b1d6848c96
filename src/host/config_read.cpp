// TAVUI_GetConfig: reads of the settings model and the main window.
#include <string>

#include "host/config_access.h"
#include "host/host_args.h"
#include "module/module.h"
#include "main_window/main_form.h"
#include "settings/env_config.h"
#include "text/ansi_text.h"

namespace tav {

namespace {

using namespace host_args;

constexpr TAVLIB_RESULT OK = TAVLIB_RESULT_OK;
constexpr TAVLIB_RESULT ERR = TAVLIB_RESULT_ERROR;

TAVLIB_RESULT Cell(void* dest, uint32_t value) {
    if (!dest) return ERR;
    Store(dest, value);
    return OK;
}
TAVLIB_RESULT Cell(void* dest, int32_t value) { return Cell(dest, static_cast<uint32_t>(value)); }
TAVLIB_RESULT Cell(void* dest, bool value) { return Cell(dest, value ? 1u : 0u); }

// The readers of text and of the window are kept out of line
// (gnu::noinline): inlined, their strings and rectangles would make every
// numeric read pay for their stack frame.

// The device name goes out as at most 256 bytes and a NUL; a double-byte
// character that does not fit whole is left out rather than split.
[[gnu::noinline]] TAVLIB_RESULT DeviceName(void* dest, const std::optional<std::string>& name) {
    if (!dest) return ERR;
    const std::string ansi = name ? text::ToAnsi(*name) : std::string();
    const size_t n = text::AnsiPrefixLength(ansi, 256);
    char* out = static_cast<char*>(dest);
    std::memcpy(out, ansi.data(), n);
    out[n] = '\0';
    return OK;
}

// A path goes out whole with its NUL or not at all: a buffer too small for
// it (or of size 0) is an error and nothing is written.
[[gnu::noinline]] TAVLIB_RESULT Path(void* dest, void* size, const std::optional<std::string>& path) {
    if (!dest) return ERR;
    const std::string ansi = path ? text::ToAnsi(*path) : std::string();
    if (ansi.size() + 1 > Bits(size)) return ERR;
    std::memcpy(dest, ansi.c_str(), ansi.size() + 1);
    return OK;
}

[[gnu::noinline]] TAVLIB_RESULT ReadWindow(MainForm& main, void* item, void* dest) {
    switch (Int(item)) {
    case TAVLIB_UI_WINDOW_HANDLE:
        if (!dest) return ERR;
        Store(dest, static_cast<uintptr_t>(main.Handle()));
        return OK;
    case TAVLIB_UI_WINDOW_GAME_VIEW_RECT: {
        if (!dest) return ERR;
        TAVLIB_UI_RECT r{};
        if (!main.GetGameViewRect(&r)) return ERR;
        Store(dest, r);
        return OK;
    }
    default: return ERR;
    }
}

TAVLIB_RESULT ReadMenu(MainForm& main, void* item, void* dest) {
    switch (Int(item)) {
    case TAVLIB_UI_MENU_FULLSCREEN: return Cell(dest, main.IsFullScreen());
    case TAVLIB_UI_MENU_WINDOW: return Cell(dest, static_cast<int32_t>(main.WindowType()));
    case TAVLIB_UI_MENU_FRAME: return Cell(dest, static_cast<int32_t>(main.Frame()));
    default: return ERR;
    }
}

TAVLIB_RESULT ReadSound(EnvConfig& c, void* item, void* arg2, void* arg3) {
    switch (Int(item)) {
    case TAVLIB_UI_SOUND_QUALITY: return Cell(arg2, static_cast<int32_t>(c.SoundQuality()));
    case TAVLIB_UI_SOUND_FDDSEEK: return Cell(arg2, c.SoundFddSeek());
    case TAVLIB_UI_SOUND_VOLUME: return Cell(arg2, static_cast<int32_t>(c.SoundVolume()));
    case TAVLIB_UI_SOUND_SOURCE:
        switch (Int(arg2)) {
        case TAVLIB_UI_SOUND_SOURCE_BEEP: return Cell(arg3, c.SoundSourceBeep());
        case TAVLIB_UI_SOUND_SOURCE_FM: return Cell(arg3, c.SoundSourceFM());
        case TAVLIB_UI_SOUND_SOURCE_MIDI: return Cell(arg3, c.SoundSourceMidi());
        case TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE: return DeviceName(arg3, c.SoundSourceMidiDeviceName());
        default: return ERR;
        }
    default: return ERR;
    }
}

TAVLIB_RESULT ReadKeyboard(EnvConfig& c, void* item, void* key, void* dest) {
    const int pad = Pad(key), button = Button(key);
    switch (Int(item)) {
    case TAVLIB_UI_KEYBOARD_ASSIGN_OPTION1: return Cell(dest, static_cast<uint32_t>(c.KeyboardAssignOption1(pad, button)));
    case TAVLIB_UI_KEYBOARD_ASSIGN_OPTION2: return Cell(dest, static_cast<uint32_t>(c.KeyboardAssignOption2(pad, button)));
    case TAVLIB_UI_KEYBOARD_SUCC: return Cell(dest, c.KeyboardSucc(pad, button));
    default: return ERR;
    }
}

TAVLIB_RESULT ReadJoypad(EnvConfig& c, void* item, void* arg2, void* arg3) {
    const int pad = Pad(arg2), button = Button(arg2);
    switch (Int(item)) {
    case TAVLIB_UI_JOYPAD_ENABLE: return Cell(arg2, c.Joypad());
    case TAVLIB_UI_JOYPAD_ASSIGN_OPTION1: return Cell(arg3, static_cast<uint32_t>(c.JoypadAssignOption1(pad, button)));
    case TAVLIB_UI_JOYPAD_ASSIGN_OPTION2: return Cell(arg3, static_cast<uint32_t>(c.JoypadAssignOption2(pad, button)));
    case TAVLIB_UI_JOYPAD_NUM: return Cell(arg2, static_cast<int32_t>(c.JoypadNum()));
    case TAVLIB_UI_JOYPAD_BUTTONS: return Cell(arg2, static_cast<int32_t>(c.JoypadButtons()));
    case TAVLIB_UI_JOYPAD_SUCC: return Cell(arg3, c.JoypadSucc(pad, button));
    default: return ERR;
    }
}

TAVLIB_RESULT ReadMisc(EnvConfig& c, void* item, void* arg2, void* arg3) {
    switch (Int(item)) {
    case TAVLIB_UI_MISC_QUICKSAVE: return Cell(arg2, c.QuickSave());
    case TAVLIB_UI_MISC_SCREEN_CAPTURE_KEY: return Cell(arg2, static_cast<uint32_t>(c.ScreenCaptureKeyCode()));
    case TAVLIB_UI_MISC_SCREEN_CAPTURE_TYPE: return Cell(arg2, static_cast<uint32_t>(c.ScreenCaptureFileType()));
    case TAVLIB_UI_MISC_SCREEN_CAPTURE_PNG: return Cell(arg2, static_cast<uint32_t>(c.ScreenCapturePngOption()));
    case TAVLIB_UI_MISC_SCREEN_CAPTURE_JPEG: return Cell(arg2, static_cast<uint32_t>(c.ScreenCaptureJpegOption()));
    case TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH: return Path(arg2, arg3, c.ScreenCapturePath());
    case TAVLIB_UI_MISC_MOVIE_CAPTURE_KEY: return Cell(arg2, static_cast<uint32_t>(c.MovieCaptureKeyCode()));
    case TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH: return Path(arg2, arg3, c.MovieCapturePath());
    case TAVLIB_UI_MISC_MOVIE_CAPTURE_RESIZE: return Cell(arg2, c.MovieCaptureResize());
    case TAVLIB_UI_MISC_MOVIE_CAPTURE_WIDTH: return Cell(arg2, static_cast<int32_t>(c.MovieCaptureWidth()));
    case TAVLIB_UI_MISC_MOVIE_CAPTURE_HEIGHT: return Cell(arg2, static_cast<int32_t>(c.MovieCaptureHeight()));
    default: return ERR;
    }
}

// Hosts poll settings often: the dispatch lives in this file, with the
// export, so that the compiler folds a numeric read down to its field.
TAVLIB_RESULT GetConfig(TAVLIB_UI_CONFIG config, void* arg1, void* arg2, void* arg3) {
    if (!UI.Config || !UI.Main) return ERR;
    EnvConfig& c = *UI.Config;
    MainForm& main = *UI.Main;
    switch (static_cast<int64_t>(config)) {
    case TAVLIB_UI_CONFIG_WINDOW: return ReadWindow(main, arg1, arg2);
    case TAVLIB_UI_CONFIG_MENU: return ReadMenu(main, arg1, arg2);
    case TAVLIB_UI_CONFIG_SOUND: return ReadSound(c, arg1, arg2, arg3);
    case TAVLIB_UI_CONFIG_TENKEY: return Cell(arg2, static_cast<uint32_t>(c.Tenkey(Int(arg1))));
    case TAVLIB_UI_CONFIG_KEYBOARD: return ReadKeyboard(c, arg1, arg2, arg3);
    case TAVLIB_UI_CONFIG_JOYPAD: return ReadJoypad(c, arg1, arg2, arg3);
    case TAVLIB_UI_CONFIG_MISC: return ReadMisc(c, arg1, arg2, arg3);
    case TAVLIB_UI_CONFIG_SYSTEM:
        switch (Int(arg1)) {
        case TAVLIB_UI_SYSTEM_BACKGROUND_RUN: return Cell(arg2, c.BackgroundRun());
        case TAVLIB_UI_SYSTEM_RESET_FD_SELECT: return Cell(arg2, c.ResetFDSelect());
        default: return ERR;
        }
    case TAVLIB_UI_CONFIG_GRAPHICS:
        switch (Int(arg1)) {
        case TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE: return Cell(arg2, static_cast<int32_t>(c.FullScreenMode()));
        case TAVLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY: return Cell(arg2, c.DirectDrawSystemMemory());
        default: return ERR;
        }
    default: return ERR;
    }
}

}  // namespace
}  // namespace tav

extern "C" TAVLIB_RESULT TAVUI_CALL TAVUI_GetConfig(TAVLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3) {
    // A read raises no event and drops no object: no dispatch scope.
    try {
        return tav::GetConfig(Config, Arg1, Arg2, Arg3);
    } catch (...) {
        return TAVLIB_RESULT_ERROR;
    }
}
