// TAVUI_SetConfig: the host pushes settings and drives the main window.
// Writes never raise events back to the host.
#include "host/config_access.h"
#include "host/module_holder.h"
#include "main_window/main_form.h"
#include "settings/env_config.h"
#include "settings/setting_rows.h"

namespace tav {

namespace {

using namespace host_args;

constexpr TAVLIB_RESULT OK = TAVLIB_RESULT_OK;
constexpr TAVLIB_RESULT ERR = TAVLIB_RESULT_ERROR;

TAVLIB_RESULT WriteWindow(EnvConfig& c, MainForm& main, void* item, void* arg2, void* arg3) {
    switch (Int(item)) {
    case TAVLIB_UI_WINDOW_HIDE: main.HideMainWindow(); return OK;
    case TAVLIB_UI_WINDOW_SHOW: main.ShowMainWindow(); return OK;
    case TAVLIB_UI_WINDOW_GAME_VIEW_SIZE: return main.SetGameViewSize(Int(arg2), Int(arg3)) ? OK : ERR;
    case TAVLIB_UI_WINDOW_TITLE:
        if (!arg2) return ERR;
        c.Title(Text(arg2));
        main.SetTitle(c.Codec().FromAnsi(Text(arg2)));
        return OK;
    case TAVLIB_UI_WINDOW_SHOW_PARTS: return main.ShowParts(U32(arg2)) ? OK : ERR;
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

// One setting row: false when it does not select (config, item, sub).
template <size_t I>
bool WriteRow(EnvConfig& c, MainForm& main, int32_t config, void* arg1, void* arg2, void* arg3) {
    constexpr const SettingRow& row = SettingRows[I];
    if constexpr (row.Write == SettingArg::None) {
        return false;
    } else {
        if (!SelectsRow<I>(config, arg1, arg2)) return false;
        if constexpr (row.Write == SettingArg::Code) {
            constexpr SettingWrite write = row.WriteCode;
            write(c, arg1, arg2, arg3);
        } else {
            const uintptr_t bits = row.Write == SettingArg::Constant ? row.WriteConstant
                                   : row.Write == SettingArg::Arg2   ? Bits(arg2)
                                                                     : Bits(arg3);
            StoreSetting(row, c, bits);
        }
        if constexpr (row.Effect == SettingEffect::QuickMenu) main.EnableQuickMenu(row.Field.Get(c) != 0);
        return true;
    }
}

template <size_t... I>
bool WriteSetting(EnvConfig& c, MainForm& main, int32_t config, void* arg1, void* arg2, void* arg3,
                  std::index_sequence<I...>) {
    return (WriteRow<I>(c, main, config, arg1, arg2, arg3) || ...);
}

}  // namespace

TAVLIB_RESULT SetConfig(TAVLIB_UI_CONFIG config, void* arg1, void* arg2, void* arg3) {
    if (!UI.Current || !UI.Main) return ERR;
    EnvConfig& c = UI.Current->Config();
    MainForm& main = *UI.Main;
    switch (static_cast<int64_t>(config)) {
    case TAVLIB_UI_CONFIG_WINDOW: return WriteWindow(c, main, arg1, arg2, arg3);
    case TAVLIB_UI_CONFIG_MENU: return WriteMenu(main, arg1, arg2, arg3);
    case TAVLIB_UI_CONFIG_DRIVE: return WriteDrive(main, arg1, arg2, arg3);
    case TAVLIB_UI_CONFIG_STATUS: main.SetStatus(U32(arg1), U32(arg2)); return OK;
    default: break;
    }
    if (WriteSetting(c, main, static_cast<int32_t>(config), arg1, arg2, arg3,
                     std::make_index_sequence<SettingRows.size()>()))
        return OK;
    // The main window's items under the model's selectors.
    if (config == TAVLIB_UI_CONFIG_MISC && Int(arg1) == TAVLIB_UI_MISC_PRINT_SCREEN) {
        main.PressPrintScreenKey();
        return OK;
    }
    if (config == TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER && Int(arg1) == TAVLIB_UI_SAVE_FILE_DISABLE) {
        main.DisableSaveFileManager();
        return OK;
    }
    return ERR;
}

}  // namespace tav
