#include "settings/env_config.h"

#include <utility>

#include "settings/setting_rows.h"

namespace tav {
namespace {

// Writers decode into a new value first and assign last, so that a failed
// decode leaves the model as it was.

void StoreAnsiUnlessEmpty(const text::Codec& Codec, std::optional<std::string>& Field, const char* Ansi) {
    if (Ansi == nullptr || *Ansi == '\0') return;
    Field = Codec.FromAnsi(Ansi);
}

void StoreUtf8UnlessEmpty(std::optional<std::string>& Field, std::string_view Utf8) {
    if (Utf8.empty()) return;
    Field = std::string(Utf8);
}

// A host cannot make a present list empty, nor absent again: a list without a
// first entry changes nothing.
void StoreList(const text::Codec& Codec, std::optional<std::vector<std::string>>& List, const char* const* Items) {
    if (Items == nullptr || Items[0] == nullptr || Items[0][0] == '\0') return;
    std::vector<std::string> Entries;
    for (const char* const* Item = Items; *Item != nullptr && **Item != '\0'; ++Item) {
        Entries.push_back(Codec.FromAnsi(*Item));
    }
    List = std::move(Entries);
}

bool InPadRange(int JoypadNum, int ButtonNum) {
    return JoypadNum >= 0 && JoypadNum < EnvConfig::PadCount && ButtonNum >= 0 && ButtonNum < EnvConfig::PadButtonCount;
}

constexpr uint32_t kNoSaveFileSelected = 0xFFFFFFFF;

}  // namespace

EnvConfig::EnvConfig(text::Codec codec) : codec_(codec) { Init(); }

void EnvConfig::Init() {
    for (const SettingRow& Row : SettingRows) {
        if (Row.Field.Put) Row.Field.Put(*this, static_cast<uintptr_t>(static_cast<uint32_t>(Row.Default)));
    }
}

void EnvConfig::Dispose() {
    _Tenkey = {};
    _Keyboard = {};
    _Joypad = {};
    Window = {};
    _System = {};
    Graphics = {};
    Sound = {};
    Misc = {};
    SaveFileManager = {};
}

const std::optional<std::string>& EnvConfig::Title() const { return Window.Title; }
void EnvConfig::Title(const char* Text) { Window.Title = codec_.FromAnsi(Text); }

void EnvConfig::BackgroundRun(bool Enable) { _System.BackgroundRun = Enable; }

const std::optional<std::vector<std::string>>& EnvConfig::FullScreenModeList() const {
    return Graphics.FullScreenModeList;
}
void EnvConfig::FullScreenModeList(const char* const* List) { StoreList(codec_, Graphics.FullScreenModeList, List); }

void EnvConfig::SoundQuality(int32_t Quality) {
    StoreSetting(SettingNamed("SoundQuality"), *this, static_cast<uint32_t>(Quality));
}
const std::optional<std::vector<std::string>>& EnvConfig::SoundSourceMidiDeviceNameList() const {
    return Sound.Source.MidiDeviceNameList;
}
void EnvConfig::SoundSourceMidiDeviceNameList(const char* const* List) {
    StoreList(codec_, Sound.Source.MidiDeviceNameList, List);
}
const std::optional<std::string>& EnvConfig::SoundSourceMidiDeviceName() const { return Sound.Source.MidiDeviceName; }
void EnvConfig::SoundSourceMidiDeviceName(const char* Name) {
    StoreAnsiUnlessEmpty(codec_, Sound.Source.MidiDeviceName, Name);
}
void EnvConfig::SoundSourceMidiDeviceNameUtf8(std::string_view Name) {
    StoreUtf8UnlessEmpty(Sound.Source.MidiDeviceName, Name);
}

uint32_t EnvConfig::Tenkey(int KeyNum) const {
    return KeyNum >= 0 && KeyNum < TenkeyCount ? _Tenkey[static_cast<std::size_t>(KeyNum)] : 0;
}
void EnvConfig::Tenkey(int KeyNum, uint32_t KeyCode) {
    if (KeyNum >= 0 && KeyNum < TenkeyCount) _Tenkey[static_cast<std::size_t>(KeyNum)] = KeyCode;
}

uint32_t EnvConfig::KeyboardAssignOption1(int JoypadNum, int ButtonNum) const {
    return InPadRange(JoypadNum, ButtonNum) ? _Keyboard.Assign[JoypadNum][ButtonNum].Option1 : 0;
}
void EnvConfig::KeyboardAssignOption1(int JoypadNum, int ButtonNum, uint32_t Option1) {
    if (InPadRange(JoypadNum, ButtonNum)) _Keyboard.Assign[JoypadNum][ButtonNum].Option1 = Option1;
}
uint32_t EnvConfig::KeyboardAssignOption2(int JoypadNum, int ButtonNum) const {
    return InPadRange(JoypadNum, ButtonNum) ? _Keyboard.Assign[JoypadNum][ButtonNum].Option2 : 0;
}
void EnvConfig::KeyboardAssignOption2(int JoypadNum, int ButtonNum, uint32_t Option2) {
    if (InPadRange(JoypadNum, ButtonNum)) _Keyboard.Assign[JoypadNum][ButtonNum].Option2 = Option2;
}
bool EnvConfig::KeyboardSucc(int JoypadNum, int ButtonNum) const {
    return InPadRange(JoypadNum, ButtonNum) && _Keyboard.Succ[JoypadNum][ButtonNum];
}
void EnvConfig::KeyboardSucc(int JoypadNum, int ButtonNum, bool Enable) {
    if (InPadRange(JoypadNum, ButtonNum)) _Keyboard.Succ[JoypadNum][ButtonNum] = Enable;
}
uint32_t EnvConfig::JoypadAssignOption1(int JoypadNum, int ButtonNum) const {
    return InPadRange(JoypadNum, ButtonNum) ? _Joypad.Assign[JoypadNum][ButtonNum].Option1 : 0;
}
void EnvConfig::JoypadAssignOption1(int JoypadNum, int ButtonNum, uint32_t Option1) {
    if (InPadRange(JoypadNum, ButtonNum)) _Joypad.Assign[JoypadNum][ButtonNum].Option1 = Option1;
}
uint32_t EnvConfig::JoypadAssignOption2(int JoypadNum, int ButtonNum) const {
    return InPadRange(JoypadNum, ButtonNum) ? _Joypad.Assign[JoypadNum][ButtonNum].Option2 : 0;
}
void EnvConfig::JoypadAssignOption2(int JoypadNum, int ButtonNum, uint32_t Option2) {
    if (InPadRange(JoypadNum, ButtonNum)) _Joypad.Assign[JoypadNum][ButtonNum].Option2 = Option2;
}
bool EnvConfig::JoypadSucc(int JoypadNum, int ButtonNum) const {
    return InPadRange(JoypadNum, ButtonNum) && _Joypad.Succ[JoypadNum][ButtonNum];
}
void EnvConfig::JoypadSucc(int JoypadNum, int ButtonNum, bool Enable) {
    if (InPadRange(JoypadNum, ButtonNum)) _Joypad.Succ[JoypadNum][ButtonNum] = Enable;
}

void EnvConfig::JoypadNum(int32_t Num) { _Joypad.Num = Num; }

void EnvConfig::HideQuickSave(bool Hide) { Misc.HideQuickSave = Hide; }
void EnvConfig::QuickSave(bool Enable) { Misc.QuickSave = Enable; }

void EnvConfig::ScreenCaptureKeyCode(uint32_t KeyCode) { Misc.ScreenCapture.ShortCut = KeyCode; }
void EnvConfig::ScreenCaptureFileType(int32_t Type) { Misc.ScreenCapture.File.Type = Type; }
void EnvConfig::ScreenCapturePngOption(uint32_t Option) {
    StoreSetting(SettingNamed("ScreenCapturePngOption"), *this, Option);
}
void EnvConfig::ScreenCaptureJpegOption(uint32_t Option) {
    StoreSetting(SettingNamed("ScreenCaptureJpegOption"), *this, Option);
}
const std::optional<std::string>& EnvConfig::ScreenCapturePath() const { return Misc.ScreenCapture.Path; }
void EnvConfig::ScreenCapturePath(const char* Path) { StoreAnsiUnlessEmpty(codec_, Misc.ScreenCapture.Path, Path); }
void EnvConfig::ScreenCapturePathUtf8(std::string_view Path) { StoreUtf8UnlessEmpty(Misc.ScreenCapture.Path, Path); }

void EnvConfig::MovieCaptureKeyCode(uint32_t KeyCode) { Misc.MovieCapture.ShortCut = KeyCode; }
const std::optional<std::string>& EnvConfig::MovieCapturePath() const { return Misc.MovieCapture.Path; }
void EnvConfig::MovieCapturePath(const char* Path) { StoreAnsiUnlessEmpty(codec_, Misc.MovieCapture.Path, Path); }
void EnvConfig::MovieCapturePathUtf8(std::string_view Path) { StoreUtf8UnlessEmpty(Misc.MovieCapture.Path, Path); }

std::vector<SaveFileRow>& EnvConfig::SaveFileManagerList() { return SaveFileManager.FileList; }
const std::vector<SaveFileRow>& EnvConfig::SaveFileManagerList() const { return SaveFileManager.FileList; }
void EnvConfig::SelectSaveFile(uint32_t Num) { SaveFileManager.Select = Num; }

void EnvConfig::ClearSaveFileManagerList() {
    SaveFileManager.FileList.clear();
    SaveFileManager.Select = kNoSaveFileSelected;
}

void EnvConfig::AddSaveFileManagerList(const char* const* Inf) {
    if (Inf == nullptr || Inf[0] == nullptr || Inf[0][0] == '\0') return;
    SaveFileRow Row;
    // A full row needs no terminator: at most one entry per column is read.
    for (std::size_t Column = 0; Column < Row.size() && Inf[Column] != nullptr; ++Column) {
        Row[Column] = codec_.FromAnsi(Inf[Column]);
    }
    SaveFileManager.FileList.push_back(std::move(Row));
}

void EnvConfig::SaveFileComment(uint32_t Num, const char* Comment) {
    if (Comment == nullptr) return;
    for (SaveFileRow& Row : SaveFileManager.FileList) {
        const std::optional<int32_t> Number = ParseSaveFileNumber(Row[SaveFileNumberColumn]);
        if (Number && static_cast<uint32_t>(*Number) == Num) {
            Row[SaveFileCommentColumn] = codec_.FromAnsi(Comment);
            return;
        }
    }
}

}  // namespace tav
