// Prints what the module costs, each figure against a raw Win32 baseline
// measured in the same run of the same process:
//   the main window's lifecycle and a numeric read, through ui.dll's exports;
//   the save-file manager with 100, 1 000 and 10 000 rows;
//   the settings dialog and each of its pages;
//   the display modes, a menu drop-down, a hotkey box and the still-image
//   options dialog, on the module linked in.
// The dialogs run on the module's code linked into this program, on the
// same platform ui.dll uses.
//
//   bench_ui.exe [--cycles N] [--rows 100,1000,10000] [--only main|actions|widgets|files|settings]
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "host/module_holder.h"
#include "platform/win32/win32_platform.h"
#include "sections.h"

int main(int argc, char** argv) {
    int cycles = 10;
    std::vector<int> sizes = {100, 1000, 10000};
    std::string only;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--cycles") == 0) {
            cycles = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--rows") == 0) {
            sizes.clear();
            for (const char* p = argv[++i]; *p;) {
                sizes.push_back(std::max(1, std::atoi(p)));
                while (*p && *p != ',') ++p;
                if (*p == ',') ++p;
            }
        } else if (std::strcmp(argv[i], "--only") == 0) {
            only = argv[++i];
        }
    }
    std::printf("ui.dll benchmark: medians of %d cycles (fewer for the big lists), after one warm-up\n", cycles);

    tav::forms::UseServices(tav::win32::Services());
    tav::win32::Win32Platform platform;
    tav::UI.UsePlatform(&platform);
    // The raw programs get the same common-controls classes as the module.
    tav::win32::ActivationContext::Scope styles(platform.VisualStyles());
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES |
                                             ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    bench::RegisterRawClasses();

    if (only.empty() || only == "main") bench::MainWindowSection(std::max(cycles, 20));
    if (only.empty() || only == "actions") bench::MainWindowActionsSection(std::max(cycles, 20));
    if (only.empty() || only == "widgets") bench::WidgetsSection(platform, std::max(cycles, 20));
    if (only.empty() || only == "files") bench::SaveFileManagerSection(platform, sizes, cycles);
    if (only.empty() || only == "settings") bench::SettingsDialogSection(platform, cycles);
    tav::UI.UsePlatform(nullptr);
    return 0;
}
