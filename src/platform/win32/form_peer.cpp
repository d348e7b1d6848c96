#include "platform/win32/form_peer.h"

#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <tuple>

#include "forms/dpi.h"
#include "forms/menu_strip.h"
#include "platform/win32/dpi_api.h"
#include "platform/win32/handles.h"
#include "platform/win32/menu_strip_peer.h"
#include "platform/win32/system_colors.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/window_classes.h"

namespace tav::win32 {

WindowPeer::WindowSpec FormPeer::Describe() {
    const FrameStyle frame = FrameStyleFor(Form().BorderStyle(), Form().MinimizeBox, Form().MaximizeBox);
    WindowSpec spec;
    spec.ClassName = Form().ShowIcon && Platform().AppIcon() ? kIconFormClass : kFormClass;
    spec.Style = frame.Style | WS_CLIPCHILDREN;
    spec.ExStyle = frame.ExStyle | WS_EX_CONTROLPARENT | (Form().TopMost() ? WS_EX_TOPMOST : 0);
    return spec;
}

void FormPeer::Initialize() {
    if (Form().ImeDisabled) ImmAssociateContext(Hwnd(), nullptr);
    // Aware of the DPI per display, the window may have come up on a display
    // whose DPI is not the system's; it is laid out for that one at once.
    if (const std::optional<int> dpi = PerMonitorDpi(Hwnd())) Form().ChangeDpi(*dpi);
}

HWND FormPeer::ParentWindow() const {
    forms::Form* owner = Form().Owner();
    WindowPeer* peer = owner ? Of(*owner) : nullptr;
    return peer ? peer->Hwnd() : nullptr;
}

void FormPeer::Update(forms::Property property) {
    if (!HasWindow() || !Model()) return;
    switch (property) {
    case forms::Property::Visible: ShowOrHide(); break;
    case forms::Property::Style: ApplyStyle(); break;
    case forms::Property::Focus:
        if (GetFocus() != Hwnd()) SetFocus(Hwnd());
        break;
    default: WindowPeer::Update(property); break;
    }
}

void FormPeer::ApplyOwner() {
    forms::Form* owner = Form().Owner();
    const HWND want = owner ? reinterpret_cast<HWND>(owner->Handle()) : nullptr;
    if (reinterpret_cast<HWND>(GetWindowLongPtrW(Hwnd(), GWLP_HWNDPARENT)) != want)
        SetWindowLongPtrW(Hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(want));
}

void FormPeer::ShowOrHide() {
    if (Form().Visible()) {
        ApplyOwner();
        if (!Model()) return;
        ApplyBounds();
        UpdateScrollBars();
        ShowWindow(Hwnd(), SW_SHOWNORMAL);
        return;
    }
    // A modal dialog is hidden by its loop after the owner is enabled again,
    // so that the owner, not some other window, gets the activation.
    if (Platform().InModalLoop(Form())) return;
    ShowWindow(Hwnd(), SW_HIDE);
}

void FormPeer::ApplyStyle() {
    const FrameStyle frame = FrameStyleFor(Form().BorderStyle(), Form().MinimizeBox, Form().MaximizeBox);
    const LONG_PTR keep = GetWindowLongPtrW(Hwnd(), GWL_STYLE) & (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE);
    SetWindowLongPtrW(Hwnd(), GWL_STYLE, LONG_PTR(frame.Style | WS_CLIPCHILDREN) | keep);
    SetWindowLongPtrW(Hwnd(), GWL_EXSTYLE, LONG_PTR(frame.ExStyle | WS_EX_CONTROLPARENT));
    // The window keeps its outer size (the model's bounds); the client area
    // gives or takes what the frame needs. A new frame is a new picture
    // (full screen in or out): the old client pixels are not copied to the
    // new place, the whole client area repaints.
    const RECT r = WindowRect();
    SetWindowPos(Hwnd(), Form().TopMost() ? HWND_TOPMOST : HWND_NOTOPMOST, r.left, r.top, r.right - r.left,
                 r.bottom - r.top, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

MenuStripPeer* FormPeer::MainMenuPeer() const {
    forms::MenuStrip* strip = Form().MainMenuStrip;
    if (!strip || !strip->IsShown()) return nullptr;
    return dynamic_cast<MenuStripPeer*>(Of(*strip));
}

void FormPeer::RestoreFocus() {
    const HWND hwnd = Hwnd();
    auto usable = [hwnd](HWND h) {
        return h && IsWindow(h) && IsChild(hwnd, h) && IsWindowVisible(h) && IsWindowEnabled(h);
    };
    HWND target = nullptr;
    if (forms::Control* focused = Form().FocusedControl()) {
        if (WindowPeer* p = Of(*focused)) target = p->Hwnd();
    }
    if (!usable(target)) target = lastFocus_;
    if (!usable(target)) target = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    if (!usable(target)) target = hwnd;
    if (GetFocus() != target) SetFocus(target);
}

namespace {
// One step of a scroll bar's arrow, and of the wheel per line it turns.
int ScrollLine(int dpi) { return forms::ScaleForDpi(16, dpi); }

BOOL CALLBACK TellColorsChanged(HWND child, LPARAM) {
    SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}
}  // namespace

SIZE FormPeer::ScrollExtent() const {
    SIZE extent{0, 0};
    for (const auto& child : Form().Controls()) {
        if (!child->Visible()) continue;
        const forms::Rect b = child->Bounds();
        extent.cx = std::max<LONG>(extent.cx, b.Right());
        extent.cy = std::max<LONG>(extent.cy, b.Bottom());
    }
    return extent;
}

void FormPeer::UpdateScrollBars() {
    if (!Form().AutoScroll || adjustingBars_) return;
    adjustingBars_ = true;
    const SIZE extent = ScrollExtent();
    RECT client{};
    // A bar that appears takes room from the client area, which may call
    // for the other bar: the ranges are set again until the area stays.
    for (int pass = 0; pass < 3; ++pass) {
        GetClientRect(Hwnd(), &client);
        for (const auto& [bar, size, page] :
             {std::tuple{SB_VERT, extent.cy, client.bottom}, std::tuple{SB_HORZ, extent.cx, client.right}}) {
            SCROLLINFO si{};
            si.cbSize = sizeof si;
            si.fMask = SIF_RANGE | SIF_PAGE;
            si.nMax = std::max<LONG>(0, size - 1);
            si.nPage = UINT(std::max<LONG>(0, page));
            SetScrollInfo(Hwnd(), bar, &si, TRUE);
        }
        RECT now{};
        GetClientRect(Hwnd(), &now);
        if (EqualRect(&now, &client)) break;
    }
    adjustingBars_ = false;
    // A larger area may leave the controls scrolled past their end.
    ScrollTo(scroll_);
}

void FormPeer::ScrollTo(POINT to) {
    const SIZE extent = ScrollExtent();
    RECT client{};
    GetClientRect(Hwnd(), &client);
    to.x = std::clamp<LONG>(to.x, 0, std::max<LONG>(0, extent.cx - client.right));
    to.y = std::clamp<LONG>(to.y, 0, std::max<LONG>(0, extent.cy - client.bottom));
    if (to.x != scroll_.x) SetScrollPos(Hwnd(), SB_HORZ, to.x, TRUE);
    if (to.y != scroll_.y) SetScrollPos(Hwnd(), SB_VERT, to.y, TRUE);
    const int dx = scroll_.x - to.x;
    const int dy = scroll_.y - to.y;
    if (!dx && !dy) return;
    // The children move with the area; their peers place them from the
    // model's bounds less this position from now on (ChildOrigin).
    scroll_ = to;
    // What comes into view is erased with the next paint, not at once: an
    // arrow held down or the thumb dragged scrolls many times a paint.
    RegionHandle uncovered(CreateRectRgn(0, 0, 0, 0));
    ScrollWindowEx(Hwnd(), dx, dy, nullptr, nullptr, uncovered.get(), nullptr, SW_SCROLLCHILDREN);
    RedrawWindow(Hwnd(), nullptr, uncovered.get(), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void FormPeer::OnScroll(int bar, WORD request) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    if (!GetScrollInfo(Hwnd(), bar, &si)) return;
    int pos = si.nPos;
    switch (request) {
    case SB_LINEUP: pos -= ScrollLine(Dpi()); break;
    case SB_LINEDOWN: pos += ScrollLine(Dpi()); break;
    case SB_PAGEUP: pos -= int(si.nPage); break;
    case SB_PAGEDOWN: pos += int(si.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
    }
    ScrollTo(bar == SB_VERT ? POINT{scroll_.x, pos} : POINT{pos, scroll_.y});
}

void FormPeer::ShowFocusedChild(HWND child) {
    const bool bars = GetWindowLongW(Hwnd(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL);
    if (!Form().AutoScroll || (!bars && !scroll_.x && !scroll_.y)) return;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, Hwnd(), reinterpret_cast<POINT*>(&r), 2);
    RECT client{};
    GetClientRect(Hwnd(), &client);
    // The least move that shows the whole control; one larger than the
    // area only needs its top left in view.
    auto shift = [](LONG low, LONG high, LONG size) -> LONG {
        if (high - low > size) return low < 0 || low >= size ? low : 0;
        if (low < 0) return low;
        return high > size ? high - size : 0;
    };
    const POINT to{scroll_.x + shift(r.left, r.right, client.right), scroll_.y + shift(r.top, r.bottom, client.bottom)};
    ScrollTo(to);
}

void FormPeer::OnActivate(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(Hwnd(), focus)) lastFocus_ = focus;
        menuKey_ = 0;
        Form().NotifyDeactivated();
    } else {
        Form().NotifyActivated();
        if (Model() && !HIWORD(wParam)) RestoreFocus();
    }
}

// False when the form has no vertical scroll bar to move: the wheel then
// goes on to the default handling.
bool FormPeer::ScrollByWheel(WPARAM wParam) {
    if (!Form().AutoScroll) return false;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    if (!(GetWindowLongW(Hwnd(), GWL_STYLE) & WS_VSCROLL) || !GetScrollInfo(Hwnd(), SB_VERT, &si)) return false;
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // WHEEL_PAGESCROLL asks for a page a notch; the rest of a notch waits for the next.
    wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam);
    const int notches = wheelRest_ / WHEEL_DELTA;
    wheelRest_ %= WHEEL_DELTA;
    const int step = lines == WHEEL_PAGESCROLL ? int(si.nPage) : int(lines) * ScrollLine(Dpi());
    ScrollTo({scroll_.x, scroll_.y - notches * step});
    return true;
}

// Moved to a display of another DPI: the model lays the window out anew at
// the place the system proposes.
void FormPeer::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    std::optional<forms::Point> at;
    if (suggested) at = forms::Point{suggested->left, suggested->top};
    Form().ChangeDpi(LOWORD(wParam), at);
    if (Model()) UpdateScrollBars();
    if (Model()) RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// Alt or F10 released with no other key between: the menu bar takes the
// keyboard. False when the release is any other key's.
bool FormPeer::MenuKeyReleased(WPARAM wParam) {
    const bool alone = menuKey_ != 0 && wParam == menuKey_;
    menuKey_ = 0;
    MenuStripPeer* menu = alone ? MainMenuPeer() : nullptr;
    if (!menu) return false;
    Model()->DispatchKeyUp(KeyDataFor(wParam));
    if (Model()) menu->EnterKeyboardMode();
    return true;
}

// What another program paints is its own; all the rest of the client area
// the window paints itself, erased or not: a program that asks for a paint
// without erasing still finds nothing of an earlier frame around its part.
bool FormPeer::PaintAroundForeignArea() {
    const std::optional<forms::Rect> foreign = Form().ForeignPaintedArea();
    if (!foreign) return false;
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(Hwnd(), &ps);
    if (HBRUSH brush = SysBrush(Form().ClientBackColor); brush && dc) {
        ExcludeClipRect(dc, foreign->X, foreign->Y, foreign->Right(), foreign->Bottom());
        FillRect(dc, &ps.rcPaint, brush);
    }
    EndPaint(Hwnd(), &ps);
    return true;
}

LRESULT FormPeer::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ACTIVATE: OnActivate(wParam); return 0;
    case WM_MOVE: {
        RECT r{};
        GetWindowRect(Hwnd(), &r);
        Form().NotifyMoved({r.left, r.top});
        return 0;
    }
    case WM_SIZE: {
        RECT r{};
        GetClientRect(Hwnd(), &r);
        Form().NotifyClientSizeChanged({r.right - r.left, r.bottom - r.top});
        if (Model()) UpdateScrollBars();
        return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        // Scroll bars of controls report here too; only the form's own are ours.
        if (lParam) break;
        OnScroll(msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        if (!ScrollByWheel(wParam)) break;
        return 0;
    case WM_DPICHANGED: OnDpiChanged(wParam, lParam); return 0;
    case WM_CLOSE:
        // Closing is the model's decision; the window is never destroyed here.
        Form().Close(forms::CloseReason::UserClosing);
        return 0;
    case WM_ERASEBKGND: {
        if (HBRUSH brush = SysBrush(Form().ClientBackColor)) {
            RECT r{};
            GetClientRect(Hwnd(), &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
        }
        return 1;
    }
    case WM_PAINT:
        if (!PaintAroundForeignArea()) break;
        return 0;
    case WM_GETMINMAXINFO: {
        // The system keeps a window within the screen's size unless told
        // otherwise; the model's size (a picture and its bars at a high DPI)
        // may be larger, and the window takes it, its title bar on the
        // screen.
        const LRESULT result = WindowPeer::HandleMessage(msg, wParam, lParam);
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const forms::Size want = Form().OuterSize();
        info->ptMaxTrackSize.x = std::max<LONG>(info->ptMaxTrackSize.x, want.Width);
        info->ptMaxTrackSize.y = std::max<LONG>(info->ptMaxTrackSize.y, want.Height);
        return result;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (wParam == VK_MENU || wParam == VK_F10) {
            if (!(lParam & (1 << 30))) menuKey_ = wParam;
        } else {
            menuKey_ = 0;
        }
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (!MenuKeyReleased(wParam)) break;
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        menuKey_ = 0;
        if (MenuStripPeer* menu = MainMenuPeer()) menu->ExitKeyboardMode();
        if (!Model()) return 0;
        break;
    case WM_SETTINGCHANGE:
        // The frame's metrics may have changed with the system's settings.
        Platform().ForgetFrameSizes();
        break;
    case WM_SYSCOLORCHANGE:
        // The system tells top-level windows alone; the common controls
        // among the children learn the new scheme from their window.
        EnumChildWindows(Hwnd(), &TellColorsChanged, 0);
        break;
    case WM_SYSCOMMAND:
        // The keyboard menu is the menu strip's (above), not the system's.
        if ((wParam & 0xFFF0) == SC_KEYMENU && Form().MainMenuStrip) return 0;
        break;
    default: break;
    }
    return WindowPeer::HandleMessage(msg, wParam, lParam);
}

}  // namespace tav::win32
