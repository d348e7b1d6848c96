#include "settings_dialog/env_config_form.h"

#include <algorithm>

#include "module/session.h"
#include "settings/env_config.h"
#include "settings_dialog/controller_layout.h"
#include "settings_dialog/env_config_layout.h"
#include "settings_dialog/env_config_rows.h"
#include "settings_dialog/joypad_poll.h"
#include "widgets/hotkey_button.h"
#include "widgets/ss_config_form.h"

namespace tav {

using namespace forms;

namespace {

HotkeyButton& AddHotkey(Control& parent, const EnvConfigHotkeyRow& row) {
    auto& box = parent.Add<HotkeyButton>(std::string(row.Name));
    box.Bounds({row.X, row.Y, row.Width, row.Height});
    box.TabIndex = row.TabIndex;
    return box;
}

// The four arguments of a row's report of control `index` holding `v`;
// false when the host ended the module from it.
bool ReportRow(const Session& session, TAVLIB_UI_EVENT_FUNC f, const SettingRow& row, int index, const ApplyValue& v) {
    const EventArg config = EventArg::Number(row.Config);
    const EventArg pad = EventArg::PadButton(index / AssignButtonCount, index % AssignButtonCount);
    const auto report = [&](const EventArg& a2, const EventArg& a3, const EventArg& a4) {
        return bool(session.RaiseThrough(f, TAVLIB_UI_EVENT_CONFIG, config, a2, a3, a4));
    };
    switch (row.Report) {
    case ApplyReport::Value: return report(EventArg::Number(row.Item), EventArg::Number(v.First), EventArg::Number(0));
    case ApplyReport::Text: return report(EventArg::Number(row.Item), EventArg::Text(v.Text), EventArg::Number(0));
    case ApplyReport::Source:
        return report(EventArg::Number(row.Item), EventArg::Number(row.Sub), EventArg::Number(v.First));
    case ApplyReport::SourceText:
        return report(EventArg::Number(row.Item), EventArg::Number(row.Sub), EventArg::Text(v.Text));
    case ApplyReport::Indexed:
        return report(EventArg::Number(index), EventArg::Unsigned(uint32_t(v.First)), EventArg::Number(0));
    case ApplyReport::PadValue: return report(EventArg::Number(row.Item), pad, EventArg::Unsigned(uint32_t(v.First)));
    case ApplyReport::PadAssign:
        // The host may have ended the module inside the first report.
        return report(EventArg::Number(row.Item), pad, EventArg::Unsigned(uint32_t(v.First))) &&
               report(EventArg::Number(row.Second), pad, EventArg::Unsigned(uint32_t(v.Second)));
    case ApplyReport::None: break;
    }
    return session.Alive();
}

}  // namespace

_SoundVolumeTrackBar::_SoundVolumeTrackBar() : TrackBar("SoundVolumeTrackBar") {
    BackColor = SystemColor::Transparent;
    TicksTopLeft = true;
    Bounds({268, 12, 120, 45});
    TabIndex = 1;
    SetRange(0, 100);
    TickFrequency = 10;
    Value(100);
}

EnvConfigForm::EnvConfigForm(std::shared_ptr<Session> session, bool soundDetails)
    : Form(session->Platform(), "EnvConfigForm"),
      session_(std::move(session)),
      config_(session_->Config()),
      soundDetails_(soundDetails) {
    BuildFromLayout();
    Init();
}

EnvConfigForm::~EnvConfigForm() { *alive_ = false; }

const text::Codec& EnvConfigForm::Codec() const { return config_.Codec(); }

bool EnvConfigForm::ReportCaptureKeys(TAVLIB_UI_EVENT_FUNC f, uint32_t screen, uint32_t movie) {
    const auto report = [&](TAVLIB_UI_MISC item, uint32_t key) {
        return bool(session_->RaiseThrough(f, TAVLIB_UI_EVENT_CONFIG, EventArg::Number(TAVLIB_UI_CONFIG_MISC),
                                           EventArg::Number(item), EventArg::Unsigned(key), EventArg::Number(0)));
    };
    return report(TAVLIB_UI_MISC_SCREEN_CAPTURE_KEY, screen) && report(TAVLIB_UI_MISC_MOVIE_CAPTURE_KEY, movie);
}

// Loading: the controls that the model's values need are made first, then
// every setting row in its order takes its value from the model.
void EnvConfigForm::Init() {
    Connect(Tab->SelectedIndexChanged, *this, &EnvConfigForm::Tab_SelectedIndex);
    MakeModelControls();
    SettingControls = BindSettingControls(*this);
    for (const SettingRow& row : SettingRows) LoadSetting(*this, config_, row);
    SoundVolumeTrackBar_Scroll();
    HideButtonsOffTheDiagrams(_KeyboardButton);
    HideButtonsOffTheDiagrams(_JoypadButton);
    JoypadTimer->Start();
    // Subscribed after loading, so loading asks nothing.
    Connect(EnableQuickSaveCheckBox->Click, *this, &EnvConfigForm::EnableQuickSaveCheckBox_Click);
    if (!WithdrawCaptureKeys() || soundDetails_) return;
    SoundFMMixerGroup->Visible(false);
    FDDSeekSoundCheckBox->Visible(false);
}

void EnvConfigForm::MakeModelControls() {
    SystemRunGroup->Size({SystemRunGroup->Size().Width, SystemRunGroup->Size().Height - 30});
    if (soundDetails_) {
        // Every sound group where the layout puts it.
        SoundSourceGroup->Visible(true);
    } else {
        // The quality group is hidden and the volume takes its place.
        SoundQualityGroup->Visible(false);
        SoundVolumeGroup->Location({6, 35});
    }
    SoundVolumeTrackBar = &SoundVolumeGroup->Add<_SoundVolumeTrackBar>();
    SoundVolumeTrackBar->Location({EnvConfigVolumeX, EnvConfigVolumeY});
    // Read by its group's caption: the label before it is a sentence.
    SoundVolumeTrackBar->AccessibleName = SoundVolumeGroup->Text();
    Connect(SoundVolumeTrackBar->Scroll, *this, &EnvConfigForm::SoundVolumeTrackBar_Scroll);
    BuildTenkeyPad();
    JoypadTimer = std::make_unique<forms::Timer>(GetFormPlatform());
    JoypadTimer->Interval = JoypadPollMs;
    Connect(JoypadTimer->Tick, *this, &EnvConfigForm::CheckJoypad);
    ScreenCaptureHotkey = &AddHotkey(*ScreenCaptureGroup, EnvConfigScreenHotkey);
    // Right after the label that names it, for the tab order and screen readers.
    ScreenCaptureHotkey->PlaceAfter(*ScreenCaptureShortcutLabel);
    ScreenCaptureOptCfg = std::make_unique<SSConfigForm>(GetFormPlatform());
    MovieCaptureHotkey = &AddHotkey(*MovieCaptureGroup, EnvConfigMovieHotkey);
    MovieCaptureHotkey->PlaceAfter(*MovieCaptureShortcutLabel);
}

void EnvConfigForm::ShowControllerPages(int count) {
    ShowPadPages(*KeyboardPadTab, keyboardPages_, count);
    ShowPadPages(*JoypadPadTab, joypadPages_, count);
}

template <class Buttons>
void EnvConfigForm::HideButtonsOffTheDiagrams(Buttons& buttons) {
    for (int c = 0; c < Pads; ++c)
        for (int b = 0; b < PadButtons; ++b)
            if (!PadLayoutFor(c).Buttons[size_t(b)].Button) buttons[size_t(c * PadButtons + b)]->Visible(false);
}

// The host's capture keys are off while the dialog is open; false when the
// host ended the module from inside that report.
bool EnvConfigForm::WithdrawCaptureKeys() {
    EnvConfig& m = config_;
    m.ScreenCaptureKeyCode(0);
    m.MovieCaptureKeyCode(0);
    if (!ReportCaptureKeys(session_->Callback(TAVLIB_UI_EVENT_CONFIG), 0, 0)) return false;
    m.ScreenCaptureKeyCode(ScreenCaptureHotkey->Hotkey());
    m.MovieCaptureKeyCode(MovieCaptureHotkey->Hotkey());
    return true;
}

bool EnvConfigForm::Apply() {
    if (!session_->Alive()) return false;
    const TAVLIB_UI_EVENT_FUNC f = session_->Callback(TAVLIB_UI_EVENT_CONFIG);
    uint32_t sound = 0;
    bool inSound = false;
    for (const SettingRow& row : SettingRows) {
        // The sound-changed event closes the sound rows, when one of them set a flag.
        if (inSound && row.Config != TAVLIB_UI_CONFIG_SOUND) {
            if (sound != 0 && !session_->RaiseThrough(f, TAVLIB_UI_EVENT_SOUND_CHANGED, EventArg::Unsigned(sound),
                                                      EventArg::Handle(Handle())))
                return false;
        }
        inSound = row.Config == TAVLIB_UI_CONFIG_SOUND;
        if (!Applied(row)) continue;
        for (int i = 0; i < row.Count; ++i) {
            const std::optional<ApplyValue> control = ReadSettingControl(*this, row, i);
            if (!control) continue;
            const std::optional<ApplyValue> model = ReadSettingModel(*this, config_, row, i);
            if (model && *model == *control) continue;
            StoreSettingControl(*this, config_, row, *control, i);
            sound |= row.SoundFlag;
            // A host that ended the module from the report: nothing more.
            if (!ReportRow(*session_, f, row, i, *control)) return false;
        }
    }
    return true;
}

void EnvConfigForm::PressPrintScreenKey() {
    if (ScreenCaptureHotkey && ScreenCaptureHotkey->Focused()) ScreenCaptureHotkey->PressPrintScreenKey();
    if (MovieCaptureHotkey && MovieCaptureHotkey->Focused()) MovieCaptureHotkey->PressPrintScreenKey();
}

void EnvConfigForm::OKButton_Click() {
    if (!Apply()) return;
    CloseWith(forms::DialogResult::OK);
}

void EnvConfigForm::CancelButton_Click() { CloseWith(forms::DialogResult::Cancel); }

void EnvConfigForm::ApplyButton_Click() {
    if (!Apply()) return;
    PullAllTenkeyButton();
    PullAllJoypadButton();
}

void EnvConfigForm::Tab_SelectedIndex() {
    PullAllTenkeyButton();
    PullAllJoypadButton();
}

void EnvConfigForm::EnvConfigForm_FormClosed() {
    if (!session_->Alive()) return;
    ReportCaptureKeys(session_->Callback(TAVLIB_UI_EVENT_CONFIG), config_.ScreenCaptureKeyCode(),
                      config_.MovieCaptureKeyCode());
}

void EnvConfigForm::PullAllTenkeyButton() { tav::PullAllTenkeyButton(_TenkeyButton); }
void EnvConfigForm::PullAllKeyboardButton() { tav::PullAllKeyboardButton(_KeyboardButton); }
void EnvConfigForm::PullAllJoypadButton() { tav::PullAllJoypadButton(_JoypadButton); }

// A page's reset puts every setting row of the page's selector, in the
// rows' order, back to its reset value; only the controls change.
void EnvConfigForm::ResetPage(EnvConfigPage page) {
    for (const SettingRow& row : SettingRows)
        if (row.Config == EnvConfigPages[size_t(page)].Settings) ResetSetting(*this, row);
}

void EnvConfigForm::ResetSystemButton_Click() { ResetPage(SystemPage); }
void EnvConfigForm::ResetGraphicsButton_Click() { ResetPage(GraphicsPage); }

void EnvConfigForm::ResetSoundButton_Click() {
    ResetPage(SoundPage);
    SoundVolumeTrackBar_Scroll();
}

void EnvConfigForm::SoundVolumeTrackBar_Scroll() {
    SoundVolumeLabel->Text(std::to_string(SoundVolumeTrackBar->Value()) + "%");
}

void EnvConfigForm::ResetTenkeyButton_Click() { ResetPage(TenkeyPage); }
void EnvConfigForm::ResetKeyboardButton_Click() { ResetPage(KeyboardPage); }
void EnvConfigForm::ResetJoypadButton_Click() { ResetPage(JoypadPage); }

void EnvConfigForm::CheckJoypad() {
    JoypadButton* pushed = nullptr;
    for (JoypadButton* b : _JoypadButton)
        if (b && b->Pushed()) {
            pushed = b;
            break;
        }
    if (!pushed) return;
    if (const auto input = PollJoypads(GetFormPlatform())) {
        pushed->Assign(input->JoystickId, input->Source);
        pushed->Pull();
    }
}

}  // namespace tav
