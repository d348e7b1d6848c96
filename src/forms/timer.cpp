#include "forms/timer.h"

namespace tav::forms {

void Timer::Start() {
    if (running_) return;
    running_ = platform_.StartTimer(Interval, [this] {
        DispatchScope scope(platform_);
        Tick.Raise();
    });
}

}  // namespace tav::forms
