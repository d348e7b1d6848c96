#include "platform/win32/menu_strip_peer.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "forms/dpi.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/window_classes.h"

namespace tav::win32 {
namespace {

bool Holds(const forms::MenuItem& parent, const forms::MenuItem* wanted) {
    for (auto& sub : parent.Items())
        if (sub.get() == wanted || Holds(*sub, wanted)) return true;
    return false;
}

// The popup of one item's sub-items; `commands` gets the items without
// sub-items, command id = position + 1.
void BuildPopup(HMENU menu, const forms::MenuItem& parent, std::vector<forms::MenuItem*>& commands) {
    for (auto& sub : parent.Items()) {
        if (!sub->Visible()) continue;
        std::wstring text = Widen(sub->Text());
        if (!sub->ShortcutKeyDisplayString().empty()) text += L"\t" + Widen(sub->ShortcutKeyDisplayString());
        const UINT flags = MF_STRING | (sub->Checked() ? MF_CHECKED : 0) | (sub->Enabled() ? 0 : MF_GRAYED);
        if (sub->HasShownItems()) {
            MenuHandle child(CreatePopupMenu());
            BuildPopup(child.get(), *sub, commands);
            if (AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(child.get()), text.c_str()))
                child.release();  // the parent menu owns it now
        } else {
            commands.push_back(sub.get());
            AppendMenuW(menu, flags, commands.size(), text.c_str());
        }
    }
}

}  // namespace

WindowPeer::WindowSpec MenuStripPeer::Describe() {
    WindowSpec spec;
    spec.ClassName = kMenuStripClass;
    spec.Style = WS_CHILD | WS_CLIPSIBLINGS;
    return spec;
}

std::vector<MenuStripPeer::ItemBox> MenuStripPeer::Layout() const {
    std::vector<ItemBox> boxes;
    if (!Model()) return boxes;
    RECT client{};
    GetClientRect(Hwnd(), &client);
    // The model lays the items out, on as many rows as they need; the
    // main window makes the bar that tall.
    for (const forms::MenuItemBox& box : Strip().Layout(client.right, Dpi()).Boxes) {
        const forms::Rect& b = box.Bounds;
        boxes.push_back({box.Item, RECT{b.X, b.Y, b.Right(), b.Bottom()}});
    }
    return boxes;
}

void MenuStripPeer::Paint(HDC dc) {
    const StripPaintScope paint(dc, Hwnd(), Strip(), FontFor(Strip().Font()));
    const auto boxes = Layout();
    for (size_t i = 0; i < boxes.size(); ++i) {
        RECT r = boxes[i].Rect;
        const forms::MenuItem& item = *boxes[i].Item;
        const bool down = int(i) == open_ || int(i) == pressedCommand_;
        if (down) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        else if (int(i) == hot_ && item.Enabled()) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
        const std::wstring text = Widen(item.Text());
        // The bar stands on the button face: its text is the button text
        // that goes with it, which a high-contrast scheme may set apart
        // from the menu text.
        SetTextColor(dc, GetSysColor(item.Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        if (down) OffsetRect(&r, 1, 1);
        DrawTextW(dc, text.c_str(), int(text.size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | (keyboard_ ? 0 : DT_HIDEPREFIX));
    }
}

void MenuStripPeer::SetHot(int index) {
    if (index == hot_) return;
    hot_ = index;
    InvalidateRect(Hwnd(), nullptr, TRUE);
    // With the keyboard on the bar, the highlighted item is the focused one.
    if (keyboard_ && hot_ >= 0) AccessibilityChanged(forms::AccessibleEvent::Focus, hot_);
}

void MenuStripPeer::Update(forms::Property property) {
    if (!HasWindow() || !Model()) return;
    if (property == forms::Property::Items) {
        // Laid out again only when an item is highlighted: a change of many
        // items then costs one repaint, not one layout each.
        if (hot_ >= 0 && hot_ >= int(Layout().size())) hot_ = -1;
        InvalidateRect(Hwnd(), nullptr, TRUE);
        return;
    }
    WindowPeer::Update(property);
}

namespace {
// The bar whose drop-down is open on this thread: the message filter of the
// popup's loop gets no data of its own.
MenuStripPeer*& PopupOwner() {
    thread_local MenuStripPeer* owner = nullptr;
    return owner;
}
}  // namespace

MenuStripPeer::PopupEnd MenuStripPeer::RunPopup(int index) {
    // The pointer moving onto another item with a drop-down closes this
    // popup (WM_ENTERIDLE below) and opens that one, as a menu bar does;
    // so do Left and Right (PopupKeyFilter).
    while (index >= 0) {
        const auto boxes = Layout();
        if (index >= int(boxes.size())) return PopupEnd::Left;
        forms::MenuItem& top = *boxes[size_t(index)].Item;
        if (!top.HasShownItems()) {
            // An arrow key moved onto a command item: highlighted, not run.
            open_ = -1;
            SetHot(index);
            InvalidateRect(Hwnd(), nullptr, TRUE);
            return PopupEnd::OnCommandItem;
        }
        MenuHandle menu(CreatePopupMenu());
        std::vector<forms::MenuItem*> commands;
        BuildPopup(menu.get(), top, commands);
        open_ = index;
        hot_ = index;
        switchTo_ = -1;
        popupMenu_ = menu.get();
        InvalidateRect(Hwnd(), nullptr, TRUE);
        UpdateWindow(Hwnd());

        RECT item = boxes[size_t(index)].Rect;
        MapWindowPoints(Hwnd(), HWND_DESKTOP, reinterpret_cast<POINT*>(&item), 2);
        TPMPARAMS params{sizeof params, item};
        // Only a pointer that moves onto another item switches to it: one
        // resting there when a key or a click opened this one does not.
        GetCursorPos(&pointerAtOpen_);
        HookHandle filter(
            SetWindowsHookExW(WH_MSGFILTER, &MenuStripPeer::PopupKeyFilter, nullptr, GetCurrentThreadId()));
        PopupOwner() = this;
        // The popup runs its own modal loop; the model may change meanwhile.
        const UINT chosen = UINT(
            TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL | TPM_LEFTBUTTON,
                             item.left, item.bottom, Hwnd(), &params));
        PopupOwner() = nullptr;
        filter.reset();
        popupMenu_ = nullptr;
        if (!Model()) return PopupEnd::Left;
        open_ = -1;
        InvalidateRect(Hwnd(), nullptr, TRUE);
        // A press on this same item closed the popup; it must not open it again.
        MSG pending{};
        if (PeekMessageW(&pending, Hwnd(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE)) {
            POINT pt = pending.pt;
            ScreenToClient(Hwnd(), &pt);
            if (HitTest(pt) == index) PeekMessageW(&pending, Hwnd(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
        }
        if (chosen > 0 && chosen <= commands.size()) {
            forms::MenuItem* command = commands[chosen - 1];
            // The command runs after the popup has closed, if its item is still there.
            if (Holds(top, command)) command->PerformClick();
            return PopupEnd::Chosen;
        }
        index = std::exchange(switchTo_, -1);
    }
    return PopupEnd::Left;
}

namespace {

// The highlighted item's submenu, or null.
HMENU HighlightedSubmenu(HMENU menu) {
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        if (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_HILITE) return GetSubMenu(menu, i);
    }
    return nullptr;
}

BOOL CALLBACK CollectPopupMenu(HWND hwnd, LPARAM out) {
    wchar_t cls[8] = {};
    if (IsWindowVisible(hwnd) && GetClassNameW(hwnd, cls, 8) && std::wstring(cls) == L"#32768")
        reinterpret_cast<std::vector<HMENU>*>(out)->push_back(
            reinterpret_cast<HMENU>(SendMessageW(hwnd, MN_GETHMENU, 0, 0)));
    return TRUE;
}

// The menus of this thread's popup windows on screen.
std::vector<HMENU> ShownPopupMenus() {
    std::vector<HMENU> menus;
    EnumThreadWindows(GetCurrentThreadId(), &CollectPopupMenu, reinterpret_cast<LPARAM>(&menus));
    return menus;
}

// The innermost shown menu, walking down from `top` through highlighted items with shown submenus.
HMENU InnermostShown(HMENU top) {
    const std::vector<HMENU> shown = ShownPopupMenus();
    HMENU menu = top;
    for (int depth = 0; depth < 16; ++depth) {
        const HMENU sub = HighlightedSubmenu(menu);
        if (!sub || std::find(shown.begin(), shown.end(), sub) == shown.end()) break;
        menu = sub;
    }
    return menu;
}

}  // namespace

bool MenuStripPeer::OnPopupArrow(WPARAM key) {
    if (open_ < 0 || switchTo_ >= 0 || !popupMenu_) return false;
    // Right on an item with a submenu opens it; Left in an open submenu closes it.
    const HMENU inner = InnermostShown(popupMenu_);
    if (key == VK_RIGHT && HighlightedSubmenu(inner)) return false;
    if (key == VK_LEFT && inner != popupMenu_) return false;
    const int next = NextEnabled(open_, key == VK_RIGHT ? 1 : -1);
    if (next < 0 || next == open_) return false;
    switchTo_ = next;
    EndMenu();
    return true;
}

LRESULT CALLBACK MenuStripPeer::PopupKeyFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_MENU && lParam) {
        const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
        MenuStripPeer* owner = PopupOwner();
        if (owner && msg.message == WM_KEYDOWN && (msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT) &&
            owner->OnPopupArrow(msg.wParam))
            return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void MenuStripPeer::OnMenuIdle() {
    if (open_ < 0 || switchTo_ >= 0) return;
    POINT pt{};
    GetCursorPos(&pt);
    if (pt.x == pointerAtOpen_.x && pt.y == pointerAtOpen_.y) return;
    pointerAtOpen_ = {INT_MIN, INT_MIN};
    ScreenToClient(Hwnd(), &pt);
    const int hit = HitTest(pt);
    if (hit < 0 || hit == open_) return;
    const forms::MenuItem* item = Layout()[size_t(hit)].Item;
    if (!item->Enabled() || !item->HasShownItems()) return;
    switchTo_ = hit;
    EndMenu();
}

void MenuStripPeer::Deactivate() {
    if (!Model()) return;
    if (keyboard_) {
        ExitKeyboardMode();
        return;
    }
    Strip().NotifyMenuDeactivate();
}

void MenuStripPeer::EnterKeyboardMode() {
    if (keyboard_ || !Model()) return;
    const int first = NextEnabled(-1, 1);
    if (first < 0) return;
    hot_ = first;
    TakeKeyboard();
    Strip().NotifyMenuActivate();
    if (keyboard_) AccessibilityChanged(forms::AccessibleEvent::Focus, hot_);
}

void MenuStripPeer::TakeKeyboard() {
    if (keyboard_) return;
    keyboard_ = true;
    focusBefore_ = GetFocus();
    SetFocus(Hwnd());
    InvalidateRect(Hwnd(), nullptr, TRUE);
}

void MenuStripPeer::ExitKeyboardMode() {
    if (!keyboard_) return;
    keyboard_ = false;
    hot_ = -1;
    InvalidateRect(Hwnd(), nullptr, TRUE);
    if (GetFocus() == Hwnd()) {
        const HWND back = focusBefore_ && IsWindow(focusBefore_) ? focusBefore_ : GetAncestor(Hwnd(), GA_ROOT);
        SetFocus(back);
    }
    focusBefore_ = nullptr;
    if (Model()) Strip().NotifyMenuDeactivate();
}

int MenuStripPeer::NextEnabled(int from, int step) const {
    const auto boxes = Layout();
    const int n = int(boxes.size());
    for (int i = 1; i <= n; ++i) {
        const int k = ((from + step * i) % n + n) % n;
        if (boxes[size_t(k)].Item->Enabled()) return k;
    }
    return -1;
}

LRESULT MenuStripPeer::KeyboardKey(UINT msg, WPARAM key) {
    if (msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP) {
        // Alt again leaves the bar, as a system menu bar does.
        if (msg == WM_SYSKEYUP && (key == VK_MENU || key == VK_F10)) ExitKeyboardMode();
        return 0;
    }
    if (msg != WM_KEYDOWN) return 0;
    switch (key) {
    case VK_LEFT: SetHot(NextEnabled(hot_, -1)); break;
    case VK_RIGHT: SetHot(NextEnabled(hot_, 1)); break;
    case VK_ESCAPE: ExitKeyboardMode(); break;
    case VK_RETURN:
    case VK_DOWN:
    case VK_UP: {
        const auto boxes = Layout();
        if (hot_ < 0 || hot_ >= int(boxes.size())) break;
        forms::MenuItem* item = boxes[size_t(hot_)].Item;
        if (item->HasShownItems()) {
            // With nothing chosen the bar stays active, as after Esc in a system menu.
            if (RunPopup(hot_) == PopupEnd::Chosen) ExitKeyboardMode();
        } else if (key == VK_RETURN) {
            // A command item runs on Enter only: Down and Up open drop-downs.
            item->PerformClick();
            ExitKeyboardMode();
        }
        break;
    }
    default: break;
    }
    return 0;
}

void MenuStripPeer::OnMouseMove(LPARAM lParam) {
    if (!trackingLeave_) {
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, Hwnd(), 0};
        trackingLeave_ = TrackMouseEvent(&tme) != FALSE;
    }
    const int hit = HitTest({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (hit >= 0 || !keyboard_) SetHot(hit);
}

// A press opens the drop-down of an item that has one, or holds a command
// item until the release.
void MenuStripPeer::OnButtonDown(LPARAM lParam) {
    const int hit = HitTest({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (hit < 0) {
        if (keyboard_) ExitKeyboardMode();
        return;
    }
    forms::MenuItem* item = Layout()[size_t(hit)].Item;
    if (!item->Enabled()) return;
    Strip().NotifyMenuActivate();
    if (!Model()) return;
    if (item->HasShownItems()) {
        // Left or Right may have moved onto a command item: the bar then
        // keeps the keyboard with that item highlighted.
        if (RunPopup(hit) == PopupEnd::OnCommandItem) {
            TakeKeyboard();
            AccessibilityChanged(forms::AccessibleEvent::Focus, hot_);
        } else {
            Deactivate();
        }
    } else {
        // A command item runs on release over it.
        pressedCommand_ = hit;
        SetCapture(Hwnd());
        InvalidateRect(Hwnd(), nullptr, TRUE);
    }
}

void MenuStripPeer::OnButtonUp(LPARAM lParam) {
    if (pressedCommand_ < 0) return;
    const int pressed = std::exchange(pressedCommand_, -1);
    if (GetCapture() == Hwnd()) ReleaseCapture();
    InvalidateRect(Hwnd(), nullptr, TRUE);
    const auto boxes = Layout();
    const int hit = HitTest({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (hit == pressed && pressed < int(boxes.size())) boxes[size_t(pressed)].Item->PerformClick();
    Deactivate();
}

LRESULT MenuStripPeer::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (const auto painted = StripPaintMessage(Hwnd(), msg, [this](HDC dc) { Paint(dc); })) return *painted;
    switch (msg) {
    case WM_MOUSEMOVE: OnMouseMove(lParam); return 0;
    case WM_MOUSELEAVE:
        trackingLeave_ = false;
        if (!keyboard_ && open_ < 0) SetHot(-1);
        return 0;
    case WM_LBUTTONDOWN: OnButtonDown(lParam); return 0;
    case WM_LBUTTONUP: OnButtonUp(lParam); return 0;
    case WM_CAPTURECHANGED:
        if (pressedCommand_ >= 0 && reinterpret_cast<HWND>(lParam) != Hwnd()) {
            pressedCommand_ = -1;
            InvalidateRect(Hwnd(), nullptr, TRUE);
            Deactivate();
        }
        return 0;
    case WM_KILLFOCUS:
        if (keyboard_) {
            focusBefore_ = nullptr;
            ExitKeyboardMode();
        }
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (keyboard_) return KeyboardKey(msg, wParam);
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (keyboard_) return 0;
        break;
    case WM_ENTERIDLE:
        if (wParam == MSGF_MENU) OnMenuIdle();
        return 0;
    case TB_BUTTONCOUNT:
    case TB_GETBUTTON:
    case TB_GETBUTTONTEXTW:
    case TB_GETITEMRECT: return ToolbarQuery(msg, wParam, lParam);
    default: break;
    }
    return WindowPeer::HandleMessage(msg, wParam, lParam);
}

LRESULT MenuStripPeer::ToolbarQuery(UINT msg, WPARAM wParam, LPARAM lParam) const {
    const auto boxes = Layout();
    const size_t index = size_t(wParam);
    switch (msg) {
    case TB_BUTTONCOUNT: return LRESULT(boxes.size());
    case TB_GETBUTTON: {
        if (index >= boxes.size() || !lParam) return FALSE;
        auto* button = reinterpret_cast<TBBUTTON*>(lParam);
        *button = TBBUTTON{};
        button->iBitmap = I_IMAGENONE;
        button->idCommand = int(index);
        button->fsState = BYTE(boxes[index].Item->Enabled() ? TBSTATE_ENABLED : 0);
        button->fsStyle = BYTE(BTNS_SHOWTEXT | BTNS_AUTOSIZE);
        return TRUE;
    }
    case TB_GETBUTTONTEXTW: {
        if (index >= boxes.size()) return -1;
        const std::wstring text = Widen(boxes[index].Item->Text());
        if (lParam) {
            auto* out = reinterpret_cast<wchar_t*>(lParam);
            text.copy(out, text.size());
            out[text.size()] = L'\0';
        }
        return LRESULT(text.size());
    }
    case TB_GETITEMRECT:
        if (index >= boxes.size() || !lParam) return FALSE;
        *reinterpret_cast<RECT*>(lParam) = boxes[index].Rect;
        return TRUE;
    default: return 0;
    }
}

}  // namespace tav::win32
