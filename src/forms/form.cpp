#include "forms/form.h"

#include "forms/button.h"
#include "forms/containers.h"
#include "forms/list_view.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tav::forms {

Form::Form(Platform& platform, std::string name)
    : Control(ControlKind::Form, std::move(name)), platform_(platform), dpi_(NormalizeDpi(platform.SystemDpi())) {
    InitVisible(false);
}

Form::~Form() {
    platform_.FormDestroyed(*this);
    DestroyOwnPeerFirst();
}

void Form::ClientSize(forms::Size client) {
    client = {std::clamp(client.Width, 0, MaxWindowSide), std::clamp(client.Height, 0, MaxWindowSide)};
    if (client == clientSize_) {
        SetOuterFromClient();
        return;
    }
    clientSize_ = client;
    SetOuterFromClient();
    PerformLayout();
    Report(ClientSizeChanged);
}

void Form::Report(Event<>& report) {
    if (HoldsChanges()) {
        // Every held report is raised once the window stands in its final
        // state: a second one in a row (the size a new frame gives, then the
        // size of the new mode) would tell the handler nothing new.
        if (heldReports_.empty() || heldReports_.back() != &report) heldReports_.push_back(&report);
        return;
    }
    DispatchScope scope(platform_);
    report.Raise();
}

void Form::EndHold() {
    PushHeld();
    // The hold keeps the form alive to its end; a handler may start a new
    // hold, whose reports come at its own end.
    std::vector<Event<>*> reports = std::exchange(heldReports_, {});
    for (Event<>* report : reports) Report(*report);
}

void Form::SetOuterFromClient() {
    const forms::Size outer = platform_.WindowSizeForClient(clientSize_, border_, dpi_);
    Bounds({Location().X, Location().Y, outer.Width, outer.Height});
}

void Form::OuterSize(forms::Size outer) {
    const forms::Size frame = platform_.WindowSizeForClient({0, 0}, border_, dpi_);
    ClientSize({outer.Width - frame.Width, outer.Height - frame.Height});
}

void Form::BorderStyle(FormBorderStyle style) {
    if (style == border_) return;
    // As the OS does: the window keeps its outer size, the client area
    // takes what the old frame had or gives what the new one needs.
    const forms::Size outer = Size();
    border_ = style;
    Changed(Property::Style);
    const forms::Size frame = platform_.WindowSizeForClient({0, 0}, border_, dpi_);
    NotifyClientSizeChanged({std::max(0, outer.Width - frame.Width), std::max(0, outer.Height - frame.Height)});
}

void Form::TopMost(bool topMost) {
    if (topMost == topMost_) return;
    topMost_ = topMost;
    Changed(Property::Style);
}

void Form::PlaceAtFirstShow() {
    if (shownOnce_) return;
    shownOnce_ = true;
    // A modal dialog larger than the screen (a large font at a high
    // resolution) is shrunk to it, so that all of its frame can be reached.
    if (modal_) {
        const forms::Size screen = platform_.PrimaryScreenSize();
        const forms::Size now = Size();
        if (now.Width > screen.Width || now.Height > screen.Height)
            OuterSize({std::min(now.Width, screen.Width), std::min(now.Height, screen.Height)});
    }
    const forms::Size outer = Size();
    if (StartPosition == FormStartPosition::CenterScreen ||
        (StartPosition == FormStartPosition::CenterParent && !owner_)) {
        // Centred, but a window larger than the working area keeps its
        // top left on it: the title bar, by which the user moves it, stays
        // reachable.
        const Rect area = platform_.WorkingArea();
        NotifyMoved({std::max(area.X, area.X + (area.Width - outer.Width) / 2),
                     std::max(area.Y, area.Y + (area.Height - outer.Height) / 2)});
    } else if (StartPosition == FormStartPosition::CenterParent) {
        // Centred on the owner, but kept on the working area, as the
        // toolkit does, so that a dialog larger than its owner keeps its
        // title bar on the screen.
        const Rect o = owner_->Bounds();
        const Rect area = platform_.WorkingArea();
        Point p{o.X + (o.Width - outer.Width) / 2, o.Y + (o.Height - outer.Height) / 2};
        p.X = std::max(area.X, std::min(p.X, area.Right() - outer.Width));
        p.Y = std::max(area.Y, std::min(p.Y, area.Bottom() - outer.Height));
        NotifyMoved(p);
    }
}

void Form::ShowWindow() { Visible(true); }
void Form::HideWindow() { Visible(false); }

void Form::OnVisibleChanged() {
    DispatchScope scope(platform_);
    if (Visible()) {
        ScaleToFont();
        PlaceAtFirstShow();
        CreateControl();
        // The window gives the focus to the model's focused control when it
        // is activated.
        if (!focused_) {
            if (Control* first = FirstInTabOrder()) SetFocusedControl(first, true);
        }
        Changed(Property::Visible);
        platform_.FormVisibilityChanged(*this, true);
        Shown.Raise();
    } else {
        Changed(Property::Visible);
        platform_.FormVisibilityChanged(*this, false);
    }
}

void Form::ScaleToFont() {
    if (scaled_ || !AutoScaleFont) return;
    scaled_ = true;
    ApplyFontScale(platform_.FontScaleX(dpi_), platform_.FontScaleY(dpi_));
}

bool Form::ApplyFontScale(double sx, double sy) {
    // A font the platform could not measure leaves the layout as it is.
    if (!(sx > 0.0) || !(sy > 0.0)) return false;
    if (sx == scaleX_ && sy == scaleY_) return false;
    auto scale = [&](Control& c, auto& self) -> void {
        for (auto& child : c.Controls()) {
            child->ScaleFromBase(sx, sy, scaleX_, scaleY_);
            if (child->Kind() == ControlKind::ListView) static_cast<ListView&>(*child).ScaleColumnWidths(sx, scaleX_);
            self(*child, self);
        }
    };
    scale(*this, scale);
    if (!baseClient_) baseClient_ = clientSize_;
    scaleX_ = sx;
    scaleY_ = sy;
    ClientSize({int(baseClient_->Width * sx), int(baseClient_->Height * sy)});
    return true;
}

void Form::FitToScreen() {
    const forms::Size screen = platform_.PrimaryScreenSize();
    auto center = [&] {
        StartPosition = FormStartPosition::Manual;
        const forms::Size s = OuterSize();
        SetLocation({(screen.Width - s.Width) / 2, (screen.Height - s.Height) / 2});
    };
    if (OuterSize().Width > screen.Width) {
        OuterSize({screen.Width, OuterSize().Height});
        center();
    }
    if (OuterSize().Height > screen.Height) {
        OuterSize({OuterSize().Width, screen.Height});
        center();
    }
}

void Form::ChangeDpi(int dpi, std::optional<Point> suggested) {
    dpi = NormalizeDpi(dpi);
    if (dpi == dpi_) return;
    DispatchScope scope(platform_);
    dpi_ = dpi;
    // Placed first, sized last: the size is the new DPI's whatever the
    // system reports for the window in between.
    if (suggested) SetLocation(*suggested);
    // The frame's metrics follow the DPI too: the outer size is made anew
    // from the client size, once.
    if (!scaled_ || !ApplyFontScale(platform_.FontScaleX(dpi_), platform_.FontScaleY(dpi_))) SetOuterFromClient();
    RefreshFonts();
    if (scaled_ && Modal()) FitToScreen();
    DpiChanged.Raise();
}

forms::DialogResult Form::ShowDialog(Form* owner) {
    if (modal_) return dialogResult_;
    owner_ = owner;
    modal_ = true;
    dialogResult_ = forms::DialogResult::None;
    closed_ = false;
    const forms::DialogResult r = platform_.RunModal(*this, owner);
    modal_ = false;
    // A loop that ended with the dialog still open closed it.
    EndWithoutClosing();
    if (dialogResult_ == forms::DialogResult::None) dialogResult_ = r;
    if (dialogResult_ == forms::DialogResult::None) dialogResult_ = forms::DialogResult::Cancel;
    return dialogResult_;
}

void Form::EndWithoutClosing() {
    if (closed_) return;
    DispatchScope scope(platform_);
    closed_ = true;
    Visible(false);
    FormClosed.Raise();
}

void Form::DialogResult(forms::DialogResult result) {
    dialogResult_ = result;
    if (modal_ && result != forms::DialogResult::None) Close(CloseReason::Program);
}

bool Form::Close(CloseReason reason) {
    // A closing handler may drop this form; it lives until Close returns.
    DispatchScope scope(platform_);
    FormClosingEventArgs args{reason, false};
    FormClosing.Raise(args);
    if (args.Cancel) {
        if (modal_) dialogResult_ = forms::DialogResult::None;
        return false;
    }
    Visible(false);
    closed_ = true;
    FormClosed.Raise();
    return true;
}

void Form::SetFocusedControl(Control* control, bool fromPlatform) {
    if (control == focused_) return;
    Control* old = focused_;
    focused_ = control;
    if (old) old->NotifyFocusChanged(false);
    if (control) {
        control->NotifyFocusChanged(true);
        if (!fromPlatform) {
            if (Peer* p = control->GetPeer()) p->Update(Property::Focus);
        }
    }
}

namespace {
bool CanTakeFocus(Control& c) {
    switch (c.Kind()) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
    case ControlKind::TrackBar:
    case ControlKind::TabControl:
    case ControlKind::ListView: break;
    default: return false;
    }
    if (!c.IsShown()) return false;
    for (Control* p = &c; p; p = p->Parent()) {
        if (!p->Enabled()) return false;
    }
    return true;
}

// Depth first, each container's children by tab index.
void CollectTabOrder(Control& parent, bool nested, std::vector<Control*>& out) {
    std::vector<Control*> kids;
    for (auto& k : parent.Controls()) kids.push_back(k.get());
    std::stable_sort(kids.begin(), kids.end(), [](Control* a, Control* b) { return a->TabIndex < b->TabIndex; });
    for (Control* k : kids) {
        out.push_back(k);
        if (nested) CollectTabOrder(*k, nested, out);
    }
}

// The page control that Ctrl+Tab turns: the outermost one around the
// focus, else the first one of the form in tab order.
TabControl* PageControlFor(Form& form, Control* focused) {
    TabControl* found = nullptr;
    for (Control* c = focused; c && c != &form; c = c->Parent())
        if (c->Kind() == ControlKind::TabControl && c->IsShown()) found = static_cast<TabControl*>(c);
    if (found) return found;
    std::vector<Control*> order;
    CollectTabOrder(form, true, order);
    for (Control* c : order)
        if (c->Kind() == ControlKind::TabControl && c->IsShown()) return static_cast<TabControl*>(c);
    return nullptr;
}

}  // namespace

bool Form::SwitchPage(bool forward) {
    TabControl* tabs = PageControlFor(*this, focused_);
    if (!tabs || tabs->PageCount() == 0) return false;
    const int n = tabs->PageCount();
    const int from = tabs->SelectedIndex() < 0 ? 0 : tabs->SelectedIndex();
    tabs->SelectedIndex((from + (forward ? 1 : n - 1)) % n);
    // The focus left on a page that went out of sight moves to the strip.
    if (focused_ && !focused_->IsShown()) tabs->Focus();
    return true;
}

namespace {

// A group of radio buttons is entered at its checked button, as in a
// Windows dialog; an unchecked one stands for its group only when none of
// the group is checked.
Control* CheckedOfGroup(Control& c) {
    if (c.Kind() != ControlKind::RadioButton || static_cast<RadioButton&>(c).Checked() || !c.Parent()) return &c;
    for (auto& k : c.Parent()->Controls()) {
        if (k->Kind() == ControlKind::RadioButton && static_cast<RadioButton&>(*k).Checked() && CanTakeFocus(*k))
            return k.get();
    }
    return &c;
}

}  // namespace

Control* Form::FirstInTabOrder() {
    std::vector<Control*> order;
    CollectTabOrder(*this, true, order);
    for (Control* c : order)
        if (CanTakeFocus(*c) && c->TabStop) return CheckedOfGroup(*c);
    return nullptr;
}

bool Form::ProcessDialogKey(int keyData) {
    const int code = keyData & Keys::KeyCodeMask;
    const bool ctrlOnly = (keyData & (Keys::Control | Keys::Alt)) == Keys::Control;
    // Ctrl+Tab and Ctrl+PageDown show the next page, with Shift or PageUp
    // the one before, as Windows dialogs do.
    if (ctrlOnly && code == Keys::Tab) return SwitchPage((keyData & Keys::Shift) == 0);
    if (ctrlOnly && (code == Keys::PageDown || code == Keys::PageUp)) return SwitchPage(code == Keys::PageDown);
    if (keyData & (Keys::Control | Keys::Alt)) return false;
    const bool tab = code == Keys::Tab;
    if (!tab && (code < Keys::Left || code > Keys::Down)) return false;
    const bool forward = tab ? (keyData & Keys::Shift) == 0 : (code == Keys::Right || code == Keys::Down);
    Control* scope = tab || !focused_ || !focused_->Parent() ? this : focused_->Parent();
    std::vector<Control*> order;
    CollectTabOrder(*scope, tab, order);
    if (!forward) std::reverse(order.begin(), order.end());
    auto start = std::find(order.begin(), order.end(), focused_);
    const size_t n = order.size();
    const size_t first = start == order.end() ? 0 : size_t(start - order.begin()) + 1;
    for (size_t i = 0; i < n; ++i) {
        Control* c = order[(first + i) % n];
        if (c != focused_ && CanTakeFocus(*c) && (!tab || c->TabStop)) {
            c->Focus();
            // An arrow to a radio button chooses it, as in a Windows group.
            if (!tab && c->Kind() == ControlKind::RadioButton && !static_cast<RadioButton*>(c)->Checked())
                c->PerformClick();
            break;
        }
    }
    // The key is navigation even when no other control can take the focus.
    return true;
}

void Form::ForgetFocus(Control* control) {
    if (focused_ == control) focused_ = nullptr;
}

void Form::NotifyActivated() {
    if (active_) return;
    active_ = true;
    DispatchScope scope(platform_);
    Activated.Raise();
}

void Form::NotifyDeactivated() {
    if (!active_) return;
    active_ = false;
    DispatchScope scope(platform_);
    Deactivate.Raise();
}

void Form::NotifyMoved(Point location) {
    if (location == Location()) return;
    Location(location);
    Report(Move);
}

void Form::NotifyClientSizeChanged(forms::Size client) {
    if (client == clientSize_) return;
    clientSize_ = client;
    PerformLayout();
    Report(ClientSizeChanged);
}

}  // namespace tav::forms
