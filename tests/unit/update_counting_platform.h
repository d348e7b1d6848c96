// A headless platform whose peers count the updates each control sends to
// its window, by property: what a real peer would redo (a repaint, a new
// item layout) without the cost of one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "forms/control.h"
#include "platform/headless/headless_platform.h"

namespace tav_test {

class UpdateCountingPlatform : public tav::headless::HeadlessPlatform {
public:
    std::unique_ptr<tav::forms::Peer> CreatePeer(tav::forms::Control& control) override {
        return std::make_unique<CountingPeer>(*this, control, nextHandle_ += 4);
    }
    int Updates(const tav::forms::Control& c, tav::forms::Property property) const {
        const auto it = updates_.find({&c, property});
        return it == updates_.end() ? 0 : it->second;
    }
    int Repaints(const tav::forms::Control& c) const { return Updates(c, tav::forms::Property::Invalidate); }

private:
    class CountingPeer final : public tav::forms::Peer {
    public:
        CountingPeer(UpdateCountingPlatform& p, tav::forms::Control& c, uintptr_t h) : p_(p), c_(c), h_(h) {}
        void Update(tav::forms::Property property) override { ++p_.updates_[{&c_, property}]; }
        uintptr_t Handle() const override { return h_; }

    private:
        UpdateCountingPlatform& p_;
        tav::forms::Control& c_;
        uintptr_t h_;
    };
    std::map<std::pair<const tav::forms::Control*, tav::forms::Property>, int> updates_;
    uintptr_t nextHandle_ = 0x20000;
};

}  // namespace tav_test
