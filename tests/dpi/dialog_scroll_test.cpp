// A module dialog larger than the screen (the settings dialog at 480 DPI)
// is shrunk to it and scrolls: its scroll bars, the wheel and the focus
// bring every control into view.
#include "win32_test_support.h"

#include <cstdio>

#include "forms/button.h"
#include "forms/containers.h"
#include "module/session.h"
#include "platform/win32/wide_text.h"
#include "settings/env_config.h"
#include "settings_dialog/env_config_form.h"

namespace tav::testing {
namespace {

using namespace tav::forms;

// A child window's rectangle in the dialog's client area, and whether it
// lies wholly inside that area.
RECT InClient(HWND dialog, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}
bool Visible(HWND dialog, HWND child) {
    RECT client{};
    GetClientRect(dialog, &client);
    const RECT r = InClient(dialog, child);
    return r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom;
}

// The settings dialog as the main window opens it, on this run's screen.
class SettingsDialogOnTheScreen : public Win32Test {
protected:
    void SetUp() override {
        dialog = std::make_unique<EnvConfigForm>(session);
        // As the main window opens it: laid out by its font, then fitted to the screen.
        dialog->ScaleToFont();
        const forms::Size laidOut = dialog->OuterSize();
        tooLarge = laidOut.Width > GetSystemMetrics(SM_CXSCREEN) || laidOut.Height > GetSystemMetrics(SM_CYSCREEN);
        std::printf("laid out %d x %d on a screen of %d x %d\n", laidOut.Width, laidOut.Height,
                    GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        dialog->FitToScreen();
        dialog->ShowWindow();
        ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(HwndOf(*dialog)) != FALSE; }));
        hwnd = HwndOf(*dialog);
        buttons = {HwndOf(*dialog->OKButton), HwndOf(*dialog->CancelButton), HwndOf(*dialog->ApplyButton)};
        RECT client{};
        GetClientRect(hwnd, &client);
        const RECT ok = InClient(hwnd, buttons[0]);
        std::printf("system DPI %d: client %ld x %ld, OK at (%ld, %ld)\n", platform.SystemDpi(), client.right,
                    client.bottom, ok.left, ok.top);
    }
    void TearDown() override {
        if (dialog) dialog->HideWindow();
        dialog.reset();
    }
    bool ButtonsVisible() const {
        for (HWND b : buttons)
            if (!Visible(hwnd, b)) return false;
        return true;
    }
    // Whether the dialog is smaller than its controls here (at 480 DPI it is).
    bool Shrunk() const {
        RECT client{};
        GetClientRect(hwnd, &client);
        return InClient(hwnd, buttons[2]).bottom > client.bottom || InClient(hwnd, buttons[2]).right > client.right;
    }

    const std::shared_ptr<Session> session = Session::Make(platform);
    EnvConfig& config = session->Config();
    std::unique_ptr<EnvConfigForm> dialog;
    // Whether its layout is larger than the screen (at 480 DPI it is; at 192
    // it depends on the frame the system draws around it).
    bool tooLarge = false;
    HWND hwnd = nullptr;
    std::vector<HWND> buttons;
};

// Every run: a dialog whose controls fit its client area has no scroll
// bars and shows every button; one fitted to a screen too small for its
// controls scrolls.
class DialogSizedToTheScreen : public SettingsDialogOnTheScreen {};

TEST_F(DialogSizedToTheScreen, ScrollsExactlyWhenItsControlsDoNotFit) {
    const bool scrolls = HasStyle(hwnd, WS_VSCROLL) || HasStyle(hwnd, WS_HSCROLL);
    EXPECT_EQ(scrolls, Shrunk());
    if (!tooLarge) {
        EXPECT_FALSE(scrolls) << "a dialog the screen holds was made smaller";
    }
    if (!scrolls) {
        EXPECT_TRUE(ButtonsVisible());
    }
}

// The run at 480 DPI, where the dialog is far larger than the screen.
class DialogShrunkToTheScreen : public SettingsDialogOnTheScreen {
protected:
    void SetUp() override {
        SettingsDialogOnTheScreen::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(tooLarge) << "this run's dialog should be larger than the screen";
        ASSERT_TRUE(Shrunk());
    }
};

TEST_F(DialogShrunkToTheScreen, ScrollBarsBringTheButtonsIntoView) {
    EXPECT_TRUE(HasStyle(hwnd, WS_VSCROLL));
    EXPECT_FALSE(ButtonsVisible());
    // Down to the end, then along the bottom from left to right a step of
    // the arrow at a time: the three buttons together may be wider than
    // the dialog, each comes wholly into view somewhere on the way.
    SendMessageW(hwnd, WM_VSCROLL, SB_BOTTOM, 0);
    SendMessageW(hwnd, WM_HSCROLL, SB_TOP, 0);
    Pump(30);
    std::vector<int> seenAt(buttons.size(), -1);
    const DWORD start = GetTickCount();
    int steps = 0;
    for (int step = 0; step < 200; ++step, ++steps) {
        const int x = GetScrollPos(hwnd, SB_HORZ);
        for (size_t i = 0; i < buttons.size(); ++i)
            if (seenAt[i] < 0 && Visible(hwnd, buttons[i])) seenAt[i] = x;
        SendMessageW(hwnd, WM_HSCROLL, SB_LINEDOWN, 0);
        if (GetScrollPos(hwnd, SB_HORZ) == x) break;
    }
    std::printf(
        "scrolled down to %d: OK, キャンセル, 適用 wholly in view from x = %d, %d, %d"
        " (%d steps, %lu ms)\n",
        GetScrollPos(hwnd, SB_VERT), seenAt[0], seenAt[1], seenAt[2], steps, GetTickCount() - start);
    for (size_t i = 0; i < buttons.size(); ++i) EXPECT_GE(seenAt[i], 0) << win32::Narrow(TextOf(buttons[i]));
    // Back at the top the page control's corner is where it was.
    SendMessageW(hwnd, WM_VSCROLL, SB_TOP, 0);
    SendMessageW(hwnd, WM_HSCROLL, SB_TOP, 0);
    Pump(30);
    const RECT tab = InClient(hwnd, HwndOf(*dialog->Tab));
    EXPECT_EQ(tab.left, dialog->Tab->Bounds().X);
    EXPECT_EQ(tab.top, dialog->Tab->Bounds().Y);

    // A page shown after scrolling lies where its page control is.
    SendMessageW(hwnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    Pump(30);
    dialog->Tab->SelectedIndex(2);
    Pump(30);
    const int moved = GetScrollPos(hwnd, SB_VERT);
    EXPECT_GT(moved, 0);
    EXPECT_EQ(InClient(hwnd, HwndOf(*dialog->Tab)).top, dialog->Tab->Bounds().Y - moved);

    // The wheel turned towards the user scrolls down, away from him up.
    SendMessageW(hwnd, WM_VSCROLL, SB_TOP, 0);
    SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-WHEEL_DELTA))), 0);
    EXPECT_GT(GetScrollPos(hwnd, SB_VERT), 0);
    SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(WHEEL_DELTA))), 0);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 0);
}

TEST_F(DialogShrunkToTheScreen, TabToTheButtonsScrollsEachIntoView) {
    // Tab as the user presses it, to whatever window has the focus, until
    // each button has it.
    for (HWND button : buttons) {
        SCOPED_TRACE(win32::Narrow(TextOf(button)));
        for (int presses = 0; presses < 400 && GetFocus() != button; ++presses) {
            PostMessageW(GetFocus() ? GetFocus() : hwnd, WM_KEYDOWN, VK_TAB, 1);
            Pump(2);
        }
        ASSERT_EQ(GetFocus(), button);
        EXPECT_TRUE(Visible(hwnd, button))
            << "scrolled to (" << GetScrollPos(hwnd, SB_HORZ) << ", " << GetScrollPos(hwnd, SB_VERT) << ")";
    }
}

}  // namespace
}  // namespace tav::testing
