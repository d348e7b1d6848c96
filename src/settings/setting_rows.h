#pragma once
// One row per setting of the model: its selector, item and sub-code, the
// field it maps to, its default and store rule, how the host reads and
// writes it, the dialog control that edits it (by the name the dialog's
// layout gives it), how the dialog loads it and how Apply reports it.
//
// TAVUI_GetConfig and TAVUI_SetConfig dispatch over these rows at compile
// time, the settings dialog loads and applies them in their order (the
// order of Apply's reports), and the tests take their expectations from
// them. A scalar setting is one row and its field; a setting whose rules
// the columns cannot say names its own functions (below the table, and the
// dialog's steps in env_config_rows.cpp for Kind Code).
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "settings/env_config.h"
#include "settings/setting_args.h"
#include "tavui.h"

namespace tav {

enum class SettingType : uint8_t { Bool, Int32, UInt32, Code };

// What a write does with a value before it reaches the field.
enum class StoreRule : uint8_t {
    AsIs,
    AtMost,     // an unsigned value above Limit is stored as Limit
    OnlyBelow,  // stored only when below Limit as a signed number, else ignored
};

// Where a read puts the value and a write takes it.
enum class SettingArg : uint8_t {
    None,      // no such read or write: an error
    Arg2,      // a 32-bit cell or value in Arg2
    Arg3,      // in Arg3 (Arg2 holds the sub-code)
    Constant,  // a write that stores the row's WriteConstant; no argument
    Code,      // the row's own function
};

// What the main window does after a host write and before Apply's store.
enum class SettingEffect : uint8_t { None, QuickMenu };

// How the settings dialog edits the setting; the control is found by name.
enum class SettingControl : uint8_t {
    None,        // not in the dialog
    CheckBox,    // checked
    TrackBar,    // the slider's value; a stored value beyond its range shows at the nearest end and is no change
    ComboIndex,  // the selected entry's index; nothing selected skips the row
    DecimalBox,  // a text box showing the value in signed decimal, read back as the C library's atoi reads it
    HotkeyBox,   // a hotkey box's word
    Code,        // the dialog's own step for the row (env_config_rows.cpp)
};

// How Apply reports a changed value: the four arguments after the kind.
enum class ApplyReport : uint8_t {
    Value,       // (config, item, value, 0)
    Text,        // (config, item, text, 0)
    Source,      // (config, item, sub, value)
    SourceText,  // (config, item, sub, text)
    Indexed,     // (config, index, value, 0)
    PadValue,    // (config, item, (c << 16) | b, value)
    PadAssign,   // (config, item, (c << 16) | b, option 1), then (config, Second, ..., option 2)
    None,        // stored only; the dialog's closing reports tell the host
};

// A scalar field: its value as 32 bits (a truth as 0 or 1) and its store
// of an argument (a truth from any nonzero bits, a number from the low 32).
struct SettingField {
    SettingType Type = SettingType::Code;
    uint32_t (*Get)(const EnvConfig&) = nullptr;
    void (*Put)(EnvConfig&, uintptr_t) = nullptr;
};

template <auto... Path>
constexpr auto& FieldOf(auto& config) {
    return (config.*....*Path);
}

// The field at the end of a path of members: Field<&EnvConfig::Sound, &EnvConfig::_Sound::Volume>().
template <auto... Path>
consteval SettingField Field() {
    using T = std::remove_cvref_t<decltype(FieldOf<Path...>(std::declval<EnvConfig&>()))>;
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>);
    SettingField f;
    f.Type = std::is_same_v<T, bool>      ? SettingType::Bool
             : std::is_same_v<T, int32_t> ? SettingType::Int32
                                          : SettingType::UInt32;
    f.Get = [](const EnvConfig& c) -> uint32_t {
        if constexpr (std::is_same_v<T, bool>) return FieldOf<Path...>(c) ? 1U : 0U;
        else return static_cast<uint32_t>(FieldOf<Path...>(c));
    };
    f.Put = [](EnvConfig& c, uintptr_t bits) {
        if constexpr (std::is_same_v<T, bool>) FieldOf<Path...>(c) = bits != 0;
        else FieldOf<Path...>(c) = static_cast<T>(static_cast<uint32_t>(bits));
    };
    return f;
}

inline constexpr int NoSub = -1;
inline constexpr int AnyItem = INT32_MIN;  // the item argument is the row's index (ten-key)

using SettingRead = TAVLIB_RESULT (*)(const EnvConfig&, void* arg1, void* arg2, void* arg3);
using SettingWrite = void (*)(EnvConfig&, void* arg1, void* arg2, void* arg3);

struct SettingRow {
    std::string_view Name{};  // the model's accessor of the setting
    TAVLIB_UI_CONFIG Config{};
    int Item = 0;
    int Sub = NoSub;
    SettingField Field{};  // scalar rows; the others name their functions
    int64_t Default = 0;   // a scalar's value after construction
    StoreRule Rule = StoreRule::AsIs;
    int64_t Limit = 0;
    SettingArg Read = SettingArg::Arg2;
    SettingArg Write = SettingArg::Arg2;
    uint32_t WriteConstant = 0;
    SettingEffect Effect = SettingEffect::None;
    SettingRead ReadCode = nullptr;
    SettingWrite WriteCode = nullptr;
    // The settings dialog.
    std::string_view Control{};  // a name, or the name before the index of a row of controls
    SettingControl Kind = SettingControl::None;
    ApplyReport Report = ApplyReport::Value;
    int Second = 0;          // the option-2 item of an assignment row
    uint32_t SoundFlag = 0;  // set when the row reports: the sound-changed event follows the sound rows
    int Count = 1;           // controls in the row: 1, the ten keys or the 48 pad buttons
    // What the page's "初期状態に戻す" puts in the row's control (the page
    // is the one of the row's selector): a value, shown as loading shows
    // one, that a row of kind Code hands to its step. None: the reset leaves
    // the control alone.
    std::optional<int64_t> Reset{};
};

// The reset of a row whose step has a rule of its own for it (the pad
// tables' assignments, the default capture folders).
inline constexpr int64_t ResetByStep = 0;

// The rows' own functions.
namespace setting_code {

using host_args::Bool;
using host_args::Button;
using host_args::Cell;
using host_args::Int;
using host_args::List;
using host_args::Pad;
using host_args::Text;
using host_args::U32;

using PadGet = uint32_t (EnvConfig::*)(int, int) const;
using PadSet = void (EnvConfig::*)(int, int, uint32_t);
using PadFlagGet = bool (EnvConfig::*)(int, int) const;
using PadFlagSet = void (EnvConfig::*)(int, int, bool);
using TextGet = const std::optional<std::string>& (EnvConfig::*)() const;
using TextSet = void (EnvConfig::*)(const char*);
using ListSet = void (EnvConfig::*)(const char* const*);

// Pad tables: Arg2 the packed pad and button, Arg3 the cell or the value.
template <PadGet Get>
TAVLIB_RESULT ReadPad(const EnvConfig& c, void*, void* key, void* dest) {
    return Cell(dest, (c.*Get)(Pad(key), Button(key)));
}
template <PadSet Set>
void WritePad(EnvConfig& c, void*, void* key, void* value) {
    (c.*Set)(Pad(key), Button(key), U32(value));
}
template <PadFlagGet Get>
TAVLIB_RESULT ReadPadFlag(const EnvConfig& c, void*, void* key, void* dest) {
    return Cell(dest, (c.*Get)(Pad(key), Button(key)) ? 1U : 0U);
}
template <PadFlagSet Set>
void WritePadFlag(EnvConfig& c, void*, void* key, void* value) {
    (c.*Set)(Pad(key), Button(key), Bool(value));
}

// Ten-key: Arg1 the key index, Arg2 the cell or the code.
inline TAVLIB_RESULT ReadTenkey(const EnvConfig& c, void* key, void* dest, void*) {
    return Cell(dest, c.Tenkey(Int(key)));
}
inline void WriteTenkey(EnvConfig& c, void* key, void* code, void*) { c.Tenkey(Int(key), U32(code)); }

// Texts, converted to the ANSI code page. The device name goes out as at
// most 256 bytes and a NUL; a path whole with its NUL into a buffer of the
// size the host gives, or not at all.
TAVLIB_RESULT DeviceNameText(const text::Codec& codec, void* dest, const std::optional<std::string>& name);
TAVLIB_RESULT PathText(const text::Codec& codec, void* dest, void* size, const std::optional<std::string>& path);

template <TextGet Get>
TAVLIB_RESULT ReadDeviceName(const EnvConfig& c, void*, void*, void* dest) {
    return DeviceNameText(c.Codec(), dest, (c.*Get)());
}
template <TextGet Get>
TAVLIB_RESULT ReadPath(const EnvConfig& c, void*, void* dest, void* size) {
    return PathText(c.Codec(), dest, size, (c.*Get)());
}
// Arg is the argument that holds the text or the list: 2 or 3.
template <TextSet Set, int Arg>
void WriteText(EnvConfig& c, void*, void* arg2, void* arg3) {
    (c.*Set)(Text(Arg == 2 ? arg2 : arg3));
}
template <ListSet Set, int Arg>
void WriteList(EnvConfig& c, void*, void* arg2, void* arg3) {
    (c.*Set)(List(Arg == 2 ? arg2 : arg3));
}

inline void ClearSaveFiles(EnvConfig& c, void*, void*, void*) { c.ClearSaveFileManagerList(); }
inline void AddSaveFile(EnvConfig& c, void*, void* row, void*) { c.AddSaveFileManagerList(List(row)); }

}  // namespace setting_code

namespace setting_rows {

using C = EnvConfig;
using A = SettingArg;
using K = SettingControl;
using R = ApplyReport;
namespace code = setting_code;
constexpr int PadCells = EnvConfig::PadCount * EnvConfig::PadButtonCount;

// In Apply's order; the host's own rows stand with their selector.
inline constexpr auto Rows = std::to_array<SettingRow>({
    {.Name = "BackgroundRun",
     .Config = TAVLIB_UI_CONFIG_SYSTEM,
     .Item = TAVLIB_UI_SYSTEM_BACKGROUND_RUN,
     .Field = Field<&C::_System, &C::__System::BackgroundRun>(),
     .Control = "BackgroundRunCheckBox",
     .Kind = K::CheckBox,
     .Reset = 1},
    {.Name = "ResetFDSelect",
     .Config = TAVLIB_UI_CONFIG_SYSTEM,
     .Item = TAVLIB_UI_SYSTEM_RESET_FD_SELECT,
     .Field = Field<&C::_System, &C::__System::ResetFDSelect>(),
     .Control = "ResetFDSelectCheckBox",
     .Kind = K::CheckBox,
     .Reset = 1},

    {.Name = "FullScreenModeList",
     .Config = TAVLIB_UI_CONFIG_GRAPHICS,
     .Item = TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST,
     .Read = A::None,
     .Write = A::Code,
     .WriteCode = code::WriteList<&C::FullScreenModeList, 2>,
     .Control = "GraphicsFullscreenModeComboBox",
     .Kind = K::Code},
    {.Name = "FullScreenMode",
     .Config = TAVLIB_UI_CONFIG_GRAPHICS,
     .Item = TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE,
     .Field = Field<&C::Graphics, &C::_Graphics::FullScreenMode>(),
     .Control = "GraphicsFullscreenModeComboBox",
     .Kind = K::ComboIndex,
     .Reset = 0},
    {.Name = "DirectDrawSystemMemory",
     .Config = TAVLIB_UI_CONFIG_GRAPHICS,
     .Item = TAVLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY,
     .Field = Field<&C::Graphics, &C::_Graphics::UseDirectDrawSystemMemory>(),
     .Control = "UseDirectDrawSystemMemoryCheckBox",
     .Kind = K::CheckBox,
     .Reset = 0},

    {.Name = "SoundQuality",
     .Config = TAVLIB_UI_CONFIG_SOUND,
     .Item = TAVLIB_UI_SOUND_QUALITY,
     .Field = Field<&C::Sound, &C::_Sound::Quality>(),
     .Default = TAVLIB_UI_SOUND_QUALITY_HIGH,
     .Rule = StoreRule::OnlyBelow,
     .Limit = 4,
     .Control = "SoundQualityGroup",
     .Kind = K::Code,
     .SoundFlag = TAVLIB_UI_SOUND_CHANGED_QUALITY,
     .Reset = TAVLIB_UI_SOUND_QUALITY_HIGH},
    {.Name = "SoundVolume",
     .Config = TAVLIB_UI_CONFIG_SOUND,
     .Item = TAVLIB_UI_SOUND_VOLUME,
     .Field = Field<&C::Sound, &C::_Sound::Volume>(),
     .Default = 100,
     .Control = "SoundVolumeTrackBar",
     .Kind = K::TrackBar,
     .Reset = 100},
    // Hides the beep source from the user; nothing shows it again.
    {.Name = "DisableSoundSourceBeep",
     .Config = TAVLIB_UI_CONFIG_SOUND,
     .Item = TAVLIB_UI_SOUND_SOURCE,
     .Sub = TAVLIB_UI_SOUND_SOURCE_DISABLE_BEEP,
     .Field = Field<&C::Sound, &C::_Sound::Source, &C::_Source::DisableBeep>(),
     .Read = A::None,
     .Write = A::Constant,
     .WriteConstant = 1,
     .Control = "SoundSourceBeepCheckBox",
     .Kind = K::Code},
    {.Name = "SoundSourceBeep",
     .Config = TAVLIB_UI_CONFIG_SOUND,
     .Item = TAVLIB_UI_SOUND_SOURCE,
     .Sub = TAVLIB_UI_SOUND_SOURCE_BEEP,
     .Field = Field<&C::Sound, &C::_Sound::Source, &C::_Source::Beep>(),
     .Default = 1,
     .Read = A::Arg3,
     .Write = A::Arg3,
     .Control = "SoundSourceBeepCheckBox",
     .Kind = K::CheckBox,
     .Report = R::Source,
     .Reset = 1},
    {.Name = "SoundSourceFM",
     .Config = TAVLIB_UI_CONFIG_SOUND,
     .Item = TAVLIB_UI_SOUND_SOURCE,
     .Sub = TAVLIB_UI_SOUND_SOURCE_FM,
     .Field = Field<&C::Sound, &C::_Sound::Source, &C::_Source::FM>(),
     .Default = 1,
     .Read = A::Arg3,
     .Write = A::Arg3,
     .Control = "SoundSourceFMCheckBox",
     .Kind = K::CheckBox,
     .Report = R::Source,
     .Reset = 1},
    {.Name = "SoundSourceMidi",
     .Config = TAVLIB_UI_CONFIG_SOUND,
     .Item = TAVLIB_UI_SOUND_SOURCE,
     .Sub = TAVLIB_UI_SOUND_SOURCE_MIDI,
     .Field = Field<&C::Sound, &C::_Sound::Source, &C::_Source::Midi>(),
     .Default = 1,
     .Read = A::Arg3,
     .Write = A::Arg3,
     .Control = "SoundSourceMidiCheckBox",
     .Kind = K::CheckBox,
     .Report = R::Source,
     .SoundFlag = TAVLIB_UI_SOUND_CHANGED_MIDI,
     .Reset = 1},
    {.Name = "SoundSourceMidiDeviceNameList",
     .Config = TAVLIB_UI_CONFIG_SOUND,
     .Item = TAVLIB_UI_SOUND_SOURCE,
     .Sub = TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST,
     .Read = A::None,
     .Write = A::Code,
     .WriteCode = code::WriteList<&C::SoundSourceMidiDeviceNameList, 3>,
     .Control = "SoundSourceMidiDeviceComboBox",
     .Kind = K::Code},
    {.Name = "SoundSourceMidiDeviceName",
     .Config = TAVLIB_UI_CONFIG_SOUND,
     .Item = TAVLIB_UI_SOUND_SOURCE,
     .Sub = TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE,
     .Read = A::Code,
     .Write = A::Code,
     .ReadCode = code::ReadDeviceName<&C::SoundSourceMidiDeviceName>,
     .WriteCode = code::WriteText<&C::SoundSourceMidiDeviceName, 3>,
     .Control = "SoundSourceMidiDeviceComboBox",
     .Kind = K::Code,
     .Report = R::SourceText,
     .SoundFlag = TAVLIB_UI_SOUND_CHANGED_MIDI,
     .Reset = 0},
    {.Name = "SoundFddSeek",
     .Config = TAVLIB_UI_CONFIG_SOUND,
     .Item = TAVLIB_UI_SOUND_FDDSEEK,
     .Field = Field<&C::Sound, &C::_Sound::FddSeek>(),
     .Control = "FDDSeekSoundCheckBox",
     .Kind = K::CheckBox,
     .Reset = 0},

    {.Name = "Tenkey",
     .Config = TAVLIB_UI_CONFIG_TENKEY,
     .Item = AnyItem,
     .Read = A::Code,
     .Write = A::Code,
     .ReadCode = code::ReadTenkey,
     .WriteCode = code::WriteTenkey,
     .Control = "TenkeyButton",
     .Kind = K::Code,
     .Report = R::Indexed,
     .Count = EnvConfig::TenkeyCount,
     .Reset = ResetByStep},

    {.Name = "KeyboardAssignOption1",
     .Config = TAVLIB_UI_CONFIG_KEYBOARD,
     .Item = TAVLIB_UI_KEYBOARD_ASSIGN_OPTION1,
     .Read = A::Code,
     .Write = A::Code,
     .ReadCode = code::ReadPad<&C::KeyboardAssignOption1>,
     .WriteCode = code::WritePad<&C::KeyboardAssignOption1>,
     .Control = "KeyboardButton",
     .Kind = K::Code,
     .Report = R::PadAssign,
     .Second = TAVLIB_UI_KEYBOARD_ASSIGN_OPTION2,
     .Count = PadCells,
     .Reset = ResetByStep},
    // Loaded and applied with option 1.
    {.Name = "KeyboardAssignOption2",
     .Config = TAVLIB_UI_CONFIG_KEYBOARD,
     .Item = TAVLIB_UI_KEYBOARD_ASSIGN_OPTION2,
     .Read = A::Code,
     .Write = A::Code,
     .ReadCode = code::ReadPad<&C::KeyboardAssignOption2>,
     .WriteCode = code::WritePad<&C::KeyboardAssignOption2>,
     .Control = "KeyboardButton"},
    {.Name = "KeyboardSucc",
     .Config = TAVLIB_UI_CONFIG_KEYBOARD,
     .Item = TAVLIB_UI_KEYBOARD_SUCC,
     .Read = A::Code,
     .Write = A::Code,
     .ReadCode = code::ReadPadFlag<&C::KeyboardSucc>,
     .WriteCode = code::WritePadFlag<&C::KeyboardSucc>,
     .Control = "KeyboardSucc",
     .Kind = K::Code,
     .Report = R::PadValue,
     .Count = PadCells,
     .Reset = ResetByStep},

    {.Name = "Joypad",
     .Config = TAVLIB_UI_CONFIG_JOYPAD,
     .Item = TAVLIB_UI_JOYPAD_ENABLE,
     .Field = Field<&C::_Joypad, &C::__Joypad::Enable>(),
     .Control = "EnableJoypadCheckBox",
     .Kind = K::CheckBox,
     .Reset = 0},
    // The number of controller pages on the keyboard and the gamepad page.
    {.Name = "JoypadNum",
     .Config = TAVLIB_UI_CONFIG_JOYPAD,
     .Item = TAVLIB_UI_JOYPAD_NUM,
     .Field = Field<&C::_Joypad, &C::__Joypad::Num>(),
     .Default = 1,
     .Control = "KeyboardPadTab",
     .Kind = K::Code},
    {.Name = "JoypadButtons",
     .Config = TAVLIB_UI_CONFIG_JOYPAD,
     .Item = TAVLIB_UI_JOYPAD_BUTTONS,
     .Field = Field<&C::_Joypad, &C::__Joypad::Buttons>(),
     .Default = 2},
    {.Name = "JoypadAssignOption1",
     .Config = TAVLIB_UI_CONFIG_JOYPAD,
     .Item = TAVLIB_UI_JOYPAD_ASSIGN_OPTION1,
     .Read = A::Code,
     .Write = A::Code,
     .ReadCode = code::ReadPad<&C::JoypadAssignOption1>,
     .WriteCode = code::WritePad<&C::JoypadAssignOption1>,
     .Control = "JoypadButton",
     .Kind = K::Code,
     .Report = R::PadAssign,
     .Second = TAVLIB_UI_JOYPAD_ASSIGN_OPTION2,
     .Count = PadCells,
     .Reset = ResetByStep},
    // Loaded and applied with option 1.
    {.Name = "JoypadAssignOption2",
     .Config = TAVLIB_UI_CONFIG_JOYPAD,
     .Item = TAVLIB_UI_JOYPAD_ASSIGN_OPTION2,
     .Read = A::Code,
     .Write = A::Code,
     .ReadCode = code::ReadPad<&C::JoypadAssignOption2>,
     .WriteCode = code::WritePad<&C::JoypadAssignOption2>,
     .Control = "JoypadButton"},
    {.Name = "JoypadSucc",
     .Config = TAVLIB_UI_CONFIG_JOYPAD,
     .Item = TAVLIB_UI_JOYPAD_SUCC,
     .Read = A::Code,
     .Write = A::Code,
     .ReadCode = code::ReadPadFlag<&C::JoypadSucc>,
     .WriteCode = code::WritePadFlag<&C::JoypadSucc>,
     .Control = "JoypadSucc",
     .Kind = K::Code,
     .Report = R::PadValue,
     .Count = PadCells,
     .Reset = ResetByStep},

    // Locks the dialog's quick-save settings; nothing clears it again.
    {.Name = "HideQuickSave",
     .Config = TAVLIB_UI_CONFIG_MISC,
     .Item = TAVLIB_UI_MISC_HIDE_QUICKSAVE,
     .Field = Field<&C::Misc, &C::_Misc::HideQuickSave>(),
     .Read = A::None,
     .Write = A::Constant,
     .WriteConstant = 1,
     .Control = "QuickSaveGroup",
     .Kind = K::Code},
    {.Name = "QuickSave",
     .Config = TAVLIB_UI_CONFIG_MISC,
     .Item = TAVLIB_UI_MISC_QUICKSAVE,
     .Field = Field<&C::Misc, &C::_Misc::QuickSave>(),
     .Effect = SettingEffect::QuickMenu,
     .Control = "EnableQuickSaveCheckBox",
     .Kind = K::CheckBox,
     .Reset = 0},
    {.Name = "ScreenCaptureKeyCode",
     .Config = TAVLIB_UI_CONFIG_MISC,
     .Item = TAVLIB_UI_MISC_SCREEN_CAPTURE_KEY,
     .Field = Field<&C::Misc, &C::_Misc::ScreenCapture, &C::_ScreenCapture::ShortCut>(),
     .Control = "ScreenCaptureHotkey",
     .Kind = K::HotkeyBox,
     .Report = R::None,
     .Reset = 0x2C},  // the hotkey word of Print Screen (VK_SNAPSHOT), no modifier
    {.Name = "ScreenCaptureFileType",
     .Config = TAVLIB_UI_CONFIG_MISC,
     .Item = TAVLIB_UI_MISC_SCREEN_CAPTURE_TYPE,
     .Field = Field<&C::Misc, &C::_Misc::ScreenCapture, &C::_ScreenCapture::File, &C::_File::Type>(),
     .Control = "ScreenCaptureOptCfg",
     .Kind = K::Code,
     .Reset = TAVLIB_UI_GRP_PNG},
    {.Name = "ScreenCapturePngOption",
     .Config = TAVLIB_UI_CONFIG_MISC,
     .Item = TAVLIB_UI_MISC_SCREEN_CAPTURE_PNG,
     .Field = Field<&C::Misc, &C::_Misc::ScreenCapture, &C::_ScreenCapture::File, &C::_File::PngOption>(),
     .Rule = StoreRule::AtMost,
     .Limit = 9,
     .Control = "ScreenCaptureOptCfg",
     .Kind = K::Code,
     .Reset = 6},
    {.Name = "ScreenCaptureJpegOption",
     .Config = TAVLIB_UI_CONFIG_MISC,
     .Item = TAVLIB_UI_MISC_SCREEN_CAPTURE_JPEG,
     .Field = Field<&C::Misc, &C::_Misc::ScreenCapture, &C::_ScreenCapture::File, &C::_File::JpegOption>(),
     .Rule = StoreRule::AtMost,
     .Limit = 100,
     .Control = "ScreenCaptureOptCfg",
     .Kind = K::Code,
     .Reset = 80},
    {.Name = "ScreenCapturePath",
     .Config = TAVLIB_UI_CONFIG_MISC,
     .Item = TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH,
     .Read = A::Code,
     .Write = A::Code,
     .ReadCode = code::ReadPath<&C::ScreenCapturePath>,
     .WriteCode = code::WriteText<&C::ScreenCapturePath, 2>,
     .Control = "ScreenCapturePathTextBox",
     .Kind = K::Code,
     .Report = R::Text,
     .Reset = ResetByStep},
    {.Name = "MovieCaptureResize",
     .Config = TAVLIB_UI_CONFIG_MISC,
     .Item = TAVLIB_UI_MISC_MOVIE_CAPTURE_RESIZE,
     .Field = Field<&C::Misc, &C::_Misc::MovieCapture, &C::_MovieCapture::Resize>(),
     .Control = "MovieCaptureResizeCheckBox",
     .Kind = K::CheckBox,
     .Reset = 0},
    {.Name = "MovieCaptureWidth",
     .Config = TAVLIB_UI_CONFIG_MISC,
     .Item = TAVLIB_UI_MISC_MOVIE_CAPTURE_WIDTH,
     .Field = Field<&C::Misc, &C::_Misc::MovieCapture, &C::_MovieCapture::Width>(),
     .Control = "MovieCaptureResizeWidthTextBox",
     .Kind = K::DecimalBox,
     .Reset = 0},
    {.Name = "MovieCaptureHeight",
     .Config = TAVLIB_UI_CONFIG_MISC,
     .Item = TAVLIB_UI_MISC_MOVIE_CAPTURE_HEIGHT,
     .Field = Field<&C::Misc, &C::_Misc::MovieCapture, &C::_MovieCapture::Height>(),
     .Control = "MovieCaptureResizeHeightTextBox",
     .Kind = K::DecimalBox,
     .Reset = 0},
    {.Name = "MovieCaptureKeyCode",
     .Config = TAVLIB_UI_CONFIG_MISC,
     .Item = TAVLIB_UI_MISC_MOVIE_CAPTURE_KEY,
     .Field = Field<&C::Misc, &C::_Misc::MovieCapture, &C::_MovieCapture::ShortCut>(),
     .Control = "MovieCaptureHotkey",
     .Kind = K::HotkeyBox,
     .Report = R::None,
     .Reset = 0x13},  // the hotkey word of Pause (VK_PAUSE), no modifier
    {.Name = "MovieCapturePath",
     .Config = TAVLIB_UI_CONFIG_MISC,
     .Item = TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH,
     .Read = A::Code,
     .Write = A::Code,
     .ReadCode = code::ReadPath<&C::MovieCapturePath>,
     .WriteCode = code::WriteText<&C::MovieCapturePath, 2>,
     .Control = "MovieCapturePathTextBox",
     .Kind = K::Code,
     .Report = R::Text,
     .Reset = ResetByStep},

    {.Name = "ClearSaveFileManagerList",
     .Config = TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER,
     .Item = TAVLIB_UI_SAVE_FILE_CLEAR_LIST,
     .Read = A::None,
     .Write = A::Code,
     .WriteCode = code::ClearSaveFiles},
    {.Name = "AddSaveFileManagerList",
     .Config = TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER,
     .Item = TAVLIB_UI_SAVE_FILE_ADD_LIST,
     .Read = A::None,
     .Write = A::Code,
     .WriteCode = code::AddSaveFile},
    {.Name = "SelectSaveFile",
     .Config = TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER,
     .Item = TAVLIB_UI_SAVE_FILE_SET,
     .Field = Field<&C::SaveFileManager, &C::_SaveFileManager::Select>(),
     .Read = A::None},
});

}  // namespace setting_rows

inline constexpr const auto& SettingRows = setting_rows::Rows;

// The row of a setting by its name; a name without a row does not compile.
consteval const SettingRow& SettingNamed(std::string_view name) {
    for (const SettingRow& row : SettingRows)
        if (row.Name == name) return row;
    throw "no setting row of that name";
}

// The same for row I: the tests fold into the caller's decision tree.
template <size_t I>
bool SelectsRow(int32_t config, void* arg1, void* arg2) {
    constexpr const SettingRow& Row = SettingRows[I];
    if (config != Row.Config) return false;
    if constexpr (Row.Item != AnyItem) {
        if (host_args::Int(arg1) != Row.Item) return false;
    }
    if constexpr (Row.Sub != NoSub) {
        if (host_args::Int(arg2) != Row.Sub) return false;
    }
    return true;
}

// Stores bits (an argument's, or a control's value) in a scalar row's field under its rule.
inline void StoreSetting(const SettingRow& row, EnvConfig& config, uintptr_t bits) {
    switch (row.Rule) {
    case StoreRule::AsIs: break;
    case StoreRule::AtMost: bits = std::min(static_cast<uint32_t>(bits), static_cast<uint32_t>(row.Limit)); break;
    case StoreRule::OnlyBelow:
        if (static_cast<int32_t>(static_cast<uint32_t>(bits)) >= row.Limit) return;
        break;
    }
    row.Field.Put(config, bits);
}

}  // namespace tav
