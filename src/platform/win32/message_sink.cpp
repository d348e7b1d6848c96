#include "platform/win32/message_sink.h"

#include "platform/win32/window_classes.h"

namespace tav::win32 {

MessageSink::MessageSink(HINSTANCE instance, forms::Platform& platform) : platform_(&platform) {
    window_.reset(CreateWindowExW(0, kMessageSinkClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this));
    inbox_ = std::make_shared<TaskInbox>(window_.get());
}

MessageSink::~MessageSink() {
    inbox_->Close();
    for (auto& [id, tick] : timers_) KillTimer(window_.get(), id);
    if (window_) SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

UINT_PTR MessageSink::AddTimer(int intervalMs, std::function<void()> tick) {
    const UINT_PTR id = nextId_++;
    timers_[id] = std::move(tick);
    SetTimer(window_.get(), id, UINT(intervalMs > 0 ? intervalMs : 1), nullptr);
    return id;
}

void MessageSink::RemoveTimer(UINT_PTR id) {
    if (timers_.erase(id)) KillTimer(window_.get(), id);
}

void TaskInbox::Post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(lock_);
    if (closed_) return;
    tasks_.push_back(std::move(task));
    PostMessageW(sink_, MessageSink::kRunTasks, 0, 0);
}

std::function<void()> TaskInbox::Take() {
    std::lock_guard<std::mutex> lock(lock_);
    if (tasks_.empty()) return {};
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
}

void TaskInbox::Close() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(lock_);
        closed_ = true;
        dropped.swap(tasks_);
    }
}

void MessageSink::Tick(UINT_PTR id) {
    auto it = timers_.find(id);
    if (it == timers_.end() || !platform_) return;
    // A copy: the tick may stop (erase) its own timer.
    auto tick = it->second;
    forms::DispatchScope scope(*platform_);
    // Nothing may unwind through the system's frames.
    try {
        tick();
    } catch (...) {
    }
}

void MessageSink::RunTasks() {
    while (std::function<void()> task = inbox_->Take()) {
        if (!platform_) continue;
        forms::DispatchScope scope(*platform_);
        try {
            task();
        } catch (...) {
        }
    }
}

LRESULT CALLBACK MessageSink::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* sink = reinterpret_cast<MessageSink*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (sink && msg == WM_TIMER) {
        sink->Tick(wParam);
        return 0;
    }
    if (sink && msg == kRunTasks) {
        sink->RunTasks();
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace tav::win32
