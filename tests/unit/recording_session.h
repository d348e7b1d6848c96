#pragma once
// A session that no module holds: a callback table of its own whose slots
// record into the test host's log, the unit tests' code page and the
// headless platform. A window made with it is driven and its reports read
// without TAVUI_Init.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host_text.h"
#include "module/events.h"
#include "module/session.h"
#include "platform/headless/headless_platform.h"
#include "recording_host.h"

namespace tav_test {

class RecordingSession : public ::testing::Test {
protected:
    void SetUp() override {
        TheHost() = Host{};
        AttachRecorders();
    }
    void TearDown() override { TheHost() = Host{}; }

    void AttachRecorders() {
        for (int slot = 0; slot < tav::EventTable::Slots; ++slot) events->Attach(slot, Recorders[size_t(slot)]);
    }
    void DetachAll() {
        for (int slot = 0; slot < tav::EventTable::Slots; ++slot) events->Attach(slot, nullptr);
    }
    std::vector<std::string> Events() const { return Describe(TheHost().Log); }
    void ClearEvents() { TheHost().Log.clear(); }

    tav::headless::HeadlessPlatform platform;
    const std::shared_ptr<tav::EventTable> events = std::make_shared<tav::EventTable>();
    const std::shared_ptr<tav::Session> session = tav::Session::Make(platform, events, HostText());
};

}  // namespace tav_test
