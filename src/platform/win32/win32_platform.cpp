#include "platform/win32/win32_platform.h"

#include <commdlg.h>
#include <mmsystem.h>
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <cmath>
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

// A box ShowMessageBox shows: its window, once the system has made it, and
// whether the module ended it before the user answered.
struct OpenMessageBox {
    HWND Window = nullptr;
    bool Ended = false;
};

namespace {
// The box being shown on this thread: the hook that finds its window gets
// no data of its own.
OpenMessageBox*& BoxBeingShown() {
    thread_local OpenMessageBox* box = nullptr;
    return box;
}

// The first top-level dialog window made while the box is shown is the box:
// anything else made in its loop comes later.
LRESULT CALLBACK FindBoxWindow(int code, WPARAM wParam, LPARAM lParam) {
    OpenMessageBox* box = BoxBeingShown();
    if (code == HCBT_CREATEWND && box && !box->Window) {
        const HWND hwnd = reinterpret_cast<HWND>(wParam);
        const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        wchar_t cls[8] = {};
        if (!(create->style & WS_CHILD) && GetClassNameW(hwnd, cls, 8) && std::wstring(cls) == L"#32770") {
            box->Window = hwnd;
            // Ended before the system had made it: it is not made at all.
            if (box->Ended) return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

void Win32Platform::EndMessageBoxes() {
    for (OpenMessageBox* box : boxes_) {
        if (box->Ended) continue;
        box->Ended = true;
        // The box's loop ends once control is back in it.
        if (box->Window && IsWindow(box->Window)) EndDialog(box->Window, IDCANCEL);
    }
}

forms::DialogResult Win32Platform::ShowMessageBox(forms::Form* owner, const std::string& text,
                                                  const std::string& caption, forms::MessageBoxButtons buttons,
                                                  forms::MessageBoxIcon icon) {
    forms::DispatchScope scope(*this);
    const HWND ownerWindow = owner ? reinterpret_cast<HWND>(owner->Handle()) : nullptr;
    const HWND previous = GetActiveWindow();
    UINT type = 0;
    switch (buttons) {
    case forms::MessageBoxButtons::OK: type = MB_OK; break;
    case forms::MessageBoxButtons::OKCancel: type = MB_OKCANCEL; break;
    case forms::MessageBoxButtons::YesNo: type = MB_YESNO; break;
    case forms::MessageBoxButtons::YesNoCancel: type = MB_YESNOCANCEL; break;
    }
    switch (icon) {
    case forms::MessageBoxIcon::Question: type |= MB_ICONQUESTION; break;
    case forms::MessageBoxIcon::Information: type |= MB_ICONINFORMATION; break;
    case forms::MessageBoxIcon::Warning: type |= MB_ICONWARNING; break;
    case forms::MessageBoxIcon::Error: type |= MB_ICONERROR; break;
    case forms::MessageBoxIcon::None: break;
    }
    const bool disable = !ownerWindow && previous && IsWindowEnabled(previous);
    if (disable) EnableWindow(previous, FALSE);
    int answer = 0;
    OpenMessageBox box;
    {
        ActivationContext::Scope active(styles_);
        boxes_.push_back(&box);
        OpenMessageBox* const outer = std::exchange(BoxBeingShown(), &box);
        HookHandle find(SetWindowsHookExW(WH_CBT, &FindBoxWindow, nullptr, GetCurrentThreadId()));
        answer = MessageBoxW(ownerWindow, Widen(text).c_str(), Widen(caption).c_str(), type);
        find.reset();
        BoxBeingShown() = outer;
        boxes_.erase(std::find(boxes_.begin(), boxes_.end(), &box));
    }
    // Ended by the module: no answer of the user's, whatever the box returned.
    if (box.Ended) answer = IDCANCEL;
    if (disable) EnableWindow(previous, TRUE);
    if (previous && IsWindow(previous) && IsWindowVisible(previous) && GetActiveWindow() != previous) {
        SetActiveWindow(previous);
        if (GetActiveWindow() != previous) SetForegroundWindow(previous);
    }
    switch (answer) {
    case IDOK: return forms::DialogResult::OK;
    case IDCANCEL: return forms::DialogResult::Cancel;
    case IDYES: return forms::DialogResult::Yes;
    case IDNO: return forms::DialogResult::No;
    case IDABORT: return forms::DialogResult::Abort;
    case IDRETRY: return forms::DialogResult::Retry;
    case IDIGNORE: return forms::DialogResult::Ignore;
    default: return forms::DialogResult::None;
    }
}

forms::Size Win32Platform::WindowSizeForClient(forms::Size client, forms::FormBorderStyle style, int dpi) {
    // The frame adds the same to any client size; asking the system costs
    // display queries to the window server, so each style asks once per DPI.
    dpi = forms::NormalizeDpi(dpi);
    auto known = std::find_if(frames_.begin(), frames_.end(),
                              [&](const FrameSize& f) { return f.Style == style && f.Dpi == dpi; });
    if (known == frames_.end()) {
        const FrameStyle frame = FrameStyleFor(style, false, false);
        RECT r{0, 0, 0, 0};
        // At the system DPI the system's own metrics, as ever; on a display
        // of another DPI (per-display awareness) the frame at that DPI.
        if (dpi == SystemDpi()) AdjustWindowRectEx(&r, frame.Style, FALSE, frame.ExStyle);
        else AdjustWindowRectForDpi(r, frame.Style, frame.ExStyle, dpi);
        known = frames_.insert(frames_.end(), FrameSize{style, dpi, {r.right - r.left, r.bottom - r.top}});
    }
    return {client.Width + known->Adds.Width, client.Height + known->Adds.Height};
}

int Win32Platform::SystemDpi() {
    // Fixed for the life of the process (a new one comes with a new sign-in).
    if (!systemDpi_) systemDpi_ = win32::SystemDpi();
    return systemDpi_;
}

const Win32Platform::FontScale& Win32Platform::MeasureDialogFont(int dpi) {
    dpi = forms::NormalizeDpi(dpi);
    for (const FontScale& s : scales_) {
        if (s.Dpi == dpi) return s;
    }
    FontScale& scale = scales_.emplace_back(FontScale{dpi, 1.0, 1.0});
    WindowDc screen(nullptr);
    SelectScope font(screen.get(), fonts_.Get(forms::Font{}, dpi));
    TEXTMETRICW tm{};
    if (!GetTextMetricsW(screen.get(), &tm)) return scale;
    // As the toolkit's font scaling measures: the average width of the
    // letters for a proportional font (the flag's name says the opposite),
    // the metric's average otherwise; the full cell height.
    double width = tm.tmAveCharWidth;
    if (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) {
        static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        SIZE size{};
        if (GetTextExtentPoint32W(screen.get(), kLetters, 52, &size)) width = std::round(double(size.cx) / 52.0);
    }
    if (width > 0) scale.X = width / 6.0;
    if (tm.tmHeight > 0) scale.Y = double(tm.tmHeight) / 12.0;
    return scale;
}

int Win32Platform::TextWidth(const forms::Font& font, std::string_view utf8, int dpi) {
    const std::wstring text = Widen(utf8);
    WindowDc screen(nullptr);
    SelectScope selected(screen.get(), fonts_.Get(font, dpi));
    RECT r{0, 0, 0, 0};
    DrawTextW(screen.get(), text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left;
}

double Win32Platform::FontScaleX(int dpi) { return MeasureDialogFont(dpi).X; }
double Win32Platform::FontScaleY(int dpi) { return MeasureDialogFont(dpi).Y; }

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

namespace {

// "name|pattern|name|pattern" as the dialogs want it: NUL-separated, two NULs at the end.
std::wstring DialogFilter(const std::string& filter) {
    std::wstring w = Widen(filter);
    std::replace(w.begin(), w.end(), L'|', L'\0');
    w.push_back(L'\0');
    w.push_back(L'\0');
    return w;
}

// The extension of the filter's pattern at `index` (from 1) when it names one.
std::wstring FilterExtension(const std::string& filter, int index) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    const size_t at = size_t(std::max(index, 1) - 1) * 2 + 1;
    if (at >= parts.size()) return {};
    const std::string& pattern = parts[at];
    const size_t dot = pattern.rfind("*.");
    if (dot == std::string::npos || pattern.find(';') != std::string::npos) return {};
    const std::string ext = pattern.substr(dot + 2);
    if (ext.empty() || ext.find('*') != std::string::npos) return {};
    return Widen(ext);
}

}  // namespace

std::optional<std::string> Win32Platform::FileDialog(forms::Form* owner, const std::string& title,
                                                     const std::string& filter, int filterIndex, bool save) {
    forms::DispatchScope scope(*this);
    const HWND ownerWindow = owner ? reinterpret_cast<HWND>(owner->Handle()) : nullptr;
    const std::wstring filterText = DialogFilter(filter);
    const std::wstring titleText = Widen(title);
    const std::wstring defaultExt = FilterExtension(filter, filterIndex);
    std::vector<wchar_t> path(32768, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = ownerWindow;
    ofn.lpstrFilter = filterText.c_str();
    ofn.nFilterIndex = DWORD(std::max(filterIndex, 1));
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = DWORD(path.size());
    ofn.lpstrTitle = titleText.empty() ? nullptr : titleText.c_str();
    ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    BOOL ok = FALSE;
    {
        ActivationContext::Scope active(styles_);
        ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    }
    if (!ok) return std::nullopt;
    return Narrow(path.data());
}

std::optional<std::string> Win32Platform::ShowOpenFileDialog(forms::Form* owner, const std::string& title,
                                                             const std::string& filter, int filterIndex) {
    return FileDialog(owner, title, filter, filterIndex, false);
}

std::optional<std::string> Win32Platform::ShowSaveFileDialog(forms::Form* owner, const std::string& title,
                                                             const std::string& filter, int filterIndex) {
    return FileDialog(owner, title, filter, filterIndex, true);
}

uint32_t Win32Platform::JoystickCount() { return joyGetNumDevs(); }

bool Win32Platform::ReadJoystick(uint32_t id, forms::JoystickState& joystick) {
    JOYCAPSA c{};
    if (joyGetDevCapsA(id, &c, sizeof c) != JOYERR_NOERROR) return false;
    JOYINFOEX j{};
    j.dwSize = sizeof j;
    j.dwFlags = JOY_RETURNALL;
    if (joyGetPosEx(id, &j) != JOYERR_NOERROR) return false;
    // X and Y always count; the other axes only when the device says it has them.
    const auto axis = [](bool present, UINT min, UINT max, DWORD position) {
        return forms::JoystickAxis{present, min, max, position};
    };
    joystick.Axes = {axis(true, c.wXmin, c.wXmax, j.dwXpos),
                     axis(true, c.wYmin, c.wYmax, j.dwYpos),
                     axis((c.wCaps & JOYCAPS_HASZ) != 0, c.wZmin, c.wZmax, j.dwZpos),
                     axis((c.wCaps & JOYCAPS_HASR) != 0, c.wRmin, c.wRmax, j.dwRpos),
                     axis((c.wCaps & JOYCAPS_HASU) != 0, c.wUmin, c.wUmax, j.dwUpos),
                     axis((c.wCaps & JOYCAPS_HASV) != 0, c.wVmin, c.wVmax, j.dwVpos)};
    joystick.HasHat = (c.wCaps & JOYCAPS_HASPOV) != 0;
    joystick.Hat = j.dwPOV;
    joystick.ButtonCount = c.wNumButtons;
    joystick.Buttons = j.dwButtons;
    joystick.PressedButton = j.dwButtonNumber;
    return true;
}

std::string Win32Platform::DocumentsFolderAnsi() {
    LPITEMIDLIST items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, &items)) || !items) return {};
    char path[MAX_PATH] = {};
    const BOOL ok = SHGetPathFromIDListA(items, path);
    CoTaskMemFree(items);
    if (!ok) return {};
    PathAddBackslashA(path);
    return path;
}

std::string Win32Platform::ExecutableFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) return {};
        if (n < path.size()) break;
        path.resize(path.size() * 2);
    }
    std::wstring folder(path.data());
    const size_t slash = folder.find_last_of(L"\\/");
    if (slash != std::wstring::npos) folder.resize(slash);
    return Narrow(folder);
}

}  // namespace tav::win32
