#include "platform/win32/text_box_peer.h"

#include <imm.h>

#include "forms/text_box.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide_text.h"

namespace tav::win32 {
namespace {
forms::TextBox& Box(forms::Control* c) { return *static_cast<forms::TextBox*>(c); }

// The control characters the EDIT class turns into clipboard and undo
// commands: Ctrl+A, C, V, X and Z.
bool IsEditingShortcutChar(WPARAM ch) { return ch == 0x01 || ch == 0x03 || ch == 0x16 || ch == 0x18 || ch == 0x1A; }
}  // namespace

WindowPeer::WindowSpec TextBoxPeer::Describe() {
    WindowSpec spec;
    spec.ClassName = WC_EDITW;
    spec.SystemClass = true;
    spec.Style = WS_CHILD | ES_AUTOHSCROLL | (Model()->TabStop ? WS_TABSTOP : 0) |
                 (Box(Model()).ReadOnly ? ES_READONLY : 0) | (Box(Model()).RightAligned ? ES_RIGHT : ES_LEFT);
    spec.ExStyle = WS_EX_CLIENTEDGE;
    return spec;
}

void TextBoxPeer::Initialize() {
    if (Box(Model()).ImeDisabled) ImmAssociateContext(Hwnd(), nullptr);
    // No limit of the class's own below what the model holds (a path of any
    // length the host gives): the window shows the whole text.
    SendMessageW(Hwnd(), EM_SETLIMITTEXT, 0, 0);
}

int TextBoxPeer::LineHeight() const {
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(Hwnd(), WM_GETFONT, 0, 0));
    WindowDc dc(Hwnd());
    SelectScope selected(dc.get(), font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.get(), &tm);
    return tm.tmHeight;
}

// The class puts a single line at the top of its client area, one pixel
// below the edge when there is room. A box taller than its font shows the
// line in the middle instead, level with a label beside it: the room above
// and below the line becomes part of the frame.
void TextBoxPeer::CentreLine(RECT& client) {
    const int extra = int(client.bottom - client.top) - (LineHeight() + 2);
    padTop_ = extra > 1 ? extra / 2 : 0;
    padBottom_ = extra > 1 ? extra - padTop_ : 0;
    client.top += padTop_;
    client.bottom -= padBottom_;
}

// The room CentreLine took from the client area, in the box's colours.
void TextBoxPeer::PaintPadding() {
    if (padTop_ == 0 && padBottom_ == 0) return;
    RECT window{};
    GetWindowRect(Hwnd(), &window);
    POINT origin{0, 0};
    ClientToScreen(Hwnd(), &origin);
    RECT client{};
    GetClientRect(Hwnd(), &client);
    OffsetRect(&client, origin.x - window.left, origin.y - window.top);
    const bool greyed = Box(Model()).ReadOnly || !IsWindowEnabled(Hwnd());
    WindowDc dc(Hwnd(), true);
    HBRUSH brush =
        reinterpret_cast<HBRUSH>(SendMessageW(GetParent(Hwnd()), greyed ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                              reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(Hwnd())));
    if (!brush) brush = GetSysColorBrush(greyed ? COLOR_BTNFACE : COLOR_WINDOW);
    const RECT above{client.left, client.top - padTop_, client.right, client.top};
    const RECT below{client.left, client.bottom, client.right, client.bottom + padBottom_};
    FillRect(dc.get(), &above, brush);
    FillRect(dc.get(), &below, brush);
}

bool TextBoxPeer::ShortcutsOff() const { return !Box(Model()).ShortcutsEnabled; }

std::optional<LRESULT> TextBoxPeer::OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        if (updating_) return 0;
        const int n = GetWindowTextLengthW(Hwnd());
        std::wstring text(size_t(n) + 1, L'\0');
        text.resize(size_t(GetWindowTextW(Hwnd(), text.data(), n + 1)));
        std::string utf8 = Narrow(text);
        TextShown(std::move(text));
        if (utf8 != Model()->Text()) Box(Model()).UserSetText(std::move(utf8));
        return 0;
    }
    return WindowPeer::OnReflected(msg, wParam, lParam);
}

LRESULT TextBoxPeer::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCALCSIZE: {
        const LRESULT r = Default(msg, wParam, lParam);
        CentreLine(*reinterpret_cast<RECT*>(lParam));
        return r;
    }
    case WM_NCPAINT: {
        const LRESULT r = Default(msg, wParam, lParam);
        PaintPadding();
        return r;
    }
    case WM_NCHITTEST: {
        // A click above or below the line is a click in the box.
        const LRESULT r = Default(msg, wParam, lParam);
        return r == HTNOWHERE || r == HTBORDER ? LRESULT(HTCLIENT) : r;
    }
    case WM_SETFONT: {
        const LRESULT r = Default(msg, wParam, lParam);
        // The line's height changed: the frame is measured again.
        SetWindowPos(Hwnd(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return r;
    }
    case WM_CONTEXTMENU:
        // The model's empty context menu shows nothing at all.
        if (Box(Model()).EmptyContextMenu) return 0;
        break;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
        if (ShortcutsOff()) return 0;
        break;
    case WM_CHAR:
        if (ShortcutsOff() && IsEditingShortcutChar(wParam)) {
            // The model still sees the character; the box does nothing with it.
            Model()->DispatchKeyPress(char32_t(wParam));
            return 0;
        }
        break;
    case WM_KEYDOWN: {
        // Shift+Delete, Ctrl+Insert and Shift+Insert are cut, copy and paste.
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        const bool clipboardKey = (wParam == VK_DELETE && shift) || (wParam == VK_INSERT && (shift || ctrl));
        if (ShortcutsOff() && clipboardKey) {
            Model()->DispatchKeyDown(KeyDataFor(wParam));
            return 0;
        }
        break;
    }
    default: break;
    }
    return WindowPeer::HandleMessage(msg, wParam, lParam);
}

}  // namespace tav::win32
