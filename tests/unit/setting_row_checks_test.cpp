// The check the module's build applies to every setting row the settings
// dialog edits: a row naming a control the dialog lacks, or a control of a
// class that cannot show what the row edits, stops the build.
#include <gtest/gtest.h>

#include <string_view>

#include "settings_dialog/setting_row_checks.h"

namespace {

using tav::SettingControl;

constexpr tav::SettingRow Naming(std::string_view control, SettingControl kind) {
    tav::SettingRow row;
    row.Name = "Probe";
    row.Control = control;
    row.Kind = kind;
    return row;
}

struct Case {
    std::string_view Control;
    SettingControl Kind;
    bool Builds;
};

// Control names and classes as the settings dialog's pages list them.
constexpr Case kCases[] = {
    {"BackgroundRunCheckBox", SettingControl::CheckBox, true},
    {"GraphicsFullscreenModeComboBox", SettingControl::ComboIndex, true},
    {"MovieCaptureResizeWidthTextBox", SettingControl::DecimalBox, true},
    {"SoundVolumeTrackBar", SettingControl::TrackBar, true},
    {"ScreenCaptureHotkey", SettingControl::HotkeyBox, true},
    // No such control.
    {"BackgroundRunCheckBx", SettingControl::CheckBox, false},
    {"", SettingControl::CheckBox, false},
    // A control of another class than the row's kind edits.
    {"MovieCaptureResizeWidthTextBox", SettingControl::CheckBox, false},
    {"BackgroundRunCheckBox", SettingControl::ComboIndex, false},
    {"GraphicsFullscreenModeComboBox", SettingControl::DecimalBox, false},
    {"SoundVolumeTrackBar", SettingControl::HotkeyBox, false},
    {"ScreenCaptureHotkey", SettingControl::TrackBar, false},
    {"SystemRunGroup", SettingControl::CheckBox, false},
};

constexpr bool EveryCaseAsExpected() {
    for (const Case& c : kCases)
        if (tav::NamesAControlOfItsKind(Naming(c.Control, c.Kind)) != c.Builds) return false;
    return true;
}
// Decided when this file compiles, as the module's own rows are.
static_assert(EveryCaseAsExpected());

TEST(SettingRowChecks, RefuseAMissingControlOrOneOfAnotherKind) {
    for (const Case& c : kCases)
        EXPECT_EQ(tav::NamesAControlOfItsKind(Naming(c.Control, c.Kind)), c.Builds) << c.Control;
}

}  // namespace
