#pragma once
// The DPI functions of newer systems, looked up at run time so that the
// module still loads where user32 lacks them; each falls back to what the
// older system offers.
#include <windows.h>

#include <optional>

namespace tav::win32 {

// The system DPI as this thread sees it: 96 when the process leaves the
// scaling to the system.
int SystemDpi();
// The DPI of the display a window is on, when this thread is aware of the
// DPI per display (the system then tells the window when it changes);
// nothing otherwise, and the window keeps the system DPI.
std::optional<int> PerMonitorDpi(HWND hwnd);
// GetSystemMetrics as at `dpi`: the system's own figure at the system DPI.
int SystemMetricForDpi(int index, int dpi);
// AdjustWindowRectEx with the frame metrics of `dpi`.
void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi);

}  // namespace tav::win32
