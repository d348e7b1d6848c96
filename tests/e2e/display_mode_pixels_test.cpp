// What a player sees after each display-mode change, read from the screen:
// a host that paints its picture into the game view only (after the module
// has painted, as the shipped example does) and, on every size report,
// invalidates the window with or without erasing. Each step paints in a
// colour of its own, so that a pixel of an earlier frame shows as the
// colour of an earlier step.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../win32/screen_pixels.h"
#include "main_window_fixture.h"

namespace tav::e2e {
namespace {

using testing::ClientPixels;
using testing::ColourName;
using testing::RectName;

// The host's picture: one colour over the whole game view.
struct PaintingHost {
    UiExports const* Ui = nullptr;
    COLORREF Colour = RGB(0, 0, 0);
    WNDPROC ModuleProc = nullptr;

    static PaintingHost& Get() {
        static PaintingHost host;
        return host;
    }

    void PaintView(HWND hwnd) const {
        TAVLIB_UI_RECT view{};
        if (Ui->GetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &view, nullptr) != OK) return;
        HDC dc = GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS);
        HBRUSH brush = CreateSolidBrush(Colour);
        const RECT r{view.left, view.top, view.right, view.bottom};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, dc);
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        PaintingHost& host = Get();
        const LRESULT result = CallWindowProcW(host.ModuleProc, hwnd, msg, wParam, lParam);
        if (msg == WM_PAINT) host.PaintView(hwnd);
        return result;
    }
};

// The framed sizes, as the menu names them and the client width they give
// a 640-pixel-wide picture.
struct FramedSize {
    const wchar_t* MenuText;
    int Width;
};
constexpr FramedSize k100{L"標準", 640};
constexpr FramedSize k125{L"拡大(1.25倍)", 800};
constexpr FramedSize k160{L"拡大(1.6倍)", 1024};

// Every ordered pair of framed sizes follows each other once, with full
// screen between: s, full, t for each s and t.
const FramedSize* const kOrder[] = {&k100, &k100, &k125, &k125, &k160, &k160, &k100, &k160, &k125, &k100};

class DisplayModePixels : public MainWindow, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        if (HasFatalFailure()) return;
        PaintingHost& host = PaintingHost::Get();
        host.Ui = ui_;
        host.Colour = NextColour();
        host.ModuleProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintingHost::Proc)));
        // On every size report the host asks for a paint, erasing or not.
        const bool erase = GetParam();
        const HWND hwnd = hwnd_;
        Host().During = [hwnd, erase](const RecordingHost::Record& r) {
            if (r.Kind == TAVLIB_UI_EVENT_WINDOW && r.Arg[0] == TAVLIB_UI_WINDOW_SIZE_CHANGED)
                InvalidateRect(hwnd, nullptr, erase);
        };
        Repaint();
    }
    void TearDown() override {
        Host().During = nullptr;
        if (hwnd_ && IsWindow(hwnd_))
            SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PaintingHost::Get().ModuleProc));
        MainWindow::TearDown();
    }

    // A colour no step used before, far from black and from the bars'.
    COLORREF NextColour() {
        static const COLORREF palette[] = {RGB(200, 30, 30),  RGB(30, 180, 40),  RGB(40, 60, 220),  RGB(220, 200, 20),
                                           RGB(200, 40, 200), RGB(20, 190, 190), RGB(240, 120, 20), RGB(120, 20, 160)};
        const COLORREF c = palette[used_.size() % std::size(palette)];
        used_.push_back(c);
        return c;
    }

    // The host paints in a new colour from now on; the window repaints by
    // the step that follows.
    void NewColour() { PaintingHost::Get().Colour = NextColour(); }

    // The host's own repaint, as after a write of its own: erasing or not.
    void Repaint() {
        InvalidateRect(hwnd_, nullptr, GetParam());
        Painted();
    }

    // Runs the loop until the window has no part left to paint.
    void Painted() {
        Settle();
        PumpUntil([&] { return !GetUpdateRect(hwnd_, nullptr, FALSE); }, 3000);
        Settle(100);
    }

    void PointerToTheMiddle() {
        const POINT p{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
        SetCursorPos(p.x, p.y);
        INPUT move = MoveInput(p);
        SendInput(1, &move, sizeof(INPUT));
        Settle(50);
    }

    void EnterFullScreen() {
        NewColour();
        PointerToTheMiddle();
        Keys({VK_MENU, VK_RETURN});
        Painted();
        ASSERT_EQ(Read(TAVLIB_UI_CONFIG_MENU, TAVLIB_UI_MENU_FULLSCREEN), 1);
    }

    // From full screen: Alt+Enter for the standard size, otherwise the menu
    // the pointer brings up at the top of the screen.
    void LeaveFullScreenTo(const FramedSize& size) {
        NewColour();
        if (&size == &k100) {
            Keys({VK_MENU, VK_RETURN});
        } else {
            UserScript s;
            s.Then([] {
                const POINT top{GetSystemMetrics(SM_CXSCREEN) / 2, 2};
                SetCursorPos(top.x, top.y);
                INPUT move = MoveInput(top);
                SendInput(1, &move, sizeof(INPUT));
                return true;
            });
            AddMenuPath(s, {L"画面モード", L"ウインドウ", size.MenuText});
            ASSERT_TRUE(s.Run()) << s.Failure();
        }
        Painted();
        ASSERT_EQ(Read(TAVLIB_UI_CONFIG_MENU, TAVLIB_UI_MENU_FULLSCREEN), 0);
        ASSERT_EQ(Client().right, size.Width);
    }

    bool Earlier(COLORREF c) const {
        for (size_t i = 0; i + 1 < used_.size(); ++i)
            if (used_[i] == c) return true;
        return false;
    }

    // Inside the view, the host's picture of this step; outside it, black
    // in full screen and the bars in a framed window; nowhere a colour of an
    // earlier step.
    void ExpectWhatThePlayerSees(const std::string& step) {
        SCOPED_TRACE(step);
        const ClientPixels px(hwnd_);
        const TAVLIB_UI_RECT v = GameView();
        const RECT view{v.left, v.top, v.right, v.bottom};
        const COLORREF now = used_.back();
        const std::string where = "the main window after " + step + ", ";
        EXPECT_EQ(px.Refused(view, [now](COLORREF c) { return c == now; }), "")
            << where << "the game view " << RectName(view) << " in the host's " << ColourName(now);
        if (Read(TAVLIB_UI_CONFIG_MENU, TAVLIB_UI_MENU_FULLSCREEN)) {
            const RECT parts[] = {{0, 0, px.Width(), view.top},
                                  {0, view.bottom, px.Width(), px.Height()},
                                  {0, view.top, view.left, view.bottom},
                                  {view.right, view.top, px.Width(), view.bottom}};
            for (const RECT& r : parts)
                EXPECT_EQ(px.Refused(r, [](COLORREF c) { return c == RGB(0, 0, 0); }), "")
                    << where << "outside the view, black";
            return;
        }
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const RECT bars[] = {{0, 0, px.Width(), view.top}, {0, view.bottom, px.Width(), px.Height()}};
        for (const RECT& bar : bars) {
            EXPECT_EQ(px.Refused(bar, [this](COLORREF c) { return !Earlier(c) && c != used_.back(); }), "")
                << where << "a bar " << RectName(bar) << " with the host's colours in it";
            const long area = px.Area(bar);
            EXPECT_GT(area, 0) << where << "the bar " << RectName(bar) << " on the screen";
            EXPECT_GT(px.Count(bar, face) * 2, area)
                << where << "the bar " << RectName(bar) << " mostly in the control colour " << ColourName(face)
                << "; found " << px.ColoursIn(bar);
        }
    }

    std::vector<COLORREF> used_;
};

TEST_P(DisplayModePixels, EveryFramedSizeIntoFullScreenAndBack) {
    ExpectWhatThePlayerSees("the start");
    for (size_t i = 0; i + 1 < std::size(kOrder); ++i) {
        const FramedSize& from = *kOrder[i];
        const FramedSize& to = *kOrder[i + 1];
        const std::string name = "full screen from " + Utf8(from.MenuText);
        ASSERT_NO_FATAL_FAILURE(EnterFullScreen());
        ExpectWhatThePlayerSees(name);
        ASSERT_NO_FATAL_FAILURE(LeaveFullScreenTo(to));
        ExpectWhatThePlayerSees(name + " back to " + Utf8(to.MenuText));
    }
}

TEST_P(DisplayModePixels, APictureSizeWrittenInEachMode) {
    // Framed: the window takes the new picture's height.
    NewColour();
    Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_GAME_VIEW_SIZE, 640, 480);
    Repaint();
    ExpectWhatThePlayerSees("640 x 480 written in the framed window");
    ASSERT_NO_FATAL_FAILURE(EnterFullScreen());
    ExpectWhatThePlayerSees("full screen with 640 x 480");
    // Full screen: the display keeps its size, the view its new shape.
    NewColour();
    Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_GAME_VIEW_SIZE, 640, 200);
    Repaint();
    ExpectWhatThePlayerSees("640 x 200 written in full screen");
    NewColour();
    Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_GAME_VIEW_SIZE, 640, 400);
    Repaint();
    ExpectWhatThePlayerSees("640 x 400 written in full screen");
    ASSERT_NO_FATAL_FAILURE(LeaveFullScreenTo(k100));
    ExpectWhatThePlayerSees("back to the standard size");
}

// With the drive tool bar shown: the same round, the view keeping the
// picture's size below the menu and tool bars at every framed scale, and
// the window's title bar on the work area.
TEST_P(DisplayModePixels, EveryFramedSizeWithTheDriveToolBar) {
    NewColour();
    Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_SHOW_PARTS, TAVLIB_UI_PART_DRIVE_TOOL);
    Repaint();
    auto framed = [&](const FramedSize& size, const std::string& step) {
        SCOPED_TRACE(step);
        ExpectWhatThePlayerSees(step);
        const TAVLIB_UI_RECT v = GameView();
        EXPECT_EQ(v.top, kMenuHeight + 28);
        EXPECT_EQ(v.right - v.left, size.Width);
        EXPECT_EQ(v.bottom - v.top, size.Width * 400 / 640);
        RECT work{}, outer{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        GetWindowRect(hwnd_, &outer);
        POINT clientTop{0, 0};
        ClientToScreen(hwnd_, &clientTop);
        EXPECT_GE(outer.top, work.top) << "the title bar above the work area";
        EXPECT_LE(clientTop.y, work.bottom) << "the title bar below the work area";
    };
    framed(k100, "the drive tool bar shown");
    for (size_t i = 0; i + 1 < std::size(kOrder); ++i) {
        const FramedSize& to = *kOrder[i + 1];
        ASSERT_NO_FATAL_FAILURE(EnterFullScreen());
        ExpectWhatThePlayerSees("full screen with the drive tool bar");
        EXPECT_FALSE(IsWindowVisible(FindWindowExW(hwnd_, nullptr, L"TavToolStrip", nullptr)));
        ASSERT_NO_FATAL_FAILURE(LeaveFullScreenTo(to));
        framed(to, "back to " + Utf8(to.MenuText));
    }
}

INSTANTIATE_TEST_SUITE_P(HostInvalidates, DisplayModePixels, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Erasing" : "WithoutErasing"; });

}  // namespace
}  // namespace tav::e2e
