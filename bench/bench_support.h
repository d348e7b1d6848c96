// What the benchmark sections share: the clock, the message pump, medians,
// and a raw copy of a window tree (the baseline of "the same windows").
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace bench {

double Now();
double Median(std::vector<double> v);
// Paints every window that waits for it, then runs the queue dry.
void Settle(HWND top = nullptr);

// One row of the table: our figure against its baseline.
void PrintRow(const char* what, double ours, const char* baseline, double raw);
void PrintHeader(const char* title);

// The class a raw program would use in place of one of ours (a plain window
// with the default procedure), or the system class itself.
const wchar_t* RawClassFor(const std::wstring& cls);
void RegisterRawClasses();

// One window of a tree as found: enough to make it again with plain calls.
struct WindowRecord {
    std::wstring Class;
    std::wstring Text;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    RECT Rect{};      // in the parent's client coordinates (screen for a top-level window)
    int Parent = -1;  // index into the tree, -1 for a top-level window
    HWND Original = nullptr;
    bool Icon = false;                  // the frame shows an icon
    std::vector<std::wstring> Entries;  // tab titles, combo box entries
};

// The windows of `top` and all its descendants, parents first.
std::vector<WindowRecord> CaptureTree(HWND top);
// The records of `after` whose windows `before` did not have.
std::vector<WindowRecord> NewWindows(const std::vector<WindowRecord>& before, const std::vector<WindowRecord>& after);

// Makes the windows of `records` with plain calls under `made` (the raw
// windows already made, indexed like the capture they came from); `font`
// goes to every child, as a dialog sets its font. Returns the new handles.
void MakeRaw(const std::vector<WindowRecord>& all, const std::vector<WindowRecord>& records, std::vector<HWND>& made,
             HFONT font);

}  // namespace bench
