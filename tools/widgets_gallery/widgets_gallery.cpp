// Shows one window of the module on the real Win32 platform, so that a
// script can take its picture:
//
//   widgets_gallery.exe LOG assignment-buttons    a window with rows of
//       ten-key, keyboard and joypad assignment buttons, released and pushed
//   widgets_gallery.exe LOG still-image-options   the still-image options
//       dialog, modal on a plain owner
//   widgets_gallery.exe LOG SAVE-FILE-SCENE       a scene of the save-file
//       manager (save_file_scenes.h)
//
// One window a run: at a high DPI two would not fit the screen side by side.
// Once the window is on screen and painted it writes to LOG the line
// "window NAME X Y W H" (its outer rectangle in screen coordinates), then
// "ready". It ends when a file named LOG.done appears, or after two minutes.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/label.h"
#include "gallery_windows.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/window_peer.h"
#include "save_file_scenes.h"
#include "settings_dialog/assignment_buttons.h"
#include "text/ansi_text.h"
#include "widgets/ss_config_form.h"

namespace {

namespace f = tav::forms;

struct LocalFreeDeleter {
    void operator()(LPWSTR* p) const { LocalFree(p); }
};

std::vector<std::wstring> Arguments() {
    int argc = 0;
    std::unique_ptr<LPWSTR, LocalFreeDeleter> argv(CommandLineToArgvW(GetCommandLineW(), &argc));
    std::vector<std::wstring> args;
    for (int i = 0; argv && i < argc; ++i) args.emplace_back(argv.get()[i]);
    return args;
}

// Pixels between the left edges of two buttons in a row, and where the
// released and the pushed groups begin.
constexpr int kPitch = 56;
constexpr int kReleasedX = 110;
constexpr int kPushedX = kReleasedX + 3 * kPitch + 24;

struct Row {
    const char* Title;
    int Y;
};
constexpr Row kTenkeyRow{"テンキー", 28};
constexpr Row kKeyboardRow{"キーボード", 90};
constexpr Row kJoypadRow{"ジョイパッド", 142};

// The captions: ten-key codes, then keyboard keys, then joypad (number, source).
constexpr std::array<int, 6> kTenkeyCodes = {0x67, 0x68, 0x69, 0x64, 0x35, 0x26};   // &7 &8 &9 | &4 5 ↑
constexpr std::array<int, 6> kKeyboardKeys = {0x09, 0x6F, 0x20, 0x1B, 0xE2, 0x6B};  // Tab &/ Space | Esc ＼ &+
constexpr std::array<std::array<int, 2>, 6> kJoypadInputs = {{{0, 2}, {0, 1}, {0, 16}, {1, 17}, {1, 12}, {1, 3}}};

int ColumnX(int i) { return i < 3 ? kReleasedX + kPitch * i : kPushedX + kPitch * (i - 3); }

void AddLabel(f::Form& form, const std::string& name, const std::string& text, f::Point at) {
    auto& label = form.Add<f::Label>(name);
    label.Text(text);
    label.Bounds({at.X, at.Y, 90, 14});
}

std::unique_ptr<f::Form> MakeButtonsWindow(f::Platform& platform) {
    auto form = std::make_unique<f::Form>(platform, "AssignmentButtons");
    form->Text("割り当てボタン (通常 / 押下)");
    // Pixels as laid out at 96 DPI; at another DPI scaled by the font, as
    // the settings dialog that holds these buttons is.
    form->AutoScaleFont = platform.SystemDpi() != f::BaseDpi;
    form->StartPosition = f::FormStartPosition::Manual;
    form->ClientSize({kPushedX + 3 * kPitch + 12, kJoypadRow.Y + 40 + 14});
    form->SetLocation({40, 40});
    AddLabel(*form, "ReleasedTitle", "通常", {kReleasedX, 8});
    AddLabel(*form, "PushedTitle", "押下", {kPushedX, 8});
    for (const Row& row : {kTenkeyRow, kKeyboardRow, kJoypadRow}) {
        const int height = row.Y == kTenkeyRow.Y ? tav::TenkeyButton::ButtonSize : tav::KeyboardButton::ButtonSize;
        AddLabel(*form, std::string(row.Title) + "Title", row.Title, {12, row.Y + height / 2 - 7});
    }
    const f::MouseEventArgs click{f::MouseButtons::Left, {}};
    for (int i = 0; i < 6; ++i) {
        const bool pushed = i >= 3;
        auto& t = form->Add<tav::TenkeyButton>("Tenkey" + std::to_string(i));
        t.Location({ColumnX(i), kTenkeyRow.Y});
        t.KeyCode(kTenkeyCodes[size_t(i)]);
        t.Pushed = pushed;
        // The smaller buttons sit centred under the ten-key ones.
        const int inset = (tav::TenkeyButton::ButtonSize - tav::KeyboardButton::ButtonSize) / 2;
        auto& k = form->Add<tav::KeyboardButton>("Keyboard" + std::to_string(i));
        k.Location({ColumnX(i) + inset, kKeyboardRow.Y});
        k.Assign(kKeyboardKeys[size_t(i)], 0);
        auto& j = form->Add<tav::JoypadButton>("Joypad" + std::to_string(i));
        j.Location({ColumnX(i) + inset, kJoypadRow.Y});
        j.Assign(kJoypadInputs[size_t(i)][0], kJoypadInputs[size_t(i)][1]);
        // A user's click is what pushes them.
        if (pushed) {
            k.MouseClickEvent(click);
            j.MouseClickEvent(click);
        }
    }
    return form;
}

// Writes the window's rectangle and "ready" to the log once it has painted.
void Report(const std::filesystem::path& logPath, const char* name, const f::Form& form) {
    RedrawWindow(HwndOf(form), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    std::ofstream log(logPath, std::ios::trunc);
    WriteRect(log, name, HwndOf(form));
    log << "ready\n";
}

bool Done(const std::filesystem::path& donePath, DWORD started) {
    std::error_code ignored;
    return std::filesystem::exists(donePath, ignored) || GetTickCount() - started > 120000;
}

int ShowButtons(const std::filesystem::path& logPath, const std::filesystem::path& donePath) {
    tav::win32::Win32Platform platform;
    std::unique_ptr<f::Form> buttons = MakeButtonsWindow(platform);
    buttons->ShowWindow();
    platform.PostTask([&] { Report(logPath, "assignment-buttons", *buttons); });
    const DWORD started = GetTickCount();
    MSG msg;
    while (!Done(donePath, started)) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
    return 0;
}

int ShowStillImageOptions(const std::filesystem::path& logPath, const std::filesystem::path& donePath) {
    tav::win32::Win32Platform platform;
    auto owner = std::make_unique<f::Form>(platform, "Owner");
    owner->Text("設定");
    owner->AutoScaleFont = false;
    owner->StartPosition = f::FormStartPosition::Manual;
    owner->ClientSize({440, 380});
    owner->SetLocation({40, 40});
    owner->ShowWindow();
    auto dialog = std::make_unique<tav::SSConfigForm>(platform);
    // Inside the dialog's modal loop: report the window once painted, then
    // wait for the script to be done with it.
    platform.PostTask([&] { Report(logPath, "still-image-options", *dialog); });
    const DWORD started = GetTickCount();
    auto poll = platform.StartTimer(100, [&] {
        if (Done(donePath, started) && dialog->Visible()) dialog->CancelButton->PerformClick();
    });
    dialog->ShowDialog(owner.get());
    poll.reset();
    return 0;
}

}  // namespace

int main() {
    // Host rows in the save-file scenes arrive as ANSI text, which the
    // scenes' sessions decode with the platform's codec.
    tav::forms::UseServices(tav::win32::Services());
    const std::vector<std::wstring> args = Arguments();
    if (args.size() < 3) {
        std::fputs("usage: widgets_gallery.exe LOG SCENE\n", stderr);
        return 2;
    }
    const std::filesystem::path logPath(args[1]);
    std::filesystem::path donePath = logPath;
    donePath += L".done";
    if (args[2] == L"assignment-buttons") return ShowButtons(logPath, donePath);
    if (args[2] == L"still-image-options") return ShowStillImageOptions(logPath, donePath);
    return ShowSaveFileScene(args[2], logPath, donePath);
}
