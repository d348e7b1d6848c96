// Menu commands of the main window and the pause protocol.
#include <cstdio>

#include "forms/message_box.h"
#include "main_window/main_form.h"
#include "main_window/main_menu_items.h"
#include "module/events.h"
#include "module/module.h"
#include "save_files/sf_manager_form.h"
#include "settings/env_config.h"
#include "settings_dialog/env_config_form.h"

namespace tav {

using namespace forms;

namespace {
// Drops the main window from the holder; it is destroyed once the handler
// that dropped it has returned.
void ReleaseMainWindow() {
    if (UI.Main) UI.Platform().DeferDelete(std::move(UI.Main));
}

EventResult RaiseMenu(TAVLIB_UI_MENU command, int64_t arg = 0) {
    return RaiseEvent(TAVLIB_UI_EVENT_MENU, EventArg::Number(command), EventArg::Number(arg));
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

void MainForm::RequestPause() {
    // A window that the host ended (from a report of a dialog being built,
    // say) asks nothing any more.
    if (disposed_ || Status.Pause || !IsAttached(TAVLIB_UI_EVENT_MENU)) return;
    const EventResult r = RaiseMenu(TAVLIB_UI_MENU_PAUSE, 1);
    if (disposed_) return;
    if (Accepted(r)) SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_ACTIVE);
}

void MainForm::RequestResume() {
    if (disposed_ || _Window.Pause || !Status.Pause || !IsAttached(TAVLIB_UI_EVENT_MENU)) return;
    const EventResult r = RaiseMenu(TAVLIB_UI_MENU_PAUSE, 0);
    if (disposed_) return;
    if (Accepted(r)) SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_INACTIVE);
}

void MainForm::CancelPause() {
    _Window.Pause = false;
    if (disposed_ || !Status.Pause || !IsAttached(TAVLIB_UI_EVENT_MENU)) return;
    const EventResult r = RaiseMenu(TAVLIB_UI_MENU_PAUSE, 0);
    if (disposed_) return;
    if (Accepted(r)) SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_INACTIVE);
}

// --- Menu bar and activation ---

void MainForm::MainMenu_Active() {
    if (disposed_) return;
    if (IsAttached(TAVLIB_UI_EVENT_MENU)) {
        RaiseMenu(TAVLIB_UI_MENU_MOUSE, 0);
        if (disposed_) return;
    }
    RequestPause();
}

void MainForm::MainMenu_Deactive() {
    if (disposed_) return;
    RequestResume();
}

void MainForm::MainForm_Deactivate() {
    if (disposed_) return;
    ShowMouseCursor();
    if (disposed_) return;
    _Window.Active = false;
    if (!BackgroundRun() && !_Window.Pause) RequestPause();
}

void MainForm::MainForm_Activated() {
    if (disposed_) return;
    _Window.Active = true;
    if (!BackgroundRun() && !askingToLeave_) {
        RequestResume();
        if (disposed_) return;
    }
    HideMouseCursor();
}

// --- Commands ---

void MainForm::PauseMenuItem_Click() {
    if (disposed_) return;
    const bool pause = _Window.Pause;
    if ((BackgroundRun() || _Window.Active) && _Window.Pause == Status.Pause && IsAttached(TAVLIB_UI_EVENT_MENU)) {
        const EventResult r = RaiseMenu(TAVLIB_UI_MENU_PAUSE, pause ? 0 : 1);
        if (disposed_) return;
        if (Accepted(r))
            SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, pause ? TAVLIB_UI_STATUS_INACTIVE : TAVLIB_UI_STATUS_ACTIVE);
    }
    _Window.Pause = !pause;
}

void MainForm::RestartMenuItem_Click() {
    if (disposed_) return;
    RequestPause();
    if (disposed_) return;
    const forms::DialogResult answer = ShowMessageBox(GetFormPlatform(), nullptr, "リセットを行いますか？", "リセット",
                                                      MessageBoxButtons::YesNo, MessageBoxIcon::Question);
    if (disposed_) return;
    if (answer == forms::DialogResult::Yes && IsAttached(TAVLIB_UI_EVENT_MENU)) {
        const EventResult r = RaiseMenu(TAVLIB_UI_MENU_RESET, 0);
        if (disposed_) return;
        if (Accepted(r)) {
            CancelPause();
            if (disposed_) return;
        }
    }
    RequestResume();
}

void MainForm::ExitMenuItem_Click() {
    if (disposed_) return;
    Close(CloseReason::UserClosing);
}

void MainForm::MainForm_Closing(FormClosingEventArgs& e) {
    // The window never closes this way; leaving goes through the question.
    e.Cancel = true;
    if (disposed_) return;
    // Keeps this window alive to the end even when the handler drops it.
    DispatchScope keep(GetFormPlatform());
    RequestPause();
    if (disposed_) return;
    askingToLeave_ = true;
    const forms::DialogResult answer = ShowMessageBox(GetFormPlatform(), nullptr, "ゲームを終了します", "終了",
                                                      MessageBoxButtons::YesNo, MessageBoxIcon::Question);
    askingToLeave_ = false;
    if (disposed_) return;
    if (answer != forms::DialogResult::Yes) {
        RequestResume();
        return;
    }
    if (IsAttached(TAVLIB_UI_EVENT_MENU)) {
        RaiseMenu(TAVLIB_UI_MENU_EXIT, 0);
        if (disposed_) return;
    }
    // Closed: the host's calls fail from now on and its message loop ends.
    // The window itself goes once the handlers running now have returned.
    Platform& platform = GetFormPlatform();
    if (UI.Main.get() == this) ReleaseMainWindow();
    platform.PostMessageTo(*this, forms::PostedMessage::Quit);
}

bool MainForm::ShowInBracket(std::unique_ptr<Form>& slot, std::unique_ptr<Form> dialog) {
    slot = std::move(dialog);
    // Making the dialog may have reported to a host that ended the module.
    if (disposed_) return false;
    Form& d = *slot;
    // Fitted at the size it shows with: its layout scaled to the font first.
    d.ScaleToFont();
    d.FitToScreen();
    RequestPause();
    if (disposed_) return false;
    d.ShowDialog(this);
    return !disposed_;
}

void MainForm::EnvConfigMenuItem_Click() {
    if (Config || disposed_ || !UI.Config) return;
    if (!ShowInBracket(Config, CreateEnvConfigDialog())) return;
    Config.reset();
    RequestResume();
}

void MainForm::SaveFileManagerMenuItem_Click() {
    if (Manager || disposed_ || !UI.Config) return;
    if (!ShowInBracket(Manager, std::make_unique<SFManagerForm>(GetFormPlatform(), *UI.Config))) return;
    const bool reset = static_cast<SFManagerForm&>(*Manager).RequestReset();
    Manager.reset();
    RequestResume();
    if (disposed_ || !reset || !IsAttached(TAVLIB_UI_EVENT_MENU)) return;
    const EventResult r = RaiseMenu(TAVLIB_UI_MENU_RESET, 0);
    if (disposed_) return;
    if (Accepted(r)) CancelPause();
}

std::unique_ptr<EnvConfigForm> MainForm::CreateEnvConfigDialog() {
    auto dialog = std::make_unique<EnvConfigForm>(GetFormPlatform(), *UI.Config);
    // The host may have replaced the main window while the dialog is open.
    dialog->QuickSaveApplied = [](bool enable) {
        if (UI.Main) UI.Main->EnableQuickMenu(enable);
    };
    return dialog;
}

void MainForm::ChooseFrame(TAVLIB_UI_MENU_FRAME_TYPE type, MenuItem& item) {
    if (disposed_ || item.Checked() || !IsAttached(TAVLIB_UI_EVENT_MENU)) return;
    const EventResult r = RaiseMenu(TAVLIB_UI_MENU_FRAME, type);
    if (disposed_ || !Accepted(r)) return;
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
    const bool enable = UI.Config && !UI.Config->HideQuickSave() && UI.Config->QuickSave();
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
    if (disposed_ || !IsAttached(TAVLIB_UI_EVENT_MENU)) return;
    RaiseMenu(TAVLIB_UI_MENU_QUICKSAVE, index);
}

void MainForm::QuickLoadMenuItem_Click(int index) {
    if (disposed_ || !IsAttached(TAVLIB_UI_EVENT_MENU)) return;
    const EventResult r = RaiseMenu(TAVLIB_UI_MENU_QUICKLOAD, index);
    if (disposed_) return;
    if (Accepted(r)) CancelPause();
}

void MainForm::DisableSaveFileManager() { SaveFileManagerMenuItem->Visible(false); }

void MainForm::DebugToolStripMenuItem_Click() {
    if (disposed_) return;
    GetFormPlatform().PostMessageTo(*this, forms::PostedMessage::Debug);
}

}  // namespace tav
