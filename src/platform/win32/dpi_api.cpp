#include "platform/win32/dpi_api.h"

#include "forms/dpi.h"
#include "platform/win32/handles.h"

namespace tav::win32 {
namespace {

// DPI_AWARENESS_PER_MONITOR_AWARE of the awareness enumeration.
constexpr int kPerMonitorAware = 2;

struct DpiFunctions {
    using GetDpiForSystemFn = UINT(WINAPI*)();
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    using GetThreadContextFn = HANDLE(WINAPI*)();
    using AwarenessFromContextFn = int(WINAPI*)(HANDLE);
    using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    using MetricsForDpiFn = int(WINAPI*)(int, UINT);

    GetDpiForSystemFn GetDpiForSystem = nullptr;
    GetDpiForWindowFn GetDpiForWindow = nullptr;
    GetThreadContextFn GetThreadDpiAwarenessContext = nullptr;
    AwarenessFromContextFn GetAwarenessFromDpiAwarenessContext = nullptr;
    AdjustForDpiFn AdjustWindowRectExForDpi = nullptr;
    MetricsForDpiFn GetSystemMetricsForDpi = nullptr;

    DpiFunctions() {
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        if (!user32) return;
        Load(user32, "GetDpiForSystem", GetDpiForSystem);
        Load(user32, "GetDpiForWindow", GetDpiForWindow);
        Load(user32, "GetThreadDpiAwarenessContext", GetThreadDpiAwarenessContext);
        Load(user32, "GetAwarenessFromDpiAwarenessContext", GetAwarenessFromDpiAwarenessContext);
        Load(user32, "AdjustWindowRectExForDpi", AdjustWindowRectExForDpi);
        Load(user32, "GetSystemMetricsForDpi", GetSystemMetricsForDpi);
    }

    template <class F>
    static void Load(HMODULE module, const char* name, F& to) {
        to = reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    }
};

const DpiFunctions& Functions() {
    static const DpiFunctions functions;
    return functions;
}

bool ThreadIsPerMonitorAware() {
    const DpiFunctions& f = Functions();
    if (!f.GetThreadDpiAwarenessContext || !f.GetAwarenessFromDpiAwarenessContext) return false;
    return f.GetAwarenessFromDpiAwarenessContext(f.GetThreadDpiAwarenessContext()) == kPerMonitorAware;
}

}  // namespace

int SystemDpi() {
    const DpiFunctions& f = Functions();
    if (f.GetDpiForSystem) return forms::NormalizeDpi(int(f.GetDpiForSystem()));
    WindowDc screen(nullptr);
    return forms::NormalizeDpi(screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0);
}

std::optional<int> PerMonitorDpi(HWND hwnd) {
    const DpiFunctions& f = Functions();
    if (!hwnd || !f.GetDpiForWindow || !ThreadIsPerMonitorAware()) return std::nullopt;
    const UINT dpi = f.GetDpiForWindow(hwnd);
    if (dpi == 0) return std::nullopt;
    return forms::NormalizeDpi(int(dpi));
}

int SystemMetricForDpi(int index, int dpi) {
    const DpiFunctions& f = Functions();
    dpi = forms::NormalizeDpi(dpi);
    if (dpi == SystemDpi() || !f.GetSystemMetricsForDpi) return GetSystemMetrics(index);
    return f.GetSystemMetricsForDpi(index, UINT(dpi));
}

void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi) {
    const DpiFunctions& f = Functions();
    if (f.AdjustWindowRectExForDpi && f.AdjustWindowRectExForDpi(&rect, style, FALSE, exStyle, UINT(dpi))) return;
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

}  // namespace tav::win32
