// Where a user clicks to use the main window's menus: the items of the menu
// bar and of the popup menus that open from it, found by their texts.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "input.h"

namespace tav::e2e {

// The text of a menu item up to its shortcut column ("データ 3\t[...]").
inline std::wstring MenuItemText(HMENU menu, int position, bool withShortcut = false) {
    wchar_t buffer[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), buffer, 256, MF_BYPOSITION);
    std::wstring s = buffer;
    if (!withShortcut) s = s.substr(0, s.find(L'\t'));
    return s;
}

inline std::optional<int> FindMenuItem(HMENU menu, const std::wstring& text) {
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i)
        if (MenuItemText(menu, i) == text) return i;
    return std::nullopt;
}

// The popup menu shown most recently: the one on top, the last to open.
inline HWND TopPopupMenu() {
    HWND found = nullptr;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        wchar_t cls[16] = {};
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == GetCurrentProcessId() && IsWindowVisible(w) && GetClassNameW(w, cls, 16) &&
            std::wstring(cls) == L"#32768") {
            found = w;
            break;
        }
    }
    return found;
}

// Screen centre of the item with `text` in the popup menu on top, if open.
inline std::optional<POINT> PopupItemCentre(const std::wstring& text) {
    HWND popup = TopPopupMenu();
    if (!popup) return std::nullopt;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(popup, MN_GETHMENU, 0, 0, SMTO_BLOCK, 1000, &result) || !result) return std::nullopt;
    HMENU menu = reinterpret_cast<HMENU>(result);
    auto position = FindMenuItem(menu, text);
    if (!position) return std::nullopt;
    RECT r{};
    if (!GetMenuItemRect(popup, menu, static_cast<UINT>(*position), &r)) return std::nullopt;
    return Centre(r);
}

inline std::optional<HMENU> OpenPopupHandle() {
    HWND popup = TopPopupMenu();
    if (!popup) return std::nullopt;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(popup, MN_GETHMENU, 0, 0, SMTO_BLOCK, 1000, &result) || !result) return std::nullopt;
    return reinterpret_cast<HMENU>(result);
}

struct BarItem {
    std::wstring Text;
    RECT Screen;  // where the item lies on the screen
};

// The shown items of the menu bar, left to right as their places say: a
// native menu bar, or a bar window that answers the tool bar's queries for
// its buttons (the module's own menu strip does).
inline std::vector<BarItem> MenuBarItems(HWND main) {
    std::vector<BarItem> items;
    if (HMENU bar = GetMenu(main)) {
        for (int i = 0; i < GetMenuItemCount(bar); ++i) {
            RECT r{};
            if (GetMenuItemRect(main, bar, UINT(i), &r)) items.push_back({MenuItemText(bar, i), r});
        }
    } else {
        struct Find {
            HWND Bar = nullptr;
            static BOOL CALLBACK Each(HWND child, LPARAM p) {
                wchar_t cls[32] = {};
                GetClassNameW(child, cls, 32);
                const std::wstring name = cls;
                if ((name == TOOLBARCLASSNAMEW || name == L"TavMenuStrip") && IsWindowVisible(child)) {
                    reinterpret_cast<Find*>(p)->Bar = child;
                    return FALSE;
                }
                return TRUE;
            }
        } find;
        EnumChildWindows(main, &Find::Each, reinterpret_cast<LPARAM>(&find));
        if (!find.Bar) return items;
        const int n = int(SendMessageW(find.Bar, TB_BUTTONCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            TBBUTTON b{};
            SendMessageW(find.Bar, TB_GETBUTTON, WPARAM(i), reinterpret_cast<LPARAM>(&b));
            wchar_t label[128] = {};
            SendMessageW(find.Bar, TB_GETBUTTONTEXTW, WPARAM(b.idCommand), reinterpret_cast<LPARAM>(label));
            RECT r{};
            if (!SendMessageW(find.Bar, TB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r))) continue;
            MapWindowPoints(find.Bar, nullptr, reinterpret_cast<POINT*>(&r), 2);
            items.push_back({label, r});
        }
    }
    std::sort(items.begin(), items.end(),
              [](const BarItem& a, const BarItem& b) { return a.Screen.left < b.Screen.left; });
    return items;
}

// Screen centre of the menu bar's item with `text`, if the bar shows it.
inline std::optional<POINT> MenuBarItemCentre(HWND main, const std::wstring& text) {
    for (const auto& item : MenuBarItems(main))
        if (item.Text == text) return Centre(item.Screen);
    return std::nullopt;
}

}  // namespace tav::e2e
