#include "platform/win32/button_peer.h"

#include <windowsx.h>

#include "forms/button.h"
#include "forms/dpi.h"
#include "platform/win32/dpi_api.h"
#include "platform/win32/system_colors.h"
#include "platform/win32/theme_graphics.h"
#include "platform/win32/win32_platform.h"

namespace tav::win32 {

WindowPeer::WindowSpec ButtonPeer::Describe() {
    WindowSpec spec;
    spec.ClassName = WC_BUTTONW;
    spec.SystemClass = true;
    spec.Style = WS_CHILD | (Model()->TabStop ? WS_TABSTOP : 0);
    switch (Model()->Kind()) {
    // The class toggles the box itself, as the model does on every click:
    // the model's change then has nothing to send back.
    case forms::ControlKind::CheckBox: spec.Style |= BS_AUTOCHECKBOX; break;
    case forms::ControlKind::RadioButton: spec.Style |= BS_RADIOBUTTON; break;
    case forms::ControlKind::GroupBox:
        spec.Style = WS_CHILD | BS_GROUPBOX | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        spec.ExStyle = WS_EX_CONTROLPARENT;
        break;
    default: spec.Style |= static_cast<forms::Button*>(Model())->OwnerDraw ? BS_OWNERDRAW : BS_PUSHBUTTON; break;
    }
    return spec;
}

void ButtonPeer::Initialize() { ApplyChecked(); }

RECT ButtonPeer::WindowRect() const {
    RECT r = WindowPeer::WindowRect();
    const forms::Control* c = Model();
    const bool autoSize = forms::IsCheckable(c->Kind()) && static_cast<const forms::CheckableButton*>(c)->AutoSize;
    if (!autoSize || c->Text().empty()) return r;
    // At least as wide as the box, a gap and the text in the window's own font.
    const int width = SystemMetricForDpi(SM_CXMENUCHECK, Dpi()) + forms::ScaleForDpi(6, Dpi()) + SingleLineTextWidth();
    if (width > r.right - r.left) r.right = r.left + width;
    return r;
}

bool ButtonPeer::Checked() const {
    return forms::IsCheckable(Model()->Kind()) && static_cast<forms::CheckableButton*>(Model())->Checked();
}

void ButtonPeer::ApplyChecked() {
    if (!forms::IsCheckable(Model()->Kind()) || shownChecked_ == Checked()) return;
    SendMessageW(Hwnd(), BM_SETCHECK, Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    shownChecked_ = Checked();
}

void ButtonPeer::Update(forms::Property property) {
    if (!HasWindow() || !Model()) return;
    if (property == forms::Property::Text || property == forms::Property::Font) {
        WindowPeer::Update(property);
        if (Model()) WindowPeer::Update(forms::Property::Bounds);
        return;
    }
    if (property == forms::Property::Checked) {
        UpdatingScope updating(*this);
        ApplyChecked();
        return;
    }
    WindowPeer::Update(property);
}

LRESULT ButtonPeer::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The system's group box paints only its frame and caption; as a parent
    // that clips it, the area inside is this window's to fill.
    if (msg == WM_ERASEBKGND && Model()->Kind() == forms::ControlKind::GroupBox) {
        return EraseAmbientBackground(wParam);
    }
    // A second click soon after the first is a click too, as the toolkit's
    // buttons take it, not the system button's double click.
    if (msg == WM_LBUTTONDBLCLK) msg = WM_LBUTTONDOWN;
    if (msg == WM_LBUTTONUP && GetCapture() == Hwnd()) {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT r{};
        GetClientRect(Hwnd(), &r);
        if (PtInRect(&r, pt)) mouseUp_ = pt;
        const LRESULT result = WindowPeer::HandleMessage(msg, wParam, lParam);
        mouseUp_.reset();
        return result;
    }
    return WindowPeer::HandleMessage(msg, wParam, lParam);
}

std::optional<LRESULT> ButtonPeer::OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (updating_) return 0;
        if (Model()->Kind() == forms::ControlKind::CheckBox)
            shownChecked_ = SendMessageW(Hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
        // A click with the mouse is a Click and then a MouseClick, as the
        // toolkit raises them; the model may drop the control in between.
        const std::optional<POINT> mouse = mouseUp_;
        Model()->PerformClick();
        if (mouse && Model()) Model()->DispatchMouseClick({mouse->x, mouse->y}, forms::MouseButtons::Left);
        return 0;
    }
    if (msg == WM_DRAWITEM) {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        ThemeGraphics graphics(Hwnd(), dis->hDC, Platform().Fonts(), Dpi());
        const RECT& r = dis->rcItem;
        forms::PaintEventArgs e{graphics, {r.left, r.top, r.right - r.left, r.bottom - r.top}};
        Model()->RaisePaint(e);
        return TRUE;
    }
    return WindowPeer::OnReflected(msg, wParam, lParam);
}

}  // namespace tav::win32
