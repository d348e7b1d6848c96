// How the real windows look at the system DPI of the prefix they run in:
// colours behind the status indicators, the track bars' ticks, the line of
// a text box against the label beside it, and captions inside the border
// of the assignment buttons.
#include "shown_main_window.h"
#include "win32_test_support.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "forms/dpi.h"
#include "main_window/main_form.h"
#include "module/session.h"
#include "platform/win32/strip_peer.h"
#include "settings/env_config.h"
#include "settings_dialog/assignment_buttons.h"
#include "settings_dialog/env_config_form.h"
#include "widgets/ss_config_form.h"

namespace tav::testing {
namespace {

using namespace tav::forms;

// The window as it is on the screen, painted anew.
COLORREF PixelOf(HWND hwnd, int x, int y) {
    win32::WindowDc dc(hwnd);
    return GetPixel(dc.get(), x, y);
}

void Repaint(HWND hwnd) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
}

TEST_F(Win32Test, StatusIndicatorsStandOnTheDarkControlColour) {
    ShownMainWindow shown;
    ASSERT_TRUE(shown.Show(platform));
    MainForm& main = *shown.Main;
    for (ToolStripLabel* item : {main.CapsLabel, main.CapsStatus, main.KanaLabel, main.KanaStatus}) item->Visible(true);
    const HWND bar = HwndOf(*main.MainStatus);
    Repaint(bar);
    const auto boxes = shown.Status->Layout();
    ASSERT_EQ(boxes.size(), 7u);
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.Item->Name());
        // A corner of the item's box: the padding, clear of text and lamp.
        const COLORREF want = box.Item == main.MiscStatus ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_BTNSHADOW);
        EXPECT_EQ(PixelOf(bar, box.Rect.left + 1, box.Rect.top + 1), want);
        EXPECT_EQ(PixelOf(bar, box.Rect.right - 2, box.Rect.bottom - 2), want);
    }
}

class StillImageLooks : public Win32Test {
protected:
    void SetUp() override {
        dialog = std::make_unique<SSConfigForm>(platform);
        dialog->StartPosition = FormStartPosition::Manual;
        dialog->SetLocation({40, 40});
        dialog->ShowWindow();
        ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(HwndOf(*dialog)) != FALSE; }));
        Pump(50);
    }
    void TearDown() override { dialog->HideWindow(); }
    std::unique_ptr<SSConfigForm> dialog;
};

TEST_F(StillImageLooks, TrackBarsShowATickAtEveryStepTheyAskFor) {
    struct BarCase {
        TrackBar* Bar;
        int Ticks;  // both ends included
    };
    for (const BarCase& c : {BarCase{dialog->PngCmpLvTrackBar, 10}, BarCase{dialog->JpegQuoTrackBar, 11}}) {
        SCOPED_TRACE(c.Bar->Name());
        const HWND hwnd = HwndOf(*c.Bar);
        EXPECT_EQ(SendMessageW(hwnd, TBM_GETNUMTICS, 0, 0), c.Ticks);
        Repaint(hwnd);
        RECT client{};
        GetClientRect(hwnd, &client);
        RECT thumb{};
        SendMessageW(hwnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        EXPECT_LT(thumb.bottom, client.bottom) << "the ticks have a row below the thumb";
        // Each tick between the ends is a mark in its column below the thumb
        // (the class draws it up to a pixel beside where it reports it).
        const COLORREF back = PixelOf(hwnd, 0, client.bottom - 1);
        int seen = 0;
        for (int i = 0; i < c.Ticks - 2; ++i) {
            const int x = int(SendMessageW(hwnd, TBM_GETTICPOS, WPARAM(i), 0));
            bool marked = false;
            for (int y = thumb.bottom; y < client.bottom && !marked; ++y)
                for (int dx = -1; dx <= 1 && !marked; ++dx) marked = PixelOf(hwnd, x + dx, y) != back;
            EXPECT_TRUE(marked) << "tick " << i << " at x " << x;
            seen += marked;
        }
        EXPECT_EQ(seen, c.Ticks - 2);
    }
}

// The text line of a single-line box, in its parent's coordinates: the
// class's formatting rectangle.
RECT LineOf(HWND box) {
    RECT line{};
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&line));
    MapWindowPoints(box, GetParent(box), reinterpret_cast<POINT*>(&line), 2);
    return line;
}

int LineHeightOf(HWND hwnd) {
    win32::WindowDc dc(hwnd);
    win32::SelectScope font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.get(), &tm);
    return tm.tmHeight;
}

// The settings dialog shown at (20, 20) on page `page`.
std::unique_ptr<EnvConfigForm> ShowSettingsPage(const std::shared_ptr<Session>& session, int page) {
    auto dialog = std::make_unique<EnvConfigForm>(session);
    dialog->StartPosition = FormStartPosition::Manual;
    dialog->SetLocation({20, 20});
    dialog->ShowWindow();
    dialog->Tab->SelectedIndex(page);
    return dialog;
}

TEST_F(Win32Test, TextBoxLinesSitInTheMiddleLevelWithTheirLabels) {
    const std::shared_ptr<Session> session = Session::Make(platform);
    EnvConfig& config = session->Config();
    config.ScreenCapturePath("C:\\shots");
    const auto shown = ShowSettingsPage(session, 5);
    EnvConfigForm& dialog = *shown;
    Pump(50);
    struct Pair {
        const char* Box;
        const char* Label;
    };
    const Pair pairs[] = {
        {"ScreenCaptureHotkey", "ScreenCaptureShortcutLabel"},   // 23 high
        {"ScreenCapturePathTextBox", "ScreenCapturePathLabel"},  // 19 high
        {"MovieCaptureHotkey", "MovieCaptureShortcutLabel"},
        {"MovieCapturePathTextBox", "MovieCapturePathLabel"},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.Box);
        const HWND box = HwndOf(*dialog.Find(p.Box));
        const HWND label = HwndOf(*dialog.Find(p.Label));
        ASSERT_TRUE(box && label);
        const RECT line = LineOf(box);
        const RECT outer = RectInParent(box);
        EXPECT_EQ(line.bottom - line.top, LineHeightOf(box));
        // Twice the centres, to stay in whole pixels.
        const int lineMid = int(line.top + line.bottom);
        EXPECT_LE(std::abs(lineMid - int(outer.top + outer.bottom)), 2) << "the line in the middle of the box";
        // A label draws its one line at its top.
        const RECT labelRect = RectInParent(label);
        EXPECT_LE(std::abs(lineMid - int(2 * labelRect.top + LineHeightOf(label))), 2) << "level with the label";
    }
    // The room above and below the line is the box's: a click there puts the caret in it.
    const HWND path = HwndOf(*dialog.ScreenCapturePathTextBox);
    RECT outer{};
    GetWindowRect(path, &outer);
    EXPECT_EQ(SendMessageW(path, WM_NCHITTEST, 0, MAKELPARAM(outer.left + 10, outer.top + 2)), HTCLIENT);
    dialog.HideWindow();
}

// The pixels of a button that differ between two captions: where the
// first one is drawn.
RECT InkBetween(HWND hwnd, Button& button, const std::string& caption, const std::string& blank) {
    RECT client{};
    GetClientRect(hwnd, &client);
    auto capture = [&](const std::string& text) {
        button.Text(text);
        Repaint(hwnd);
        std::vector<COLORREF> px;
        win32::WindowDc dc(hwnd);
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x) px.push_back(GetPixel(dc.get(), x, y));
        return px;
    };
    const auto with = capture(caption);
    const auto without = capture(blank);
    RECT ink{client.right, client.bottom, 0, 0};
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if (with[size_t(y * client.right + x)] == without[size_t(y * client.right + x)]) continue;
            ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
                   std::max<LONG>(ink.bottom, y + 1)};
        }
    }
    return ink;
}

TEST_F(Win32Test, AssignmentCaptionsKeepClearOfTheBorder) {
    const int dpi = platform.SystemDpi();
    const std::shared_ptr<Session> session = Session::Make(platform);
    const auto shown = ShowSettingsPage(session, 3);
    EnvConfigForm& dialog = *shown;
    Pump(50);
    KeyboardButton& button = *dialog._KeyboardButton[0];
    // The size the layout gives it where the dialog font is the 6 x 12 base
    // at this DPI (this program may measure a larger font).
    const Rect at = button.Bounds();
    button.Bounds({at.X, at.Y, ScaleForDpi(40, dpi), ScaleForDpi(40, dpi)});
    const HWND hwnd = HwndOf(button);
    ASSERT_TRUE(hwnd && IsWindowVisible(hwnd));
    RECT client{};
    GetClientRect(hwnd, &client);
    const int margin = ScaleForDpi(2, dpi);
    TEXTMETRICW tm{};
    {
        win32::WindowDc dc(hwnd);
        win32::SelectScope font(dc.get(), win32::WindowPeer::Of(button)->FontFor(button.Font()));
        GetTextMetricsW(dc.get(), &tm);
    }
    struct CaptionCase {
        const char* Caption;
        bool OneLine;  // fits inside the border as it is
    };
    // The widest captions of the tables, and a short one.
    for (const CaptionCase& c : {CaptionCase{"ボタン1", false}, CaptionCase{"Space", true}, CaptionCase{"Pov↑", true},
                                 CaptionCase{"Y-", true}}) {
        SCOPED_TRACE(c.Caption);
        const RECT ink = InkBetween(hwnd, button, c.Caption, "");
        ASSERT_LT(ink.left, ink.right) << "the caption is drawn";
        EXPECT_GE(ink.left, margin);
        EXPECT_LE(ink.right, client.right - margin);
        EXPECT_GE(ink.top, margin);
        EXPECT_LE(ink.bottom, client.bottom - margin);
        // Still in the middle, both ways, give or take the glyphs' own
        // spacing (twice the centres, to stay in whole pixels).
        const int slack = ScaleForDpi(4, dpi);
        EXPECT_LE(std::abs(int(ink.left + ink.right) - int(client.right)), slack);
        EXPECT_LE(std::abs(int(ink.top + ink.bottom) - int(client.bottom)), slack);
        if (c.OneLine) {
            EXPECT_LE(ink.bottom - ink.top, tm.tmHeight) << "on one line";
        } else {
            EXPECT_GT(ink.bottom - ink.top, tm.tmHeight) << "on two lines";
        }
    }
    dialog.HideWindow();
}

}  // namespace
}  // namespace tav::testing
