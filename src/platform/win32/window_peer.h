#pragma once
// The base of every Win32 peer: one window, the window-procedure thunk, and
// the model <-> window traffic all controls share (text, bounds, focus, keys,
// mouse, reflected notifications).
//
// Lifetime. The model owns a PeerHandle; the handle shares ownership of the
// WindowPeer with every window-procedure call running for it. When the model
// drops its control while a message for the window is being handled (a
// handler closing its own form, a host tearing everything down from a
// callback), the peer is only detached: Model() becomes null, the window is
// destroyed when the outermost call for it returns, and the object itself
// goes with the last reference. So a handler may always use `this` after
// calling into the model; it only has to check Model() again.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "forms/control.h"
#include "forms/peer.h"
#include "platform/win32/handles.h"

namespace tav::win32 {

class Win32Platform;

// The extra bytes of our own window classes hold the window's peer.
inline constexpr int kPeerExtraOffset = 0;
inline constexpr int kPeerExtraBytes = sizeof(LONG_PTR);

class WindowPeer : public std::enable_shared_from_this<WindowPeer> {
public:
    WindowPeer(Win32Platform& platform, forms::Control& control);
    virtual ~WindowPeer();
    WindowPeer(const WindowPeer&) = delete;
    WindowPeer& operator=(const WindowPeer&) = delete;

    // Makes the window and pushes the model's state into it.
    void Create();
    // The model changed `property`.
    virtual void Update(forms::Property property);
    // The control is gone: no more calls into the model.
    void Detach();

    HWND Hwnd() const { return hwnd_; }
    // False before the window is made and after the system destroyed it.
    bool HasWindow() const { return bool(window_); }
    forms::Control* Model() const { return control_; }
    Win32Platform& Platform() const { return platform_; }

    // The DPI the control's form is laid out for (the system's when the
    // control has gone or has no form).
    int Dpi() const;
    // A model font as this window draws it, at its DPI.
    HFONT FontFor(const forms::Font& font) const;

    // The peer of a control, or null while it has no window.
    static WindowPeer* Of(const forms::Control& control);

    // A notification the parent window received from this window (WM_COMMAND,
    // WM_NOTIFY, WM_HSCROLL, WM_DRAWITEM, WM_CTLCOLOR...). nullopt: not ours.
    virtual std::optional<LRESULT> OnReflected(UINT msg, WPARAM wParam, LPARAM lParam);

    // The window procedure of our own classes.
    static LRESULT CALLBACK ClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // What screen readers are told (accessible_object.cpp). A window whose
    // control describes itself answers their queries with its own object;
    // the others are left to the system's.
    virtual std::optional<forms::AccessibleDescription> AccessibleSelf() const;
    // The parts the window draws itself (bar items, strip labels), in order.
    virtual int AccessiblePartCount() const { return 0; }
    virtual forms::AccessibleDescription AccessiblePart(int index) const;
    // Where a part stands, in client coordinates.
    virtual RECT AccessiblePartRect(int index) const;
    // The part that has the keyboard focus, -1 for none.
    virtual int AccessibleFocusedPart() const { return -1; }
    // The default action of a part (-1: of the window), asked for by a
    // screen reader; it runs from the window's own message loop.
    virtual void AccessibleDefaultAction(int index);
    // Tells screen readers what changed: a part (its index) or the window (-1).
    void AccessibilityChanged(forms::AccessibleEvent e, int part) const;

protected:
    struct WindowSpec {
        const wchar_t* ClassName = nullptr;
        DWORD Style = 0;
        DWORD ExStyle = 0;
        // A system class is subclassed; our own classes come with ClassProc.
        bool SystemClass = false;
    };
    virtual WindowSpec Describe() = 0;
    // Runs once the window exists, before it is shown.
    virtual void Initialize() {}
    // The control is going: drop what refers to it or to its parts.
    virtual void OnDetached() {}
    // Every message of the window. The default does what all controls share.
    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The window's own procedure: the system class's, or DefWindowProc.
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam);

    // Where a child window's (0, 0) lies in this one's client area: a form
    // that scrolls moves its children by its scroll position.
    virtual POINT ChildOrigin() const { return {0, 0}; }
    // A window inside this one got the keyboard focus: a form that scrolls
    // brings it into view.
    virtual void ShowFocusedChild(HWND) {}

    // Where the window lives: the parent window and the rectangle in it.
    virtual HWND ParentWindow() const;
    virtual RECT WindowRect() const;
    virtual std::wstring WindowText() const;
    // The window's own WS_VISIBLE flag (parents hide their children anyway).
    virtual bool WantsVisible() const;
    virtual bool OwnsMouse() const { return true; }

    void ApplyBounds();
    void ApplyText();
    // What the window shows now, when the window itself changed it (a user's
    // typing): a model change to the same text then sends nothing back.
    void TextShown(std::wstring text) { shownText_ = std::move(text); }
    void ApplyFont(bool redraw);
    void ApplyVisible();
    // Moves the window to WindowRect() with `flags` added to the move;
    // false, and nothing done, when it stands there already.
    bool PlaceWindow(UINT flags);
    void ApplyEnabled();
    void ApplyFocus();
    // The colour the control is painted on: its own, else its parents'.
    forms::SystemColor AmbientBackColor() const;
    // WM_ERASEBKGND for a container: its whole client area in the
    // background colour it shows (its own or its parent's).
    LRESULT EraseAmbientBackground(WPARAM dc) const;
    virtual bool WantsEnabled() const;
    virtual forms::Font WindowFont() const { return control_->Font(); }
    // The width of the window's text on one line in the window's font.
    int SingleLineTextWidth() const;
    // Puts a child window in the window order (the tab order) of its siblings.
    virtual void PlaceInTabOrder();
    // Raises KeyDown; true when the key was taken (no character follows).
    virtual bool OnKeyDown(int keyData);
    virtual void OnKeyUp(int keyData);
    // The window got the keyboard focus: the form learns which control has it.
    virtual void OnGotFocus();

    // Set while the peer itself pushes state into the window, so the
    // notifications that this causes are not taken for the user's.
    // The text last given to the window, or that it reported.
    std::wstring shownText_;
    bool updating_ = false;

    struct UpdatingScope {
        explicit UpdatingScope(WindowPeer& p) : p_(p), old_(p.updating_) { p_.updating_ = true; }
        ~UpdatingScope() { p_.updating_ = old_; }
        WindowPeer& p_;
        bool old_;
    };

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT Dispatch(WindowPeer& peer, UINT msg, WPARAM wParam, LPARAM lParam);
    void Attach(HWND hwnd);
    // Drops the window: `destroyed` when the system has destroyed it.
    void Release(bool destroyed);
    void DestroyWindowNow();
    LRESULT KeyDownMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> AnswerGetObject(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> Reflect(HWND child, UINT msg, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> ChildNotification(UINT msg, WPARAM wParam, LPARAM lParam);

    Win32Platform& platform_;
    forms::Control* control_;
    HWND hwnd_ = nullptr;  // kept after destruction for calls that then fail harmlessly
    WindowHandle window_;  // owns hwnd_ until the system destroys it
    bool systemClass_ = false;
    WNDPROC original_ = nullptr;  // the system class's procedure, for Default()
    bool detached_ = false;
    int inMessage_ = 0;
    forms::MouseButtons pressed_ = forms::MouseButtons::None;
};

// What the model holds: the peer, shared with the window procedure.
class PeerHandle final : public forms::Peer {
public:
    explicit PeerHandle(std::shared_ptr<WindowPeer> peer) : peer_(std::move(peer)) {}
    ~PeerHandle() override { peer_->Detach(); }
    void Update(forms::Property property) override { peer_->Update(property); }
    uintptr_t Handle() const override { return reinterpret_cast<uintptr_t>(peer_->Hwnd()); }
    void AccessibilityChanged(forms::AccessibleEvent e, int child) override { peer_->AccessibilityChanged(e, child); }
    WindowPeer& Impl() const { return *peer_; }

private:
    std::shared_ptr<WindowPeer> peer_;
};

// Key data of the model from a virtual-key code and the modifier keys held.
int KeyDataFor(WPARAM virtualKey);

}  // namespace tav::win32
