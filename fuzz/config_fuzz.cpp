// Feeds sequences of exported calls and user actions to the module on the
// headless platform. Pointers the module may read go to a guarded buffer;
// numbers go where the module must not dereference.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "module/module.h"
#include "tavui.h"
#include "main_window/main_form.h"
#include "platform/headless/headless_platform.h"

namespace {

using tav::forms::DialogResult;
namespace Keys = tav::forms::Keys;

class Input {
public:
    Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool Empty() const { return p_ >= end_; }
    uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
    int32_t Int() {
        const uint8_t kind = Byte();
        switch (kind % 4) {
        case 0: return int8_t(Byte());
        case 1: return int32_t(Byte()) << 16 | Byte();  // packed pad and button
        case 2: return int32_t(uint32_t(Byte()) << 24 | uint32_t(Byte()) << 16 | uint32_t(Byte()) << 8 | Byte());
        default: return kind & 0x80 ? INT32_MIN : INT32_MAX;
        }
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// The host's memory: a text, and a buffer that is at once a list {text,
// null}, a save-file row, a 64-bit time and a large destination cell.
struct HostMemory {
    std::unique_ptr<char[]> Text;
    std::unique_ptr<uint8_t[]> Buffer;
    static constexpr size_t BufferSize = 512;
    void Reset(Input& in) {
        const size_t n = in.Byte() % 48;
        Text = std::make_unique<char[]>(n + 1);
        for (size_t i = 0; i < n; ++i) Text[i] = char(in.Byte() | 1);
        Text[n] = '\0';
        Buffer = std::make_unique<uint8_t[]>(BufferSize);
        std::memset(Buffer.get(), 0, BufferSize);
        const char* entries[2] = {Text.get(), nullptr};
        std::memcpy(Buffer.get(), entries, sizeof entries);
    }
};

struct State {
    tav::headless::HeadlessPlatform* Platform = nullptr;
    Input* In = nullptr;
    bool TermFromCallback = false;
};

State& S() {
    static State s;
    return s;
}

TAVLIB_RESULT TAVUI_CALL Callback(TAVLIB_UI_EVENT, void*, void*, void*, void*) {
    State& s = S();
    const uint8_t b = s.In ? s.In->Byte() : 0;
    if (s.TermFromCallback && (b & 0xF0) == 0xF0) {
        s.TermFromCallback = false;
        TAVUI_Term();
    } else if ((b & 0xF0) == 0xE0) {
        int32_t cell = 0;
        TAVUI_GetConfig(TAVLIB_UI_CONFIG_SOUND, reinterpret_cast<void*>(intptr_t(TAVLIB_UI_SOUND_VOLUME)), &cell, nullptr);
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, reinterpret_cast<void*>(intptr_t(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE)),
                        reinterpret_cast<void*>(intptr_t(b & 7) * 100 + 1), reinterpret_cast<void*>(intptr_t(300)));
    }
    return (b & 1) ? TAVLIB_RESULT_ERROR : TAVLIB_RESULT_OK;
}

// Which arguments of a configuration call are pointers into host memory.
bool IsPointer(bool read, int config, int item, int sub, int arg) {
    if (read) {
        if (config == TAVLIB_UI_CONFIG_SOUND && item == TAVLIB_UI_SOUND_SOURCE) return arg == 3;
        if (config == TAVLIB_UI_CONFIG_KEYBOARD) return arg == 3;
        if (config == TAVLIB_UI_CONFIG_JOYPAD && (item == 1 || item == 2 || item == 5)) return arg == 3;
        return arg == 2;
    }
    switch (config) {
    case TAVLIB_UI_CONFIG_WINDOW: return item == TAVLIB_UI_WINDOW_TITLE && arg == 2;
    case TAVLIB_UI_CONFIG_MENU: return (item == TAVLIB_UI_MENU_QUICKSAVE || item == TAVLIB_UI_MENU_QUICKLOAD) && arg == 3;
    case TAVLIB_UI_CONFIG_DRIVE:
        return (item == TAVLIB_UI_DRIVE_SET_LIST || item == TAVLIB_UI_DRIVE_ADD_LIST || item == TAVLIB_UI_DRIVE_SET_LABEL) &&
               arg == 3;
    case TAVLIB_UI_CONFIG_SOUND:
        return item == TAVLIB_UI_SOUND_SOURCE &&
               (sub == TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST || sub == TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE) && arg == 3;
    case TAVLIB_UI_CONFIG_MISC:
        return (item == TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH || item == TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH) && arg == 2;
    case TAVLIB_UI_CONFIG_GRAPHICS: return item == TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST && arg == 2;
    case TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER: return item == TAVLIB_UI_SAVE_FILE_ADD_LIST && arg == 2;
    default: return false;
    }
}

void ConfigCall(Input& in, HostMemory& mem, bool read) {
    mem.Reset(in);
    const int config = int(in.Byte() % 14) - 1;
    const int item = int(in.Byte() % 17) - 1;
    const int sub = int(in.Byte() % 8) - 1;
    void* args[4] = {};
    for (int a = 1; a <= 3; ++a) {
        const bool pointer = IsPointer(read, config, item, sub, a);
        if (config == TAVLIB_UI_CONFIG_SOUND && item == TAVLIB_UI_SOUND_SOURCE && a == 2) {
            args[a] = reinterpret_cast<void*>(intptr_t(sub));
        } else if (a == 1) {
            args[a] = reinterpret_cast<void*>(intptr_t(item));
        } else if (pointer) {
            args[a] = (in.Byte() & 3) == 0 ? nullptr : mem.Buffer.get();
        } else if (read && config == TAVLIB_UI_CONFIG_MISC && a == 3) {
            args[a] = reinterpret_cast<void*>(intptr_t(in.Byte()) * 3);  // buffer size, within the 512 bytes
        } else {
            args[a] = reinterpret_cast<void*>(intptr_t(in.Int()));
        }
    }
    const auto c = static_cast<TAVLIB_UI_CONFIG>(config);
    if (read) TAVUI_GetConfig(c, args[1], args[2], args[3]);
    else TAVUI_SetConfig(c, args[1], args[2], args[3]);
}

void UserAction(Input& in, tav::headless::HeadlessPlatform& platform) {
    tav::MainForm* m = tav::UI.Main.get();
    const uint8_t what = in.Byte();
    platform.QueueAnswer(in.Byte() & 1 ? DialogResult::Yes : DialogResult::No);
    if (!m) return;
    switch (what % 12) {
    case 0: m->MainMenu->NotifyMenuActivate(); break;
    case 1: m->MainMenu->NotifyMenuDeactivate(); break;
    case 2: {
        // Any item of the tree, by a walk in order.
        std::vector<tav::forms::MenuItem*> all;
        auto walk = [&](const auto& items, auto& self) -> void {
            for (auto& i : items) {
                all.push_back(i.get());
                self(i->Items(), self);
            }
        };
        walk(m->MainMenu->Items(), walk);
        all[in.Byte() % all.size()]->PerformClick();
        break;
    }
    case 3: {
        const int keys[] = {Keys::P, Keys::R, Keys::E, Keys::S, Keys::Enter, Keys::Back, Keys::X, Keys::A};
        m->DispatchKeyDown(keys[in.Byte() % 8] | (in.Byte() & 1 ? Keys::Alt : 0));
        break;
    }
    case 4: m->DispatchMouseMove({int(in.Byte()) * 4, int(in.Byte()) * 3}); break;
    case 5: platform.Activate(in.Byte() & 1 ? m : nullptr); break;
    case 6: platform.AdvanceClock(int64_t(in.Byte()) * 100); break;
    case 7: (in.Byte() & 1 ? m->Drive1List : m->Drive2List)->UserSelect(int(in.Byte() % 5) - 1); break;
    case 8: {
        tav::forms::ToolStripItem* items[] = {m->PauseLabel, m->PauseStatus, m->CapsLabel, m->CapsStatus, m->KanaLabel,
                                              m->KanaStatus};
        items[in.Byte() % 6]->PerformClick();
        break;
    }
    case 9: m->Close(tav::forms::CloseReason::UserClosing); break;
    case 10: platform.SetKeyDown(Keys::RControlKey, in.Byte() & 1); break;
    default: m->DispatchMouseClick({1, 30}); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tav::headless::HeadlessPlatform platform;
    tav::UI.UsePlatform(&platform);
    Input in(data, size);
    HostMemory mem;
    State& s = S();
    s = State{&platform, &in, true};
    while (!in.Empty()) {
        const uint8_t op = in.Byte();
        switch (op % 8) {
        case 0: ConfigCall(in, mem, false); break;
        case 1: ConfigCall(in, mem, true); break;
        case 2: TAVUI_AttachEventFunc(static_cast<TAVLIB_UI_EVENT>(int(in.Byte() % 12) - 1), in.Byte() & 1 ? &Callback : nullptr); break;
        case 3: TAVUI_DetachEventFunc(static_cast<TAVLIB_UI_EVENT>(int(in.Byte() % 12) - 1)); break;
        case 4: TAVUI_Init(); break;
        case 5: TAVUI_Term(); break;
        default: UserAction(in, platform); break;
        }
    }
    TAVUI_Term();
    for (int i = 0; i < 9; ++i) TAVUI_DetachEventFunc(static_cast<TAVLIB_UI_EVENT>(i));
    s = State{};
    tav::UI.UsePlatform(nullptr);
    return 0;
}
