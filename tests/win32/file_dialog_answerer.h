// Answers the file dialogs of this thread as a user would: a CBT hook sees
// each dialog become active, records its title, owner and file types, and
// types the next queued name and presses OK (an empty name cancels).
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "win32_test_support.h"

namespace tav::testing {

class FileDialogAnswer {
public:
    explicit FileDialogAnswer(std::wstring name) : FileDialogAnswer(std::vector<std::wstring>{std::move(name)}) {}
    explicit FileDialogAnswer(std::vector<std::wstring> names) : names_(names.begin(), names.end()) {
        Current() = this;
        hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~FileDialogAnswer() {
        UnhookWindowsHookEx(hook_);
        Current() = nullptr;
    }
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    struct Seen {
        std::wstring Caption;
        HWND Owner = nullptr;
        // The entries of the file-type list, and the one selected.
        std::vector<std::wstring> Types;
        int Selected = -1;
    };
    const std::vector<Seen>& Dialogs() const { return seen_; }
    // The first dialog's title and owner.
    std::wstring Caption;
    HWND Owner = nullptr;

private:
    static FileDialogAnswer*& Current() {
        static FileDialogAnswer* current = nullptr;
        return current;
    }
    static bool IsFileDialog(HWND hwnd) {
        // The explorer-style dialog holds its file-type list (cmb1) or its name box (cmb13).
        return ClassOf(hwnd) == L"#32770" && (GetDlgItem(hwnd, 0x470) || GetDlgItem(hwnd, 0x47C));
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        FileDialogAnswer* self = Current();
        const HWND hwnd = reinterpret_cast<HWND>(wParam);
        if (code == HCBT_ACTIVATE && self && self->answered_ != hwnd && ClassOf(hwnd) == L"#32770") {
            // Read and answered once the dialog has made its controls.
            self->answered_ = hwnd;
            self->pending_ = hwnd;
            SetTimer(nullptr, 0, 50, Answer);
        }
        if (code == HCBT_DESTROYWND && self && self->answered_ == hwnd) self->answered_ = nullptr;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static void CALLBACK Answer(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        FileDialogAnswer* self = Current();
        if (!self || !self->pending_) return;
        const HWND dialog = std::exchange(self->pending_, nullptr);
        if (!IsWindow(dialog) || !IsFileDialog(dialog)) return;
        Seen seen{TextOf(dialog), GetWindow(dialog, GW_OWNER), {}, -1};
        if (const HWND types = GetDlgItem(dialog, 0x470)) {
            const int n = int(SendMessageW(types, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                std::wstring text(size_t(SendMessageW(types, CB_GETLBTEXTLEN, WPARAM(i), 0)) + 1, L'\0');
                text.resize(size_t(SendMessageW(types, CB_GETLBTEXT, WPARAM(i), LPARAM(text.data()))));
                seen.Types.push_back(text);
            }
            seen.Selected = int(SendMessageW(types, CB_GETCURSEL, 0, 0));
        }
        if (self->seen_.empty()) {
            self->Caption = seen.Caption;
            self->Owner = seen.Owner;
        }
        self->seen_.push_back(std::move(seen));
        std::wstring name;
        if (!self->names_.empty()) {
            name = self->names_.front();
            self->names_.pop_front();
        }
        if (name.empty()) {
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        const HWND box = GetDlgItem(dialog, 0x47C);
        const HWND edit = box ? FindWindowExW(box, nullptr, L"Edit", nullptr) : GetDlgItem(dialog, 0x480);
        SetWindowTextW(edit ? edit : box, name.c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }

    std::deque<std::wstring> names_;
    std::vector<Seen> seen_;
    HWND pending_ = nullptr;
    HWND answered_ = nullptr;
    HHOOK hook_ = nullptr;
};

}  // namespace tav::testing
