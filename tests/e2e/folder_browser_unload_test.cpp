// A host that ends the module and frees ui.dll while the settings dialog's
// folder browser is still open: the browser runs on a thread of the
// module's, so the module stays mapped until the user closes it, and goes
// then.
#include <windows.h>

#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "settings_dialog_driver.h"
#include "ui_module.h"

namespace tav::e2e {
namespace {

// The folder browser the capture page opens: a dialog of this process that
// shows the page's prompt.
HWND FolderBrowser() {
    struct Find {
        HWND Found = nullptr;
        static BOOL CALLBACK Child(HWND w, LPARAM p) {
            if (WindowTextOf(w) != L"保存先を選択してください") return TRUE;
            *reinterpret_cast<bool*>(p) = true;
            return FALSE;
        }
        static BOOL CALLBACK Top(HWND w, LPARAM p) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            bool prompt = false;
            if (pid == GetCurrentProcessId() && IsWindowVisible(w))
                EnumChildWindows(w, &Child, reinterpret_cast<LPARAM>(&prompt));
            if (!prompt) return TRUE;
            reinterpret_cast<Find*>(p)->Found = w;
            return FALSE;
        }
    } find;
    EnumWindows(&Find::Top, reinterpret_cast<LPARAM>(&find));
    return find.Found;
}

TEST(FreedWithTheFolderBrowserOpen, TheModuleGoesWhenTheBrowserCloses) {
    ModuleCopy copy(L"ui_folder_browser_");
    ASSERT_TRUE(copy.Copied());
    HMODULE ui = LoadLibraryW(copy.Path().c_str());
    ASSERT_NE(ui, nullptr);
    const auto init =
        reinterpret_cast<decltype(&TAVUI_Init)>(reinterpret_cast<void*>(GetProcAddress(ui, "TAVUI_Init")));
    const auto term =
        reinterpret_cast<decltype(&TAVUI_Term)>(reinterpret_cast<void*>(GetProcAddress(ui, "TAVUI_Term")));
    const auto get =
        reinterpret_cast<decltype(&TAVUI_GetConfig)>(reinterpret_cast<void*>(GetProcAddress(ui, "TAVUI_GetConfig")));
    const auto set =
        reinterpret_cast<decltype(&TAVUI_SetConfig)>(reinterpret_cast<void*>(GetProcAddress(ui, "TAVUI_SetConfig")));
    ASSERT_TRUE(init && term && get && set);
    ASSERT_EQ(init(), TAVLIB_RESULT_OK);
    HWND main = nullptr;
    get(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_HANDLE), &main, nullptr);
    set(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_SHOW), nullptr, nullptr);
    SetForegroundWindow(main);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main; }));

    HWND browser = nullptr;
    UserScript s;
    s.Keys({VK_MENU, 'S'});
    s.WaitFor([] { return SettingsWindow() != nullptr; }, 5000, "the settings dialog");
    // The capture page, its first "変更".
    constexpr int kCapturePage = 5;
    s.ClickAndWait([] { return TabCentre(PageControl(SettingsWindow()), kCapturePage); },
                   [] { return SelectedPage(PageControl(SettingsWindow())) == kCapturePage; }, "the capture page");
    s.ClickWhenThere([] { return CentreOf(ShownChild(SettingsWindow(), L"Button", L"変更")); }, "変更");
    s.WaitFor([&browser] { return (browser = FolderBrowser()) != nullptr; }, 10000, "the folder browser");
    s.Then([] { return PostMessageW(SettingsWindow(), WM_CLOSE, 0, 0) != FALSE; });
    s.WaitFor([] { return SettingsWindow() == nullptr; }, 5000, "the settings dialog closed");
    ASSERT_TRUE(s.Run([] { return true; }, 20000)) << s.Failure();

    EXPECT_EQ(term(), TAVLIB_RESULT_OK);
    FreeLibrary(ui);
    PumpMessages();
    EXPECT_NE(GetModuleHandleW(copy.Path().c_str()), nullptr) << "unmapped under the open browser";
    // The user closes the browser: the thread returns into the module, and
    // only then lets it go.
    ASSERT_TRUE(IsWindow(browser));
    PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(PumpUntil([&] { return GetModuleHandleW(copy.Path().c_str()) == nullptr; }, 10000))
        << "still mapped after the browser closed";
}

}  // namespace
}  // namespace tav::e2e
