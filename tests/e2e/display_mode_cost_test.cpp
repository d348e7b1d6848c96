// What a display-mode change costs the window server: the window-position
// changes (WM_WINDOWPOSCHANGING, one for each SetWindowPos or ShowWindow
// that does something) that a full-screen round trip sends to the main
// window and to its bars, against a plain program that makes the same
// windows reach the same states. Under Wine each change of a top-level
// window is a round trip to the X server, so every redundant one shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "position_changes.h"

namespace tav::e2e {
namespace {

struct WindowState {
    LONG Style = 0, ExStyle = 0;
    RECT Outer{};
    std::vector<RECT> Bars;  // in the parent's client coordinates, none while hidden
};

std::string RectText(const RECT& r) { return Describe(TAVLIB_UI_RECT{r.left, r.top, r.right, r.bottom}); }

std::string StateText(const WindowState& s) {
    char styles[40];
    std::snprintf(styles, sizeof styles, "%08lx %08lx ", static_cast<unsigned long>(s.Style),
                  static_cast<unsigned long>(s.ExStyle));
    std::string text = styles + RectText(s.Outer);
    for (const RECT& b : s.Bars) text += " " + RectText(b);
    return text;
}

RECT InParent(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::vector<HWND> VisibleBars(HWND top) {
    std::vector<HWND> bars;
    for (HWND w = GetWindow(top, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (IsWindowVisible(w)) bars.push_back(w);
    return bars;
}

WindowState StateOf(HWND top, const std::vector<HWND>& bars) {
    WindowState s{GetWindowLongW(top, GWL_STYLE), GetWindowLongW(top, GWL_EXSTYLE), {}, {}};
    GetWindowRect(top, &s.Outer);
    if (IsWindowVisible(bars.front()))
        for (HWND b : bars) s.Bars.push_back(InParent(b));
    return s;
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The same windows made and changed with plain calls: the style once, the
// frame, place, size and z-order in one SetWindowPos, each bar hidden, or
// placed and shown in one call.
class PlainWindow {
public:
    PlainWindow(const WindowState& framed, const std::vector<HWND>& bars) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &PlainProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"DisplayModeCostPlain";
        RegisterClassW(&wc);
        const RECT& o = framed.Outer;
        top_ = CreateWindowExW(DWORD(framed.ExStyle), wc.lpszClassName, L"", DWORD(framed.Style), o.left, o.top,
                               o.right - o.left, o.bottom - o.top, nullptr, nullptr, wc.hInstance, nullptr);
        for (size_t i = 0; i < bars.size(); ++i) {
            const RECT& r = framed.Bars[i];
            bars_.push_back(CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE, r.left, r.top,
                                            r.right - r.left, r.bottom - r.top, top_, nullptr, wc.hInstance, nullptr));
        }
        SetForegroundWindow(top_);
    }
    ~PlainWindow() {
        DestroyWindow(top_);
        UnregisterClassW(L"DisplayModeCostPlain", GetModuleHandleW(nullptr));
    }
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;

    HWND Top() const { return top_; }
    const std::vector<HWND>& Bars() const { return bars_; }
    void Reach(const WindowState& s) {
        const bool barsShown = !s.Bars.empty();
        if (!barsShown)
            for (HWND b : bars_) ShowWindow(b, SW_HIDE);
        SetWindowLongW(top_, GWL_STYLE, s.Style);
        SetWindowLongW(top_, GWL_EXSTYLE, s.ExStyle);
        const RECT& o = s.Outer;
        SetWindowPos(top_, (s.ExStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_NOTOPMOST, o.left, o.top, o.right - o.left,
                     o.bottom - o.top, SWP_FRAMECHANGED | SWP_NOACTIVATE);
        if (barsShown)
            for (size_t i = 0; i < bars_.size(); ++i) {
                const RECT& r = s.Bars[i];
                SetWindowPos(bars_[i], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            }
    }

private:
    HWND top_ = nullptr;
    std::vector<HWND> bars_;
};

// Alt+Enter into full screen and back: the host hears of every move and
// size change in the same order as always, the windows end where they
// should, and neither the frame nor the bars are changed more often than a
// plain program needs (a fixed allowance of two for each).
TEST_F(MainWindow, FullScreenRoundTripMovesTheWindowsNoMoreThanAPlainProgram) {
    constexpr int kAllowance = 2;
    const std::vector<HWND> bars = VisibleBars(hwnd_);
    ASSERT_EQ(bars.size(), 2u);
    const WindowState framed = StateOf(hwnd_, bars);
    // The host's view of the window at each report, read inside the report:
    // the module's view rectangle, and the window's client area as the
    // system gives it.
    std::vector<std::string> reports;
    Host().During = [&](const RecordingHost::Record& r) {
        if (r.Kind != TAVLIB_UI_EVENT_WINDOW) return;
        RECT client{};
        GetClientRect(hwnd_, &client);
        reports.push_back(std::string(r.Arg[0] == TAVLIB_UI_WINDOW_MOVE ? "MOVE " : "SIZE_CHANGED ") +
                          Describe(GameView()) + " client " + std::to_string(client.right) + " x " +
                          std::to_string(client.bottom));
    };

    PositionChanges changes;
    ASSERT_TRUE(changes.Hooked());
    struct Step {
        const char* Name;
        int Top, Bars;  // the module's changes
        WindowState State;
    };
    std::vector<Step> steps;
    for (const char* name : {"into full screen", "back to the standard size"}) {
        changes.Clear();
        Keys({VK_MENU, VK_RETURN});
        steps.push_back({name, changes.Of(hwnd_), changes.OfChildren(hwnd_), StateOf(hwnd_, bars)});
    }
    Host().During = nullptr;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(steps[0].State.Outer.right - steps[0].State.Outer.left, sw);
    EXPECT_EQ(steps[0].State.Outer.bottom - steps[0].State.Outer.top, sh);
    EXPECT_EQ(StateText(steps[1].State), StateText(framed)) << "back where and as it was";

    // Each report as the host saw it, in the order of the changes: the
    // frame goes, the window moves to the corner and takes the screen; the
    // frame returns, the window moves back and takes its old size. Each
    // comes once the window has taken the new mode, so that what the host
    // reads of the window agrees with the view it is told of.
    const int w = 640 * sh / 400;
    const TAVLIB_UI_RECT full = sw > w ? TAVLIB_UI_RECT{(sw - w) / 2, 0, sw - (sw - w) / 2, sh}
                                : sw < w
                                    ? TAVLIB_UI_RECT{0, (sh - 400 * sw / 640) / 2, sw, sh - (sh - 400 * sw / 640) / 2}
                                    : TAVLIB_UI_RECT{0, 0, sw, sh};
    const std::string onScreen = Describe(full) + " client " + std::to_string(sw) + " x " + std::to_string(sh);
    const std::string framedBack = Describe({0, kMenuHeight, 640, 400 + kMenuHeight}) + " client 640 x " +
                                   std::to_string(400 + kMenuHeight + kStatusHeight);
    const std::vector<std::string> expectedReports = {
        "SIZE_CHANGED " + onScreen,   "MOVE " + onScreen,   "SIZE_CHANGED " + onScreen,
        "SIZE_CHANGED " + framedBack, "MOVE " + framedBack, "SIZE_CHANGED " + framedBack,
    };
    EXPECT_EQ(reports, expectedReports);

    PlainWindow plain(framed, bars);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        changes.Clear();
        plain.Reach(s.State);
        const int rawTop = changes.Of(plain.Top());
        const int rawBars = changes.OfChildren(plain.Top());
        EXPECT_EQ(StateText(StateOf(plain.Top(), plain.Bars())), StateText(s.State));
        EXPECT_LE(s.Top, rawTop + kAllowance) << "changes of the main window";
        EXPECT_LE(s.Bars, rawBars + kAllowance) << "changes of the bars";
    }
}

}  // namespace
}  // namespace tav::e2e
