#pragma once
// A user-interface timer: ticks arrive on the window thread between messages.
#include <memory>

#include "forms/event.h"
#include "forms/platform.h"

namespace tav::forms {

class Timer {
public:
    explicit Timer(Platform& platform) : platform_(platform) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Interval = 100;
    bool Enabled() const { return running_ != nullptr; }
    void Start();
    void Stop() { running_.reset(); }
    Event<> Tick;

private:
    Platform& platform_;
    std::unique_ptr<TimerHandle> running_;
};

}  // namespace tav::forms
