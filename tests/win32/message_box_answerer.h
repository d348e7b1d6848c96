// Answers the system message boxes of this thread as a user would: a CBT
// hook sees each box as it activates, notes what it says and who owns it,
// and presses the next queued button (IDYES, IDNO, IDOK, ...). With the
// queue empty the box is left open, so a test that forgot an answer hangs
// visibly instead of passing by chance; give it IDCANCEL or IDOK then.
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

namespace tav::testing {

struct AnsweredBox {
    std::wstring Caption;
    std::wstring Text;
    HWND Owner = nullptr;
    // Buttons the box offered, by dialog id.
    bool HasYes = false;
    bool HasNo = false;
    bool HasOk = false;
    bool HasCancel = false;
    // The icon the box shows: the static control with SS_ICON.
    bool HasIcon = false;
    int Pressed = 0;
};

class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(std::deque<int> answers = {}) : answers_(std::move(answers)) {
        Current() = this;
        hook_ = SetWindowsHookExW(WH_CBT, &MessageBoxAnswerer::Hook, nullptr, GetCurrentThreadId());
    }
    ~MessageBoxAnswerer() {
        if (hook_) UnhookWindowsHookEx(hook_);
        if (Current() == this) Current() = nullptr;
    }
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    void Queue(int buttonId) { answers_.push_back(buttonId); }
    const std::vector<AnsweredBox>& Boxes() const { return boxes_; }
    bool Installed() const { return hook_ != nullptr; }

private:
    // The hook has no context argument: the answerer of this thread.
    static MessageBoxAnswerer*& Current() {
        static thread_local MessageBoxAnswerer* current = nullptr;
        return current;
    }

    static std::wstring TextOf(HWND hwnd) {
        const int n = GetWindowTextLengthW(hwnd);
        std::wstring text(size_t(n) + 1, L'\0');
        text.resize(size_t(GetWindowTextW(hwnd, text.data(), n + 1)));
        return text;
    }

    static bool IsMessageBox(HWND hwnd) {
        wchar_t cls[16] = {};
        GetClassNameW(hwnd, cls, 16);
        return std::wstring(cls) == L"#32770";
    }

    static BOOL CALLBACK FindIcon(HWND child, LPARAM found) {
        wchar_t cls[16] = {};
        GetClassNameW(child, cls, 16);
        if (lstrcmpiW(cls, L"Static") == 0 && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            *reinterpret_cast<bool*>(found) = true;
        return TRUE;
    }

    void Answer(HWND box) {
        AnsweredBox seen;
        seen.Caption = TextOf(box);
        // The text of a message box is the static control with id 0xFFFF.
        if (HWND text = GetDlgItem(box, 0xFFFF)) seen.Text = TextOf(text);
        seen.Owner = GetWindow(box, GW_OWNER);
        seen.HasYes = GetDlgItem(box, IDYES) != nullptr;
        seen.HasNo = GetDlgItem(box, IDNO) != nullptr;
        seen.HasOk = GetDlgItem(box, IDOK) != nullptr;
        seen.HasCancel = GetDlgItem(box, IDCANCEL) != nullptr;
        EnumChildWindows(box, &MessageBoxAnswerer::FindIcon, reinterpret_cast<LPARAM>(&seen.HasIcon));
        if (!answers_.empty()) {
            seen.Pressed = answers_.front();
            answers_.pop_front();
            if (HWND button = GetDlgItem(box, seen.Pressed)) PostMessageW(button, BM_CLICK, 0, 0);
        }
        boxes_.push_back(std::move(seen));
    }

    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        MessageBoxAnswerer* self = Current();
        if (code == HCBT_ACTIVATE && self) {
            const HWND hwnd = reinterpret_cast<HWND>(wParam);
            if (IsMessageBox(hwnd) && self->FirstActivation(hwnd)) self->Answer(hwnd);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Each box once: it activates again whenever it gets the focus back.
    bool FirstActivation(HWND box) {
        for (HWND b : seen_)
            if (b == box && IsWindow(b)) return false;
        seen_.push_back(box);
        return true;
    }

    HHOOK hook_ = nullptr;
    std::deque<int> answers_;
    std::vector<AnsweredBox> boxes_;
    std::vector<HWND> seen_;
};

}  // namespace tav::testing
