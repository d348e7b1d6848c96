#pragma once
// A hidden message-only window on the user-interface thread: it receives the
// platform's timer ticks and the tasks posted to that thread.
#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "forms/platform.h"
#include "platform/win32/handles.h"

namespace tav::win32 {

// The tasks waiting for the sink's thread. Shared with threads that may
// outlive the sink: once it has closed, their posts go nowhere.
class TaskInbox {
public:
    explicit TaskInbox(HWND sink) : sink_(sink) {}
    // May be called from any thread.
    void Post(std::function<void()> task);
    // The next task, or an empty one when none waits.
    std::function<void()> Take();
    // The sink goes: what waits is dropped, later posts too.
    void Close();

private:
    std::mutex lock_;
    std::deque<std::function<void()>> tasks_;
    HWND sink_;
    bool closed_ = false;
};

class MessageSink {
public:
    // The private message that says "tasks are waiting".
    static constexpr UINT kRunTasks = WM_APP + 0x3A1;

    MessageSink(HINSTANCE instance, forms::Platform& platform);
    ~MessageSink();
    MessageSink(const MessageSink&) = delete;
    MessageSink& operator=(const MessageSink&) = delete;

    HWND Hwnd() const { return window_.get(); }
    // Ticks run `tick` on this thread every `intervalMs` until RemoveTimer.
    UINT_PTR AddTimer(int intervalMs, std::function<void()> tick);
    void RemoveTimer(UINT_PTR id);
    // May be called from any thread.
    void Post(std::function<void()> task) { inbox_->Post(std::move(task)); }
    // For a thread that may outlive the sink.
    std::shared_ptr<TaskInbox> Inbox() const { return inbox_; }
    // The platform is going: ticks and tasks that still arrive are dropped.
    void Orphan() { platform_ = nullptr; }

    // The window procedure of kMessageSinkClass.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

private:
    void Tick(UINT_PTR id);
    void RunTasks();

    forms::Platform* platform_;
    WindowHandle window_;
    UINT_PTR nextId_ = 1;
    std::map<UINT_PTR, std::function<void()>> timers_;
    std::shared_ptr<TaskInbox> inbox_;
};

// A running timer of the sink; destroying it kills the timer. It keeps the
// sink alive, so a timer the model drops late is still safe to kill.
class SinkTimer final : public forms::TimerHandle {
public:
    SinkTimer(std::shared_ptr<MessageSink> sink, UINT_PTR id) : sink_(std::move(sink)), id_(id) {}
    ~SinkTimer() override { sink_->RemoveTimer(id_); }

private:
    std::shared_ptr<MessageSink> sink_;
    UINT_PTR id_;
};

}  // namespace tav::win32
