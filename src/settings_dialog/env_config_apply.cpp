#include "settings_dialog/env_config_apply.h"

#include <algorithm>
#include <array>

#include "settings/env_config.h"
#include "settings_dialog/env_config_form.h"
#include "text/ansi_text.h"
#include "widgets/hotkey_button.h"
#include "widgets/ss_config_form.h"

namespace tav {
namespace {

using Value = std::optional<ApplyValue>;
using Form = EnvConfigForm;
using Model = EnvConfig;

constexpr int PadButtons = AssignButtonCount;
constexpr int PadCount = AssignButtonsPerKind;

ApplyValue Number(int64_t v) { return ApplyValue{int32_t(v), 0, {}}; }
ApplyValue Pair(uint32_t a, uint32_t b) { return ApplyValue{int32_t(a), int32_t(b), {}}; }
ApplyValue Text(std::string t) { return ApplyValue{0, 0, std::move(t)}; }
Value Path(const std::optional<std::string>& p) { return p ? Value(Text(*p)) : std::nullopt; }
// A folder box. The model keeps its folder when given an empty one, so an
// empty box (also what a model without a folder shows) is no change.
Value FolderBox(const forms::TextBox& box) { return box.Text().empty() ? std::nullopt : Value(Text(box.Text())); }
int Pad(int i) { return i / PadButtons; }
int Button(int i) { return i % PadButtons; }

// Reads a movie size box as the C library's atoi does, without its overflow:
// blanks, a sign, ASCII digits up to the first other character.
int32_t ReadDecimal(const std::string& utf8) {
    const std::string ansi = text::ToAnsi(utf8);
    size_t i = 0;
    while (i < ansi.size() && (ansi[i] == ' ' || (ansi[i] >= '\t' && ansi[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < ansi.size() && (ansi[i] == '+' || ansi[i] == '-')) negative = ansi[i++] == '-';
    int64_t value = 0;
    for (; i < ansi.size() && ansi[i] >= '0' && ansi[i] <= '9'; ++i) {
        value = value * 10 + (ansi[i] - '0');
        if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t Quality(Form& f) {
    return f.SoundQualityLowRadioButton->Checked()      ? 1
           : f.SoundQualityMiddleRadioButton->Checked() ? 2
           : f.SoundQualityHighRadioButton->Checked()   ? 3
                                                        : 0;
}

// The two options of an assignment button, and of its setting.
Value Options(const PadAssignButton& b) { return Pair(uint32_t(b.AssignOption1()), uint32_t(b.AssignOption2())); }

Value ModelOptions(const Model& m, int i, bool joypad) {
    const int c = Pad(i), b = Button(i);
    return joypad ? Pair(m.JoypadAssignOption1(c, b), m.JoypadAssignOption2(c, b))
                  : Pair(m.KeyboardAssignOption1(c, b), m.KeyboardAssignOption2(c, b));
}

void StoreOptions(Model& m, const ApplyValue& v, int i, bool joypad) {
    const int c = Pad(i), b = Button(i);
    if (joypad) {
        m.JoypadAssignOption1(c, b, uint32_t(v.First));
        m.JoypadAssignOption2(c, b, uint32_t(v.Second));
    } else {
        m.KeyboardAssignOption1(c, b, uint32_t(v.First));
        m.KeyboardAssignOption2(c, b, uint32_t(v.Second));
    }
}

Value Selected(forms::ComboBox& list, bool text) {
    const int i = list.SelectedIndex();
    if (i < 0) return std::nullopt;
    return text ? Text(list.SelectedText()) : Number(i);
}

using Row = EnvConfigApplyRow;
using R = ApplyReport;

const auto Rows = std::to_array<Row>({
    {1, "BackgroundRunCheckBox", "BackgroundRun", TAVLIB_UI_CONFIG_SYSTEM, TAVLIB_UI_SYSTEM_BACKGROUND_RUN, 0, R::Value, 0, 1,
     [](Form& f, int) -> Value { return Number(f.BackgroundRunCheckBox->Checked()); },
     [](const Model& m, int) -> Value { return Number(m.BackgroundRun()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.BackgroundRun(v.First != 0); }},
    {2, "ResetFDSelectCheckBox", "ResetFDSelect", TAVLIB_UI_CONFIG_SYSTEM, TAVLIB_UI_SYSTEM_RESET_FD_SELECT, 0, R::Value, 0, 1,
     [](Form& f, int) -> Value { return Number(f.ResetFDSelectCheckBox->Checked()); },
     [](const Model& m, int) -> Value { return Number(m.ResetFDSelect()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.ResetFDSelect(v.First != 0); }},
    {3, "GraphicsFullscreenModeComboBox", "FullScreenMode", TAVLIB_UI_CONFIG_GRAPHICS, TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE, 0,
     R::Value, 0, 1, [](Form& f, int) { return Selected(*f.GraphicsFullscreenModeComboBox, false); },
     [](const Model& m, int) -> Value { return Number(m.FullScreenMode()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.FullScreenMode(v.First); }},
    {4, "UseDirectDrawSystemMemoryCheckBox", "DirectDrawSystemMemory", TAVLIB_UI_CONFIG_GRAPHICS,
     TAVLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY, 0, R::Value, 0, 1,
     [](Form& f, int) -> Value { return Number(f.UseDirectDrawSystemMemoryCheckBox->Checked()); },
     [](const Model& m, int) -> Value { return Number(m.DirectDrawSystemMemory()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.DirectDrawSystemMemory(v.First != 0); }},
    {5, "SoundQualityGroup", "SoundQuality", TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_QUALITY, 0, R::Value,
     TAVLIB_UI_SOUND_CHANGED_QUALITY, 1, [](Form& f, int) -> Value { return Number(Quality(f)); },
     [](const Model& m, int) -> Value { return Number(m.SoundQuality()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.SoundQuality(v.First); }},
    {6, "SoundVolumeTrackBar", "SoundVolume", TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_VOLUME, 0, R::Value, 0, 1,
     [](Form& f, int) -> Value { return Number(f.SoundVolumeTrackBar->Value()); },
     // A stored volume outside the slider's range is shown at its nearest
     // end; leaving it there is no change.
     [](const Model& m, int) -> Value { return Number(std::clamp<int32_t>(m.SoundVolume(), 0, 100)); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.SoundVolume(v.First); }},
    {7, "SoundSourceBeepCheckBox", "SoundSourceBeep", TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_SOURCE,
     TAVLIB_UI_SOUND_SOURCE_BEEP, R::Source, 0, 1,
     [](Form& f, int) -> Value { return Number(f.SoundSourceBeepCheckBox->Checked()); },
     [](const Model& m, int) -> Value { return Number(m.SoundSourceBeep()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.SoundSourceBeep(v.First != 0); }},
    {8, "SoundSourceFMCheckBox", "SoundSourceFM", TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_SOURCE, TAVLIB_UI_SOUND_SOURCE_FM,
     R::Source, 0, 1, [](Form& f, int) -> Value { return Number(f.SoundSourceFMCheckBox->Checked()); },
     [](const Model& m, int) -> Value { return Number(m.SoundSourceFM()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.SoundSourceFM(v.First != 0); }},
    {9, "SoundSourceMidiCheckBox", "SoundSourceMidi", TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_SOURCE,
     TAVLIB_UI_SOUND_SOURCE_MIDI, R::Source, TAVLIB_UI_SOUND_CHANGED_MIDI, 1,
     [](Form& f, int) -> Value { return Number(f.SoundSourceMidiCheckBox->Checked()); },
     [](const Model& m, int) -> Value { return Number(m.SoundSourceMidi()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.SoundSourceMidi(v.First != 0); }},
    {10, "SoundSourceMidiDeviceComboBox", "SoundSourceMidiDeviceName", TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_SOURCE,
     TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE, R::SourceText, TAVLIB_UI_SOUND_CHANGED_MIDI, 1,
     [](Form& f, int) { return Selected(*f.SoundSourceMidiDeviceComboBox, true); },
     [](const Model& m, int) { return Path(m.SoundSourceMidiDeviceName()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.SoundSourceMidiDeviceNameUtf8(v.Text); }},
    {11, "FDDSeekSoundCheckBox", "SoundFddSeek", TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_FDDSEEK, 0, R::Value, 0, 1,
     [](Form& f, int) -> Value { return Number(f.FDDSeekSoundCheckBox->Checked()); },
     [](const Model& m, int) -> Value { return Number(m.SoundFddSeek()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.SoundFddSeek(v.First != 0); }},
    {12, "", "", TAVLIB_UI_CONFIG_SOUND, 0, 0, R::SoundChanged, 0, 0, nullptr, nullptr, nullptr},
    {13, "TenkeyButton", "Tenkey", TAVLIB_UI_CONFIG_TENKEY, 0, 0, R::Indexed, 0, TenkeyButtonCount,
     [](Form& f, int i) -> Value { return Number(f._TenkeyButton[size_t(i)]->KeyCode()); },
     [](const Model& m, int i) -> Value { return Number(m.Tenkey(i)); },
     [](Form&, Model& m, const ApplyValue& v, int i) { m.Tenkey(i, uint32_t(v.First)); }},
    {14, "KeyboardButton", "KeyboardAssignOption1, KeyboardAssignOption2", TAVLIB_UI_CONFIG_KEYBOARD,
     TAVLIB_UI_KEYBOARD_ASSIGN_OPTION1, TAVLIB_UI_KEYBOARD_ASSIGN_OPTION2, R::PadAssign, 0, PadCount,
     [](Form& f, int i) { return Options(*f._KeyboardButton[size_t(i)]); },
     [](const Model& m, int i) { return ModelOptions(m, i, false); },
     [](Form&, Model& m, const ApplyValue& v, int i) { StoreOptions(m, v, i, false); }},
    {15, "KeyboardSucc", "KeyboardSucc", TAVLIB_UI_CONFIG_KEYBOARD, TAVLIB_UI_KEYBOARD_SUCC, 0, R::PadValue, 0, PadCount,
     [](Form& f, int i) -> Value { return Number(f.KeyboardSuccCheckBox[size_t(i)]->Checked()); },
     [](const Model& m, int i) -> Value { return Number(m.KeyboardSucc(Pad(i), Button(i))); },
     [](Form&, Model& m, const ApplyValue& v, int i) { m.KeyboardSucc(Pad(i), Button(i), v.First != 0); }},
    {16, "EnableJoypadCheckBox", "Joypad", TAVLIB_UI_CONFIG_JOYPAD, TAVLIB_UI_JOYPAD_ENABLE, 0, R::Value, 0, 1,
     [](Form& f, int) -> Value { return Number(f.EnableJoypadCheckBox->Checked()); },
     [](const Model& m, int) -> Value { return Number(m.Joypad()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.Joypad(v.First != 0); }},
    {17, "JoypadButton", "JoypadAssignOption1, JoypadAssignOption2", TAVLIB_UI_CONFIG_JOYPAD, TAVLIB_UI_JOYPAD_ASSIGN_OPTION1,
     TAVLIB_UI_JOYPAD_ASSIGN_OPTION2, R::PadAssign, 0, PadCount,
     [](Form& f, int i) { return Options(*f._JoypadButton[size_t(i)]); },
     [](const Model& m, int i) { return ModelOptions(m, i, true); },
     [](Form&, Model& m, const ApplyValue& v, int i) { StoreOptions(m, v, i, true); }},
    {18, "JoypadSucc", "JoypadSucc", TAVLIB_UI_CONFIG_JOYPAD, TAVLIB_UI_JOYPAD_SUCC, 0, R::PadValue, 0, PadCount,
     [](Form& f, int i) -> Value { return Number(f.JoypadSuccCheckBox[size_t(i)]->Checked()); },
     [](const Model& m, int i) -> Value { return Number(m.JoypadSucc(Pad(i), Button(i))); },
     [](Form&, Model& m, const ApplyValue& v, int i) { m.JoypadSucc(Pad(i), Button(i), v.First != 0); }},
    {19, "EnableQuickSaveCheckBox", "QuickSave", TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_QUICKSAVE, 0, R::Value, 0, 1,
     [](Form& f, int) -> Value { return Number(f.EnableQuickSaveCheckBox->Checked()); },
     [](const Model& m, int) -> Value { return Number(m.QuickSave()); },
     [](Form& f, Model& m, const ApplyValue& v, int) {
         // The menu follows before the model.
         if (f.QuickSaveApplied) f.QuickSaveApplied(v.First != 0);
         m.QuickSave(v.First != 0);
     }},
    {20, "ScreenCaptureHotkey", "ScreenCaptureKeyCode", TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_SCREEN_CAPTURE_KEY, 0, R::None, 0,
     1, [](Form& f, int) -> Value { return Number(f.ScreenCaptureHotkey->Hotkey()); },
     [](const Model& m, int) -> Value { return Number(m.ScreenCaptureKeyCode()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.ScreenCaptureKeyCode(uint32_t(v.First)); }},
    {21, "ScreenCaptureOptCfg", "ScreenCaptureFileType", TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_SCREEN_CAPTURE_TYPE, 0,
     R::Value, 0, 1, [](Form& f, int) -> Value { return Number(f.ScreenCaptureOptCfg->GrpType()); },
     [](const Model& m, int) -> Value { return Number(m.ScreenCaptureFileType()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.ScreenCaptureFileType(v.First); }},
    {22, "ScreenCaptureOptCfg", "ScreenCapturePngOption", TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_SCREEN_CAPTURE_PNG, 0,
     R::Value, 0, 1, [](Form& f, int) -> Value { return Number(f.ScreenCaptureOptCfg->PngCompLevel()); },
     [](const Model& m, int) -> Value { return Number(int32_t(m.ScreenCapturePngOption())); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.ScreenCapturePngOption(uint32_t(v.First)); }},
    {23, "ScreenCaptureOptCfg", "ScreenCaptureJpegOption", TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_SCREEN_CAPTURE_JPEG, 0,
     R::Value, 0, 1, [](Form& f, int) -> Value { return Number(f.ScreenCaptureOptCfg->JpegQuality()); },
     [](const Model& m, int) -> Value { return Number(int32_t(m.ScreenCaptureJpegOption())); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.ScreenCaptureJpegOption(uint32_t(v.First)); }},
    {24, "ScreenCapturePathTextBox", "ScreenCapturePath", TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH, 0,
     R::Text, 0, 1, [](Form& f, int) { return FolderBox(*f.ScreenCapturePathTextBox); },
     [](const Model& m, int) { return Path(m.ScreenCapturePath()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.ScreenCapturePathUtf8(v.Text); }},
    {25, "MovieCaptureResizeCheckBox", "MovieCaptureResize", TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_MOVIE_CAPTURE_RESIZE, 0,
     R::Value, 0, 1, [](Form& f, int) -> Value { return Number(f.MovieCaptureResizeCheckBox->Checked()); },
     [](const Model& m, int) -> Value { return Number(m.MovieCaptureResize()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.MovieCaptureResize(v.First != 0); }},
    {26, "MovieCaptureResizeWidthTextBox", "MovieCaptureWidth", TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_MOVIE_CAPTURE_WIDTH, 0,
     R::Value, 0, 1, [](Form& f, int) -> Value { return Number(ReadDecimal(f.MovieCaptureResizeWidthTextBox->Text())); },
     [](const Model& m, int) -> Value { return Number(m.MovieCaptureWidth()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.MovieCaptureWidth(v.First); }},
    {27, "MovieCaptureResizeHeightTextBox", "MovieCaptureHeight", TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_MOVIE_CAPTURE_HEIGHT,
     0, R::Value, 0, 1,
     [](Form& f, int) -> Value { return Number(ReadDecimal(f.MovieCaptureResizeHeightTextBox->Text())); },
     [](const Model& m, int) -> Value { return Number(m.MovieCaptureHeight()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.MovieCaptureHeight(v.First); }},
    {28, "MovieCaptureHotkey", "MovieCaptureKeyCode", TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_MOVIE_CAPTURE_KEY, 0, R::None, 0, 1,
     [](Form& f, int) -> Value { return Number(f.MovieCaptureHotkey->Hotkey()); },
     [](const Model& m, int) -> Value { return Number(m.MovieCaptureKeyCode()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.MovieCaptureKeyCode(uint32_t(v.First)); }},
    {29, "MovieCapturePathTextBox", "MovieCapturePath", TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH, 0, R::Text, 0,
     1, [](Form& f, int) { return FolderBox(*f.MovieCapturePathTextBox); },
     [](const Model& m, int) { return Path(m.MovieCapturePath()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.MovieCapturePathUtf8(v.Text); }},
});

}  // namespace

std::span<const EnvConfigApplyRow> EnvConfigApplyRows() { return Rows; }

std::string ApplyControlName(const EnvConfigApplyRow& row, int index) {
    std::string name(row.Control);
    if (row.Count == PadCount) return name + std::to_string(Pad(index)) + "_" + std::to_string(Button(index));
    if (row.Count > 1) return name + std::to_string(index);
    return name;
}

}  // namespace tav
