#pragma once
// The settings dialog "環境設定": copies the settings model into its
// controls, applies changed values back and reports each to the host.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "forms/button.h"
#include "forms/combo_box.h"
#include "forms/containers.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/text_box.h"
#include "forms/timer.h"
#include "settings_dialog/assignment_button_groups.h"
#include "settings_dialog/assignment_buttons.h"
#include "settings_dialog/env_config_layout.h"
#include "settings_dialog/env_config_rows.h"
#include "tavui.h"
#include "text/ansi_text.h"

namespace tav {

class EnvConfig;
class HotkeyButton;
class Session;
class SSConfigForm;

// The volume slider: a track bar with its look fixed at construction.
class _SoundVolumeTrackBar : public forms::TrackBar {
public:
    _SoundVolumeTrackBar();
};

class EnvConfigForm : public forms::Form {
public:
    static constexpr int Pads = AssignControllerCount;
    static constexpr int PadButtons = AssignButtonCount;

    // Edits the session's settings model and reports to its host. With
    // `soundDetails` the sound page shows the controls it otherwise hides
    // (quality, sources, MIDI device, FM mixer, floppy seek) where the
    // layout puts them.
    explicit EnvConfigForm(std::shared_ptr<Session> session, bool soundDetails = false);
    ~EnvConfigForm() override;

    // The host reported a Print Screen press: the focused hotkey box takes it.
    void PressPrintScreenKey();
    // Stores every changed control value in the model and reports it.
    // False when the module ended under it (the host called TAVUI_Term from
    // a report): the rows after that one are left alone.
    bool Apply();
    // Told when Apply stores a new quick-save setting, before the model
    // changes; the window that opened the dialog shows or hides its menus.
    std::function<void(bool)> QuickSaveApplied;
    // How the session's text crosses to the host and back.
    const text::Codec& Codec() const;

    void OKButton_Click();
    void CancelButton_Click();
    void ApplyButton_Click();
    void Tab_SelectedIndex();
    void EnvConfigForm_FormClosed();
    void ResetSystemButton_Click();
    void ResetGraphicsButton_Click();
    void ResetSoundButton_Click();
    void SoundVolumeTrackBar_Scroll();
    void ResetTenkeyButton_Click();
    void ResetKeyboardButton_Click();
    void ResetJoypadButton_Click();
    void ResetMiscButton_Click();
    // Restores the reset values of the setting rows of the page's selector.
    void ResetPage(EnvConfigPage page);
    void CheckJoypad();
    void EnableQuickSaveCheckBox_Click();
    void ResetQuickSaveButton_Click();
    void ScreenCaptureConfigButton_Click();
    void ScreenCapturePathButton_Click();
    void MovieCapturePathButton_Click();
    void MovieCaptureVideoConfigButton_Click();
    void MovieCaptureSoundConfigButton_Click();

    // The default capture folders: documents folder, "TAV\SCREEN\" or
    // "TAV\MOVIE\", then the window title.
    std::string DefaultCaptureFolder(bool movie);

    // Shows the first `count` controller pages of the keyboard and the gamepad page.
    void ShowControllerPages(int count);

    void PullAllTenkeyButton();
    void PullAllKeyboardButton();
    void PullAllJoypadButton();

    // --- Controls ---
    forms::TabControl* Tab = nullptr;
    forms::Button* OKButton = nullptr;
    forms::Button* CancelButton = nullptr;
    forms::Button* ApplyButton = nullptr;
    std::array<forms::TabPage*, 7> Pages{};  // the six shown, then the ten-key page

    forms::GroupBox* SystemRunGroup = nullptr;
    forms::CheckBox* BackgroundRunCheckBox = nullptr;
    forms::CheckBox* ResetFDSelectCheckBox = nullptr;

    forms::GroupBox* GraphicsFullscreenModeGroup = nullptr;
    forms::Label* GraphicsFullscreenModeCommentLabel = nullptr;
    forms::ComboBox* GraphicsFullscreenModeComboBox = nullptr;
    forms::GroupBox* GraphicsDirectDrawModeGroup = nullptr;
    forms::CheckBox* UseDirectDrawSystemMemoryCheckBox = nullptr;
    forms::Label* UseDirectDrawSystemMemoryCommentLabel = nullptr;

    forms::GroupBox* SoundVolumeGroup = nullptr;
    forms::Label* SoundVolumeCommentLabel = nullptr;
    _SoundVolumeTrackBar* SoundVolumeTrackBar = nullptr;
    forms::Label* SoundVolumeLabel = nullptr;
    forms::GroupBox* SoundQualityGroup = nullptr;
    forms::RadioButton* SoundQualityHighRadioButton = nullptr;
    forms::RadioButton* SoundQualityMiddleRadioButton = nullptr;
    forms::RadioButton* SoundQualityLowRadioButton = nullptr;
    forms::RadioButton* SoundQualityNoneRadioButton = nullptr;
    forms::GroupBox* SoundSourceGroup = nullptr;
    forms::CheckBox* SoundSourceBeepCheckBox = nullptr;
    forms::CheckBox* SoundSourceFMCheckBox = nullptr;
    forms::CheckBox* SoundSourceMidiCheckBox = nullptr;
    forms::ComboBox* SoundSourceMidiDeviceComboBox = nullptr;
    forms::GroupBox* SoundFMMixerGroup = nullptr;
    forms::CheckBox* FDDSeekSoundCheckBox = nullptr;

    forms::TabControl* KeyboardPadTab = nullptr;
    forms::TabControl* JoypadPadTab = nullptr;
    forms::CheckBox* EnableJoypadCheckBox = nullptr;

    forms::GroupBox* QuickSaveGroup = nullptr;
    forms::CheckBox* EnableQuickSaveCheckBox = nullptr;
    forms::Button* ResetQuickSaveButton = nullptr;
    forms::GroupBox* ScreenCaptureGroup = nullptr;
    forms::Label* ScreenCaptureShortcutLabel = nullptr;
    HotkeyButton* ScreenCaptureHotkey = nullptr;
    forms::TextBox* ScreenCapturePathTextBox = nullptr;
    forms::GroupBox* MovieCaptureGroup = nullptr;
    forms::CheckBox* MovieCaptureResizeCheckBox = nullptr;
    forms::TextBox* MovieCaptureResizeWidthTextBox = nullptr;
    forms::TextBox* MovieCaptureResizeHeightTextBox = nullptr;
    forms::Label* MovieCaptureShortcutLabel = nullptr;
    HotkeyButton* MovieCaptureHotkey = nullptr;
    forms::TextBox* MovieCapturePathTextBox = nullptr;
    forms::GroupBox* TenkeyGroup = nullptr;

    std::array<TenkeyButton*, TenkeyButtonCount> _TenkeyButton{};
    std::array<KeyboardButton*, AssignButtonsPerKind> _KeyboardButton{};
    std::array<JoypadButton*, AssignButtonsPerKind> _JoypadButton{};
    std::array<forms::CheckBox*, AssignButtonsPerKind> KeyboardSuccCheckBox{};
    std::array<forms::CheckBox*, AssignButtonsPerKind> JoypadSuccCheckBox{};
    // About once a frame at 60 Hz: a press shows while the user still holds it.
    static constexpr int JoypadPollMs = 16;
    std::unique_ptr<forms::Timer> JoypadTimer;
    std::unique_ptr<SSConfigForm> ScreenCaptureOptCfg;
    SettingRowControls SettingControls{};

private:
    // Makes the controls of the layout's rows, binds the members to them
    // and connects the handlers of the buttons.
    void BuildFromLayout();
    void BuildPadTabs(forms::TabControl& tabs, bool joypad);
    void BuildTenkeyPad();
    void ShowPadPages(forms::TabControl& tabs,
                      std::array<std::unique_ptr<forms::TabPage>, AssignControllerCount>& pages, int count);
    void Init();
    // What loading needs before the rows: the sound page's layout change and
    // the controls made by code (the volume slider, the ten-key pad, the
    // joypad timer, the hotkey boxes, the still-image options).
    void MakeModelControls();
    template <class Buttons>
    void HideButtonsOffTheDiagrams(Buttons& buttons);
    bool WithdrawCaptureKeys();
    // Sends the two capture keys; false when the module ended meanwhile.
    bool ReportCaptureKeys(TAVLIB_UI_EVENT_FUNC f, uint32_t screen, uint32_t movie);
    void BrowseFolder(forms::TextBox& box);

    // Once the module ended (TAVUI_Term) the dialog reports nothing more.
    std::shared_ptr<Session> session_;
    EnvConfig& config_;
    const bool soundDetails_;
    // Pages of the controller tab controls that are out of the strip.
    std::array<std::unique_ptr<forms::TabPage>, AssignControllerCount> keyboardPages_;
    std::array<std::unique_ptr<forms::TabPage>, AssignControllerCount> joypadPages_;
    // The seventh page, built like the others but never placed in the strip.
    std::unique_ptr<forms::TabPage> tenkeyPage_;
    // Lets a folder dialog that outlives this dialog drop its answer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tav
