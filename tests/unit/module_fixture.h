#pragma once
// A module on the headless platform with a recording host attached to all
// nine slots. Each test decides the host's answers and may call back in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/module_holder.h"
#include "main_window/main_form.h"
#include "module/events.h"
#include "platform/headless/headless_platform.h"
#include "recording_host.h"
#include "settings/env_config.h"
#include "tavui.h"

namespace tav_test {

inline void AttachAll() {
    for (int slot = 0; slot < 9; ++slot) TAVUI_AttachEventFunc(TAVLIB_UI_EVENT(slot), Recorders[size_t(slot)]);
}

inline void DetachAll() {
    for (int i = 0; i < 9; ++i) TAVUI_DetachEventFunc(TAVLIB_UI_EVENT(i));
}

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        TheHost() = Host{};
        tav::UI.UsePlatform(&platform);
        DetachAll();
        AttachAll();
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        TheHost().Log.clear();
    }
    void TearDown() override {
        TAVUI_Term();
        DetachAll();
        tav::UI.UsePlatform(nullptr);
        TheHost() = Host{};
    }
    tav::MainForm& Main() { return *tav::UI.Main; }
    tav::EnvConfig& Config() { return tav::UI.Current->Config(); }
    // The running module's session, as the main window hands it to its dialogs.
    std::shared_ptr<tav::Session> Session() { return tav::UI.Current; }
    std::vector<std::string> Events(bool withWindowEvents = false) { return Describe(TheHost().Log, withWindowEvents); }
    void ClearEvents() { TheHost().Log.clear(); }
    void Answer(std::function<TAVLIB_RESULT(const EventRecord&)> f) { TheHost().Answer = std::move(f); }
    // Shows the window and makes it the active one, as a host's start does.
    void ShowActive() {
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, reinterpret_cast<void*>(TAVLIB_UI_WINDOW_SHOW), nullptr, nullptr);
        platform.Activate(&Main());
        ClearEvents();
    }

    tav::headless::HeadlessPlatform platform;
};

// Raises through the slot as it is now, as the module's windows raise.
inline tav::EventResult RaiseNow(TAVLIB_UI_EVENT kind, const tav::EventArg& arg1 = {}, const tav::EventArg& arg2 = {},
                                 const tav::EventArg& arg3 = {}, const tav::EventArg& arg4 = {}) {
    return tav::RaiseThrough(tav::UI.Codec(), tav::UI.Events->Callback(kind), kind, arg1, arg2, arg3, arg4);
}

inline void* V(intptr_t v) { return reinterpret_cast<void*>(v); }

}  // namespace tav_test
