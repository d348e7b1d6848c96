#pragma once
// The base of every control of the portable model: state, children, events.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/accessibility.h"
#include "forms/event.h"
#include "forms/font.h"
#include "forms/geometry.h"
#include "forms/graphics.h"
#include "forms/keys.h"
#include "forms/peer.h"

namespace tav::forms {

class Form;
class Platform;

enum class ControlKind {
    Form,
    Button,
    CheckBox,
    RadioButton,
    GroupBox,
    Label,
    TextBox,
    ComboBox,
    TrackBar,
    TabControl,
    TabPage,
    Panel,
    ListView,
    MenuStrip,
    ToolStrip,
    StatusStrip,
};

enum class DockStyle { None, Top, Bottom, Fill };

class Control {
public:
    Control(ControlKind kind, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }

    const std::string& Text() const { return text_; }
    void Text(std::string text);

    // The control's own visibility flag; IsShown() also needs every parent.
    bool Visible() const { return visible_; }
    void Visible(bool visible);
    virtual bool IsShown() const;
    void Show() { Visible(true); }
    void Hide() { Visible(false); }

    bool Enabled() const { return enabled_; }
    void Enabled(bool enabled);

    Rect Bounds() const { return bounds_; }
    void Bounds(Rect bounds);
    Point Location() const { return bounds_.Location(); }
    void Location(Point p) { Bounds({p.X, p.Y, bounds_.Width, bounds_.Height}); }
    forms::Size Size() const { return bounds_.GetSize(); }
    void Size(forms::Size s) { Bounds({bounds_.X, bounds_.Y, s.Width, s.Height}); }
    // The area children are laid out in, in this control's coordinates.
    virtual forms::Size ClientSize() const { return Size(); }

    const forms::Font& Font() const { return font_; }
    void Font(forms::Font font);
    // The window's DPI changed: every window of this control and its
    // children takes its font anew.
    void RefreshFonts();
    // Sets the bounds to the layout's base times (sx, sy). The base is what
    // the first such scaling found, kept until the program sets the bounds
    // itself; without one, the bounds at the scale (fromX, fromY) give it.
    void ScaleFromBase(double sx, double sy, double fromX, double fromY);

    DockStyle Dock() const { return dock_; }
    void Dock(DockStyle dock);

    int TabIndex = 0;
    bool TabStop = true;
    SystemColor BackColor = SystemColor::None;
    SystemColor ForeColor = SystemColor::None;

    Control* Parent() const { return parent_; }
    Form* FindForm();
    Platform* GetPlatform();

    template <class T, class... A>
    T& Add(A&&... args) {
        return static_cast<T&>(AddControl(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Control& AddControl(std::unique_ptr<Control> child);
    // Detaches a child (its window goes); the caller keeps it.
    std::unique_ptr<Control> RemoveControl(Control& child);
    const std::vector<std::unique_ptr<Control>>& Controls() const { return children_; }
    void BringToFront();
    // Moves the control right after `sibling` among its parent's children:
    // the window order, which is the tab order and the order in which a
    // screen reader finds the label that names a box.
    void PlaceAfter(const Control& sibling);
    // Depth-first search by name; tests and peers find controls this way.
    Control* Find(const std::string& name);

    // Keyboard focus, tracked by the form.
    virtual void Focus();
    bool Focused();

    // The real window exists only once the control is shown (or its handle
    // was asked for); creating a peer creates the parents' peers first.
    Peer* GetPeer() const { return peer_.get(); }
    // A window another control's peer made for this one: the parts a strip
    // keeps outside the control tree (its drop-down lists) get their windows
    // from the strip's peer, and their changes still reach them.
    void AttachPeer(std::unique_ptr<Peer> peer) { peer_ = std::move(peer); }
    uintptr_t Handle();
    void CreateControl();
    void Invalidate() { Changed(Property::Invalidate); }
    // Called by the peer when it paints.
    void RaisePaint(PaintEventArgs& e) { Paint.Raise(e); }

    // What screen readers call a control the system draws, when no label
    // just before it names it (a box without text); empty: what the system
    // calls it.
    std::string AccessibleName;
    // A control that draws itself says what it is; nullopt leaves it to
    // what the system says of its kind of window, but for AccessibleName.
    virtual std::optional<AccessibleDescription> Accessibility() const {
        if (AccessibleName.empty()) return std::nullopt;
        AccessibleDescription d;
        d.Name = AccessibleName;
        return d;
    }
    // Tells screen readers that what they were told changed: of the control
    // itself (child -1) or of a part it shows (its position among them).
    void AccessibilityNotifyClients(AccessibleEvent e, int child = -1) {
        if (peer_) peer_->AccessibilityChanged(e, child);
    }

    Event<> Click;
    Event<const MouseEventArgs&> MouseClick;
    Event<const MouseEventArgs&> MouseMove;
    Event<KeyEventArgs&> KeyDown;
    Event<KeyEventArgs&> KeyUp;
    Event<KeyPressEventArgs&> KeyPress;
    Event<PreviewKeyDownEventArgs&> PreviewKeyDown;
    Event<PaintEventArgs&> Paint;
    Event<> GotFocus;
    Event<> LostFocus;

    // Input, as the user gives it. The Win32 peers and the tests call these.
    // PerformClick raises Click as a click by the user does.
    virtual void PerformClick();
    // Returns true when the key was consumed (no character should follow).
    bool DispatchKeyDown(int keyData);
    void DispatchKeyUp(int keyData);
    // Returns true when the character was handled (not to be inserted).
    bool DispatchKeyPress(char32_t ch);
    void DispatchMouseMove(Point p);
    void DispatchMouseClick(Point p, MouseButtons button = MouseButtons::Left);
    void NotifyFocusChanged(bool focused);

    // Lays out docked children inside ClientSize().
    void PerformLayout();

protected:
    // Command keys (shortcut filter) run before KeyDown; true consumes.
    virtual bool ProcessCmdKey(int keyData);
    // Whether the control takes a key itself rather than leaving it to the
    // dialog's navigation (Tab, arrows). Every key by default.
    virtual bool IsInputKey(int keyData) const;
    // Tab with any modifiers, and the page-switching keys Ctrl+PageDown and
    // Ctrl+PageUp: the dialog's, unless a control claims them.
    static bool IsNavigationKey(int keyData);
    // Navigation by a key the control did not take; true consumes. Asks the
    // parent; the form moves the focus.
    virtual bool ProcessDialogKey(int keyData);
    virtual void OnClick() { Click.Raise(); }
    virtual void OnVisibleChanged();
    void Changed(Property property) {
        if (peer_ && !Held(property)) peer_->Update(property);
    }
    // Gives the peers the frame, bounds, visibility and repaint requests held
    // back while the form held them (Form::HeldChanges), for this control
    // and its descendants; a hidden control's bounds wait until it is shown.
    void PushHeld();
    void DestroyPeers();
    // Drops this control's window before its children's: a window takes its
    // child windows with it, at less cost than destroying each on its own.
    void DestroyOwnPeerFirst() { peer_.reset(); }
    // Sets the flag without notifying; constructors of hidden-by-default kinds.
    void InitVisible(bool visible) { visible_ = visible; }

private:
    void EnsurePeer();
    // True when the form holds this change back; it is noted for PushHeld.
    bool Held(Property property);

    ControlKind kind_;
    std::string name_;
    std::string text_;
    bool visible_ = true;
    bool enabled_ = true;
    bool heldBounds_ = false;
    bool heldStyle_ = false;
    bool heldRepaint_ = false;
    bool heldVisible_ = false;
    Rect bounds_;
    std::optional<Rect> base_;
    forms::Font font_;
    DockStyle dock_ = DockStyle::None;
    Control* parent_ = nullptr;
    std::vector<std::unique_ptr<Control>> children_;
    std::unique_ptr<Peer> peer_;
};

}  // namespace tav::forms
