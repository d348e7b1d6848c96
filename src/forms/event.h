#pragma once
// A multicast notification: handlers run in the order they were added.
#include <functional>
#include <utility>
#include <vector>

namespace tav::forms {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event& operator+=(Handler h) {
        handlers_.push_back(std::move(h));
        return *this;
    }
    bool Empty() const { return handlers_.empty(); }

    // Handlers added while raising are not called in this round; a copy keeps
    // the raise safe when a handler adds more.
    void Raise(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& h : snapshot) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

// The one way a dialog wires its handlers: `owner`'s member `handler` runs
// on every raise of `event`, with the event's arguments.
template <class Owner, class... Args>
void Connect(Event<Args...>& event, Owner& owner, void (Owner::*handler)(Args...)) {
    event += [&owner, handler](Args... args) { (owner.*handler)(std::forward<Args>(args)...); };
}

}  // namespace tav::forms
