#include "forms/control.h"

#include <algorithm>
#include <cmath>

#include "forms/form.h"
#include "forms/platform.h"

namespace tav::forms {

Control::Control(ControlKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

Control::~Control() {
    // Children's windows go before the parent's.
    children_.clear();
    peer_.reset();
}

void Control::Text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed(Property::Text);
}

void Control::Visible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    OnVisibleChanged();
}

void Control::OnVisibleChanged() {
    if (visible_ && parent_ && parent_->GetPeer() && IsShown()) CreateControl();
    if (visible_) PushHeld();
    // A control that appears is laid out first, so that its window is
    // shown in its place at once; one that goes leaves room to the others.
    if (visible_ && parent_) parent_->PerformLayout();
    Changed(Property::Visible);
    if (!visible_ && parent_) parent_->PerformLayout();
}

bool Control::IsShown() const { return visible_ && parent_ && parent_->IsShown(); }

void Control::Enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed(Property::Enabled);
}

void Control::Bounds(Rect bounds) {
    if (bounds == bounds_) return;
    base_.reset();
    const bool resized = bounds.Width != bounds_.Width || bounds.Height != bounds_.Height;
    bounds_ = bounds;
    Changed(Property::Bounds);
    if (resized) PerformLayout();
}

void Control::Font(forms::Font font) {
    if (font == font_) return;
    font_ = std::move(font);
    Changed(Property::Font);
}

void Control::RefreshFonts() {
    Changed(Property::Font);
    for (auto& c : children_) c->RefreshFonts();
}

void Control::ScaleFromBase(double sx, double sy, double fromX, double fromY) {
    const auto unscale = [](int v, double s) { return int(std::lround(v / s)); };
    const Rect base = base_ ? *base_
                            : Rect{unscale(bounds_.X, fromX), unscale(bounds_.Y, fromY), unscale(bounds_.Width, fromX),
                                   unscale(bounds_.Height, fromY)};
    Bounds({int(base.X * sx), int(base.Y * sy), int(base.Width * sx), int(base.Height * sy)});
    base_ = base;
}

void Control::Dock(DockStyle dock) {
    dock_ = dock;
    if (parent_) parent_->PerformLayout();
}

bool Control::Held(Property property) {
    bool* held = property == Property::Style                                   ? &heldStyle_
                 : property == Property::Bounds                                ? &heldBounds_
                 : property == Property::Invalidate                            ? &heldRepaint_
                 : property == Property::Visible && kind_ != ControlKind::Form ? &heldVisible_
                                                                               : nullptr;
    if (!held) return false;
    const Form* form = FindForm();
    if (!form || !form->HoldsChanges()) return false;
    *held = true;
    return true;
}

void Control::PushHeld() {
    if (heldStyle_) {
        heldStyle_ = false;
        Changed(Property::Style);
    }
    // A form's window takes its frame and bounds together; a hidden control
    // needs its place only once it is shown, and is shown in its place.
    if (heldBounds_ && (kind_ == ControlKind::Form || visible_)) {
        heldBounds_ = false;
        Changed(Property::Bounds);
    }
    if (heldVisible_) {
        heldVisible_ = false;
        Changed(Property::Visible);
    }
    for (auto& c : children_) c->PushHeld();
    // A repaint asked for meanwhile shows the final state only.
    if (heldRepaint_) {
        heldRepaint_ = false;
        Changed(Property::Invalidate);
    }
}

Form* Control::FindForm() {
    for (Control* c = this; c; c = c->parent_) {
        if (c->kind_ == ControlKind::Form) return static_cast<Form*>(c);
    }
    return nullptr;
}

Platform* Control::GetPlatform() {
    Form* f = FindForm();
    return f ? &f->GetFormPlatform() : nullptr;
}

Control& Control::AddControl(std::unique_ptr<Control> child) {
    Control& c = *child;
    c.parent_ = this;
    children_.push_back(std::move(child));
    if (peer_ && c.IsShown()) c.CreateControl();
    PerformLayout();
    return c;
}

std::unique_ptr<Control> Control::RemoveControl(Control& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Control> out = std::move(*it);
    children_.erase(it);
    if (Form* f = FindForm()) {
        auto forget = [f](Control& c, auto& self) -> void {
            f->ForgetFocus(&c);
            for (auto& k : c.children_) self(*k, self);
        };
        forget(*out, forget);
    }
    out->DestroyPeers();
    out->parent_ = nullptr;
    PerformLayout();
    return out;
}

void Control::BringToFront() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
    if (it == sib.end()) return;
    std::rotate(sib.begin(), it, it + 1);
    Changed(Property::Order);
}

void Control::PlaceAfter(const Control& sibling) {
    if (!parent_ || sibling.parent_ != parent_ || &sibling == this) return;
    auto& sib = parent_->children_;
    auto mine = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Control> self = std::move(*mine);
    sib.erase(mine);
    auto after = std::find_if(sib.begin(), sib.end(), [&](const auto& p) { return p.get() == &sibling; });
    sib.insert(after + 1, std::move(self));
    Changed(Property::Order);
}

Control* Control::Find(const std::string& name) {
    if (name_ == name) return this;
    for (auto& c : children_) {
        if (Control* found = c->Find(name)) return found;
    }
    return nullptr;
}

void Control::Focus() {
    if (Form* f = FindForm()) f->SetFocusedControl(this);
}

bool Control::Focused() {
    Form* f = FindForm();
    return f && f->FocusedControl() == this;
}

uintptr_t Control::Handle() {
    EnsurePeer();
    return peer_ ? peer_->Handle() : 0;
}

void Control::EnsurePeer() {
    if (peer_) return;
    if (parent_) parent_->EnsurePeer();
    if (Platform* p = GetPlatform()) peer_ = p->CreatePeer(*this);
}

void Control::CreateControl() {
    EnsurePeer();
    for (auto& c : children_) {
        if (c->IsShown()) c->CreateControl();
    }
}

void Control::DestroyPeers() {
    for (auto& c : children_) c->DestroyPeers();
    peer_.reset();
}

void Control::PerformClick() {
    if (!enabled_) return;
    MaybeDispatchScope scope(GetPlatform());
    OnClick();
}

bool Control::ProcessCmdKey(int keyData) { return parent_ ? parent_->ProcessCmdKey(keyData) : false; }

bool Control::IsInputKey(int) const { return true; }

bool Control::IsNavigationKey(int keyData) {
    const int code = keyData & Keys::KeyCodeMask;
    if (code == Keys::Tab) return true;
    const bool ctrlOnly = (keyData & (Keys::Control | Keys::Alt)) == Keys::Control;
    return ctrlOnly && (code == Keys::PageDown || code == Keys::PageUp);
}

bool Control::ProcessDialogKey(int keyData) { return parent_ ? parent_->ProcessDialogKey(keyData) : false; }

bool Control::DispatchKeyDown(int keyData) {
    MaybeDispatchScope scope(GetPlatform());
    PreviewKeyDownEventArgs preview(keyData);
    PreviewKeyDown.Raise(preview);
    // A key claimed in PreviewKeyDown goes straight to the control.
    if (!preview.IsInputKey) {
        if (ProcessCmdKey(keyData)) return true;
        if (!IsInputKey(keyData) && ProcessDialogKey(keyData)) return true;
    }
    KeyEventArgs e(keyData);
    KeyDown.Raise(e);
    return e.Handled || e.SuppressKeyPress;
}

void Control::DispatchKeyUp(int keyData) {
    MaybeDispatchScope scope(GetPlatform());
    KeyEventArgs e(keyData);
    KeyUp.Raise(e);
}

bool Control::DispatchKeyPress(char32_t ch) {
    MaybeDispatchScope scope(GetPlatform());
    KeyPressEventArgs e(ch);
    KeyPress.Raise(e);
    return e.Handled;
}

void Control::DispatchMouseMove(Point p) {
    MaybeDispatchScope scope(GetPlatform());
    MouseMove.Raise(MouseEventArgs{MouseButtons::None, p});
}

void Control::DispatchMouseClick(Point p, MouseButtons button) {
    MaybeDispatchScope scope(GetPlatform());
    MouseClick.Raise(MouseEventArgs{button, p});
}

void Control::NotifyFocusChanged(bool focused) {
    if (focused) GotFocus.Raise();
    else LostFocus.Raise();
}

void Control::PerformLayout() {
    const forms::Size client = ClientSize();
    int top = 0;
    int bottom = client.Height;
    for (auto& c : children_) {
        if (!c->visible_) continue;
        switch (c->dock_) {
        case DockStyle::Top:
            c->Bounds({0, top, client.Width, c->bounds_.Height});
            top += c->bounds_.Height;
            break;
        case DockStyle::Bottom:
            bottom -= c->bounds_.Height;
            c->Bounds({0, bottom, client.Width, c->bounds_.Height});
            break;
        default: break;
        }
    }
    for (auto& c : children_) {
        if (c->visible_ && c->dock_ == DockStyle::Fill) c->Bounds({0, top, client.Width, std::max(0, bottom - top)});
    }
}

}  // namespace tav::forms
