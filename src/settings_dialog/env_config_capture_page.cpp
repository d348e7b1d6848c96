// The capture and quick-save page: the quick-save switch and its erase
// command, the still-image options, the folder browsers, the host's movie
// options and the page's reset with its default folders.
#include "forms/message_box.h"
#include "module/session.h"
#include "settings/env_config.h"
#include "settings_dialog/env_config_form.h"
#include "text/ansi_text.h"
#include "widgets/hotkey_button.h"
#include "widgets/ss_config_form.h"

namespace tav {

using namespace forms;

void EnvConfigForm::EnableQuickSaveCheckBox_Click() {
    if (!EnableQuickSaveCheckBox->Checked()) return;
    const char* text =
        config_.SoundSourceMidiDeviceNameList()
            ? "クイックセーブ機能を有効にした後に発生した問題は、\nサポート対象外となります。\nまた、MIDIを使用した場合"
              "音楽が一時的に正常に再生されません。\nそれでもよろしいですか?"
            : "クイックセーブ機能を有効にした後に発生した問題は、\nサポート対象外となります。\nそれでもよろしいですか?";
    if (ShowMessageBox(GetFormPlatform(), this, text, "確認", MessageBoxButtons::YesNo, MessageBoxIcon::Warning) !=
        forms::DialogResult::Yes)
        EnableQuickSaveCheckBox->Checked(false);
}

void EnvConfigForm::ResetQuickSaveButton_Click() {
    if (ShowMessageBox(GetFormPlatform(), this, "クイックセーブをすべて消去します。\nよろしいですか?", "確認",
                       MessageBoxButtons::YesNo, MessageBoxIcon::Warning) != forms::DialogResult::Yes)
        return;
    session_->Raise(TAVLIB_UI_EVENT_CONFIG, EventArg::Number(TAVLIB_UI_CONFIG_MISC),
                    EventArg::Number(TAVLIB_UI_MISC_QUICKSAVE_CLEAR), EventArg::Number(0));
}

void EnvConfigForm::ScreenCaptureConfigButton_Click() { ScreenCaptureOptCfg->ShowDialog(this); }

void EnvConfigForm::BrowseFolder(TextBox& box) {
    const std::string initial = box.Text().empty() ? GetFormPlatform().ExecutableFolder() : box.Text();
    std::weak_ptr<bool> alive = alive_;
    GetFormPlatform().BrowseForFolder("保存先を選択してください", initial, [this, alive, &box](std::string folder) {
        // Dropped when the dialog closed meanwhile.
        auto a = alive.lock();
        if (!a || !*a || !Visible()) return;
        box.Text(std::move(folder));
    });
}

void EnvConfigForm::ScreenCapturePathButton_Click() { BrowseFolder(*ScreenCapturePathTextBox); }
void EnvConfigForm::MovieCapturePathButton_Click() { BrowseFolder(*MovieCapturePathTextBox); }

void EnvConfigForm::MovieCaptureVideoConfigButton_Click() {
    session_->Raise(TAVLIB_UI_EVENT_MOVIE_VIDEO_CONFIG, EventArg::Handle(Handle()));
}

void EnvConfigForm::MovieCaptureSoundConfigButton_Click() {
    session_->Raise(TAVLIB_UI_EVENT_MOVIE_SOUND_CONFIG, EventArg::Handle(Handle()));
}

std::string EnvConfigForm::DefaultCaptureFolder(bool movie) {
    std::string ansi = GetFormPlatform().DocumentsFolderAnsi();
    if (ansi.empty()) return {};
    if (ansi.back() != '\\' ||
        (ansi.size() >= 2 && config_.Codec().PrefixLength(ansi, ansi.size() - 1) != ansi.size() - 1))
        ansi += '\\';
    ansi += movie ? "TAV\\MOVIE\\" : "TAV\\SCREEN\\";
    if (const auto& title = config_.Title()) ansi += config_.Codec().ToAnsi(*title);
    // The folder is built in a 260-byte buffer: cut to 259 bytes, whole characters only.
    ansi.resize(config_.Codec().PrefixLength(ansi, 259));
    return config_.Codec().FromAnsi(ansi.c_str());
}

void EnvConfigForm::ResetMiscButton_Click() { ResetPage(MiscPage); }

}  // namespace tav
