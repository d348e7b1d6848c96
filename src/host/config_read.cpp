// TAVUI_GetConfig: reads of the settings model and the main window.
#include <utility>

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

TAVLIB_RESULT Cell(void* dest, int32_t value) { return host_args::Cell(dest, static_cast<uint32_t>(value)); }
TAVLIB_RESULT Cell(void* dest, bool value) { return host_args::Cell(dest, value ? 1U : 0U); }

// The reader of the window is kept out of line (gnu::noinline): inlined,
// its rectangle would make every numeric read pay for its stack frame.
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
    case TAVLIB_UI_WINDOW_SHOW_PARTS: return host_args::Cell(dest, main.ShownParts());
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

// One setting row of selector Config: false when it does not select (item, sub).
template <int32_t Config, size_t I>
bool ReadRow(const EnvConfig& c, void* arg1, void* arg2, void* arg3, TAVLIB_RESULT& result) {
    constexpr const SettingRow& row = SettingRows[I];
    if constexpr (row.Read == SettingArg::None || row.Config != Config) {
        return false;
    } else {
        if (!SelectsRow<I>(Config, arg1, arg2)) return false;
        if constexpr (row.Read == SettingArg::Code) {
            constexpr SettingRead read = row.ReadCode;
            result = read(c, arg1, arg2, arg3);
        } else {
            constexpr auto get = row.Field.Get;
            result = host_args::Cell(row.Read == SettingArg::Arg2 ? arg2 : arg3, get(c));
        }
        return true;
    }
}

// The rows of one selector, unrolled at compile time: the tests of the item
// become a switch that ends at the field.
template <int32_t Config, size_t... I>
TAVLIB_RESULT ReadItem(const EnvConfig& c, void* arg1, void* arg2, void* arg3, std::index_sequence<I...>) {
    TAVLIB_RESULT result = ERR;
    (void)(ReadRow<Config, I>(c, arg1, arg2, arg3, result) || ...);
    return result;
}

// Whether row I is the first of its selector.
template <size_t I>
constexpr bool FirstOfSelector() {
    for (size_t j = 0; j < I; ++j)
        if (SettingRows[j].Config == SettingRows[I].Config) return false;
    return true;
}

template <size_t I>
bool ReadSelector(const EnvConfig& c, int32_t config, void* arg1, void* arg2, void* arg3, TAVLIB_RESULT& result) {
    constexpr int32_t selector = SettingRows[I].Config;
    if constexpr (!FirstOfSelector<I>()) {
        return false;
    } else {
        if (config != selector) return false;
        result = ReadItem<selector>(c, arg1, arg2, arg3, std::make_index_sequence<SettingRows.size()>());
        return true;
    }
}

// A switch over the rows' selectors, then over the items of the one chosen.
template <size_t... I>
TAVLIB_RESULT ReadSetting(const EnvConfig& c, int32_t config, void* arg1, void* arg2, void* arg3,
                          std::index_sequence<I...>) {
    TAVLIB_RESULT result = ERR;
    (void)(ReadSelector<I>(c, config, arg1, arg2, arg3, result) || ...);
    return result;
}

// Hosts poll settings often: the dispatch lives in this file, with the
// export, so that the compiler folds a numeric read down to its field.
TAVLIB_RESULT GetConfig(TAVLIB_UI_CONFIG config, void* arg1, void* arg2, void* arg3) {
    if (!UI.Current || !UI.Main) return ERR;
    EnvConfig& c = UI.Current->Config();
    MainForm& main = *UI.Main;
    switch (static_cast<int64_t>(config)) {
    case TAVLIB_UI_CONFIG_WINDOW: return ReadWindow(main, arg1, arg2);
    case TAVLIB_UI_CONFIG_MENU: return ReadMenu(main, arg1, arg2);
    default:
        return ReadSetting(c, static_cast<int32_t>(config), arg1, arg2, arg3,
                           std::make_index_sequence<SettingRows.size()>());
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
