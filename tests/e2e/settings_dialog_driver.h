// Where a user finds the settings dialog's controls on the screen: the
// dialog by its title, its controls by their class, text and group, the
// pages by their tabs. Every call works from the user thread while the
// module's thread runs the dialog's modal loop.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "input.h"

namespace tav::e2e {

inline std::wstring WindowTextOf(HWND hwnd) {
    wchar_t buffer[512] = {};
    // WM_GETTEXT crosses to the window's thread, which runs a modal loop.
    DWORD_PTR n = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_BLOCK, 2000, &n);
    return buffer;
}

inline std::wstring ClassNameOf(HWND hwnd) {
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 64);
    return cls;
}

// The visible top-level window of this process with this title.
inline HWND TopWindowTitled(const std::wstring& title) {
    struct Find {
        std::wstring Title;
        HWND Found = nullptr;
        static BOOL CALLBACK Each(HWND w, LPARAM p) {
            auto& f = *reinterpret_cast<Find*>(p);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid == GetCurrentProcessId() && IsWindowVisible(w) && WindowTextOf(w) == f.Title) {
                f.Found = w;
                return FALSE;
            }
            return TRUE;
        }
    } find{title};
    EnumWindows(&Find::Each, reinterpret_cast<LPARAM>(&find));
    return find.Found;
}

inline HWND SettingsWindow() { return TopWindowTitled(L"環境設定"); }

inline RECT ScreenRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// The visible descendants of `root` of a class (and with a text, when
// given), top to bottom, then left to right.
inline std::vector<HWND> ShownChildren(HWND root, const std::wstring& cls,
                                       const std::optional<std::wstring>& text = {}) {
    struct Collect {
        std::wstring Class;
        std::optional<std::wstring> Text;
        std::vector<HWND> Found;
        static BOOL CALLBACK Each(HWND w, LPARAM p) {
            auto& c = *reinterpret_cast<Collect*>(p);
            if (IsWindowVisible(w) && ClassNameOf(w) == c.Class && (!c.Text || WindowTextOf(w) == *c.Text))
                c.Found.push_back(w);
            return TRUE;
        }
    } collect{cls, text, {}};
    if (root) EnumChildWindows(root, &Collect::Each, reinterpret_cast<LPARAM>(&collect));
    std::sort(collect.Found.begin(), collect.Found.end(), [](HWND a, HWND b) {
        const RECT ra = ScreenRect(a), rb = ScreenRect(b);
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    return collect.Found;
}

// The windows under `root` that Tab stops at (shown, enabled, tab stops), as
// a user reads them: line by line from the top, where windows whose heights
// overlap stand on one line, and left to right on a line. A window that
// holds others (a page control) is a line of its own, before what it holds.
inline std::vector<HWND> TabStopsInReadingOrder(HWND root) {
    struct Collect {
        static BOOL CALLBACK Each(HWND w, LPARAM p) {
            if (IsWindowVisible(w) && IsWindowEnabled(w) && (GetWindowLongW(w, GWL_STYLE) & WS_TABSTOP))
                reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
            return TRUE;
        }
    };
    std::vector<HWND> stops;
    EnumChildWindows(root, &Collect::Each, reinterpret_cast<LPARAM>(&stops));
    std::sort(stops.begin(), stops.end(), [](HWND a, HWND b) { return ScreenRect(a).top < ScreenRect(b).top; });
    std::vector<std::vector<HWND>> lines;
    LONG lineBottom = 0;
    const auto holdsOthers = [&stops](HWND w) {
        const RECT r = ScreenRect(w);
        return std::any_of(stops.begin(), stops.end(), [w, r](HWND other) {
            const RECT o = ScreenRect(other);
            return other != w && o.left >= r.left && o.top >= r.top && o.right <= r.right && o.bottom <= r.bottom;
        });
    };
    for (HWND w : stops) {
        const RECT r = ScreenRect(w);
        if (holdsOthers(w)) {
            lines.emplace_back();
            lineBottom = r.top;
        } else if (lines.empty() || r.top >= lineBottom) {
            lines.emplace_back();
            lineBottom = r.bottom;
        } else {
            lineBottom = std::max(lineBottom, r.bottom);
        }
        lines.back().push_back(w);
    }
    std::vector<HWND> order;
    for (auto& line : lines) {
        std::sort(line.begin(), line.end(), [](HWND a, HWND b) { return ScreenRect(a).left < ScreenRect(b).left; });
        order.insert(order.end(), line.begin(), line.end());
    }
    return order;
}

inline HWND ShownChild(HWND root, const std::wstring& cls, const std::wstring& text) {
    const auto found = ShownChildren(root, cls, text);
    return found.empty() ? nullptr : found.front();
}

// The group box with this caption, whose controls are its child windows.
inline HWND Group(HWND dialog, const std::wstring& caption) { return ShownChild(dialog, L"Button", caption); }

inline std::optional<POINT> CentreOf(HWND hwnd) {
    if (!hwnd || !IsWindowVisible(hwnd)) return std::nullopt;
    return Centre(ScreenRect(hwnd));
}

// The dialog's own page control: the tab strip that is its direct child.
inline HWND PageControl(HWND dialog) {
    for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (ClassNameOf(w) == WC_TABCONTROLW) return w;
    return nullptr;
}

inline int SelectedPage(HWND tabs) { return tabs ? int(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) : -1; }

inline std::optional<POINT> TabCentre(HWND tabs, int index) {
    RECT r{};
    if (!tabs || !SendMessageW(tabs, TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r))) return std::nullopt;
    MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return Centre(r);
}

// The window with the keyboard focus on the module's thread.
inline HWND FocusOf(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

inline bool IsChecked(HWND box) { return box && SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace tav::e2e
