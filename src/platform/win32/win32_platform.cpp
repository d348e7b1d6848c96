#include "platform/win32/win32_platform.h"

#include <objbase.h>

#include <algorithm>
#include <ctime>
#include <utility>

#include "platform/win32/app_icon.h"
#include "platform/win32/button_peer.h"
#include "platform/win32/combo_box_peer.h"
#include "platform/win32/dpi_api.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/label_peer.h"
#include "platform/win32/list_view_peer.h"
#include "platform/win32/menu_strip_peer.h"
#include "platform/win32/message_sink.h"
#include "platform/win32/panel_peer.h"
#include "platform/win32/strip_peer.h"
#include "platform/win32/tab_control_peer.h"
#include "platform/win32/text_box_peer.h"
#include "platform/win32/track_bar_peer.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_classes.h"

namespace tav::win32 {

FrameStyle FrameStyleFor(forms::FormBorderStyle border, bool minimizeBox, bool maximizeBox) {
    const DWORD boxes = (minimizeBox ? WS_MINIMIZEBOX : 0) | (maximizeBox ? WS_MAXIMIZEBOX : 0);
    switch (border) {
    case forms::FormBorderStyle::None: return {WS_POPUP, 0};
    // With the dialog frame the system draws no icon of its own in the title
    // bar; a form that shows one sets it (FormPeer).
    case forms::FormBorderStyle::FixedSingle: return {WS_CAPTION | WS_SYSMENU | WS_BORDER | boxes, WS_EX_DLGMODALFRAME};
    case forms::FormBorderStyle::Sizable: return {WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | boxes, 0};
    case forms::FormBorderStyle::FixedDialog: break;
    }
    return {WS_CAPTION | WS_SYSMENU | boxes, WS_EX_DLGMODALFRAME};
}

Win32Platform::Win32Platform() : instance_(ThisModule()), styles_(instance_) {
    {
        ActivationContext::Scope active(styles_);
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_BAR_CLASSES |
                                                 ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&icc);
    }
    icon_ = CreateAppIcon();
    // The caption draws the small icon on every frame paint: made at its
    // size once, it is not shrunk from 32 x 32 each time.
    if (icon_)
        smallIcon_.reset(static_cast<HICON>(
            CopyImage(icon_.get(), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0)));
    RegisterClasses();
    sink_ = std::make_shared<MessageSink>(instance_, *this);
}

Win32Platform::~Win32Platform() {
    // Timers the model still holds keep the sink; they tick no more.
    sink_->Orphan();
    sink_.reset();
    for (const wchar_t* name : kOwnClasses) UnregisterClassW(name, instance_);
    UnregisterClassW(kMessageSinkClass, instance_);
}

void Win32Platform::RegisterClasses() {
    for (const wchar_t* name : kOwnClasses) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        const bool strip = name == kMenuStripClass || name == kToolStripClass || name == kStatusStripClass;
        // The strips lay out by width: a resize repaints them whole.
        wc.style = strip ? CS_HREDRAW | CS_VREDRAW : 0;
        wc.lpfnWndProc = WindowPeer::ClassProc;
        wc.cbWndExtra = kPeerExtraBytes;
        wc.hInstance = instance_;
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
        wc.lpszClassName = name;
        if (name == kIconFormClass) {
            wc.hIcon = icon_.get();
            wc.hIconSm = smallIcon_ ? smallIcon_.get() : icon_.get();
        }
        RegisterClassExW(&wc);
    }
    WNDCLASSEXW sink{};
    sink.cbSize = sizeof sink;
    sink.lpfnWndProc = MessageSink::Proc;
    sink.hInstance = instance_;
    sink.lpszClassName = kMessageSinkClass;
    RegisterClassExW(&sink);
}

HWND Win32Platform::SinkWindow() const { return sink_->Hwnd(); }

WORD Win32Platform::NextControlId() {
    if (nextId_ >= 0xBFFF) nextId_ = 1000;
    return nextId_++;
}

bool Win32Platform::InModalLoop(const forms::Form& dialog) const {
    return std::find(modal_.begin(), modal_.end(), &dialog) != modal_.end();
}

void Win32Platform::FormDestroyed(forms::Form& form) {
    modal_.erase(std::remove(modal_.begin(), modal_.end(), &form), modal_.end());
}

std::unique_ptr<forms::Peer> Win32Platform::CreatePeer(forms::Control& control) {
    std::shared_ptr<WindowPeer> peer;
    switch (control.Kind()) {
    case forms::ControlKind::Form: peer = std::make_shared<FormPeer>(*this, static_cast<forms::Form&>(control)); break;
    case forms::ControlKind::Button:
    case forms::ControlKind::CheckBox:
    case forms::ControlKind::RadioButton:
    case forms::ControlKind::GroupBox: peer = std::make_shared<ButtonPeer>(*this, control); break;
    case forms::ControlKind::Label: peer = std::make_shared<LabelPeer>(*this, control); break;
    case forms::ControlKind::TextBox: peer = std::make_shared<TextBoxPeer>(*this, control); break;
    case forms::ControlKind::ComboBox:
        peer = std::make_shared<ComboBoxPeer>(*this, static_cast<forms::ComboBox&>(control));
        break;
    case forms::ControlKind::TrackBar: peer = std::make_shared<TrackBarPeer>(*this, control); break;
    case forms::ControlKind::TabControl: peer = std::make_shared<TabControlPeer>(*this, control); break;
    case forms::ControlKind::TabPage: peer = std::make_shared<TabPagePeer>(*this, control); break;
    case forms::ControlKind::Panel: peer = std::make_shared<PanelPeer>(*this, control); break;
    case forms::ControlKind::ListView: peer = std::make_shared<ListViewPeer>(*this, control); break;
    case forms::ControlKind::MenuStrip:
        peer = std::make_shared<MenuStripPeer>(*this, static_cast<forms::MenuStrip&>(control));
        break;
    case forms::ControlKind::ToolStrip:
    case forms::ControlKind::StatusStrip:
        peer = std::make_shared<StripPeer>(*this, static_cast<forms::ToolStrip&>(control));
        break;
    }
    peer->Create();
    return std::make_unique<PeerHandle>(std::move(peer));
}

forms::DialogResult Win32Platform::RunModal(forms::Form& dialog, forms::Form* owner) {
    forms::DispatchScope scope(*this);
    const HWND ownerWindow = owner ? reinterpret_cast<HWND>(owner->Handle()) : nullptr;
    // Without an owner the window that was active gets the activation back.
    const HWND previous = ownerWindow ? ownerWindow : GetActiveWindow();
    const bool disableOwner = ownerWindow && IsWindowEnabled(ownerWindow);
    if (disableOwner) EnableWindow(ownerWindow, FALSE);
    modal_.push_back(&dialog);

    bool quit = false;
    WPARAM quitCode = 0;
    dialog.ShowWindow();
    // The dialog lives as long as its ShowDialog call, which is our caller.
    while (dialog.Visible()) {
        MSG msg{};
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0) {
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // A quit message ended the loop: the dialog goes, with what it does once
    // closed, while its owner is still disabled (as after any close), and
    // the message goes on to the host's own loop.
    if (quit) dialog.EndWithoutClosing();
    if (dialog.Visible()) dialog.HideWindow();
    modal_.erase(std::remove(modal_.begin(), modal_.end(), &dialog), modal_.end());

    // The owner is enabled before the dialog disappears, so the system gives
    // the activation to it; it is active again before this call returns.
    if (disableOwner && IsWindow(ownerWindow)) EnableWindow(ownerWindow, TRUE);
    if (WindowPeer* peer = WindowPeer::Of(dialog); peer && peer->HasWindow()) ShowWindow(peer->Hwnd(), SW_HIDE);
    if (previous && IsWindow(previous) && IsWindowVisible(previous) && GetActiveWindow() != previous)
        SetActiveWindow(previous);
    if (quit) PostQuitMessage(int(quitCode));
    return dialog.DialogResult();
}

std::unique_ptr<forms::TimerHandle> Win32Platform::StartTimer(int intervalMs, std::function<void()> tick) {
    const UINT_PTR id = sink_->AddTimer(intervalMs, std::move(tick));
    return std::make_unique<SinkTimer>(sink_, id);
}

void Win32Platform::ShowCursor(bool show) { ::ShowCursor(show ? TRUE : FALSE); }

forms::Point Win32Platform::CursorPosition() {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

bool Win32Platform::IsKeyDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

forms::Size Win32Platform::PrimaryScreenSize() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

forms::Rect Win32Platform::WorkingArea() {
    RECT r{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) {
        const forms::Size s = PrimaryScreenSize();
        return {0, 0, s.Width, s.Height};
    }
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::optional<forms::LocalTime> Win32Platform::ToLocalTime(int64_t secondsSince1970) {
    const __time64_t t = secondsSince1970;
    struct tm local {};
    if (_localtime64_s(&local, &t) != 0) return std::nullopt;
    return forms::LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                            local.tm_hour,        local.tm_min,     local.tm_sec};
}

// The debug item's private message.
constexpr UINT DebugMessage = WM_APP + 100;

void Win32Platform::PostMessageTo(forms::Form& window, forms::PostedMessage message) {
    const HWND hwnd = reinterpret_cast<HWND>(window.Handle());
    if (message == forms::PostedMessage::Quit) {
        // To the thread: the window may be destroyed right after this.
        const DWORD thread = hwnd ? GetWindowThreadProcessId(hwnd, nullptr) : GetCurrentThreadId();
        PostThreadMessageW(thread, WM_QUIT, 0, 0);
        return;
    }
    PostMessageW(hwnd, DebugMessage, 0, 0);
}

void Win32Platform::PostTask(std::function<void()> task) { sink_->Post(std::move(task)); }

}  // namespace tav::win32
