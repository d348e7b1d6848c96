#pragma once
// The in-memory record of every user setting the module shows or edits. The
// host fills it after start-up and reads it back; the module stores nothing.
//
// It checks little: each writer stores what it is given except for the guards
// and clamps noted here. Writers that take host text get it as ANSI and decode
// it at once; the ...Utf8 writers take text the module itself edited.
// Each setting is one row of settings/setting_rows.h, which names its field
// here and carries its rules; the accessors below are the rows' rules kept
// for the code that reads the model by name, and a new setting needs none.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/save_file_row.h"
#include "text/ansi_text.h"

namespace tav {

class EnvConfig {
public:
    static constexpr int TenkeyCount = 10;
    static constexpr int PadCount = 4;
    static constexpr int PadButtonCount = 12;

    // All zero, false or absent, then the defaults of Init. Host text is
    // decoded with `codec`.
    explicit EnvConfig(text::Codec codec);

    // How this model's text crosses to the host and back.
    const text::Codec& Codec() const { return codec_; }

    // Window. The caller never passes null; an empty title is a present, empty text.
    const std::optional<std::string>& Title() const;
    void Title(const char* Text);

    // System.
    bool BackgroundRun() const { return _System.BackgroundRun; }
    void BackgroundRun(bool Enable);

    // Graphics. A null list, or one whose first entry is null or empty, leaves
    // the list as it was; otherwise the list becomes the entries before the
    // first null or empty one.
    const std::optional<std::vector<std::string>>& FullScreenModeList() const;
    void FullScreenModeList(const char* const* List);

    // Sound. The quality (a TAVLIB_UI_SOUND_QUALITY_VALUE) is stored only when
    // below 4 as a signed number.
    int32_t SoundQuality() const { return Sound.Quality; }
    void SoundQuality(int32_t Quality);
    // Whether the beep source is hidden from the user.
    bool DisableSoundSourceBeep() const { return Sound.Source.DisableBeep; }
    // Same list rule as FullScreenModeList.
    const std::optional<std::vector<std::string>>& SoundSourceMidiDeviceNameList() const;
    void SoundSourceMidiDeviceNameList(const char* const* List);
    // A null or empty name leaves the stored one as it was.
    const std::optional<std::string>& SoundSourceMidiDeviceName() const;
    void SoundSourceMidiDeviceName(const char* Name);
    void SoundSourceMidiDeviceNameUtf8(std::string_view Name);

    // Ten-key pad: key code per key 0 to 9. Other indexes read 0 and write nothing.
    uint32_t Tenkey(int KeyNum) const;
    void Tenkey(int KeyNum, uint32_t KeyCode);

    // Keyboard and controller assignments per pad 0 to 3 and button 0 to 11
    // (TAVLIB_UI_JOYPAD_BUTTON). Other indexes read 0 or false and write nothing.
    uint32_t KeyboardAssignOption1(int JoypadNum, int ButtonNum) const;
    void KeyboardAssignOption1(int JoypadNum, int ButtonNum, uint32_t Option1);
    uint32_t KeyboardAssignOption2(int JoypadNum, int ButtonNum) const;
    void KeyboardAssignOption2(int JoypadNum, int ButtonNum, uint32_t Option2);
    bool KeyboardSucc(int JoypadNum, int ButtonNum) const;
    void KeyboardSucc(int JoypadNum, int ButtonNum, bool Enable);
    uint32_t JoypadAssignOption1(int JoypadNum, int ButtonNum) const;
    void JoypadAssignOption1(int JoypadNum, int ButtonNum, uint32_t Option1);
    uint32_t JoypadAssignOption2(int JoypadNum, int ButtonNum) const;
    void JoypadAssignOption2(int JoypadNum, int ButtonNum, uint32_t Option2);
    bool JoypadSucc(int JoypadNum, int ButtonNum) const;
    void JoypadSucc(int JoypadNum, int ButtonNum, bool Enable);

    // Game controllers.
    int32_t JoypadNum() const { return _Joypad.Num; }
    void JoypadNum(int32_t Num);

    // Quick save.
    bool HideQuickSave() const { return Misc.HideQuickSave; }
    void HideQuickSave(bool Hide);
    bool QuickSave() const { return Misc.QuickSave; }
    void QuickSave(bool Enable);

    // Still-image capture. The PNG level is stored as at most 9 and the JPEG
    // quality as at most 100 (both unsigned).
    uint32_t ScreenCaptureKeyCode() const { return Misc.ScreenCapture.ShortCut; }
    void ScreenCaptureKeyCode(uint32_t KeyCode);
    int32_t ScreenCaptureFileType() const { return Misc.ScreenCapture.File.Type; }
    void ScreenCaptureFileType(int32_t Type);
    uint32_t ScreenCapturePngOption() const { return Misc.ScreenCapture.File.PngOption; }
    void ScreenCapturePngOption(uint32_t Option);
    uint32_t ScreenCaptureJpegOption() const { return Misc.ScreenCapture.File.JpegOption; }
    void ScreenCaptureJpegOption(uint32_t Option);
    // A null or empty path leaves the stored one as it was.
    const std::optional<std::string>& ScreenCapturePath() const;
    void ScreenCapturePath(const char* Path);
    void ScreenCapturePathUtf8(std::string_view Path);

    // Movie capture.
    uint32_t MovieCaptureKeyCode() const { return Misc.MovieCapture.ShortCut; }
    void MovieCaptureKeyCode(uint32_t KeyCode);
    // A null or empty path leaves the stored one as it was.
    const std::optional<std::string>& MovieCapturePath() const;
    void MovieCapturePath(const char* Path);
    void MovieCapturePathUtf8(std::string_view Path);

    // Save files. The list is the model's own: sorting it reorders the model.
    std::vector<SaveFileRow>& SaveFileManagerList();
    const std::vector<SaveFileRow>& SaveFileManagerList() const;
    // The number of the save file in use; 0xFFFFFFFF once the list is cleared.
    uint32_t SelectSaveFile() const { return SaveFileManager.Select; }
    void SelectSaveFile(uint32_t Num);
    void ClearSaveFileManagerList();
    // Appends the row Inf[0..4], stopping at the first null pointer; a null Inf
    // or a null or empty number adds nothing.
    void AddSaveFileManagerList(const char* const* Inf);
    // Stores the comment in the first row whose number, as a 32-bit pattern, is
    // Num. A null comment changes nothing.
    void SaveFileComment(uint32_t Num, const char* Comment);

    // Releases everything the model holds; a disposed model is not used again.
    void Dispose();

    // The records themselves. The setting rows (settings/setting_rows.h) name
    // their fields and carry each one's rules; the accessors above are the
    // rows' rules too, kept for the code that reads the model by name.
    struct _Window {
        std::optional<std::string> Title;
    };
    struct __System {
        bool BackgroundRun = false;
        bool ResetFDSelect = false;
    };
    struct _Graphics {
        std::optional<std::vector<std::string>> FullScreenModeList;
        int32_t FullScreenMode = 0;
        bool UseDirectDrawSystemMemory = false;
    };
    struct _Source {
        bool DisableBeep = false;
        bool Beep = false;
        bool FM = false;
        bool Midi = false;
        std::optional<std::vector<std::string>> MidiDeviceNameList;
        std::optional<std::string> MidiDeviceName;
    };
    struct _Sound {
        int32_t Quality = 0;
        int32_t Volume = 0;
        _Source Source;
        bool FddSeek = false;
    };
    struct _KeyboardAssign {
        uint32_t Option1 = 0;
        uint32_t Option2 = 0;
    };
    struct _JoypadAssign {
        uint32_t Option1 = 0;
        uint32_t Option2 = 0;
    };
    template <typename Cell>
    using PadTable = std::array<std::array<Cell, PadButtonCount>, PadCount>;
    struct __Keyboard {
        PadTable<_KeyboardAssign> Assign{};
        PadTable<bool> Succ{};
    };
    struct __Joypad {
        bool Enable = false;
        int32_t Num = 0;
        int32_t Buttons = 0;
        PadTable<_JoypadAssign> Assign{};
        PadTable<bool> Succ{};
    };
    struct _File {
        int32_t Type = 0;
        uint32_t PngOption = 0;
        uint32_t JpegOption = 0;
    };
    struct _ScreenCapture {
        uint32_t ShortCut = 0;
        _File File;
        std::optional<std::string> Path;
    };
    struct _MovieCapture {
        bool Resize = false;
        int32_t Width = 0;
        int32_t Height = 0;
        uint32_t ShortCut = 0;
        std::optional<std::string> Path;
    };
    struct _Misc {
        bool HideQuickSave = false;
        bool QuickSave = false;
        _ScreenCapture ScreenCapture;
        _MovieCapture MovieCapture;
    };
    struct _SaveFileManager {
        std::vector<SaveFileRow> FileList;
        uint32_t Select = 0;
    };

    _Window Window;
    __System _System;
    _Graphics Graphics;
    _Sound Sound;
    std::array<uint32_t, TenkeyCount> _Tenkey{};
    __Keyboard _Keyboard;
    __Joypad _Joypad;
    _Misc Misc;
    _SaveFileManager SaveFileManager;

private:
    // The defaults of the setting rows.
    void Init();
    text::Codec codec_;
};

}  // namespace tav
