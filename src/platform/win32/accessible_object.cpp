#include "platform/win32/accessible_object.h"

#include <oleauto.h>

#include <atomic>
#include <memory>
#include <optional>
#include <utility>

#include "platform/win32/wide_text.h"
#include "platform/win32/window_peer.h"

namespace tav::win32 {
namespace {

using forms::AccessibleDescription;
using forms::AccessibleRole;
namespace States = forms::AccessibleStates;

LONG RoleOf(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::MenuBar: return ROLE_SYSTEM_MENUBAR;
    case AccessibleRole::MenuItem: return ROLE_SYSTEM_MENUITEM;
    case AccessibleRole::StatusBar: return ROLE_SYSTEM_STATUSBAR;
    case AccessibleRole::ToolBar: return ROLE_SYSTEM_TOOLBAR;
    case AccessibleRole::StaticText: return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::Graphic: return ROLE_SYSTEM_GRAPHIC;
    case AccessibleRole::Separator: return ROLE_SYSTEM_SEPARATOR;
    case AccessibleRole::ComboBox: return ROLE_SYSTEM_COMBOBOX;
    case AccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::CheckButton: return ROLE_SYSTEM_CHECKBUTTON;
    case AccessibleRole::Default: break;
    }
    return ROLE_SYSTEM_CLIENT;
}

// The states the model decides; the others come from the window.
constexpr LONG kModelStates = STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_CHECKED | STATE_SYSTEM_HASPOPUP |
                              STATE_SYSTEM_PRESSED | STATE_SYSTEM_HOTTRACKED;

LONG StatesOf(uint32_t states) {
    LONG out = 0;
    if (states & States::Unavailable) out |= STATE_SYSTEM_UNAVAILABLE;
    if (states & States::Checked) out |= STATE_SYSTEM_CHECKED;
    if (states & States::HasPopup) out |= STATE_SYSTEM_HASPOPUP;
    if (states & States::Focused) out |= STATE_SYSTEM_FOCUSED;
    if (states & States::Focusable) out |= STATE_SYSTEM_FOCUSABLE;
    if (states & States::Pressed) out |= STATE_SYSTEM_PRESSED;
    if (states & States::HotTracked) out |= STATE_SYSTEM_HOTTRACKED;
    return out;
}

DWORD WinEventOf(forms::AccessibleEvent e) {
    switch (e) {
    case forms::AccessibleEvent::Focus: return EVENT_OBJECT_FOCUS;
    case forms::AccessibleEvent::StateChange: return EVENT_OBJECT_STATECHANGE;
    case forms::AccessibleEvent::NameChange: return EVENT_OBJECT_NAMECHANGE;
    case forms::AccessibleEvent::ValueChange: return EVENT_OBJECT_VALUECHANGE;
    case forms::AccessibleEvent::Reorder: return EVENT_OBJECT_REORDER;
    case forms::AccessibleEvent::MenuStart: return EVENT_SYSTEM_MENUSTART;
    case forms::AccessibleEvent::MenuEnd: break;
    }
    return EVENT_SYSTEM_MENUEND;
}

HRESULT Text(const std::string& text, BSTR* out) {
    if (text.empty()) return S_FALSE;
    *out = SysAllocString(Widen(text).c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

void SetI4(VARIANT* v, LONG value) {
    VariantInit(v);
    v->vt = VT_I4;
    v->lVal = value;
}

// Nothing unwinds through the caller's frames; a failure is an error code.
template <class F>
HRESULT Guarded(F&& f) noexcept {
    try {
        return f();
    } catch (...) {
        return E_FAIL;
    }
}

// Reference counting is COM's: the object lives while any client holds it
// and deletes itself on the last Release, so it is made on the heap by the
// one factory below and by nothing else.
class AccessibleObject final : public IAccessible, public IOleWindow {
public:
    // The interface's id is __uuidof's everywhere: the 64-bit import library
    // of oleacc offers IID_IAccessible as a function, and the name would link
    // to a jump stub in place of the GUID.
    static ComPtr<IAccessible> Create(WindowPeer& peer) {
        ComPtr<IAccessible> standard;
        if (FAILED(CreateStdAccessibleObject(peer.Hwnd(), OBJID_CLIENT, __uuidof(IAccessible),
                                             reinterpret_cast<void**>(standard.put()))))
            return {};
        return ComPtr<IAccessible>(new AccessibleObject(peer, std::move(standard)));
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
        } else if (iid == IID_IOleWindow) {
            *out = static_cast<IOleWindow*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: screen readers call the interface directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override {
        if (!hwnd) return E_POINTER;
        *hwnd = hwnd_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return Guarded([&] { return Live() ? standard_->get_accParent(parent) : RPC_E_DISCONNECTED; });
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return Guarded([&]() -> HRESULT {
            if (!count) return E_POINTER;
            auto peer = Live();
            if (!peer) return RPC_E_DISCONNECTED;
            if (SystemChildren(*peer)) return standard_->get_accChildCount(count);
            *count = peer->AccessiblePartCount();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return Guarded([&]() -> HRESULT {
            if (!out) return E_POINTER;
            *out = nullptr;
            auto peer = Live();
            if (!peer) return RPC_E_DISCONNECTED;
            if (SystemChildren(*peer)) return standard_->get_accChild(child, out);
            const auto part = PartOf(*peer, child);
            // The parts are simple elements of this object, without objects of their own.
            return part && *part >= 0 ? S_FALSE : E_INVALIDARG;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Describe(child, name, [&](const AccessibleDescription& d, bool self) -> HRESULT {
            if (self && d.Name.empty()) return standard_->get_accName(child, name);
            return Text(d.Name, name);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Describe(child, value, [&](const AccessibleDescription& d, bool self) -> HRESULT {
            if (self && d.Value.empty()) return standard_->get_accValue(child, value);
            return Text(d.Value, value);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return Describe(child, text, [&](const AccessibleDescription&, bool self) {
            return self ? standard_->get_accDescription(child, text) : S_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return Describe(child, role, [&](const AccessibleDescription& d, bool self) -> HRESULT {
            if (self && d.Role == AccessibleRole::Default) return standard_->get_accRole(child, role);
            SetI4(role, RoleOf(d.Role));
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (IsSystemChild(child)) return Guarded([&] { return standard_->get_accState(child, state); });
        return Describe(child, state, [&](const AccessibleDescription& d, bool self) -> HRESULT {
            LONG window = IsWindowVisible(hwnd_) ? 0 : STATE_SYSTEM_INVISIBLE;
            if (self) {
                VARIANT standard;
                VariantInit(&standard);
                // A window the model only names keeps all of the system's states.
                const LONG keep = d.Role == AccessibleRole::Default ? ~LONG(0) : ~kModelStates;
                if (SUCCEEDED(standard_->get_accState(child, &standard)) && standard.vt == VT_I4)
                    window |= standard.lVal & keep;
                VariantClear(&standard);
            }
            SetI4(state, window | StatesOf(d.States));
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return Describe(child, help, [&](const AccessibleDescription&, bool self) {
            return self ? standard_->get_accHelp(child, help) : S_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return Describe(child, file, [&](const AccessibleDescription&, bool self) {
            return self ? standard_->get_accHelpTopic(file, child, topic) : DISP_E_MEMBERNOTFOUND;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return Describe(child, shortcut, [&](const AccessibleDescription&, bool self) {
            return self ? standard_->get_accKeyboardShortcut(child, shortcut) : S_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return Guarded([&]() -> HRESULT {
            if (!focus) return E_POINTER;
            auto peer = Live();
            if (!peer) return RPC_E_DISCONNECTED;
            if (GetFocus() != hwnd_) return standard_->get_accFocus(focus);
            SetI4(focus, peer->AccessibleFocusedPart() + 1);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return Guarded([&] { return Live() ? standard_->get_accSelection(selection) : RPC_E_DISCONNECTED; });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Describe(child, action, [&](const AccessibleDescription& d, bool self) -> HRESULT {
            if (self && d.DefaultAction.empty()) return standard_->get_accDefaultAction(child, action);
            return Text(d.DefaultAction, action);
        });
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return OnPart(child, [&](WindowPeer&, int part) {
            return part < 0 ? standard_->accSelect(flags, child) : DISP_E_MEMBERNOTFOUND;
        });
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT child) override {
        if (!x || !y || !w || !h) return E_POINTER;
        if (IsSystemChild(child)) return Guarded([&] { return standard_->accLocation(x, y, w, h, child); });
        return OnPart(child, [&](WindowPeer& peer, int part) {
            RECT r{};
            if (part < 0) GetClientRect(hwnd_, &r);
            else r = peer.AccessiblePartRect(part);
            MapWindowPoints(hwnd_, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
            *x = r.left;
            *y = r.top;
            *w = r.right - r.left;
            *h = r.bottom - r.top;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (!end) return E_POINTER;
        VariantInit(end);
        return OnPart(start, [&](WindowPeer& peer, int part) -> HRESULT {
            if (SystemChildren(peer)) return standard_->accNavigate(direction, start, end);
            const int count = peer.AccessiblePartCount();
            int to = -1;
            if (part < 0) {
                // From the window: into its parts; anything else is the window tree's.
                if (direction == NAVDIR_FIRSTCHILD) to = 0;
                else if (direction == NAVDIR_LASTCHILD) to = count - 1;
                else return standard_->accNavigate(direction, start, end);
            } else if (direction == NAVDIR_NEXT || direction == NAVDIR_RIGHT) {
                to = part + 1;
            } else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_LEFT) {
                to = part - 1;
            }
            if (to < 0 || to >= count) return S_FALSE;
            SetI4(end, to + 1);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        return Guarded([&]() -> HRESULT {
            if (!hit) return E_POINTER;
            VariantInit(hit);
            auto peer = Live();
            if (!peer) return RPC_E_DISCONNECTED;
            if (SystemChildren(*peer)) return standard_->accHitTest(x, y, hit);
            POINT pt{x, y};
            ScreenToClient(hwnd_, &pt);
            for (int i = 0; i < peer->AccessiblePartCount(); ++i) {
                const RECT r = peer->AccessiblePartRect(i);
                if (PtInRect(&r, pt)) {
                    SetI4(hit, i + 1);
                    return S_OK;
                }
            }
            RECT client{};
            GetClientRect(hwnd_, &client);
            if (!PtInRect(&client, pt)) return S_FALSE;
            SetI4(hit, CHILDID_SELF);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return Describe(child, [&](const AccessibleDescription& d, bool self) -> HRESULT {
            if (d.DefaultAction.empty()) return self ? standard_->accDoDefaultAction(child) : DISP_E_MEMBERNOTFOUND;
            // The action may open a menu and run its loop: never inside the caller's call.
            return PostMessageW(hwnd_, AccessibleActionMessage(), WPARAM(child.lVal), 0) ? S_OK : E_FAIL;
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return Describe(child, [&](const AccessibleDescription&, bool self) {
            return self ? standard_->put_accValue(child, value) : DISP_E_MEMBERNOTFOUND;
        });
    }

private:
    AccessibleObject(WindowPeer& peer, ComPtr<IAccessible> standard)
        : peer_(peer.weak_from_this()), hwnd_(peer.Hwnd()), standard_(std::move(standard)) {}
    ~AccessibleObject() = default;

    // The peer while its window and its control are there.
    std::shared_ptr<WindowPeer> Live() const {
        std::shared_ptr<WindowPeer> peer = peer_.lock();
        if (!peer || !peer->HasWindow() || !peer->Model() || peer->Hwnd() != hwnd_) return nullptr;
        return peer;
    }

    // A window the model only names (a box without text, a panel, a
    // drop-down list): its children are the system's, whatever they are.
    static bool SystemChildren(const WindowPeer& peer) {
        if (peer.AccessiblePartCount() > 0) return false;
        const auto self = peer.AccessibleSelf();
        return self && self->Role == AccessibleRole::Default;
    }
    // An id that names one of those children.
    bool IsSystemChild(const VARIANT& child) const {
        if (child.vt != VT_I4 || child.lVal == CHILDID_SELF) return false;
        auto peer = Live();
        return peer && SystemChildren(*peer);
    }

    // -1 for the window, a part's index, or nothing for an id that names
    // neither; one of the system's children is answered as the system
    // answers it (kSystemChild).
    static constexpr int kSystemChild = -2;
    static std::optional<int> PartOf(const WindowPeer& peer, const VARIANT& child) {
        if (child.vt != VT_I4) return std::nullopt;
        if (child.lVal == CHILDID_SELF) return -1;
        if (SystemChildren(peer)) return kSystemChild;
        if (child.lVal >= 1 && child.lVal <= peer.AccessiblePartCount()) return int(child.lVal - 1);
        return std::nullopt;
    }

    // Runs `f` with the live peer and the part `child` names (-1: the window).
    template <class F>
    HRESULT OnPart(const VARIANT& child, F&& f) {
        return Guarded([&]() -> HRESULT {
            auto peer = Live();
            if (!peer) return RPC_E_DISCONNECTED;
            const auto part = PartOf(*peer, child);
            if (!part) return E_INVALIDARG;
            return f(*peer, *part);
        });
    }
    // Runs `answer` with the description of the window or of the part
    // `child` names.
    template <class F>
    HRESULT Describe(const VARIANT& child, F&& answer) {
        return OnPart(child, [&](WindowPeer& peer, int part) -> HRESULT {
            if (part >= 0) return answer(peer.AccessiblePart(part), false);
            // With an empty description every answer is the system's.
            if (part == kSystemChild) return answer(AccessibleDescription{}, true);
            const auto self = peer.AccessibleSelf();
            if (!self) return RPC_E_DISCONNECTED;
            return answer(*self, true);
        });
    }
    // The same for a getter: its out-parameter is cleared first.
    template <class F>
    HRESULT Describe(const VARIANT& child, BSTR* out, F&& answer) {
        if (!out) return E_POINTER;
        *out = nullptr;
        return Describe(child, std::forward<F>(answer));
    }
    template <class F>
    HRESULT Describe(const VARIANT& child, VARIANT* out, F&& answer) {
        if (!out) return E_POINTER;
        VariantInit(out);
        return Describe(child, std::forward<F>(answer));
    }

    std::atomic<ULONG> refs_{1};
    std::weak_ptr<WindowPeer> peer_;
    HWND hwnd_;
    // The system's object for the same window, for all that is the window's.
    ComPtr<IAccessible> standard_;
};

}  // namespace

UINT AccessibleActionMessage() {
    static const UINT message = RegisterWindowMessageW(L"TavAccessibleAction");
    return message;
}

ComPtr<IAccessible> CreateAccessibleObject(WindowPeer& peer) { return AccessibleObject::Create(peer); }

// --- the peer's side ---

std::optional<forms::AccessibleDescription> WindowPeer::AccessibleSelf() const {
    return control_ ? control_->Accessibility() : std::nullopt;
}

forms::AccessibleDescription WindowPeer::AccessiblePart(int) const { return {}; }

RECT WindowPeer::AccessiblePartRect(int) const { return RECT{}; }

void WindowPeer::AccessibleDefaultAction(int index) {
    if (index >= 0 || !control_) return;
    // The window's own action is a click, as the mouse gives it: the
    // focus, then Click and MouseClick.
    if (IsWindowEnabled(hwnd_) && IsWindowVisible(hwnd_)) SetFocus(hwnd_);
    if (!control_) return;
    RECT r{};
    GetClientRect(hwnd_, &r);
    control_->PerformClick();
    if (control_) control_->DispatchMouseClick({r.right / 2, r.bottom / 2}, forms::MouseButtons::Left);
}

void WindowPeer::AccessibilityChanged(forms::AccessibleEvent e, int part) const {
    if (!window_) return;
    NotifyWinEvent(WinEventOf(e), hwnd_, OBJID_CLIENT, part < 0 ? CHILDID_SELF : LONG(part) + 1);
}

std::optional<LRESULT> WindowPeer::AnswerGetObject(WPARAM wParam, LPARAM lParam) {
    if (LONG(DWORD(lParam)) != OBJID_CLIENT || !AccessibleSelf()) return std::nullopt;
    // The object is called on the thread that hands it out, which takes a
    // single-threaded apartment: the host's choice, never changed here.
    // Without one the window answers as the system would.
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    if (FAILED(CoGetApartmentType(&type, &qualifier)) || (type != APTTYPE_STA && type != APTTYPE_MAINSTA))
        return std::nullopt;
    ComPtr<IAccessible> object = CreateAccessibleObject(*this);
    if (!object) return std::nullopt;
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object.get());
    if (FAILED(HRESULT(result))) return std::nullopt;
    return result;
}

}  // namespace tav::win32
