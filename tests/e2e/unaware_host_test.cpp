// A host that declares no DPI awareness (this test program has no manifest
// that says otherwise). Windows gives such a process 96 DPI whatever the
// display's resolution, and scales its windows as a bitmap: the module then
// lays itself out as at 96 DPI. The test command also runs this at 144 DPI.
//
// Two Wines differ from Windows here, each shown by a plain window of the
// test's own and reported as a known case of that Wine, not as a failure:
// Wine 8 gives an unaware process the system DPI, and Wine 10 gives it 96
// but frames its windows by the system DPI in AdjustWindowRectEx.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "known_case.h"
#include "main_window_fixture.h"

namespace tav::e2e {
namespace {

// The resolution the prefix is set to, as the system keeps it.
int SystemLogPixels() {
    DWORD value = 96;
    DWORD size = sizeof value;
    RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", RRF_RT_REG_DWORD, nullptr, &value, &size);
    return int(value);
}

// The resolution this process sees on the screen.
int SeenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The client size a plain window of this style gets when it asks the
// system for a client of width x height.
SIZE PlainClient(DWORD style, DWORD exStyle, int width, int height) {
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    HWND plain = CreateWindowExW(exStyle, L"STATIC", L"plain", style & ~WS_VISIBLE, 0, 0, r.right - r.left,
                                 r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    RECT client{};
    GetClientRect(plain, &client);
    DestroyWindow(plain);
    return {client.right, client.bottom};
}

using UnawareHost = MainWindow;

TEST_F(UnawareHost, SeesTheMainWindowAsAt96Dpi) {
    const int system = SystemLogPixels();
    const int seen = SeenDpi();
    std::printf("system %d DPI, seen by this unaware process: %d DPI\n", system, seen);
    const TAVLIB_UI_RECT view = GameView();
    EXPECT_EQ(view.right - view.left, 640) << Describe(view);
    if (seen != 96) {
        Known("this Wine gives a process that declares no DPI awareness the system's " + std::to_string(seen) +
              " DPI (a plain screen DC reads it); Windows gives it 96");
        EXPECT_EQ(seen, system);
        EXPECT_GT(view.top, kMenuHeight) << "the bars follow the DPI the process sees";
        EXPECT_EQ(view.bottom - view.top, 400) << Describe(view);
        return;
    }
    // The bars as the layout gives them at 96 DPI, the client area between.
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.top, kMenuHeight) << Describe(view);
    const RECT client = Client();
    EXPECT_EQ(client.right, 640);
    const int wanted = kMenuHeight + 400 + kStatusHeight;
    const SIZE plain =
        PlainClient(DWORD(GetWindowLongW(hwnd_, GWL_STYLE)), DWORD(GetWindowLongW(hwnd_, GWL_EXSTYLE)), 640, wanted);
    if (plain.cy != wanted || plain.cx != 640) {
        Known("this Wine frames a window of an unaware process by the system's " + std::to_string(system) +
              " DPI: a plain window asked for a client of 640 x " + std::to_string(wanted) + " gets " +
              std::to_string(plain.cx) + " x " + std::to_string(plain.cy));
        EXPECT_EQ(client.bottom, plain.cy) << "the main window sized as a plain window of its style is";
        EXPECT_EQ(view.bottom, client.bottom - kStatusHeight) << Describe(view);
        return;
    }
    EXPECT_EQ(client.bottom, wanted);
    EXPECT_EQ(view.bottom, kMenuHeight + 400) << Describe(view);
}

}  // namespace
}  // namespace tav::e2e
