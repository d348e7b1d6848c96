#include "forms/platform.h"

namespace tav::forms {

Platform::Platform() : thread_(std::this_thread::get_id()) {}

Platform::~Platform() = default;

namespace {
// Set once at start, before the first window or host call.
constinit PlatformServices given{};
}  // namespace

void UseServices(const PlatformServices& services) { given = services; }

const PlatformServices& GivenServices() { return given; }

void Platform::EnterDispatch() {
    if (std::this_thread::get_id() == thread_) ++depth_;
}

void Platform::LeaveDispatch() {
    if (std::this_thread::get_id() != thread_) return;
    if (--depth_ == 0) FlushDeferred();
}

void Platform::FlushDeferred() {
    // Destructors may defer more (a dialog dropping its owner's objects).
    while (!deferred_.empty()) {
        auto batch = std::move(deferred_);
        deferred_.clear();
        batch.clear();
    }
}

}  // namespace tav::forms
