// Keyboard, mouse and cursor handling of the main window.
#include "main_window/main_form.h"
#include "module/session.h"
#include "settings_dialog/env_config_form.h"

namespace tav {

using namespace forms;

namespace {
constexpr int HideTicks = 5;
}

void MainForm::KeyDown_(KeyEventArgs& e) {
    if (e.Alt() && Alive()) {
        switch (e.KeyCode()) {
        case Keys::Back: MouseMenuItem_Click(); break;
        case Keys::Enter:
            if (IsFullScreen()) WindowVGAMenuItem_Click();
            else FullScreenMenuItem_Click();
            break;
        case Keys::E: ExitMenuItem_Click(); break;
        case Keys::P: PauseMenuItem_Click(); break;
        case Keys::R: RestartMenuItem_Click(); break;
        case Keys::S: EnvConfigMenuItem_Click(); break;
        default: PartKeyDown(e.KeyCode()); break;
        }
    }
    // Every key that reaches the window is the window's: no character, no
    // default processing (the game reads the keyboard through the host).
    e.Handled = true;
    e.SuppressKeyPress = true;
}

void MainForm::PartKeyDown(int keyCode) {
    // The keys of the parts a host shows: Alt+1 and Alt+2 go to the drive
    // lists, Alt+C and Alt+K are the indicators' clicks.
    const bool drives = PartShown(TAVLIB_UI_PART_DRIVE_TOOL) && !IsFullScreen();
    const bool lamps = PartShown(TAVLIB_UI_PART_LOCK_STATUS) && !IsFullScreen();
    if (keyCode == Keys::D1 && drives && Drive1List->Enabled()) Drive1List->Focus();
    else if (keyCode == Keys::D2 && drives && Drive2List->Enabled()) Drive2List->Focus();
    else if (keyCode == Keys::C && lamps) CapsStatus_Click();
    else if (keyCode == Keys::K && lamps) KanaStatus_Click();
}

void MainForm::ToolKeyDown(KeyEventArgs& e) {
    if (!Alive()) return;
    DriveTool->Focus();
    KeyDown_(e);
}

void MainForm::MouseClick_(const MouseEventArgs&) {
    if (!Alive()) return;
    DriveTool->Focus();
}

void MainForm::EnableMouseMenu(bool enable) {
    MouseMenuItem->Visible(enable);
    MouseMenuItem->Enabled(enable);
}

bool MainForm::MouseMenuItem_Click() {
    if (!Alive()) return false;
    if (!MouseMenuItem->Enabled()) return true;
    // The host's callback sees the capture it is told of.
    MouseCursor.Capture = !MouseCursor.Capture;
    const Raised r = session_->Raise(TAVLIB_UI_EVENT_MENU, EventArg::Number(TAVLIB_UI_MENU_MOUSE),
                                     EventArg::Bool(MouseCursor.Capture));
    // With no callback to tell, the capture stays as it was.
    if (!r.Attached()) MouseCursor.Capture = !MouseCursor.Capture;
    return r.Alive;
}

void MainForm::MouseMove_(const MouseEventArgs& e) {
    if (!Alive()) return;
    const bool moved = e.X() != MouseCursor.Position.X || e.Y() != MouseCursor.Position.Y;
    if (MouseCursor.Capture && moved && GetFormPlatform().IsKeyDown(Keys::RControlKey) && !MouseMenuItem_Click())
        return;
    if (IsFullScreen()) {
        MouseCursor.HideCnt = HideTicks;
        if (MouseCursor.Hiding) {
            GetFormPlatform().ShowCursor(true);
            MouseCursor.Hiding = false;
        }
        if (e.Y() < MenuBarHeight()) {
            MouseCursor.Timer->Stop();
            if (!MainMenu->Visible()) MainMenu->Visible(true);
        } else {
            if (MainMenu->Visible()) MainMenu->Visible(false);
            MouseCursor.Timer->Start();
        }
    }
    MouseCursor.Position = {e.X(), e.Y()};
}

void MainForm::HideMouseCursor() {
    if (!Alive()) return;
    MouseCursor.HideCnt = HideTicks;
    MouseCursor.Timer->Start();
}

bool MainForm::ShowMouseCursor() {
    if (MouseCursor.Capture && !MouseMenuItem_Click()) return false;
    MouseCursor.Timer->Stop();
    MouseCursor.HideCnt = HideTicks;
    if (MouseCursor.Hiding) {
        GetFormPlatform().ShowCursor(true);
        MouseCursor.Hiding = false;
    }
    return true;
}

void MainForm::MouseTimer() {
    if (!Alive() || !IsFullScreen() || MouseCursor.Hiding) return;
    if (MouseCursor.HideCnt != 0) --MouseCursor.HideCnt;
    if (MouseCursor.HideCnt == 0) {
        GetFormPlatform().ShowCursor(false);
        MouseCursor.Hiding = true;
    }
}

void MainForm::PressPrintScreenKey() {
    // The settings dialog hands the key to its focused hotkey box.
    if (Config) static_cast<EnvConfigForm&>(*Config).PressPrintScreenKey();
}

}  // namespace tav
