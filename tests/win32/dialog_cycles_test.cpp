// Opening and closing the settings dialog (every page shown) and the
// save-file manager many times from the module's main window gives back
// every window and every GDI and USER handle. Prints how long a cycle takes.
// A settings dialog cycle shows some 160 windows (about half a second under
// Wine), so the test run makes 20 of them, and 200 with TAVUI_LONG_CYCLES=1;
// a leak of one handle per cycle shows in either.
#include "win32_test_support.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "../e2e/gui_resources.h"
#include "forms/containers.h"
#include "forms/timer.h"
#include "host/module_holder.h"
#include "main_window/main_form.h"
#include "tavui.h"

namespace tav::testing {
namespace {

void* V(intptr_t v) { return reinterpret_cast<void*>(v); }

BOOL CALLBACK CountOne(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountTree(HWND hwnd, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(hwnd, &CountOne, count);
    return TRUE;
}

// Every window of this thread, top-level ones and their children.
int ThreadWindowCount() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountTree, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Shows every page of every page control of the dialog, nested ones too.
void VisitPages(forms::Control& parent) {
    for (auto& child : parent.Controls()) {
        if (child->Kind() == forms::ControlKind::TabControl) {
            auto& tabs = static_cast<forms::TabControl&>(*child);
            for (int i = 0; i < tabs.PageCount(); ++i) {
                tabs.SelectedIndex(i);
                if (forms::TabPage* page = tabs.SelectedTab()) VisitPages(*page);
            }
            tabs.SelectedIndex(0);
        } else {
            VisitPages(*child);
        }
    }
}

class DialogCycles : public Win32Test {
protected:
    void SetUp() override {
        UI.UsePlatform(&platform);
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        const char* row[] = {"1", "a", "2009/03/05", "b", "c", nullptr};
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_ADD_LIST), row, nullptr);
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_SHOW), nullptr, nullptr);
        ASSERT_TRUE(PumpUntil([] { return UI.Main && UI.Main->IsActive(); }));
    }
    void TearDown() override {
        TAVUI_Term();
        UI.UsePlatform(nullptr);
        Settle();
    }

    // Opens the dialog through `open` (which returns once it has closed);
    // inside its modal loop the pages are shown, then the close box closes it.
    void Cycle(const std::function<void()>& open, std::unique_ptr<forms::Form>& slot) {
        forms::Timer hand(platform);
        hand.Interval = 1;
        bool closing = false;
        hand.Tick += [&] {
            if (closing || !slot || !HwndOf(*slot) || !IsWindowVisible(HwndOf(*slot))) return;
            closing = true;
            VisitPages(*slot);
            PostMessageW(HwndOf(*slot), WM_SYSCOMMAND, SC_CLOSE, 0);
        };
        hand.Start();
        open();
        hand.Stop();
        EXPECT_TRUE(closing);
        EXPECT_FALSE(slot);
    }

    void ExpectCyclesGiveEverythingBack(const char* name, int cycles, const std::function<void()>& open,
                                        std::unique_ptr<forms::Form>& slot) {
        // The first cycle makes what the platform keeps for good: classes, fonts.
        Cycle(open, slot);
        Settle();
        const int windowsBefore = ThreadWindowCount();
        const e2e::GuiCounts before = e2e::CountGuiResources();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < cycles && !HasFailure(); ++i) Cycle(open, slot);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s: %d open/close cycles in %.0f ms, %.1f ms each\n", name, cycles, ms, ms / cycles);
        Settle();
        const e2e::GuiCounts after = e2e::CountGuiResources();
        EXPECT_EQ(ThreadWindowCount(), windowsBefore);
        EXPECT_EQ(after.Gdi, before.Gdi) << before << " -> " << after;
        EXPECT_EQ(after.User, before.User) << before << " -> " << after;
    }
};

TEST_F(DialogCycles, SettingsDialogWithEveryPageShownGivesBackEveryHandle) {
    ExpectCyclesGiveEverythingBack(
        "settings dialog", LeakTestCycles(), [] { UI.Main->EnvConfigMenuItem->PerformClick(); }, UI.Main->Config);
}

TEST_F(DialogCycles, SaveFileManagerGivesBackEveryHandle) {
    ExpectCyclesGiveEverythingBack(
        "save-file manager", 200, [] { UI.Main->SaveFileManagerMenuItem->PerformClick(); }, UI.Main->Manager);
}

}  // namespace
}  // namespace tav::testing
