// Menu commands of the main window and the pause protocol.
#include <cstdio>

#include "forms/message_box.h"
#include "main_window/main_form.h"
#include "main_window/main_menu_items.h"
#include "module/session.h"
#include "save_files/sf_manager_form.h"
#include "settings/env_config.h"
#include "settings_dialog/env_config_form.h"

namespace tav {

using namespace forms;

namespace {
Raised RaiseMenu(const Session& session, TAVLIB_UI_MENU command, int64_t arg = 0) {
    return session.Raise(TAVLIB_UI_EVENT_MENU, EventArg::Number(command), EventArg::Number(arg));
}

std::string QuickItemText(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%2d", n);
    return std::string("データ") + buf;
}

std::string FormatStamp(const LocalTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "[%04d/%02d/%02d %02d:%02d:%02d]", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                  t.Second);
    return buf;
}
}  // namespace

// --- Pause procedures ---

bool MainForm::RequestPause() {
    // A window that the host ended (from a report of a dialog being built,
    // say) asks nothing any more.
    if (!Alive()) return false;
    if (Status.Pause) return true;
    const Raised r = RaiseMenu(*session_, TAVLIB_UI_MENU_PAUSE, 1);
    if (r.Accepted()) SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_ACTIVE);
    return r.Alive;
}

bool MainForm::RequestResume() {
    if (!Alive()) return false;
    if (_Window.Pause || !Status.Pause) return true;
    const Raised r = RaiseMenu(*session_, TAVLIB_UI_MENU_PAUSE, 0);
    if (r.Accepted()) SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_INACTIVE);
    return r.Alive;
}

bool MainForm::CancelPause() {
    _Window.Pause = false;
    return RequestResume();
}

std::optional<forms::DialogResult> MainForm::Ask(const char* text, const char* caption) {
    const forms::DialogResult answer =
        ShowMessageBox(GetFormPlatform(), nullptr, text, caption, MessageBoxButtons::YesNo, MessageBoxIcon::Question);
    // The host may end the module from a timer of its own while the box is open.
    if (!Alive()) return std::nullopt;
    return answer;
}

// --- Menu bar and activation ---

void MainForm::MainMenu_Active() {
    if (!Alive() || !RaiseMenu(*session_, TAVLIB_UI_MENU_MOUSE, 0)) return;
    RequestPause();
}

void MainForm::MainMenu_Deactive() { RequestResume(); }

void MainForm::MainForm_Deactivate() {
    if (!Alive() || !ShowMouseCursor()) return;
    _Window.Active = false;
    if (!BackgroundRun() && !_Window.Pause) RequestPause();
}

void MainForm::MainForm_Activated() {
    if (!Alive()) return;
    _Window.Active = true;
    if (!BackgroundRun() && !askingToLeave_ && !RequestResume()) return;
    HideMouseCursor();
}

// --- Commands ---

void MainForm::PauseMenuItem_Click() {
    if (!Alive()) return;
    const bool pause = _Window.Pause;
    if ((BackgroundRun() || _Window.Active) && _Window.Pause == Status.Pause) {
        const Raised r = RaiseMenu(*session_, TAVLIB_UI_MENU_PAUSE, pause ? 0 : 1);
        if (!r) return;
        if (r.Accepted())
            SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, pause ? TAVLIB_UI_STATUS_INACTIVE : TAVLIB_UI_STATUS_ACTIVE);
    }
    _Window.Pause = !pause;
}

void MainForm::RestartMenuItem_Click() {
    if (!RequestPause()) return;
    const auto answer = Ask("リセットを行いますか？", "リセット");
    if (!answer) return;
    if (*answer == forms::DialogResult::Yes && RaiseMenu(*session_, TAVLIB_UI_MENU_RESET, 0).Accepted()) CancelPause();
    // Asks nothing once the host ended the module.
    RequestResume();
}

void MainForm::ExitMenuItem_Click() {
    if (!Alive()) return;
    Close(CloseReason::UserClosing);
}

void MainForm::MainForm_Closing(FormClosingEventArgs& e) {
    // The window never closes this way; leaving goes through the question.
    e.Cancel = true;
    if (!Alive()) return;
    // Keeps this window alive to the end even when the handler drops it.
    DispatchScope keep(GetFormPlatform());
    if (!RequestPause()) return;
    askingToLeave_ = true;
    const auto answer = Ask("ゲームを終了します", "終了");
    askingToLeave_ = false;
    if (!answer) return;
    if (*answer != forms::DialogResult::Yes) {
        RequestResume();
        return;
    }
    if (!RaiseMenu(*session_, TAVLIB_UI_MENU_EXIT, 0)) return;
    // Closed: the host's calls fail from now on and its message loop ends.
    // The window itself goes once the handlers running now have returned.
    Platform& platform = GetFormPlatform();
    if (release_) release_(*this);
    platform.PostMessageTo(*this, forms::PostedMessage::Quit);
}

bool MainForm::ShowInBracket(std::unique_ptr<Form>& slot, std::unique_ptr<Form> dialog) {
    slot = std::move(dialog);
    // Making the dialog may have reported to a host that ended the module.
    if (!Alive()) return false;
    Form& d = *slot;
    // Fitted at the size it shows with: its layout scaled to the font first.
    d.ScaleToFont();
    d.FitToScreen();
    if (!RequestPause()) return false;
    d.ShowDialog(this);
    return Alive();
}

void MainForm::EnvConfigMenuItem_Click() {
    if (Config || !Alive()) return;
    if (!ShowInBracket(Config, CreateEnvConfigDialog())) return;
    Config.reset();
    RequestResume();
}

void MainForm::SaveFileManagerMenuItem_Click() {
    if (Manager || !Alive()) return;
    if (!ShowInBracket(Manager, std::make_unique<SFManagerForm>(session_))) return;
    const bool reset = static_cast<SFManagerForm&>(*Manager).RequestReset();
    Manager.reset();
    if (!RequestResume() || !reset) return;
    if (RaiseMenu(*session_, TAVLIB_UI_MENU_RESET, 0).Accepted()) CancelPause();
}

std::unique_ptr<EnvConfigForm> MainForm::CreateEnvConfigDialog() {
    auto dialog = std::make_unique<EnvConfigForm>(session_, PartShown(TAVLIB_UI_PART_SOUND_DETAILS));
    // The dialog may outlive this window: once the module ended (this
    // window's going ends it too) there is no menu to change.
    dialog->QuickSaveApplied = [this, session = session_](bool enable) {
        if (session->Alive()) EnableQuickMenu(enable);
    };
    return dialog;
}

void MainForm::ChooseFrame(TAVLIB_UI_MENU_FRAME_TYPE type, MenuItem& item) {
    if (!Alive() || item.Checked()) return;
    if (!RaiseMenu(*session_, TAVLIB_UI_MENU_FRAME, type).Accepted()) return;
    CheckOnly(item, {FrameAutoMenuItem, FrameLowMenuItem, FrameMiddleMenuItem, FrameHighMenuItem});
}

void MainForm::CheckFrameAutoMenu() {
    CheckOnly(*FrameAutoMenuItem, {FrameAutoMenuItem, FrameLowMenuItem, FrameMiddleMenuItem, FrameHighMenuItem});
}
void MainForm::CheckFrameLowMenu() {
    CheckOnly(*FrameLowMenuItem, {FrameAutoMenuItem, FrameLowMenuItem, FrameMiddleMenuItem, FrameHighMenuItem});
}
void MainForm::CheckFrameMiddleMenu() {
    CheckOnly(*FrameMiddleMenuItem, {FrameAutoMenuItem, FrameLowMenuItem, FrameMiddleMenuItem, FrameHighMenuItem});
}
void MainForm::CheckFrameHighMenu() {
    CheckOnly(*FrameHighMenuItem, {FrameAutoMenuItem, FrameLowMenuItem, FrameMiddleMenuItem, FrameHighMenuItem});
}

TAVLIB_UI_MENU_FRAME_TYPE MainForm::Frame() const {
    if (FrameLowMenuItem->Checked()) return TAVLIB_UI_MENU_FRAME_LOW;
    if (FrameMiddleMenuItem->Checked()) return TAVLIB_UI_MENU_FRAME_MIDDLE;
    if (FrameHighMenuItem->Checked()) return TAVLIB_UI_MENU_FRAME_HIGH;
    return TAVLIB_UI_MENU_FRAME_AUTO;
}

// --- Quick menus ---

void MainForm::CreateQuickMenu(MenuItem& parent, int n, bool load) {
    auto item = std::make_unique<MenuItem>((load ? "QuickLoad" : "QuickSave") + std::to_string(n), QuickItemText(n));
    item->ShortcutKeyDisplayString(std::string(EmptyQuickStamp));
    if (load) item->Enabled(false);
    MenuItem& added = parent.Add(std::move(item));
    const int index = n - 1;
    added.Click += [this, index, load] {
        if (load) QuickLoadMenuItem_Click(index);
        else QuickSaveMenuItem_Click(index);
    };
}

void MainForm::InitQuickMenu() {
    for (int n = 1; n <= QuickSlots; ++n) CreateQuickMenu(*QuickSaveMenuItem, n, false);
    for (int n = 1; n <= QuickSlots; ++n) CreateQuickMenu(*QuickLoadMenuItem, n, true);
    const EnvConfig& config = session_->Config();
    const bool enable = !config.HideQuickSave() && config.QuickSave();
    EnableQuickMenu(enable);
}

void MainForm::EnableQuickMenu(bool enable) {
    QuickSaveMenuItem->Visible(enable);
    QuickLoadMenuItem->Visible(enable);
}

void MainForm::SetQuickMenu(int32_t index, const int64_t* time) {
    if (index < 0 || index >= QuickSlots) return;
    MenuItem& save = *QuickSaveMenuItem->Items()[size_t(index)];
    MenuItem& load = *QuickLoadMenuItem->Items()[size_t(index)];
    std::optional<LocalTime> local;
    if (time) local = GetFormPlatform().ToLocalTime(*time);
    // A time the system cannot convert shows as an empty slot.
    const std::string stamp = local ? FormatStamp(*local) : std::string(EmptyQuickStamp);
    save.ShortcutKeyDisplayString(stamp);
    load.ShortcutKeyDisplayString(stamp);
    load.Enabled(local.has_value());
}

void MainForm::QuickSaveMenuItem_Click(int index) {
    if (!Alive()) return;
    RaiseMenu(*session_, TAVLIB_UI_MENU_QUICKSAVE, index);
}

void MainForm::QuickLoadMenuItem_Click(int index) {
    if (!Alive()) return;
    if (RaiseMenu(*session_, TAVLIB_UI_MENU_QUICKLOAD, index).Accepted()) CancelPause();
}

void MainForm::DisableSaveFileManager() {
    saveFileManagerDisabled_ = true;
    SaveFileManagerMenuItem->Visible(false);
}

void MainForm::DebugToolStripMenuItem_Click() {
    if (!Alive()) return;
    GetFormPlatform().PostMessageTo(*this, forms::PostedMessage::Debug);
}

}  // namespace tav
