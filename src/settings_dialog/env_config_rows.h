#pragma once
// The settings dialog's side of the setting rows (settings/setting_rows.h):
// a row's control, bound by the name the row gives, is loaded from the
// model by the row's kind; Apply reads it back, compares it with the model,
// stores it under the row's rule and reports it. Rows of kind Code have
// their steps in env_config_rows.cpp.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "forms/control.h"
#include "settings/setting_rows.h"

namespace tav {

class EnvConfigForm;

// The control each setting row of a control kind edits, by the row's place
// in SettingRows; bound once when the dialog is built.
using SettingRowControls = std::array<forms::Control*, SettingRows.size()>;

// Binds every row of a control kind to the control it names, of the class
// its kind edits; throws when the dialog lacks one (the layout's rows are
// checked when the module is compiled, the controls made by code here).
SettingRowControls BindSettingControls(EnvConfigForm& form);

// A value as a control shows it and the model holds it: a number (a truth
// value as 0 or 1), a pair of assignment options, or a text.
struct ApplyValue {
    int32_t First = 0;
    int32_t Second = 0;
    std::string Text;
    bool operator==(const ApplyValue&) const = default;
};

// Whether Apply compares, stores and reports the row.
bool Applied(const SettingRow& row);

// Copies the model's value into the row's control (nothing for a row the
// dialog does not show).
void LoadSetting(EnvConfigForm& form, const EnvConfig& model, const SettingRow& row);

// Puts the row's reset value in its control (nothing for a row without one).
void ResetSetting(EnvConfigForm& form, const SettingRow& row);

// Control `index` of an applied row; nullopt skips it (a list with no entry selected).
std::optional<ApplyValue> ReadSettingControl(EnvConfigForm& form, const SettingRow& row, int index);
// The model's value as the control would hold it; nullopt (no value held)
// never equals a control.
std::optional<ApplyValue> ReadSettingModel(EnvConfigForm& form, const EnvConfig& model, const SettingRow& row,
                                           int index);
// Stores a changed value, after the main window has followed it.
void StoreSettingControl(EnvConfigForm& form, EnvConfig& model, const SettingRow& row, const ApplyValue& value,
                         int index);

// The name of control `index` of a row: "KeyboardButton1_5" for pad 1,
// button 5; "TenkeyButton3"; the row's own name when it has one control.
std::string ApplyControlName(const SettingRow& row, int index);

}  // namespace tav
