#pragma once
// A module on the headless platform with a recording host attached to all
// nine slots. Each test decides the host's answers and may call back in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "event_log.h"
#include "host/module_holder.h"
#include "main_window/main_form.h"
#include "module/events.h"
#include "platform/headless/headless_platform.h"
#include "settings/env_config.h"
#include "tavui.h"

namespace tav_test {

struct Host {
    std::vector<EventRecord> Log;
    // The answer to each event; default: accept everything.
    std::function<TAVLIB_RESULT(const EventRecord&)> Answer;
    // Text arguments, copied while the callback runs, in event order.
    std::vector<std::string> Texts;
};

inline Host& TheHost() {
    static Host host;
    return host;
}

template <int Slot>
TAVLIB_RESULT TAVUI_CALL Record(TAVLIB_UI_EVENT kind, void* a1, void* a2, void* a3, void* a4) {
    Host& h = TheHost();
    EventRecord r{Slot, int(kind), {uintptr_t(a1), uintptr_t(a2), uintptr_t(a3), uintptr_t(a4)}};
    h.Log.push_back(r);
    if (const int t = TextArg(r)) h.Texts.emplace_back(reinterpret_cast<const char*>(r.Arg[t - 1]));
    return h.Answer ? h.Answer(r) : TAVLIB_RESULT_OK;
}

inline void AttachAll() {
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT(0), &Record<0>);
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT(1), &Record<1>);
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT(2), &Record<2>);
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT(3), &Record<3>);
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT(4), &Record<4>);
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT(5), &Record<5>);
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT(6), &Record<6>);
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT(7), &Record<7>);
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT(8), &Record<8>);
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
