#pragma once
// What the module's build checks of every setting row that the settings
// dialog edits: the row names a control of the dialog's layout, or one the
// dialog makes by code, of a class that shows what the row's kind edits.
#include <string_view>

#include "settings/setting_rows.h"
#include "settings_dialog/env_config_layout.h"

namespace tav {

// Whether a control of the layout's kind `layout` shows what a row of kind
// `k` edits.
constexpr bool Edits(SettingControl k, forms::RowKind layout) {
    switch (k) {
    case SettingControl::CheckBox: return layout == forms::RowKind::CheckBox;
    case SettingControl::ComboIndex: return layout == forms::RowKind::ComboBox;
    case SettingControl::DecimalBox: return layout == forms::RowKind::TextBox || layout == forms::RowKind::RightTextBox;
    case SettingControl::Code: return true;  // the row's step reaches its controls through the dialog's members
    case SettingControl::None:
    case SettingControl::TrackBar:
    case SettingControl::HotkeyBox: return false;
    }
    return false;
}

// The controls the dialog makes by code (the volume slider, the hotkey
// boxes, the pads, the still-image options) that rows name, with the kind
// of row that may name each.
struct CodeMadeControl {
    std::string_view Name;
    SettingControl Kind;
};
inline constexpr CodeMadeControl CodeMadeControls[] = {
    {"SoundVolumeTrackBar", SettingControl::TrackBar},
    {"ScreenCaptureHotkey", SettingControl::HotkeyBox},
    {"MovieCaptureHotkey", SettingControl::HotkeyBox},
    {"TenkeyButton", SettingControl::Code},
    {"KeyboardButton", SettingControl::Code},
    {"KeyboardSucc", SettingControl::Code},
    {"JoypadButton", SettingControl::Code},
    {"JoypadSucc", SettingControl::Code},
    {"ScreenCaptureOptCfg", SettingControl::Code},
};

// A row that the dialog edits names a control of the layout or one made by
// code, of a class that shows what the row's kind edits.
constexpr bool NamesAControlOfItsKind(const SettingRow& row) {
    if (row.Control.empty()) return row.Kind == SettingControl::None;
    for (const EnvConfigControlRow& c : EnvConfigControls)
        if (c.Name == row.Control) return row.Kind == SettingControl::None || Edits(row.Kind, c.Kind);
    for (const CodeMadeControl& c : CodeMadeControls)
        if (c.Name == row.Control) return row.Kind == SettingControl::None || row.Kind == c.Kind;
    return false;
}

}  // namespace tav
