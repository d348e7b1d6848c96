// Answers the message boxes of this thread as a user would: a CBT hook sees
// each box become active and presses the next queued button (IDYES, IDNO,
// IDOK, ...). Every box is recorded with its text, caption, owner, buttons
// and icon, so a test can check what the user was asked.
#pragma once

#include <windows.h>

#include <deque>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace tav::e2e {

class MessageBoxAnswerer {
public:
    struct Box {
        std::wstring Text;
        std::wstring Caption;
        HWND Owner = nullptr;
        std::vector<int> Buttons;  // the button ids the box has, of IDOK to IDNO
        bool QuestionIcon = false;
        // The system icon the box shows: IDI_QUESTION, IDI_WARNING, IDI_ERROR,
        // IDI_INFORMATION, or null for none.
        LPCWSTR Icon = nullptr;
        int Answer = 0;  // the id pressed, 0 when none was queued
    };

    explicit MessageBoxAnswerer(std::initializer_list<int> answers = {}) : answers_(answers) {
        Current() = this;
        hook_ = SetWindowsHookExW(WH_CBT, &MessageBoxAnswerer::Hook, nullptr, GetCurrentThreadId());
    }
    ~MessageBoxAnswerer() {
        if (hook_) UnhookWindowsHookEx(hook_);
        Current() = nullptr;
    }
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    bool Hooked() const { return hook_ != nullptr; }
    const std::vector<Box>& Boxes() const { return boxes_; }
    size_t Unanswered() const { return answers_.size(); }

private:
    static MessageBoxAnswerer*& Current() {
        static MessageBoxAnswerer* current = nullptr;
        return current;
    }

    // A message box is a "#32770" dialog with its text in the static 0xFFFF.
    static bool IsMessageBox(HWND hwnd) {
        wchar_t cls[16] = {};
        GetClassNameW(hwnd, cls, 16);
        return std::wstring(cls) == L"#32770" && GetDlgItem(hwnd, 0xFFFF) != nullptr;
    }

    static std::wstring TextOf(HWND hwnd) {
        std::wstring s(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
        s.resize(static_cast<size_t>(GetWindowTextW(hwnd, s.data(), static_cast<int>(s.size()))));
        return s;
    }

    // The box is activated while it is still being built (Wine shows it
    // before its text is set); it is read and answered a moment later, from
    // a timer that the box's own message loop runs.
    void Seen(HWND box) {
        if (!answered_.insert(box).second) return;
        pending_.push_back(box);
        SetTimer(nullptr, 0, 50, &MessageBoxAnswerer::Later);
    }

    static void CALLBACK Later(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        if (MessageBoxAnswerer* self = Current()) self->AnswerPending();
    }

    void AnswerPending() {
        while (!pending_.empty()) {
            HWND box = pending_.front();
            pending_.pop_front();
            if (IsWindow(box)) Answer(box);
        }
    }

    void Answer(HWND box) {
        Box b;
        b.Caption = TextOf(box);
        b.Text = TextOf(GetDlgItem(box, 0xFFFF));
        b.Owner = GetWindow(box, GW_OWNER);
        for (int id = IDOK; id <= IDNO; ++id)
            if (HWND button = GetDlgItem(box, id); button && IsWindowVisible(button)) b.Buttons.push_back(id);
        // The box shows one of the system's shared icons in its icon static.
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            HICON icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            if (!icon) continue;
            for (LPCWSTR id : {IDI_QUESTION, IDI_WARNING, IDI_ERROR, IDI_INFORMATION})
                if (icon == LoadIconW(nullptr, id)) b.Icon = id;
        }
        b.QuestionIcon = b.Icon == IDI_QUESTION;
        if (!answers_.empty()) {
            b.Answer = answers_.front();
            answers_.pop_front();
            if (HWND button = GetDlgItem(box, b.Answer)) PostMessageW(button, BM_CLICK, 0, 0);
            else PostMessageW(box, WM_COMMAND, MAKEWPARAM(b.Answer, BN_CLICKED), 0);
        }
        boxes_.push_back(std::move(b));
    }

    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (Current()) {
            HWND hwnd = reinterpret_cast<HWND>(wParam);
            if (code == HCBT_ACTIVATE && IsMessageBox(hwnd)) Current()->Seen(hwnd);
            // A later box may get the same handle.
            if (code == HCBT_DESTROYWND) Current()->answered_.erase(hwnd);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK hook_ = nullptr;
    std::deque<int> answers_;
    std::deque<HWND> pending_;
    std::set<HWND> answered_;
    std::vector<Box> boxes_;
};

}  // namespace tav::e2e
