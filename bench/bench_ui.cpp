// Prints what ui.dll costs a host, each figure against a baseline measured in
// the same run on the same machine:
//   1. TAVUI_Init + TAVUI_Term (hidden, and shown once so that the windows
//      of the visible controls exist) against creating and destroying a
//      plain Win32 window tree with as many windows;
//   2. a numeric TAVUI_GetConfig against an empty function of the same
//      signature called through a pointer, as a host calls the exports.
//
//   bench_ui.exe [--cycles N]
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "tavui.h"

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

double Now() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / frequency;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void* Arg(intptr_t v) { return reinterpret_cast<void*>(v); }

// The system gives every thread with windows an input-method window; it is
// neither the module's nor the baseline's.
bool Counts(HWND w) {
    wchar_t cls[16] = {};
    GetClassNameW(w, cls, 16);
    return std::wcscmp(cls, L"IME") != 0;
}

BOOL CALLBACK CountChild(HWND w, LPARAM p) {
    if (Counts(w)) ++*reinterpret_cast<int*>(p);
    return TRUE;
}

BOOL CALLBACK CountTop(HWND top, LPARAM p) {
    if (Counts(top)) ++*reinterpret_cast<int*>(p);
    EnumChildWindows(top, CountChild, p);
    return TRUE;
}

// Every window of this thread: top-level ones and all their descendants.
int ThreadWindowCount() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountTop, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The baseline: a hidden top-level window with `children` child windows of
// the common control classes a frame like this one is made of.
const wchar_t* const kChildClasses[] = {L"STATIC", L"BUTTON", L"COMBOBOX", L"msctls_statusbar32",
                                        L"ToolbarWindow32"};

double RawTreeCycle(int children, bool show) {
    const double t0 = Now();
    HWND top = CreateWindowExW(0, L"#32770", L"baseline", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                               CW_USEDEFAULT, CW_USEDEFAULT, 640, 446, nullptr, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
    for (int i = 0; i < children; ++i)
        CreateWindowExW(0, kChildClasses[i % (sizeof kChildClasses / sizeof *kChildClasses)], L"x",
                        WS_CHILD | WS_VISIBLE, 0, i, 40, 20, top, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (show) ShowWindow(top, SW_SHOWNOACTIVATE);
    Pump();
    DestroyWindow(top);
    Pump();
    return Now() - t0;
}

struct LifecycleFigures {
    double Module = 0, Raw = 0;
    int Windows = 0;
};

LifecycleFigures MeasureLifecycle(const Exports& ui, int cycles, bool show) {
    LifecycleFigures f;
    // Windows the thread already has (none in this program, but be exact).
    const int before = ThreadWindowCount();
    std::vector<double> module, raw;
    for (int i = 0; i < cycles + 1; ++i) {
        const double t0 = Now();
        if (ui.Init() != TAVLIB_RESULT_OK) {
            std::fprintf(stderr, "TAVUI_Init failed\n");
            std::exit(1);
        }
        // A host reads the handle at once (to subclass or to draw).
        HWND hwnd = nullptr;
        ui.GetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_HANDLE), &hwnd, nullptr);
        if (show) ui.SetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_SHOW), nullptr, nullptr);
        Pump();
        if (i == 0) f.Windows = ThreadWindowCount() - before;
        ui.Term();
        Pump();
        // The first cycle pays for class registration and font loading.
        if (i > 0) module.push_back(Now() - t0);
    }
    // One window is the top-level frame; the rest are its children.
    const int children = std::max(0, f.Windows - 1);
    RawTreeCycle(children, show);
    for (int i = 0; i < cycles; ++i) raw.push_back(RawTreeCycle(children, show));
    f.Module = Median(module);
    f.Raw = Median(raw);
    return f;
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

int main(int argc, char** argv) {
    int cycles = 30;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--cycles") == 0) cycles = std::max(1, std::atoi(argv[++i]));

    // The baseline's status bar and tool bar classes.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);

    Library dll(ExecutableFolder() + L"ui.dll");
    if (!dll.Get()) {
        std::fprintf(stderr, "cannot load ui.dll (error %lu)\n", GetLastError());
        return 1;
    }
    Exports ui;
    Bind(dll.Get(), ui.Init, "TAVUI_Init");
    Bind(dll.Get(), ui.Term, "TAVUI_Term");
    Bind(dll.Get(), ui.GetConfig, "TAVUI_GetConfig");
    Bind(dll.Get(), ui.SetConfig, "TAVUI_SetConfig");
    if (!ui.Init || !ui.Term || !ui.GetConfig || !ui.SetConfig) {
        std::fprintf(stderr, "ui.dll lacks an export\n");
        return 1;
    }

    std::printf("ui.dll benchmark, %d cycles per figure (medians)\n\n", cycles);
    for (bool show : {false, true}) {
        const LifecycleFigures f = MeasureLifecycle(ui, cycles, show);
        std::printf("TAVUI_Init + %sTAVUI_Term: %8.3f ms   raw tree of %3d windows: %8.3f ms   ratio %6.2f\n",
                    show ? "show + " : "", f.Module * 1e3, f.Windows, f.Raw * 1e3, f.Module / f.Raw);
    }

    if (ui.Init() != TAVLIB_RESULT_OK) return 1;
    ui.SetConfig(TAVLIB_UI_CONFIG_SOUND, Arg(TAVLIB_UI_SOUND_VOLUME), Arg(80), nullptr);
    const int calls = 200000;
    const double get = NanosecondsPerCall(ui.GetConfig, calls);
    const double empty = NanosecondsPerCall(&EmptyConfig, calls);
    ui.Term();
    std::printf("\nTAVUI_GetConfig(SOUND, VOLUME): %7.1f ns   empty call through a pointer: %5.1f ns   ratio %6.1f\n",
                get, empty, get / empty);
    return 0;
}
