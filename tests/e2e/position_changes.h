// Counts the position changes (WM_WINDOWPOSCHANGING, one for each
// SetWindowPos or ShowWindow that does something) that this thread's
// windows are told of while one lives.
#pragma once

#include <windows.h>

#include <map>

namespace tav::e2e {

class PositionChanges {
public:
    PositionChanges() {
        Current() = this;
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId());
    }
    ~PositionChanges() {
        if (hook_) UnhookWindowsHookEx(hook_);
        Current() = nullptr;
    }
    PositionChanges(const PositionChanges&) = delete;
    PositionChanges& operator=(const PositionChanges&) = delete;

    bool Hooked() const { return hook_ != nullptr; }
    void Clear() { seen_.clear(); }
    int Of(HWND hwnd) const {
        const auto it = seen_.find(hwnd);
        return it == seen_.end() ? 0 : it->second;
    }
    // The changes of the child windows of `parent`.
    int OfChildren(HWND parent) const {
        int n = 0;
        for (const auto& [hwnd, count] : seen_)
            if (GetParent(hwnd) == parent && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) n += count;
        return n;
    }

private:
    static PositionChanges*& Current() {
        static PositionChanges* current = nullptr;
        return current;
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && m->message == WM_WINDOWPOSCHANGING && Current()) ++Current()->seen_[m->hwnd];
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK hook_ = nullptr;
    std::map<HWND, int> seen_;
};

}  // namespace tav::e2e
