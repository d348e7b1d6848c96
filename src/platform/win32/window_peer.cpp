#include "platform/win32/window_peer.h"

#include <windowsx.h>

#include <tuple>

#include "forms/form.h"
#include "platform/win32/accessible_object.h"
#include "platform/win32/activation_context.h"
#include "platform/win32/notify_header.h"
#include "platform/win32/system_colors.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"

namespace tav::win32 {
namespace {

// Where a window keeps its peer: our own classes in their extra bytes (the
// host may use the user data of the main window), the system classes we
// subclass in their user data, which those classes leave to their owner.
// Both are read without a call to the window server, unlike a property.
void StorePeer(HWND hwnd, bool systemClass, WindowPeer* peer) {
    SetWindowLongPtrW(hwnd, systemClass ? GWLP_USERDATA : kPeerExtraOffset, reinterpret_cast<LONG_PTR>(peer));
}

constexpr size_t kLongText = 4096;

}  // namespace

int KeyDataFor(WPARAM virtualKey) {
    int keyData = int(virtualKey) & forms::Keys::KeyCodeMask;
    if (GetKeyState(VK_SHIFT) < 0) keyData |= forms::Keys::Shift;
    if (GetKeyState(VK_CONTROL) < 0) keyData |= forms::Keys::Control;
    if (GetKeyState(VK_MENU) < 0) keyData |= forms::Keys::Alt;
    return keyData;
}

WindowPeer::WindowPeer(Win32Platform& platform, forms::Control& control) : platform_(platform), control_(&control) {}

WindowPeer::~WindowPeer() { DestroyWindowNow(); }

int WindowPeer::Dpi() const {
    if (control_) {
        if (forms::Form* form = control_->FindForm()) return form->Dpi();
    }
    return platform_.SystemDpi();
}

HFONT WindowPeer::FontFor(const forms::Font& font) const { return platform_.Fonts().Get(font, Dpi()); }

WindowPeer* WindowPeer::Of(const forms::Control& control) {
    auto* handle = dynamic_cast<PeerHandle*>(control.GetPeer());
    return handle ? &handle->Impl() : nullptr;
}

void WindowPeer::Create() {
    const WindowSpec spec = Describe();
    const HWND parent = ParentWindow();
    const RECT r = WindowRect();
    DWORD style = spec.Style;
    if (WantsVisible()) style |= WS_VISIBLE;
    if (!WantsEnabled()) style |= WS_DISABLED;
    HMENU id = nullptr;
    if (style & WS_CHILD) id = reinterpret_cast<HMENU>(UINT_PTR(platform_.NextControlId()));
    HWND hwnd = nullptr;
    // A long text (a path of any length from the host) goes in once the
    // window exists and its class has been told its limits: a system class
    // may refuse to be created with it.
    const std::wstring text = WindowText();
    const bool textLater = text.size() > kLongText;
    {
        ActivationContext::Scope styles(platform_.VisualStyles());
        hwnd = CreateWindowExW(spec.ExStyle, spec.ClassName, textLater ? L"" : text.c_str(), style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, parent, id, platform_.Instance(),
                               spec.SystemClass ? nullptr : this);
    }
    if (!hwnd) return;
    shownText_ = textLater ? std::wstring() : text;
    if (spec.SystemClass) {
        systemClass_ = true;
        Attach(hwnd);
        // Subclassed by swapping the procedure: the system's subclass chain
        // looks its data up in a window property on every message.
        original_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowPeer::SubclassProc)));
    }
    UpdatingScope updating(*this);
    // A new window has not been painted yet: no redraw for its font.
    ApplyFont(false);
    Initialize();
    if (textLater) ApplyText();
    if (style & WS_CHILD) {
        PlaceInTabOrder();
        // The focus is always drawn, not only once the keyboard was used.
        SendMessageW(hwnd, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    }
}

void WindowPeer::Attach(HWND hwnd) {
    hwnd_ = hwnd;
    window_.reset(hwnd);
    StorePeer(hwnd, systemClass_, this);
    platform_.RegisterPeer(hwnd, this);
}

void WindowPeer::Release(bool destroyed) {
    if (!window_) return;
    platform_.UnregisterPeer(hwnd_);
    // A destroyed window gets no more messages: nothing to unhook.
    if (destroyed) {
        window_.release();
        return;
    }
    StorePeer(hwnd_, systemClass_, nullptr);
    // Someone who subclassed the window after us keeps our procedure in
    // their chain; without a peer it passes everything to the class's own.
    if (systemClass_ && original_ &&
        GetWindowLongPtrW(hwnd_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WindowPeer::SubclassProc))
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    window_.release();
}

void WindowPeer::DestroyWindowNow() {
    if (!window_) return;
    // Unhooked first: the dying window and whatever its going sets off
    // (focus and activation moving) must not reach a model that is being
    // torn down.
    Release(false);
    HWND hwnd = hwnd_;
    Win32Platform::TeardownScope teardown(platform_);
    DestroyWindow(hwnd);
}

void WindowPeer::Detach() {
    OnDetached();
    control_ = nullptr;
    detached_ = true;
    if (inMessage_ == 0) DestroyWindowNow();
}

LRESULT CALLBACK WindowPeer::ClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        if (auto* peer = static_cast<WindowPeer*>(cs->lpCreateParams)) peer->Attach(hwnd);
    }
    auto* peer = reinterpret_cast<WindowPeer*>(GetWindowLongPtrW(hwnd, kPeerExtraOffset));
    if (!peer) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return Dispatch(*peer, msg, wParam, lParam);
}

LRESULT CALLBACK WindowPeer::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* peer = reinterpret_cast<WindowPeer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!peer || peer->hwnd_ != hwnd) {
        const auto own = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
        return CallWindowProcW(own, hwnd, msg, wParam, lParam);
    }
    return Dispatch(*peer, msg, wParam, lParam);
}

LRESULT WindowPeer::Dispatch(WindowPeer& peer, UINT msg, WPARAM wParam, LPARAM lParam) {
    // This reference keeps the peer alive to the end of the message, whatever
    // the model does meanwhile.
    std::shared_ptr<WindowPeer> self = peer.weak_from_this().lock();
    if (!self) return peer.Default(msg, wParam, lParam);
    ++self->inMessage_;
    LRESULT result = 0;
    {
        forms::DispatchScope scope(self->platform_);
        // Nothing may unwind through the system's frames.
        try {
            if (self->control_ && !self->platform_.TearingDown()) {
                result = self->HandleMessage(msg, wParam, lParam);
            } else {
                result = self->Default(msg, wParam, lParam);
            }
        } catch (...) {
            result = 0;
        }
    }  // the outermost dispatch ends here: deferred deletes may detach this peer
    --self->inMessage_;
    if (msg == WM_NCDESTROY) {
        self->Release(true);
    } else if (self->detached_ && self->inMessage_ == 0) {
        self->DestroyWindowNow();
    }
    return result;
}

LRESULT WindowPeer::Default(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (systemClass_) return CallWindowProcW(original_, hwnd_, msg, wParam, lParam);
    return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

LRESULT WindowPeer::EraseAmbientBackground(WPARAM dc) const {
    if (HBRUSH brush = SysBrush(AmbientBackColor())) {
        RECT r{};
        GetClientRect(hwnd_, &r);
        FillRect(reinterpret_cast<HDC>(dc), &r, brush);
    }
    return 1;
}

HWND WindowPeer::ParentWindow() const {
    forms::Control* parent = control_->Parent();
    WindowPeer* peer = parent ? Of(*parent) : nullptr;
    return peer ? peer->Hwnd() : nullptr;
}

RECT WindowPeer::WindowRect() const {
    const forms::Rect b = control_->Bounds();
    POINT origin{0, 0};
    if (forms::Control* parent = control_->Parent()) {
        if (const WindowPeer* peer = Of(*parent)) origin = peer->ChildOrigin();
    }
    return RECT{origin.x + b.X, origin.y + b.Y, origin.x + b.X + b.Width, origin.y + b.Y + b.Height};
}

std::wstring WindowPeer::WindowText() const { return Widen(control_->Text()); }

int WindowPeer::SingleLineTextWidth() const {
    const std::wstring text = WindowText();
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, FontFor(WindowFont()));
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &extent, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return extent.right;
}

bool WindowPeer::WantsVisible() const { return control_->Visible(); }

void WindowPeer::Update(forms::Property property) {
    if (!window_ || !control_) return;
    UpdatingScope updating(*this);
    switch (property) {
    case forms::Property::Text: ApplyText(); break;
    case forms::Property::Visible: ApplyVisible(); break;
    case forms::Property::Enabled: ApplyEnabled(); break;
    case forms::Property::Bounds: ApplyBounds(); break;
    case forms::Property::Font: ApplyFont(true); break;
    case forms::Property::Focus: ApplyFocus(); break;
    case forms::Property::Order: PlaceInTabOrder(); break;
    case forms::Property::Invalidate:
        InvalidateRect(hwnd_, nullptr, TRUE);
        UpdateWindow(hwnd_);
        break;
    default: break;
    }
}

bool WindowPeer::PlaceWindow(UINT flags) {
    const RECT want = WindowRect();
    RECT now{};
    GetWindowRect(hwnd_, &now);
    if (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&now), 2);
    if (EqualRect(&want, &now)) return false;
    SetWindowPos(hwnd_, nullptr, want.left, want.top, want.right - want.left, want.bottom - want.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return true;
}

void WindowPeer::ApplyBounds() {
    // A hidden control takes its place when it is shown (ApplyVisible): a
    // bar hidden while the window changes size, or shown only after the
    // window took its new frame, costs no move of its own.
    const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
    if ((style & WS_CHILD) && !(style & WS_VISIBLE)) return;
    PlaceWindow(0);
}

void WindowPeer::ApplyText() {
    std::wstring want = WindowText();
    if (want == shownText_) return;
    SetWindowTextW(hwnd_, want.c_str());
    shownText_ = std::move(want);
}

void WindowPeer::ApplyFont(bool redraw) {
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(WindowFont())), redraw);
}

void WindowPeer::ApplyVisible() {
    // Showing a shown window again is not free: the system lays out and
    // repaints it and all its children.
    const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
    const bool shown = (style & WS_VISIBLE) != 0;
    if (shown == WantsVisible()) return;
    if (!shown && (style & WS_CHILD)) {
        // Our own windows are moved and shown by one call; a system control
        // is moved first, then shown as ShowWindow tells it (WM_SHOWWINDOW).
        if (PlaceWindow(systemClass_ ? 0 : SWP_SHOWWINDOW) && !systemClass_) return;
    }
    ShowWindow(hwnd_, shown ? SW_HIDE : SW_SHOWNA);
}

bool WindowPeer::WantsEnabled() const { return control_->Enabled(); }

void WindowPeer::ApplyEnabled() { EnableWindow(hwnd_, WantsEnabled()); }

void WindowPeer::ApplyFocus() {
    if (GetFocus() != hwnd_) SetFocus(hwnd_);
}

void WindowPeer::PlaceInTabOrder() {
    forms::Control* parent = control_->Parent();
    if (!parent) return;
    const HWND parentWindow = GetParent(hwnd_);
    // Tab order is window order: among the siblings that have a window, this
    // one goes right after the last that precedes it by TabIndex (ties keep
    // the order of the collection).
    const auto& siblings = parent->Controls();
    size_t mine = 0;
    while (mine < siblings.size() && siblings[mine].get() != control_) ++mine;
    const auto key = [&](size_t i) { return std::make_tuple(siblings[i]->TabIndex, i); };
    HWND after = HWND_TOP;
    size_t best = siblings.size();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (i == mine) continue;
        WindowPeer* p = Of(*siblings[i]);
        if (!p || !p->Hwnd() || GetParent(p->Hwnd()) != parentWindow) continue;
        if (key(i) < key(mine) && (best == siblings.size() || key(best) < key(i))) {
            best = i;
            after = p->Hwnd();
        }
    }
    const HWND current = GetWindow(hwnd_, GW_HWNDPREV);
    if (after == HWND_TOP ? current == nullptr : current == after) return;
    SetWindowPos(hwnd_, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool WindowPeer::OnKeyDown(int keyData) { return control_->DispatchKeyDown(keyData); }

void WindowPeer::OnKeyUp(int keyData) { control_->DispatchKeyUp(keyData); }

void WindowPeer::OnGotFocus() {
    if (control_->Kind() == forms::ControlKind::Form) return;
    forms::Form* form = control_->FindForm();
    if (!form) return;
    form->SetFocusedControl(control_, true);
    if (!control_ || GetFocus() != hwnd_) return;
    if (WindowPeer* formPeer = Of(*form)) formPeer->ShowFocusedChild(hwnd_);
}

LRESULT WindowPeer::KeyDownMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The host's loop has already translated this key: its character waits
    // in the queue. Taken out now, it can be dropped when the model takes
    // the key, even if a handler runs a modal loop that would fetch it.
    MSG pending{};
    const bool hasChar = PeekMessageW(&pending, hwnd_, WM_CHAR, WM_DEADCHAR, PM_REMOVE) ||
                         PeekMessageW(&pending, hwnd_, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE);
    if (OnKeyDown(KeyDataFor(wParam))) return 0;
    if (hasChar) PostMessageW(pending.hwnd, pending.message, pending.wParam, pending.lParam);
    return control_ ? Default(msg, wParam, lParam) : 0;
}

std::optional<LRESULT> WindowPeer::Reflect(HWND child, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowPeer* raw = platform_.PeerOf(child);
    if (!raw || raw == this) return std::nullopt;
    std::shared_ptr<WindowPeer> keep = raw->weak_from_this().lock();
    if (!keep || !keep->control_) return std::nullopt;
    return keep->OnReflected(msg, wParam, lParam);
}

forms::SystemColor WindowPeer::AmbientBackColor() const {
    // As the toolkit does: a control without a colour of its own shows its
    // parent's, and so does a transparent one, whose parent here is always
    // one plain colour.
    for (forms::Control* c = control_; c; c = c->Parent()) {
        if (c->BackColor != forms::SystemColor::None && c->BackColor != forms::SystemColor::Transparent)
            return c->BackColor;
        if (c->Kind() == forms::ControlKind::Form) {
            const forms::SystemColor client = static_cast<forms::Form*>(c)->ClientBackColor;
            const bool plain = client != forms::SystemColor::None && client != forms::SystemColor::Transparent;
            return plain ? client : forms::SystemColor::Control;
        }
    }
    return forms::SystemColor::Control;
}

std::optional<LRESULT> WindowPeer::OnReflected(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_CTLCOLORSTATIC && msg != WM_CTLCOLORBTN) return std::nullopt;
    const forms::SystemColor back = AmbientBackColor();
    const forms::SystemColor fore = control_->ForeColor;
    if (fore == forms::SystemColor::None && (back == forms::SystemColor::Control || back == forms::SystemColor::None))
        return std::nullopt;
    const HDC dc = reinterpret_cast<HDC>(wParam);
    if (fore != forms::SystemColor::None) SetTextColor(dc, ColorRef(fore));
    SetBkColor(dc, ColorRef(back));
    return reinterpret_cast<LRESULT>(SysBrush(back));
}

// What a child window tells its parent goes to the child's peer. IDOK and
// IDCANCEL from the dialog manager do nothing: there are no default buttons.
std::optional<LRESULT> WindowPeer::ChildNotification(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        if (lParam) {
            if (auto r = Reflect(reinterpret_cast<HWND>(lParam), msg, wParam, lParam)) return r;
        }
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) return 0;
        return std::nullopt;
    case WM_NOTIFY: return Reflect(NotifyHeader(lParam).hwndFrom, msg, wParam, lParam);
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (!lParam) return std::nullopt;
        return Reflect(reinterpret_cast<HWND>(lParam), msg, wParam, lParam);
    case WM_DRAWITEM: {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (dis->CtlType == ODT_MENU) return std::nullopt;
        return Reflect(dis->hwndItem, msg, wParam, lParam);
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: return Reflect(reinterpret_cast<HWND>(lParam), msg, wParam, lParam);
    default: return std::nullopt;
    }
}

LRESULT WindowPeer::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == AccessibleActionMessage()) {
        AccessibleDefaultAction(int(wParam) - 1);
        return 0;
    }
    switch (msg) {
    case WM_GETOBJECT:
        if (auto r = AnswerGetObject(wParam, lParam)) return *r;
        break;
    case WM_SETFOCUS: {
        const LRESULT r = Default(msg, wParam, lParam);
        if (control_) OnGotFocus();
        return r;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return KeyDownMessage(msg, wParam, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP: OnKeyUp(KeyDataFor(wParam)); return control_ ? Default(msg, wParam, lParam) : 0;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (control_->DispatchKeyPress(char32_t(wParam))) return 0;
        return control_ ? Default(msg, wParam, lParam) : 0;
    case WM_MOUSEMOVE:
        if (!systemClass_) control_->DispatchMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (!systemClass_) {
            pressed_ = msg == WM_LBUTTONDOWN   ? forms::MouseButtons::Left
                       : msg == WM_RBUTTONDOWN ? forms::MouseButtons::Right
                                               : forms::MouseButtons::Middle;
            SetCapture(hwnd_);
        }
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        if (systemClass_) break;
        const forms::MouseButtons button = msg == WM_LBUTTONUP   ? forms::MouseButtons::Left
                                           : msg == WM_RBUTTONUP ? forms::MouseButtons::Right
                                                                 : forms::MouseButtons::Middle;
        if (button != pressed_) break;
        pressed_ = forms::MouseButtons::None;
        if (GetCapture() == hwnd_) ReleaseCapture();
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT client{};
        GetClientRect(hwnd_, &client);
        // A click is a press and a release inside the window.
        if (PtInRect(&client, pt)) control_->DispatchMouseClick({pt.x, pt.y}, button);
        return 0;
    }
    case WM_CAPTURECHANGED: pressed_ = forms::MouseButtons::None; break;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        if (auto r = ChildNotification(msg, wParam, lParam)) return *r;
        break;
    default: break;
    }
    return Default(msg, wParam, lParam);
}

}  // namespace tav::win32
