// Where a user clicks to use the main window's menus: the items of the menu
// bar and of the popup menus that open from it, found by their texts.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>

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

// Screen centre of the menu bar's top-level item with `text`: a native menu
// bar, or a tool bar whose buttons carry the item texts.
inline std::optional<POINT> MenuBarItemCentre(HWND main, const std::wstring& text) {
    if (HMENU bar = GetMenu(main)) {
        auto position = FindMenuItem(bar, text);
        RECT r{};
        if (position && GetMenuItemRect(main, bar, static_cast<UINT>(*position), &r)) return Centre(r);
        return std::nullopt;
    }
    struct Find {
        const std::wstring* Text;
        std::optional<POINT> Found;
        static BOOL CALLBACK Each(HWND child, LPARAM p) {
            auto& f = *reinterpret_cast<Find*>(p);
            wchar_t cls[32] = {};
            GetClassNameW(child, cls, 32);
            if ((std::wstring(cls) != TOOLBARCLASSNAMEW && std::wstring(cls) != L"TavMenuStrip") || !IsWindowVisible(child)) return TRUE;
            const int n = static_cast<int>(SendMessageW(child, TB_BUTTONCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                TBBUTTON b{};
                SendMessageW(child, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
                wchar_t label[128] = {};
                SendMessageW(child, TB_GETBUTTONTEXTW, static_cast<WPARAM>(b.idCommand), reinterpret_cast<LPARAM>(label));
                RECT r{};
                if (*f.Text == label && SendMessageW(child, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r))) {
                    MapWindowPoints(child, nullptr, reinterpret_cast<POINT*>(&r), 2);
                    f.Found = Centre(r);
                    return FALSE;
                }
            }
            return TRUE;
        }
    } find{&text, std::nullopt};
    EnumChildWindows(main, &Find::Each, reinterpret_cast<LPARAM>(&find));
    return find.Found;
}

}  // namespace tav::e2e
