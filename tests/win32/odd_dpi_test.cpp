// The module at display resolutions it was not laid out for: 72 DPI (below
// the base), 96, and 480 (500 %). A process reads the resolution when it
// starts, so the parent test sets it in the prefix and runs this program
// again for each; the child opens the main window, the settings dialog as
// its menu opens it, the still-image dialog from the capture page and the
// save-file manager.
#include "win32_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "forms/timer.h"
#include "host/module_holder.h"
#include "main_window/main_form.h"
#include "platform/win32/handles.h"
#include "save_files/sf_manager_form.h"
#include "settings_dialog/env_config_form.h"
#include "tavui.h"
#include "widgets/ss_config_form.h"

namespace tav::testing {
namespace {

constexpr const wchar_t* kDpiVariable = L"TAV_TEST_DPI";

// The resolution the parent asked for, 0 when this is not a child run.
int ChildDpi() {
    wchar_t value[16] = {};
    if (!GetEnvironmentVariableW(kDpiVariable, value, 16)) return 0;
    return _wtoi(value);
}

// A DWORD value of the registry, set for the scope and put back after it.
class RegistryValue {
public:
    RegistryValue(HKEY root, const wchar_t* path, const wchar_t* name, DWORD value) : name_(name) {
        if (RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_, nullptr) != ERROR_SUCCESS)
            return;
        DWORD size = sizeof old_;
        had_ = RegQueryValueExW(key_, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&old_), &size) == ERROR_SUCCESS;
        ok_ = RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
              ERROR_SUCCESS;
    }
    ~RegistryValue() {
        if (!key_) return;
        if (had_) RegSetValueExW(key_, name_, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof old_);
        else RegDeleteValueW(key_, name_);
        RegCloseKey(key_);
    }
    RegistryValue(const RegistryValue&) = delete;
    RegistryValue& operator=(const RegistryValue&) = delete;
    bool Ok() const { return ok_; }

private:
    const wchar_t* name_;
    HKEY key_ = nullptr;
    DWORD old_ = 0;
    bool had_ = false;
    bool ok_ = false;
};

// Where the system's resolution is kept, for the user and for the machine.
struct ResolutionKey {
    HKEY Root;
    const wchar_t* Path;
};
const ResolutionKey kResolutionKeys[] = {
    {HKEY_CURRENT_USER, L"Control Panel\\Desktop"},
    {HKEY_CURRENT_CONFIG, L"Software\\Fonts"},
};
// 96 last: the font cache of the prefix, which notes the resolution of the
// last process, ends at the prefix's own.
constexpr int kOddResolutions[] = {72, 480, 96};

TEST(OddDpi, EveryWindowOpensAt72_96And480Dpi) {
    if (ChildDpi()) GTEST_SKIP() << "the child run";
    // A run killed while its child ran left its odd resolution in the
    // prefix: the prefix's own, 96, comes back first.
    for (const ResolutionKey& k : kResolutionKeys) {
        DWORD now = 0;
        DWORD size = sizeof now;
        if (RegGetValueW(k.Root, k.Path, L"LogPixels", RRF_RT_REG_DWORD, nullptr, &now, &size) == ERROR_SUCCESS &&
            (now == 72 || now == 480)) {
            const DWORD base = 96;
            RegSetKeyValueW(k.Root, k.Path, L"LogPixels", REG_DWORD, &base, sizeof base);
        }
    }
    for (const int dpi : kOddResolutions) {
        SCOPED_TRACE(std::to_string(dpi) + " DPI");
        RegistryValue user(kResolutionKeys[0].Root, kResolutionKeys[0].Path, L"LogPixels", DWORD(dpi));
        RegistryValue machine(kResolutionKeys[1].Root, kResolutionKeys[1].Path, L"LogPixels", DWORD(dpi));
        ASSERT_TRUE(user.Ok() && machine.Ok());
        SetEnvironmentVariableW(kDpiVariable, std::to_wstring(dpi).c_str());
        ProcessHandle process = StartThisProgram(L"OddDpiChild.*");
        SetEnvironmentVariableW(kDpiVariable, nullptr);
        ASSERT_TRUE(process);
        ASSERT_EQ(WaitForSingleObject(process.get(), 120000), WAIT_OBJECT_0) << "the child hangs";
        DWORD code = 1;
        GetExitCodeProcess(process.get(), &code);
        EXPECT_EQ(code, 0u) << "the child's windows at this resolution: see its output above";
    }
}

// A window's outer rectangle lies on the screen.
void ExpectOnScreen(HWND hwnd, const char* what) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_TRUE(IsWindowVisible(hwnd)) << what;
    EXPECT_GT(r.right - r.left, 0) << what;
    EXPECT_GT(r.bottom - r.top, 0) << what;
    EXPECT_GE(r.left, 0) << what;
    EXPECT_GE(r.top, 0) << what;
    EXPECT_LE(r.right, cx) << what << " is " << r.right - r.left << " wide on a screen of " << cx;
    EXPECT_LE(r.bottom, cy) << what << " is " << r.bottom - r.top << " high on a screen of " << cy;
}

// A main window that may be taller than the screen (every item on the
// menu bar, in rows, at 480 DPI) keeps its title bar on the work area, where
// the user can take it.
void ExpectTitleBarOnTheWorkArea(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    std::printf("the main window (%ld, %ld, %ld, %ld) on the work area (%ld, %ld, %ld, %ld)\n", r.left, r.top, r.right,
                r.bottom, work.left, work.top, work.right, work.bottom);
    EXPECT_GE(r.top, work.top) << "the title bar above the work area";
    EXPECT_LE(r.top + caption, work.bottom) << "the title bar below the work area";
    EXPECT_GE(r.left, work.left) << "the title bar's left off the work area";
}

TEST(OddDpiChild, TheMainWindowAndBothDialogsOpenOnTheScreen) {
    const int dpi = ChildDpi();
    if (!dpi) GTEST_SKIP() << "run by OddDpi with a resolution";
    {
        win32::WindowDc screen(nullptr);
        ASSERT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSY), dpi) << "the prefix's resolution reached the process";
    }
    win32::Win32Platform platform;
    UI.UsePlatform(&platform);
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
    MainForm& main = *UI.Main;
    // Every item of the menu bar, as a host with quick saves and mouse capture has them.
    main.EnableMouseMenu(true);
    main.EnableQuickMenu(true);
    main.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return main.IsActive(); }));
    const HWND mainWindow = HwndOf(main);
    ExpectTitleBarOnTheWorkArea(mainWindow);
    RECT client{};
    GetClientRect(mainWindow, &client);
    EXPECT_EQ(client.right, 640);
    // The bars at this resolution, the picture as ever.
    EXPECT_EQ(main.Dpi(), dpi);
    EXPECT_EQ(client.bottom, 400 + main.MenuBarHeight() + main.StatusBarHeight());

    // The dialogs run their modal loops; the timer looks at them from inside.
    bool settingsSeen = false;
    bool stillImageSeen = false;
    bool busy = false;
    forms::Timer look(platform);
    look.Interval = 100;
    look.Tick += [&] {
        if (busy || !main.Config || !main.Config->Visible()) return;
        auto& settings = static_cast<EnvConfigForm&>(*main.Config);
        busy = true;
        settingsSeen = true;
        ExpectOnScreen(HwndOf(settings), "the settings dialog");
        settings.Tab->SelectedIndex(5);
        SSConfigForm& stillImage = *settings.ScreenCaptureOptCfg;
        forms::Timer inner(platform);
        inner.Interval = 100;
        inner.Tick += [&] {
            if (stillImageSeen || !stillImage.Visible()) return;
            stillImageSeen = true;
            ExpectOnScreen(HwndOf(stillImage), "the still-image dialog");
            stillImage.CancelButton->PerformClick();
        };
        inner.Start();
        settings.Find("ScreenCaptureConfigButton")->PerformClick();
        inner.Stop();
        settings.CancelButton->PerformClick();
    };
    look.Start();
    main.EnvConfigMenuItem->PerformClick();
    look.Stop();
    EXPECT_TRUE(settingsSeen);
    EXPECT_TRUE(stillImageSeen);

    // The save-file manager, whose menu item is hidden, the same way.
    bool managerSeen = false;
    forms::Timer lookAtManager(platform);
    lookAtManager.Interval = 100;
    lookAtManager.Tick += [&] {
        if (managerSeen || !main.Manager || !main.Manager->Visible()) return;
        managerSeen = true;
        auto& manager = static_cast<SFManagerForm&>(*main.Manager);
        ExpectOnScreen(HwndOf(manager), "the save-file manager");
        manager.CancelButton->PerformClick();
    };
    lookAtManager.Start();
    main.SaveFileManagerMenuItem_Click();
    lookAtManager.Stop();
    EXPECT_TRUE(managerSeen);
    TAVUI_Term();
    UI.UsePlatform(nullptr);
}

}  // namespace
}  // namespace tav::testing
