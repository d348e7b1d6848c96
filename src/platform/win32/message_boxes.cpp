// The system's message box for the module's questions and errors, and the
// end of the boxes still open when the module goes.
#include "platform/win32/win32_platform.h"

#include "platform/win32/handles.h"
#include "platform/win32/wide_text.h"

namespace tav::win32 {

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

}  // namespace tav::win32
