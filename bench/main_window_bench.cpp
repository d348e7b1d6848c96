// The main window through ui.dll's exports, as a host calls them:
//   TAVUI_Init + TAVUI_Term (hidden, and shown once so that the windows of
//   the visible controls exist) against a raw program that makes and
//   destroys the same windows (classes, styles, places, texts) with plain
//   calls;
//   showing the drive tool bar (TAVLIB_UI_WINDOW_SHOW_PARTS) in a shown
//   window against a raw program that makes the same tool bar windows (the
//   strip and its two lists with their entries) in its copy of that window
//   and grows it and moves its status bar as the module does;
//   a numeric TAVUI_GetConfig against an empty function of the same
//   signature called through a pointer.
#include "sections.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "bench_support.h"
#include "tavui.h"

namespace bench {
namespace {

struct Exports {
    decltype(&TAVUI_Init) Init = nullptr;
    decltype(&TAVUI_Term) Term = nullptr;
    decltype(&TAVUI_GetConfig) GetConfig = nullptr;
    decltype(&TAVUI_SetConfig) SetConfig = nullptr;
};

template <class F>
void Bind(HMODULE dll, F& f, const char* name) {
    f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

class Library {
public:
    explicit Library(const std::wstring& path) : h_(LoadLibraryW(path.c_str())) {}
    ~Library() {
        if (h_) FreeLibrary(h_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    HMODULE Get() const { return h_; }

private:
    HMODULE h_;
};

std::wstring ExecutableFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path, n);
    return s.substr(0, s.find_last_of(L"\\/") + 1);
}

void* Arg(intptr_t v) { return reinterpret_cast<void*>(v); }

HWND Start(const Exports& ui, bool show) {
    if (ui.Init() != TAVLIB_RESULT_OK) {
        std::fprintf(stderr, "TAVUI_Init failed\n");
        std::exit(1);
    }
    // A host reads the handle at once (to subclass or to draw).
    HWND hwnd = nullptr;
    ui.GetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_HANDLE), &hwnd, nullptr);
    if (show) ui.SetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_SHOW), nullptr, nullptr);
    Settle(show ? hwnd : nullptr);
    return hwnd;
}

void MeasureLifecycle(const Exports& ui, int cycles, bool show, HFONT font) {
    // The first cycle pays for class registration and font loading.
    const HWND first = Start(ui, show);
    const std::vector<WindowRecord> tree = CaptureTree(first);
    ui.Term();
    Settle();
    // The two alternate, so that both meet the same state of the display.
    std::vector<double> module, raw;
    for (int i = 0; i < cycles; ++i) {
        double t0 = Now();
        Start(ui, show);
        ui.Term();
        Settle();
        module.push_back(Now() - t0);
        t0 = Now();
        std::vector<HWND> made;
        MakeRaw(tree, tree, made, font);
        Settle(show ? made[0] : nullptr);
        DestroyWindow(made[0]);
        Settle();
        raw.push_back(Now() - t0);
    }
    char baseline[64];
    std::snprintf(baseline, sizeof baseline, "raw, %zu windows", tree.size());
    PrintRow(show ? "TAVUI_Init + show + TAVUI_Term" : "TAVUI_Init + TAVUI_Term", Median(module), baseline,
             Median(raw));
}

// A shown main window with both drive lists filled, as a host has it.
HWND StartWithDrives(const Exports& ui) {
    const HWND hwnd = Start(ui, true);
    static const char* const titles[] = {"Disk A", "Disk B", nullptr};
    for (intptr_t drive : {0, 1})
        ui.SetConfig(TAVLIB_UI_CONFIG_DRIVE, Arg(TAVLIB_UI_DRIVE_SET_LIST), Arg(drive), const_cast<char**>(titles));
    Settle(hwnd);
    return hwnd;
}

void ShowDriveTool(const Exports& ui, HWND hwnd) {
    ui.SetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_SHOW_PARTS), Arg(TAVLIB_UI_PART_DRIVE_TOOL), nullptr);
    Settle(hwnd);
}

void MeasureDriveToolBar(const Exports& ui, int cycles, HFONT font) {
    // The warm-up finds what showing the bar brings: its windows, and the
    // new places of the frame and of the bars below it.
    HWND hwnd = StartWithDrives(ui);
    const std::vector<WindowRecord> before = CaptureTree(hwnd);
    ShowDriveTool(ui, hwnd);
    const std::vector<WindowRecord> after = CaptureTree(hwnd);
    const std::vector<WindowRecord> bar = NewWindows(before, after);
    ui.Term();
    Settle();
    std::vector<WindowRecord> known, moved;
    for (const WindowRecord& r : after) {
        const auto was =
            std::find_if(before.begin(), before.end(), [&](const WindowRecord& b) { return b.Original == r.Original; });
        if (was == before.end()) continue;
        WindowRecord old = r;
        old.Rect = was->Rect;
        known.push_back(old);
        if (!EqualRect(&was->Rect, &r.Rect)) moved.push_back(r);
    }
    std::vector<double> module, raw;
    for (int i = 0; i < cycles; ++i) {
        hwnd = StartWithDrives(ui);
        double t0 = Now();
        ShowDriveTool(ui, hwnd);
        module.push_back(Now() - t0);
        ui.Term();
        Settle();
        std::vector<HWND> made;
        MakeRaw(after, known, made, font);
        Settle(made[0]);
        t0 = Now();
        MakeRaw(after, bar, made, font);
        for (const WindowRecord& r : moved) {
            size_t k = 0;
            while (k < after.size() && after[k].Original != r.Original) ++k;
            const RECT& b = r.Rect;
            SetWindowPos(made[k], nullptr, b.left, b.top, b.right - b.left, b.bottom - b.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        Settle(made[0]);
        raw.push_back(Now() - t0);
        DestroyWindow(made[0]);
        Settle();
    }
    char baseline[64];
    std::snprintf(baseline, sizeof baseline, "raw, %zu windows made, %zu moved", bar.size(), moved.size());
    PrintRow("show the drive tool bar", Median(module), baseline, Median(raw));
}

// An exported-style function that does nothing: the floor of any export.
extern "C" __attribute__((noinline)) TAVLIB_RESULT TAVUI_CALL EmptyConfig(TAVLIB_UI_CONFIG, void*, void*, void*) {
    asm volatile("");
    return TAVLIB_RESULT_OK;
}

double NanosecondsPerCall(decltype(&TAVUI_GetConfig) function, int calls) {
    // Read back on every call, so the call stays an indirect one.
    decltype(&TAVUI_GetConfig) volatile f = function;
    int cell = 0;
    std::vector<double> runs;
    for (int r = 0; r < 15; ++r) {
        const double t0 = Now();
        for (int i = 0; i < calls; ++i) f(TAVLIB_UI_CONFIG_SOUND, Arg(TAVLIB_UI_SOUND_VOLUME), &cell, nullptr);
        runs.push_back((Now() - t0) * 1e9 / calls);
    }
    return Median(runs);
}

}  // namespace

void MainWindowSection(int cycles) {
    PrintHeader("Main window, through ui.dll's exports");
    Library dll(ExecutableFolder() + L"ui.dll");
    if (!dll.Get()) {
        std::fprintf(stderr, "cannot load ui.dll (error %lu)\n", GetLastError());
        std::exit(1);
    }
    Exports ui;
    Bind(dll.Get(), ui.Init, "TAVUI_Init");
    Bind(dll.Get(), ui.Term, "TAVUI_Term");
    Bind(dll.Get(), ui.GetConfig, "TAVUI_GetConfig");
    Bind(dll.Get(), ui.SetConfig, "TAVUI_SetConfig");
    if (!ui.Init || !ui.Term || !ui.GetConfig || !ui.SetConfig) {
        std::fprintf(stderr, "ui.dll lacks an export\n");
        std::exit(1);
    }
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (bool show : {false, true}) MeasureLifecycle(ui, cycles, show, font);
    MeasureDriveToolBar(ui, cycles, font);

    if (ui.Init() != TAVLIB_RESULT_OK) std::exit(1);
    ui.SetConfig(TAVLIB_UI_CONFIG_SOUND, Arg(TAVLIB_UI_SOUND_VOLUME), Arg(80), nullptr);
    const int calls = 200000;
    const double get = NanosecondsPerCall(ui.GetConfig, calls);
    const double empty = NanosecondsPerCall(&EmptyConfig, calls);
    ui.Term();
    Settle();
    std::printf("  %-44s %10.1f ns   %-34s %10.1f ns   ratio %6.2f\n", "TAVUI_GetConfig(SOUND, VOLUME)", get,
                "empty call through a pointer", empty, get / empty);
}

}  // namespace bench
