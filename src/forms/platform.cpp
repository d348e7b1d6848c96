#include "forms/platform.h"

namespace tav::forms {

Platform::~Platform() = default;

void Platform::LeaveDispatch() {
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
