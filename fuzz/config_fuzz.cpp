// Feeds sequences of exported calls and user actions to the module on the
// headless platform. Pointers the module may read go to a guarded buffer;
// numbers go where the module must not dereference. Inside the module's
// dialogs a "user" acts on any control; the host's callbacks refuse, refill
// the save-file list, write settings, hide the window or end the module.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "forms/combo_box.h"
#include "forms/containers.h"
#include "forms/list_view.h"
#include "forms/text_box.h"
#include "host/module_holder.h"
#include "main_window/main_form.h"
#include "platform/headless/headless_platform.h"
#include "tavui.h"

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

// The host's memory: a text, a buffer that is at once a list {text, null},
// a save-file row and a large destination cell, and a 64-bit time made of
// the text's bytes. What the module reads as a number or a text never holds
// an address, so an input does the same wherever the memory lies.
struct HostMemory {
    std::unique_ptr<char[]> Text;
    std::unique_ptr<uint8_t[]> Buffer;
    int64_t Time = 0;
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
        Time = 0;
        std::memcpy(&Time, Text.get(), std::min(n, sizeof Time));
    }
};

struct State {
    tav::headless::HeadlessPlatform* Platform = nullptr;
    Input* In = nullptr;
    bool TermFromCallback = false;
    int Depth = 0;
    // TAVUI_Term has returned and no TAVUI_Init followed: nothing of the
    // module may call the host any more.
    bool Ended = false;
};

State& S() {
    static State s;
    return s;
}

void Term() {
    TAVUI_Term();
    S().Ended = true;
}

void Init() {
    // The new window reports its size while it is being made.
    const bool ended = S().Ended;
    S().Ended = false;
    // A failed start leaves things as they were, unless the host ended the module meanwhile.
    if (TAVUI_Init() != TAVLIB_RESULT_OK && !S().Ended) S().Ended = ended;
}

// What an argument of a configuration call points at in host memory.
enum class Arg { Number, Text, List, Time, Destination };

Arg ArgKind(bool read, int config, int item, int sub, int arg) {
    if (read) {
        bool pointer = arg == 2;
        if (config == TAVLIB_UI_CONFIG_SOUND && item == TAVLIB_UI_SOUND_SOURCE) pointer = arg == 3;
        else if (config == TAVLIB_UI_CONFIG_KEYBOARD) pointer = arg == 3;
        else if (config == TAVLIB_UI_CONFIG_JOYPAD && (item == 1 || item == 2 || item == 5)) pointer = arg == 3;
        return pointer ? Arg::Destination : Arg::Number;
    }
    switch (config) {
    case TAVLIB_UI_CONFIG_WINDOW: return item == TAVLIB_UI_WINDOW_TITLE && arg == 2 ? Arg::Text : Arg::Number;
    case TAVLIB_UI_CONFIG_MENU:
        return (item == TAVLIB_UI_MENU_QUICKSAVE || item == TAVLIB_UI_MENU_QUICKLOAD) && arg == 3 ? Arg::Time
                                                                                                  : Arg::Number;
    case TAVLIB_UI_CONFIG_DRIVE:
        if (arg != 3) return Arg::Number;
        if (item == TAVLIB_UI_DRIVE_SET_LIST) return Arg::List;
        return item == TAVLIB_UI_DRIVE_ADD_LIST || item == TAVLIB_UI_DRIVE_SET_LABEL ? Arg::Text : Arg::Number;
    case TAVLIB_UI_CONFIG_SOUND:
        if (item != TAVLIB_UI_SOUND_SOURCE || arg != 3) return Arg::Number;
        if (sub == TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST) return Arg::List;
        return sub == TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE ? Arg::Text : Arg::Number;
    case TAVLIB_UI_CONFIG_MISC:
        return (item == TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH || item == TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH) && arg == 2
                   ? Arg::Text
                   : Arg::Number;
    case TAVLIB_UI_CONFIG_GRAPHICS:
        return item == TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST && arg == 2 ? Arg::List : Arg::Number;
    case TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER:
        return item == TAVLIB_UI_SAVE_FILE_ADD_LIST && arg == 2 ? Arg::List : Arg::Number;
    default: return Arg::Number;
    }
}

void* Pointer(HostMemory& mem, Arg kind) {
    switch (kind) {
    case Arg::Text: return mem.Text.get();
    case Arg::Time: return &mem.Time;
    default: return mem.Buffer.get();
    }
}

void ConfigCall(Input& in, HostMemory& mem, bool read) {
    mem.Reset(in);
    const int config = int(in.Byte() % 14) - 1;
    const int item = int(in.Byte() % 17) - 1;
    const int sub = int(in.Byte() % 8) - 1;
    void* args[4] = {};
    for (int a = 1; a <= 3; ++a) {
        const Arg kind = ArgKind(read, config, item, sub, a);
        const bool pointer = kind != Arg::Number;
        if (config == TAVLIB_UI_CONFIG_SOUND && item == TAVLIB_UI_SOUND_SOURCE && a == 2) {
            args[a] = reinterpret_cast<void*>(intptr_t(sub));
        } else if (a == 1) {
            args[a] = reinterpret_cast<void*>(intptr_t(item));
        } else if (pointer) {
            args[a] = (in.Byte() & 3) == 0 ? nullptr : Pointer(mem, kind);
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

void* V(intptr_t v) { return reinterpret_cast<void*>(v); }

// Text from the input: Shift-JIS lead and trail bytes, broken pairs among them.
std::string FuzzText(Input& in, size_t max) {
    std::string t(in.Byte() % (max + 1), '\0');
    for (char& c : t) c = char(in.Byte() | 1);
    return t;
}

// The host refills the save-file list: rows with missing columns, numbers
// that are no numbers, duplicates, then a set number.
void RefillSaveFiles(Input& in) {
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_CLEAR_LIST), nullptr, nullptr);
    const int rows = in.Byte() % 6;
    for (int r = 0; r < rows; ++r) {
        std::string cols[5];
        const uint8_t shape = in.Byte();
        cols[0] = shape & 1 ? std::to_string(int(in.Byte() % 8) - 1) : FuzzText(in, 6);
        for (int c = 1; c < 5; ++c) cols[c] = FuzzText(in, 8);
        const char* row[6] = {};
        const int given = 1 + shape / 2 % 5;
        for (int c = 0; c < given; ++c) row[c] = cols[c].c_str();
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_ADD_LIST), row, nullptr);
    }
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_SET), V(int(in.Byte() % 8) - 1), nullptr);
}

TAVLIB_RESULT TAVUI_CALL Callback(TAVLIB_UI_EVENT, void*, void*, void*, void*) {
    State& s = S();
    if (s.Ended) __builtin_trap();
    if (!s.In) return TAVLIB_RESULT_OK;
    Input& in = *s.In;
    const uint8_t b = in.Byte();
    // Calls back into the module nest; the depth keeps a run finite.
    if (s.Depth < 3) {
        ++s.Depth;
        switch (b >> 4) {
        case 0xF:
            if (s.TermFromCallback) {
                s.TermFromCallback = false;
                Term();
            }
            break;
        case 0xE: {
            int32_t cell = 0;
            TAVUI_GetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), &cell, nullptr);
            TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), V(intptr_t(b & 7) * 100 + 1),
                            V(300));
            break;
        }
        case 0xD: RefillSaveFiles(in); break;
        case 0xC: {
            HostMemory mem;
            ConfigCall(in, mem, (b & 1) != 0);
            break;
        }
        case 0xB: TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_HIDE), nullptr, nullptr); break;
        default: break;
        }
        --s.Depth;
    }
    return (b & 1) ? TAVLIB_RESULT_ERROR : TAVLIB_RESULT_OK;
}

void CollectControls(tav::forms::Control& parent, std::vector<tav::forms::Control*>& out) {
    for (auto& c : parent.Controls()) {
        out.push_back(c.get());
        CollectControls(*c, out);
    }
}

// A new value for a control, as the user gives it.
void ChangeValue(Input& in, tav::forms::Control& c) {
    using tav::forms::ControlKind;
    const int index = int(in.Byte() % 10) - 1;
    switch (c.Kind()) {
    case ControlKind::TextBox: static_cast<tav::forms::TextBox&>(c).UserSetText(FuzzText(in, 12)); break;
    case ControlKind::ComboBox: static_cast<tav::forms::ComboBox&>(c).UserSelect(index); break;
    case ControlKind::TrackBar: static_cast<tav::forms::TrackBar&>(c).UserScroll(int(in.Byte()) - 20); break;
    case ControlKind::TabControl: static_cast<tav::forms::TabControl&>(c).SelectedIndex(index); break;
    case ControlKind::ListView: static_cast<tav::forms::ListView&>(c).UserSelect(index); break;
    default: c.PerformClick(); break;
    }
}

// The user inside a module dialog: acts on its controls until the input
// says to stop (the platform then closes the dialog by its close box),
// runs out, or the dialog has closed.
void DriveDialog(tav::forms::Form& dialog) {
    State& s = S();
    if (!s.In || !s.Platform) return;
    Input& in = *s.In;
    auto& platform = *s.Platform;
    for (int step = 0; step < 64 && !in.Empty() && dialog.Visible(); ++step) {
        std::vector<tav::forms::Control*> all;
        CollectControls(dialog, all);
        const uint8_t what = in.Byte();
        tav::forms::Control* c = all.empty() ? nullptr : all[in.Byte() % all.size()];
        switch (what % 10) {
        case 0: return;
        case 1:
            if (c) c->PerformClick();
            break;
        case 2: {
            const int keys[] = {Keys::Tab, Keys::Space, Keys::Enter, Keys::Escape, Keys::Left,   Keys::Right,
                                Keys::Up,  Keys::Down,  Keys::A,     Keys::F5,     Keys::PageUp, Keys::Back};
            const uint8_t mods = in.Byte();
            const int key = keys[mods % 12] | (mods & 0x10 ? Keys::Shift : 0) | (mods & 0x20 ? Keys::Control : 0) |
                            (mods & 0x40 ? Keys::Alt : 0);
            tav::forms::Control* target = mods & 0x80 ? c : dialog.FocusedControl();
            if (target) {
                target->DispatchKeyDown(key);
                target->DispatchKeyUp(key);
            }
            break;
        }
        case 3:
            if (c) ChangeValue(in, *c);
            break;
        case 4:
            if (c && c->Kind() == tav::forms::ControlKind::ListView)
                static_cast<tav::forms::ListView*>(c)->UserActivate();
            else if (c) c->Focus();
            break;
        case 5: platform.AdvanceClock(int64_t(in.Byte()) * 4); break;
        case 6:
            for (size_t i = 0; i < platform.FolderBrowsers().size(); ++i)
                platform.AnswerFolderBrowser(i, in.Byte() & 1 ? std::optional<std::string>("C:\\x") : std::nullopt);
            platform.RunPostedTasks();
            break;
        case 7: dialog.Close(tav::forms::CloseReason::UserClosing); break;
        case 8: {
            // The host's own window procedure, while the dialog's loop runs.
            HostMemory mem;
            ConfigCall(in, mem, (in.Byte() & 1) != 0);
            break;
        }
        default: {
            const uint8_t a = in.Byte();
            platform.QueueAnswer(a & 1 ? DialogResult::Yes : DialogResult::No);
            platform.QueueFileAnswer(a & 2 ? std::optional<std::string>(FuzzText(in, 10)) : std::nullopt);
            break;
        }
        }
    }
}

void UserAction(Input& in, tav::headless::HeadlessPlatform& platform) {
    tav::MainForm* m = tav::UI.Main.get();
    const uint8_t what = in.Byte();
    platform.QueueAnswer(in.Byte() & 1 ? DialogResult::Yes : DialogResult::No);
    if (!m) return;
    switch (what % 14) {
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
        tav::forms::ToolStripItem* items[] = {m->PauseLabel, m->PauseStatus, m->CapsLabel,
                                              m->CapsStatus, m->KanaLabel,   m->KanaStatus};
        items[in.Byte() % 6]->PerformClick();
        break;
    }
    case 9: m->Close(tav::forms::CloseReason::UserClosing); break;
    case 10: platform.SetKeyDown(Keys::RControlKey, in.Byte() & 1); break;
    case 12: m->EnvConfigMenuItem->PerformClick(); break;
    case 13: m->SaveFileManagerMenuItem->PerformClick(); break;
    default: m->DispatchMouseClick({1, 30}); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tav::forms::UseServices(tav::headless::Services());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tav::headless::HeadlessPlatform platform;
    tav::UI.UsePlatform(&platform);
    Input in(data, size);
    HostMemory mem;
    State& s = S();
    s = State{&platform, &in, true};
    for (const char* dialog : {"EnvConfigForm", "SFManagerForm", "EditSFCommentForm", "SSConfigForm"})
        platform.RegisterDialogDriver(dialog, &DriveDialog);
    while (!in.Empty()) {
        const uint8_t op = in.Byte();
        switch (op % 8) {
        case 0: ConfigCall(in, mem, false); break;
        case 1: ConfigCall(in, mem, true); break;
        case 2:
            TAVUI_AttachEventFunc(static_cast<TAVLIB_UI_EVENT>(int(in.Byte() % 12) - 1),
                                  in.Byte() & 1 ? &Callback : nullptr);
            break;
        case 3: TAVUI_DetachEventFunc(static_cast<TAVLIB_UI_EVENT>(int(in.Byte() % 12) - 1)); break;
        case 4: Init(); break;
        case 5: Term(); break;
        default: UserAction(in, platform); break;
        }
    }
    TAVUI_Term();
    for (int i = 0; i < 9; ++i) TAVUI_DetachEventFunc(static_cast<TAVLIB_UI_EVENT>(i));
    s = State{};
    tav::UI.UsePlatform(nullptr);
    return 0;
}
