// TAVUI_SetConfig: the host pushes settings and drives the main window.
// Writes never raise events back to the host.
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

const char* Text(void* p) { return static_cast<const char*>(p); }
const char* const* List(void* p) { return static_cast<const char* const*>(p); }

TAVLIB_RESULT WriteWindow(EnvConfig& c, MainForm& main, void* item, void* arg2, void* arg3) {
    switch (Int(item)) {
    case TAVLIB_UI_WINDOW_HIDE: main.HideMainWindow(); return OK;
    case TAVLIB_UI_WINDOW_SHOW: main.ShowMainWindow(); return OK;
    case TAVLIB_UI_WINDOW_GAME_VIEW_SIZE: return main.SetGameViewSize(Int(arg2), Int(arg3)) ? OK : ERR;
    case TAVLIB_UI_WINDOW_TITLE:
        if (!arg2) return ERR;
        c.Title(Text(arg2));
        main.SetTitle(text::FromAnsi(Text(arg2)));
        return OK;
    default: return ERR;
    }
}

TAVLIB_RESULT WriteMenu(MainForm& main, void* item, void* arg2, void* arg3) {
    switch (Int(item)) {
    case TAVLIB_UI_MENU_FULLSCREEN: main.CheckFullScreenMenu(); return OK;
    case TAVLIB_UI_MENU_WINDOW:
        switch (Int(arg2)) {
        case TAVLIB_UI_MENU_WINDOW_VGA: main.CheckWindowVGAMenu(); return OK;
        case TAVLIB_UI_MENU_WINDOW_SVGA: main.CheckWindowSVGAMenu(); return OK;
        case TAVLIB_UI_MENU_WINDOW_XGA: main.CheckWindowXGAMenu(); return OK;
        default: return ERR;
        }
    case TAVLIB_UI_MENU_FRAME:
        switch (Int(arg2)) {
        case TAVLIB_UI_MENU_FRAME_AUTO: main.CheckFrameAutoMenu(); return OK;
        case TAVLIB_UI_MENU_FRAME_LOW: main.CheckFrameLowMenu(); return OK;
        case TAVLIB_UI_MENU_FRAME_MIDDLE: main.CheckFrameMiddleMenu(); return OK;
        case TAVLIB_UI_MENU_FRAME_HIGH: main.CheckFrameHighMenu(); return OK;
        default: return ERR;
        }
    case TAVLIB_UI_MENU_QUICKSAVE:
    case TAVLIB_UI_MENU_QUICKLOAD: {
        if (!arg3) {
            main.SetQuickMenu(Int(arg2), nullptr);
            return OK;
        }
        const int64_t time = Load<int64_t>(arg3);
        main.SetQuickMenu(Int(arg2), &time);
        return OK;
    }
    case TAVLIB_UI_MENU_MOUSE: main.EnableMouseMenu(Bool(arg2)); return OK;
    default: return ERR;
    }
}

TAVLIB_RESULT WriteDrive(MainForm& main, void* item, void* arg2, void* arg3) {
    const int32_t drive = Int(arg2);
    switch (Int(item)) {
    case TAVLIB_UI_DRIVE_SELECT: main.SelectDrive(drive, Int(arg3)); return OK;
    case TAVLIB_UI_DRIVE_SET_LIST: main.SetDriveList(drive, List(arg3)); return OK;
    case TAVLIB_UI_DRIVE_ADD_LIST: main.AddDriveList(drive, Text(arg3)); return OK;
    case TAVLIB_UI_DRIVE_SET_STATUS: main.SetDriveStatus(drive, U32(arg3)); return OK;
    case TAVLIB_UI_DRIVE_SET_LABEL: main.SetDriveLabel(drive, Text(arg3)); return OK;
    case TAVLIB_UI_DRIVE_SWAP: main.SwapDrive(); return OK;
    default: return ERR;
    }
}

TAVLIB_RESULT WriteSound(EnvConfig& c, void* item, void* arg2, void* arg3) {
    switch (Int(item)) {
    case TAVLIB_UI_SOUND_QUALITY: c.SoundQuality(Int(arg2)); return OK;
    case TAVLIB_UI_SOUND_FDDSEEK: c.SoundFddSeek(Bool(arg2)); return OK;
    case TAVLIB_UI_SOUND_VOLUME: c.SoundVolume(Int(arg2)); return OK;
    case TAVLIB_UI_SOUND_SOURCE:
        switch (Int(arg2)) {
        case TAVLIB_UI_SOUND_SOURCE_BEEP: c.SoundSourceBeep(Bool(arg3)); return OK;
        case TAVLIB_UI_SOUND_SOURCE_FM: c.SoundSourceFM(Bool(arg3)); return OK;
        case TAVLIB_UI_SOUND_SOURCE_MIDI: c.SoundSourceMidi(Bool(arg3)); return OK;
        case TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST: c.SoundSourceMidiDeviceNameList(List(arg3)); return OK;
        case TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE: c.SoundSourceMidiDeviceName(Text(arg3)); return OK;
        case TAVLIB_UI_SOUND_SOURCE_DISABLE_BEEP: c.SetSoundSourceBeep(false); return OK;
        default: return ERR;
        }
    default: return ERR;
    }
}

TAVLIB_RESULT WriteKeyboard(EnvConfig& c, void* item, void* key, void* value) {
    const int pad = Pad(key), button = Button(key);
    switch (Int(item)) {
    case TAVLIB_UI_KEYBOARD_ASSIGN_OPTION1: c.KeyboardAssignOption1(pad, button, U32(value)); return OK;
    case TAVLIB_UI_KEYBOARD_ASSIGN_OPTION2: c.KeyboardAssignOption2(pad, button, U32(value)); return OK;
    case TAVLIB_UI_KEYBOARD_SUCC: c.KeyboardSucc(pad, button, Bool(value)); return OK;
    default: return ERR;
    }
}

TAVLIB_RESULT WriteJoypad(EnvConfig& c, void* item, void* arg2, void* arg3) {
    const int pad = Pad(arg2), button = Button(arg2);
    switch (Int(item)) {
    case TAVLIB_UI_JOYPAD_ENABLE: c.Joypad(Bool(arg2)); return OK;
    case TAVLIB_UI_JOYPAD_ASSIGN_OPTION1: c.JoypadAssignOption1(pad, button, U32(arg3)); return OK;
    case TAVLIB_UI_JOYPAD_ASSIGN_OPTION2: c.JoypadAssignOption2(pad, button, U32(arg3)); return OK;
    case TAVLIB_UI_JOYPAD_NUM: c.JoypadNum(Int(arg2)); return OK;
    case TAVLIB_UI_JOYPAD_BUTTONS: c.JoypadButtons(Int(arg2)); return OK;
    case TAVLIB_UI_JOYPAD_SUCC: c.JoypadSucc(pad, button, Bool(arg3)); return OK;
    default: return ERR;
    }
}

TAVLIB_RESULT WriteMisc(EnvConfig& c, MainForm& main, void* item, void* arg2) {
    switch (Int(item)) {
    case TAVLIB_UI_MISC_QUICKSAVE:
        c.QuickSave(Bool(arg2));
        main.EnableQuickMenu(c.QuickSave());
        return OK;
    case TAVLIB_UI_MISC_SCREEN_CAPTURE_KEY: c.ScreenCaptureKeyCode(U32(arg2)); return OK;
    case TAVLIB_UI_MISC_SCREEN_CAPTURE_TYPE: c.ScreenCaptureFileType(Int(arg2)); return OK;
    case TAVLIB_UI_MISC_SCREEN_CAPTURE_PNG: c.ScreenCapturePngOption(U32(arg2)); return OK;
    case TAVLIB_UI_MISC_SCREEN_CAPTURE_JPEG: c.ScreenCaptureJpegOption(U32(arg2)); return OK;
    case TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH: c.ScreenCapturePath(Text(arg2)); return OK;
    case TAVLIB_UI_MISC_MOVIE_CAPTURE_KEY: c.MovieCaptureKeyCode(U32(arg2)); return OK;
    case TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH: c.MovieCapturePath(Text(arg2)); return OK;
    case TAVLIB_UI_MISC_PRINT_SCREEN: main.PressPrintScreenKey(); return OK;
    case TAVLIB_UI_MISC_MOVIE_CAPTURE_RESIZE: c.MovieCaptureResize(Bool(arg2)); return OK;
    case TAVLIB_UI_MISC_MOVIE_CAPTURE_WIDTH: c.MovieCaptureWidth(Int(arg2)); return OK;
    case TAVLIB_UI_MISC_MOVIE_CAPTURE_HEIGHT: c.MovieCaptureHeight(Int(arg2)); return OK;
    case TAVLIB_UI_MISC_HIDE_QUICKSAVE: c.HideQuickSave(true); return OK;
    default: return ERR;
    }
}

TAVLIB_RESULT WriteSaveFiles(EnvConfig& c, MainForm& main, void* item, void* arg2) {
    switch (Int(item)) {
    case TAVLIB_UI_SAVE_FILE_CLEAR_LIST: c.ClearSaveFileManagerList(); return OK;
    case TAVLIB_UI_SAVE_FILE_ADD_LIST: c.AddSaveFileManagerList(List(arg2)); return OK;
    case TAVLIB_UI_SAVE_FILE_SET: c.SelectSaveFile(U32(arg2)); return OK;
    case TAVLIB_UI_SAVE_FILE_DISABLE: main.DisableSaveFileManager(); return OK;
    default: return ERR;
    }
}

}  // namespace

TAVLIB_RESULT SetConfig(TAVLIB_UI_CONFIG config, void* arg1, void* arg2, void* arg3) {
    if (!UI.Config || !UI.Main) return ERR;
    EnvConfig& c = *UI.Config;
    MainForm& main = *UI.Main;
    switch (static_cast<int64_t>(config)) {
    case TAVLIB_UI_CONFIG_WINDOW: return WriteWindow(c, main, arg1, arg2, arg3);
    case TAVLIB_UI_CONFIG_MENU: return WriteMenu(main, arg1, arg2, arg3);
    case TAVLIB_UI_CONFIG_DRIVE: return WriteDrive(main, arg1, arg2, arg3);
    case TAVLIB_UI_CONFIG_STATUS: main.SetStatus(U32(arg1), U32(arg2)); return OK;
    case TAVLIB_UI_CONFIG_SOUND: return WriteSound(c, arg1, arg2, arg3);
    case TAVLIB_UI_CONFIG_TENKEY: c.Tenkey(Int(arg1), U32(arg2)); return OK;
    case TAVLIB_UI_CONFIG_KEYBOARD: return WriteKeyboard(c, arg1, arg2, arg3);
    case TAVLIB_UI_CONFIG_JOYPAD: return WriteJoypad(c, arg1, arg2, arg3);
    case TAVLIB_UI_CONFIG_MISC: return WriteMisc(c, main, arg1, arg2);
    case TAVLIB_UI_CONFIG_SYSTEM:
        switch (Int(arg1)) {
        case TAVLIB_UI_SYSTEM_BACKGROUND_RUN: c.BackgroundRun(Bool(arg2)); return OK;
        case TAVLIB_UI_SYSTEM_RESET_FD_SELECT: c.ResetFDSelect(Bool(arg2)); return OK;
        default: return ERR;
        }
    case TAVLIB_UI_CONFIG_GRAPHICS:
        switch (Int(arg1)) {
        case TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST: c.FullScreenModeList(List(arg2)); return OK;
        case TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE: c.FullScreenMode(Int(arg2)); return OK;
        case TAVLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY: c.DirectDrawSystemMemory(Bool(arg2)); return OK;
        default: return ERR;
        }
    case TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER: return WriteSaveFiles(c, main, arg1, arg2);
    default: return ERR;
    }
}

}  // namespace tav
