#include "bench_support.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

namespace bench {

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
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Settle(HWND top) {
    if (top) RedrawWindow(top, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void PrintHeader(const char* title) { std::printf("\n%s\n", title); }

void PrintRow(const char* what, double ours, const char* baseline, double raw) {
    std::printf("  %-44s %10.3f ms   %-34s %10.3f ms   ratio %6.2f\n", what, ours * 1e3, baseline, raw * 1e3,
                raw > 0 ? ours / raw : 0.0);
    std::fflush(stdout);
}

namespace {

constexpr const wchar_t* kRawFrame = L"BenchRawFrame";
// A frame with an icon, as a program gives its main window one.
constexpr const wchar_t* kRawIconFrame = L"BenchRawIconFrame";

LRESULT CALLBACK RawFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

struct Capture {
    std::vector<WindowRecord>* Out;
};

void Record(HWND w, int parent, std::vector<WindowRecord>& out) {
    WindowRecord r;
    wchar_t cls[64] = {};
    GetClassNameW(w, cls, 64);
    r.Class = cls;
    const int n = GetWindowTextLengthW(w);
    r.Text.assign(size_t(n) + 1, L'\0');
    r.Text.resize(size_t(GetWindowTextW(w, r.Text.data(), n + 1)));
    r.Style = DWORD(GetWindowLongW(w, GWL_STYLE));
    r.ExStyle = DWORD(GetWindowLongW(w, GWL_EXSTYLE));
    GetWindowRect(w, &r.Rect);
    if (r.Style & WS_CHILD) MapWindowPoints(HWND_DESKTOP, GetParent(w), reinterpret_cast<POINT*>(&r.Rect), 2);
    r.Parent = parent;
    r.Original = w;
    r.Icon = GetClassLongPtrW(w, GCLP_HICON) || SendMessageW(w, WM_GETICON, ICON_BIG, 0);
    wchar_t buf[256];
    if (r.Class == WC_TABCONTROLW) {
        const int count = int(SendMessageW(w, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = buf;
            item.cchTextMax = 256;
            buf[0] = 0;
            SendMessageW(w, TCM_GETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
            r.Entries.push_back(buf);
        }
    } else if (r.Class == WC_COMBOBOXW) {
        const int count = int(SendMessageW(w, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            buf[0] = 0;
            if (SendMessageW(w, CB_GETLBTEXTLEN, WPARAM(i), 0) < 256)
                SendMessageW(w, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buf));
            r.Entries.push_back(buf);
        }
    }
    out.push_back(std::move(r));
    const int self = int(out.size()) - 1;
    // Children in window order; a combo box's own parts are the combo box's.
    if (out[size_t(self)].Class == WC_COMBOBOXW) return;
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) Record(c, self, out);
}

}  // namespace

void RegisterRawClasses() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RawFrameProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kRawFrame;
    RegisterClassExW(&wc);
    // The main window's copy: its client area is black, as the module's.
    wc.lpszClassName = kRawIconFrame;
    wc.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512) /* IDI_APPLICATION */);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RegisterClassExW(&wc);
}

const wchar_t* RawClassFor(const std::wstring& cls) {
    for (const wchar_t* system : {WC_BUTTONW, WC_STATICW, WC_EDITW, WC_COMBOBOXW, WC_LISTVIEWW, WC_TABCONTROLW,
                                  TRACKBAR_CLASSW, STATUSCLASSNAMEW, TOOLBARCLASSNAMEW})
        if (_wcsicmp(cls.c_str(), system) == 0) return system;
    return kRawFrame;
}

std::vector<WindowRecord> CaptureTree(HWND top) {
    std::vector<WindowRecord> out;
    Record(top, -1, out);
    return out;
}

std::vector<WindowRecord> NewWindows(const std::vector<WindowRecord>& before, const std::vector<WindowRecord>& after) {
    std::vector<WindowRecord> out;
    for (const WindowRecord& r : after) {
        const bool known =
            std::any_of(before.begin(), before.end(), [&](const WindowRecord& b) { return b.Original == r.Original; });
        if (!known) out.push_back(r);
    }
    return out;
}

void MakeRaw(const std::vector<WindowRecord>& all, const std::vector<WindowRecord>& records, std::vector<HWND>& made,
             HFONT font) {
    if (made.size() < all.size()) made.resize(all.size(), nullptr);
    for (const WindowRecord& r : records) {
        size_t index = 0;
        while (index < all.size() && all[index].Original != r.Original) ++index;
        if (index == all.size()) continue;
        const HWND parent = r.Parent >= 0 ? made[size_t(r.Parent)] : nullptr;
        const RECT& b = r.Rect;
        // Combo boxes are made with their drop-down height, as their rectangle does not show it.
        const int height = r.Class == WC_COMBOBOXW ? b.bottom - b.top + 106 : b.bottom - b.top;
        DWORD style = r.Style;
        // An owner-drawn button would paint nothing without its owner's
        // code: the raw program shows a push button the system paints.
        if (r.Class == WC_BUTTONW && (style & BS_TYPEMASK) == BS_OWNERDRAW)
            style = (style & ~DWORD(BS_TYPEMASK)) | BS_PUSHBUTTON;
        const wchar_t* cls = r.Icon ? kRawIconFrame : RawClassFor(r.Class);
        const HWND w = CreateWindowExW(r.ExStyle, cls, r.Text.c_str(), style, b.left, b.top, b.right - b.left, height,
                                       parent, nullptr, GetModuleHandleW(nullptr), nullptr);
        made[index] = w;
        if (!w) continue;
        // A new window goes to the bottom of its siblings; one that stood
        // above siblings made before it (a page over its tab control) is
        // put back where it was found, as the program that made it did.
        HWND above = nullptr;
        bool later = false;
        for (size_t k = 0; k < all.size(); ++k) {
            if (k == index || all[k].Parent != r.Parent || !made[k]) continue;
            if (k < index) above = made[k];
            else later = true;
        }
        if (later) SetWindowPos(w, above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (style & WS_CHILD) SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        for (size_t i = 0; i < r.Entries.size(); ++i) {
            std::wstring text = r.Entries[i];
            if (r.Class == WC_TABCONTROLW) {
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = text.data();
                SendMessageW(w, TCM_INSERTITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
            } else {
                SendMessageW(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            }
        }
    }
}

}  // namespace bench
