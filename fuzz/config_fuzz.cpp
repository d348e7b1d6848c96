// Feeds sequences of exported calls and user actions to the module on the
// headless platform, as the unit tests drive it. The input bytes choose
// every action; nothing else varies (no time, no randomness), so an input
// does the same on every run.
//
// What it drives:
// - the C interface: every selector with arguments of any shape, and the
//   settings rows' own selectors with arguments of the right shape. Pointers
//   the module may read go to a guarded buffer; numbers go where the module
//   must not dereference;
// - the host: callbacks that accept or refuse, keep a list of save files
//   (create, import, delete, comment) and push it back, write settings, hide
//   the window or end the module from inside;
// - the main window: its menu tree, keys, mouse, activation, drive lists,
//   lamps, every display-mode change (full screen, the three window sizes,
//   the frame rates, the host's writes of them, a new game-view size, the
//   DPI, the screen and the font scale);
// - the settings dialog: every page with its controls, typed values, the
//   assignment buttons (clicks, keys, joystick input), the hotkey boxes,
//   the folder dialogs, the still-image options, the resets, Apply, OK and
//   Cancel;
// - the save-file manager and its comment editor: rows added, sorted,
//   selected, commented, set, deleted, imported, exported, the questions
//   and messages answered yes or no, file dialogs answered or cancelled;
// - the text codec in both code pages the module supports (code page 932
//   and UTF-8), with every kind of broken Shift-JIS and UTF-8 input.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "forms/combo_box.h"
#include "forms/containers.h"
#include "forms/graphics.h"
#include "forms/list_view.h"
#include "forms/text_box.h"
#include "host/module_holder.h"
#include "main_window/main_form.h"
#include "platform/headless/headless_platform.h"
#include "save_files/edit_sf_comment_form.h"
#include "save_files/sf_manager_form.h"
#include "settings/setting_rows.h"
#include "settings_dialog/env_config_form.h"
#include "tavui.h"
#include "text/ansi_text.h"
#include "widgets/hotkey_button.h"

namespace {

using tav::forms::DialogResult;
using tav::forms::MouseButtons;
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

// Text from the input, in pieces of every kind a host or a user may give:
// plain ASCII, whole Shift-JIS characters (full and half width), lead bytes
// alone, at the end or before a byte that is no trail, the single bytes
// that Windows maps and iconv does not, whole UTF-8 characters of 2, 3 and
// 4 bytes, stray continuation bytes, overlong forms, surrogates, code
// points past U+10FFFF and cut sequences. `nul` lets a NUL through (a text
// given with its length, not NUL-terminated).
std::string FuzzText(Input& in, size_t maxPieces, bool nul = false) {
    std::string t;
    const size_t pieces = in.Byte() % (maxPieces + 1);
    for (size_t i = 0; i < pieces; ++i) {
        const uint8_t k = in.Byte();
        const uint8_t v = in.Byte();
        auto add = [&](std::initializer_list<int> bytes) {
            for (int b : bytes) t += char(b);
        };
        switch (k % 16) {
        case 0: t += char(0x20 + v % 0x5F); break;                    // ASCII
        case 1: add({0x81 + v % 0x1F, 0x40 + k % 0xBC}); break;       // a lead of 81..9F and a trail
        case 2: add({0xE0 + v % 0x1D, 0x80 + k % 0x7D}); break;       // a lead of E0..FC and a trail
        case 3: t += char(0xA1 + v % 0x3F); break;                    // half-width kana
        case 4: t += char(0x81 + v % 0x1F); break;                    // a lead byte alone
        case 5: add({0x81 + v % 0x7C, v % 0x40}); break;              // a lead before a byte that is no trail
        case 6: t += char("\x80\xA0\xFD\xFE\xFF\x7F"[v % 6]); break;  // bytes only Windows maps, DEL
        case 7: add({0xC2 + v % 0x1E, 0x80 + k % 0x40}); break;       // UTF-8, 2 bytes
        case 8: add({0xE1 + v % 0x0C, 0x80 + k % 0x40, 0x80 + v % 0x40}); break;                // UTF-8, 3 bytes
        case 9: add({0xF0 + v % 4, 0x90 + k % 0x30, 0x80 + v % 0x40, 0x80 + k % 0x40}); break;  // 4 bytes
        case 10: t += char(0x80 + v % 0x40); break;                                             // a stray trail
        case 11: {  // overlong, surrogate, past U+10FFFF, lone leads
            static const char* const bad[] = {
                "\xC0\x80",     "\xC1\xBF",         "\xE0\x80\x80", "\xED\xA0\x80",
                "\xED\xBF\xBF", "\xF4\x90\x80\x80", "\xF5\x80",     "\xF8\x88\x80\x80\x80"};
            t += bad[v % 8];
            break;
        }
        case 12: {  // a cut UTF-8 sequence
            const char* whole[] = {"\xE3\x81\x82", "\xF0\x9F\x98\x80", "\xC3\xA9"};
            const std::string w = whole[v % 3];
            t += w.substr(0, 1 + k % (w.size() - 1));
            break;
        }
        case 13:  // characters iconv's table holds and code page 932 has no bytes for, and the like
            t += std::string("\xE2\x80\x94\xE2\x80\x96\xE2\x80\xBE\xE2\x88\x92\xE3\x80\x9C\xEF\xBF\xBD\xEF\xBD\x9E")
                     .substr(size_t(v % 7) * 3, 3);
            break;
        case 14: t += char(nul && v % 4 == 0 ? 0 : v | 1); break;  // any byte
        default: t += "\\x&%0"[v % 5]; break;                      // separators, mnemonics, format marks
        }
    }
    return t;
}

// The host's memory: a text, a buffer that is at once a list {text, null},
// a save-file row and a large destination cell, and a 64-bit time made of
// the text's bytes. What the module reads as a number or a text never holds
// an address, so an input does the same wherever the memory lies.
struct HostMemory {
    std::string TextStore;
    std::unique_ptr<char[]> Text;
    std::unique_ptr<uint8_t[]> Buffer;
    int64_t Time = 0;
    static constexpr size_t BufferSize = 512;
    void Reset(Input& in) {
        TextStore = FuzzText(in, 24);
        const size_t n = TextStore.size();
        Text = std::make_unique<char[]>(n + 1);
        std::memcpy(Text.get(), TextStore.data(), n);
        Text[n] = '\0';
        Buffer = std::make_unique<uint8_t[]>(BufferSize);
        std::memset(Buffer.get(), 0, BufferSize);
        const char* entries[2] = {Text.get(), nullptr};
        std::memcpy(Buffer.get(), entries, sizeof entries);
        Time = 0;
        std::memcpy(&Time, Text.get(), std::min(n, sizeof Time));
    }
};

// The host's save files: number -> comment; it pushes the whole list back
// after a change, as a host does.
struct HostFiles {
    std::map<uint32_t, std::string> Files;
    int64_t Set = -1;
};

struct State {
    tav::headless::HeadlessPlatform* Platform = nullptr;
    Input* In = nullptr;
    bool TermFromCallback = false;
    int Depth = 0;
    // TAVUI_Term has returned and no TAVUI_Init followed: nothing of the
    // module may call the host any more.
    bool Ended = false;
    HostFiles Host;
    // Modal dialogs opened so far. Building the settings dialog takes a few
    // milliseconds in this build, so an input of nothing but openings would
    // run past the timeout: after MaxOpenings the actions that may open one
    // do nothing. The dialogs' own steps are bounded per opening.
    int Openings = 0;
    static constexpr int MaxOpenings = 8;
    bool MayOpen() const { return Openings < MaxOpenings; }
};

State& S() {
    static State s;
    return s;
}

// The code page the host's text is in: the running session's, else the one
// the next start takes.
tav::text::Codec HostCodec() { return tav::UI.Current ? tav::UI.Current->Codec() : tav::UI.Codec(); }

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

void* V(intptr_t v) { return reinterpret_cast<void*>(v); }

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

// A number argument: any 32 bits, or (for a row's selector) one that the
// row takes: a packed pad and button in range, a small index, a truth.
intptr_t Number(Input& in, bool inRange) {
    if (!inRange) return in.Int();
    const uint8_t b = in.Byte();
    switch (b % 4) {
    case 0: return intptr_t(b >> 2) % 13;                                                     // small value or index
    case 1: return intptr_t(in.Byte() % 5) << 16 | intptr_t(in.Byte() % 13);                  // pad and button
    case 2: return intptr_t(int8_t(in.Byte())) * (b & 0x80 ? 1 : 37);                         // signed, wider
    default: return intptr_t(uint32_t(in.Byte()) << 8 | in.Byte()) | (b & 0x80 ? 0x400 : 0);  // a hotkey word
    }
}

// One configuration call. With `row` the selector, item and sub-code are
// those of a settings row (the arguments still of any shape); without it,
// any selector and item, in range or not.
void ConfigCall(Input& in, HostMemory& mem, bool read, const tav::SettingRow* row = nullptr) {
    mem.Reset(in);
    int config, item, sub;
    if (row) {
        config = row->Config;
        item = row->Item == tav::AnyItem ? int(in.Byte() % 12) - 1 : row->Item;
        sub = row->Sub;
    } else {
        config = int(in.Byte() % 14) - 1;
        item = int(in.Byte() % 17) - 1;
        sub = int(in.Byte() % 8) - 1;
    }
    void* args[4] = {};
    for (int a = 1; a <= 3; ++a) {
        const Arg kind = ArgKind(read, config, item, sub, a);
        const bool pointer = kind != Arg::Number;
        if (config == TAVLIB_UI_CONFIG_SOUND && item == TAVLIB_UI_SOUND_SOURCE && a == 2) {
            args[a] = V(sub);
        } else if (a == 1) {
            args[a] = V(item);
        } else if (pointer) {
            args[a] = (in.Byte() & 7) == 0 ? nullptr : Pointer(mem, kind);
        } else if (read && config == TAVLIB_UI_CONFIG_MISC && a == 3) {
            args[a] = V(intptr_t(in.Byte()) * 3);  // buffer size, within the 512 bytes
        } else if (read && row && row->ReadCode && a == 2 && row->Item == tav::AnyItem) {
            args[a] = (in.Byte() & 7) == 0 ? nullptr : mem.Buffer.get();  // ten-key: the cell in Arg2
        } else {
            args[a] = V(Number(in, row != nullptr));
        }
    }
    const auto c = static_cast<TAVLIB_UI_CONFIG>(config);
    if (read) TAVUI_GetConfig(c, args[1], args[2], args[3]);
    else TAVUI_SetConfig(c, args[1], args[2], args[3]);
}

void RowCall(Input& in, HostMemory& mem, bool read) {
    const auto& rows = tav::SettingRows;
    ConfigCall(in, mem, read, &rows[in.Byte() % rows.size()]);
}

// The host pushes its save files: its own list (as it keeps it) or rows of
// any shape (missing columns, numbers that are no numbers, duplicates), then
// the set number.
void RefillSaveFiles(Input& in) {
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_CLEAR_LIST), nullptr, nullptr);
    const uint8_t how = in.Byte();
    HostFiles& host = S().Host;
    if (how & 1) {
        for (const auto& [number, comment] : host.Files) {
            const std::string num = std::to_string(number);
            const std::string creator = HostCodec().ToAnsi("作成者");
            const char* row[] = {num.c_str(), creator.c_str(), "2009/03/05 12:00:00", "", comment.c_str(), nullptr};
            TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_ADD_LIST), row, nullptr);
        }
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_SET), V(intptr_t(host.Set)), nullptr);
        return;
    }
    const int rows = how / 2 % 8;
    for (int r = 0; r < rows; ++r) {
        std::string cols[5];
        const uint8_t shape = in.Byte();
        static const char* const numbers[] = {"2147483647", "-2147483648", "4294967295", " 7",
                                              "+3",         "0x10",        "",           "99999999999"};
        if (shape & 1) cols[0] = std::to_string(int(in.Byte() % 8) - 1);
        else if (shape & 2) cols[0] = numbers[in.Byte() % 8];
        else cols[0] = FuzzText(in, 4);
        for (int c = 1; c < 5; ++c) cols[c] = FuzzText(in, 5);
        const char* row[6] = {};
        const int given = shape / 4 % 6;
        for (int c = 0; c < given; ++c) row[c] = cols[c].c_str();
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_ADD_LIST),
                        shape & 0x80 ? nullptr : row, nullptr);
    }
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_SET), V(int(in.Byte() % 9) - 2), nullptr);
}

// The host's part of a save-file request: it keeps the list and pushes it.
void ServeSaveFile(Input& in, void* a1, void* a2, void* a3) {
    HostFiles& host = S().Host;
    const auto command = intptr_t(a1);
    const auto number = uint32_t(uintptr_t(a2));
    switch (command) {
    case TAVLIB_UI_SAVE_FILE_CREATE:
    case TAVLIB_UI_SAVE_FILE_IMPORT: host.Files[number] = ""; break;
    case TAVLIB_UI_SAVE_FILE_DELETE: host.Files.erase(number); break;
    case TAVLIB_UI_SAVE_FILE_COMMENT:
        if (a3) host.Files[number] = static_cast<const char*>(a3);
        break;
    case TAVLIB_UI_SAVE_FILE_SET: host.Set = number; break;
    default: break;
    }
    if (in.Byte() & 1) {
        static const uint8_t own[] = {1};  // its own list, as it keeps it
        Input mine(own, sizeof own);
        RefillSaveFiles(mine);
    }
}

TAVLIB_RESULT TAVUI_CALL Callback(TAVLIB_UI_EVENT kind, void* a1, void* a2, void* a3, void*) {
    State& s = S();
    if (s.Ended) __builtin_trap();
    if (!s.In) return TAVLIB_RESULT_OK;
    Input& in = *s.In;
    const uint8_t b = in.Byte();
    // Calls back into the module nest; the depth keeps a run finite.
    if (s.Depth < 3) {
        ++s.Depth;
        if (kind == TAVLIB_UI_EVENT_SAVE_FILE && !(b & 1) && (b & 2)) ServeSaveFile(in, a1, a2, a3);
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
            ConfigCall(in, mem, (b & 2) != 0);
            break;
        }
        case 0xB: TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_HIDE), nullptr, nullptr); break;
        case 0xA: {
            HostMemory mem;
            RowCall(in, mem, (b & 2) != 0);
            break;
        }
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

// Draws nothing: what the system hands a control's paint handler.
class NullGraphics final : public tav::forms::Graphics {
public:
    void DrawParentBackground(tav::forms::Rect) override {}
    void DrawPushButton(tav::forms::Rect, tav::forms::ButtonState) override {}
    void DrawTextCentered(const std::string&, const tav::forms::Font&, tav::forms::Color, tav::forms::Rect) override {}
};

// What the system asks of a control: a repaint, or its description for a
// screen reader.
void SystemAsks(Input& in, tav::forms::Control& c) {
    if (in.Byte() & 1) {
        NullGraphics g;
        tav::forms::PaintEventArgs e{g, c.Bounds()};
        c.RaisePaint(e);
    } else {
        (void)c.Accessibility();
    }
}

int AnyKey(Input& in) {
    const uint8_t mods = in.Byte();
    const int key = in.Byte();
    return key | (mods & 1 ? Keys::Shift : 0) | (mods & 2 ? Keys::Control : 0) | (mods & 4 ? Keys::Alt : 0);
}

int SomeKey(Input& in) {
    const int keys[] = {Keys::Tab,    Keys::Space, Keys::Enter, Keys::Escape,  Keys::Left,        Keys::Right,
                        Keys::Up,     Keys::Down,  Keys::A,     Keys::F5,      Keys::PageUp,      Keys::Back,
                        Keys::Delete, Keys::F10,   Keys::Menu,  Keys::NumPad0, Keys::PrintScreen, Keys::ProcessKey};
    const uint8_t mods = in.Byte();
    return keys[mods % 18] | (mods & 0x20 ? Keys::Shift : 0) | (mods & 0x40 ? Keys::Control : 0) |
           (mods & 0x80 ? Keys::Alt : 0);
}

void PressKey(tav::forms::Control& c, int key) {
    c.DispatchKeyDown(key);
    c.DispatchKeyUp(key);
}

// A new value for a control, as the user gives it.
void ChangeValue(Input& in, tav::forms::Control& c) {
    using tav::forms::ControlKind;
    const int index = int(in.Byte() % 10) - 1;
    switch (c.Kind()) {
    case ControlKind::TextBox: {
        auto& box = static_cast<tav::forms::TextBox&>(c);
        const uint8_t how = in.Byte();
        if (how % 3 == 0) box.UserSetText(std::to_string(int32_t(in.Int())));
        else if (how % 3 == 1) box.UserSetText(FuzzText(in, 8));
        else c.DispatchKeyPress(char32_t(in.Byte() | (how & 0x80 ? 0x3000 : 0)));
        break;
    }
    case ControlKind::ComboBox: static_cast<tav::forms::ComboBox&>(c).UserSelect(index); break;
    case ControlKind::TrackBar: static_cast<tav::forms::TrackBar&>(c).UserScroll(int(in.Byte()) - 20); break;
    case ControlKind::TabControl: static_cast<tav::forms::TabControl&>(c).SelectedIndex(index); break;
    case ControlKind::ListView: static_cast<tav::forms::ListView&>(c).UserSelect(index); break;
    default: c.PerformClick(); break;
    }
}

// One step of the user on any control of a dialog (or of the main window);
// false: the user is done with the dialog.
bool GenericStep(tav::forms::Form& dialog, uint8_t what) {
    State& s = S();
    Input& in = *s.In;
    auto& platform = *s.Platform;
    std::vector<tav::forms::Control*> all;
    CollectControls(dialog, all);
    tav::forms::Control* c = all.empty() ? nullptr : all[in.Byte() % all.size()];
    switch (what % 14) {
    case 0: return false;
    case 1:
        if (c) c->PerformClick();
        break;
    case 2: {
        const int key = SomeKey(in);
        tav::forms::Control* target = in.Byte() & 1 ? c : dialog.FocusedControl();
        if (target) PressKey(*target, key);
        break;
    }
    case 3:
        if (c) ChangeValue(in, *c);
        break;
    case 4:
        if (c && c->Kind() == tav::forms::ControlKind::ListView) static_cast<tav::forms::ListView*>(c)->UserActivate();
        else if (c) c->Focus();
        break;
    case 5: platform.AdvanceClock(int64_t(in.Byte()) * 4); break;
    case 6:
        for (size_t i = 0; i < platform.FolderBrowsers().size(); ++i)
            platform.AnswerFolderBrowser(i, in.Byte() & 1 ? std::optional<std::string>(FuzzText(in, 6)) : std::nullopt);
        platform.RunPostedTasks();
        break;
    case 7: dialog.Close(tav::forms::CloseReason::UserClosing); break;
    case 8: {
        // The host's own window procedure, while the dialog's loop runs.
        HostMemory mem;
        const uint8_t b = in.Byte();
        if (b & 2) RowCall(in, mem, (b & 1) != 0);
        else ConfigCall(in, mem, (b & 1) != 0);
        break;
    }
    case 9:
        if (c)
            c->DispatchMouseClick({int(in.Byte()), int(in.Byte())},
                                  in.Byte() & 1 ? MouseButtons::Left : MouseButtons::Right);
        break;
    case 10:
        if (c) SystemAsks(in, *c);
        break;
    case 11: {
        // The window moves to a screen of another DPI.
        static const int dpis[] = {96, 120, 144, 192, 72, 288};
        dialog.ChangeDpi(dpis[in.Byte() % 6]);
        break;
    }
    case 12:
        // The user switches to another program and back.
        platform.Activate(nullptr);
        platform.Activate(in.Byte() & 1 ? &dialog : dialog.Owner());
        break;
    default:
        // The owner, disabled while the dialog runs, still gets what the
        // system sends to every window: a new DPI, a repaint, a reader's
        // question. The module may have ended meanwhile; the owner stays
        // until the dialog's loop returns.
        if (tav::forms::Form* owner = dialog.Owner()) {
            const uint8_t b = in.Byte();
            if (b & 1) owner->ChangeDpi(b & 2 ? 144 : 96);
            else SystemAsks(in, *owner);
        }
        break;
    }
    return true;
}

void DriveGeneric(tav::forms::Form& dialog) {
    State& s = S();
    if (!s.In || !s.Platform) return;
    ++s.Openings;
    Input& in = *s.In;
    for (int step = 0; step < 48 && !in.Empty() && dialog.Visible(); ++step)
        if (!GenericStep(dialog, in.Byte())) return;
}

// The comment editor: the user types a comment (any text), then OK, Cancel
// or the close box; the host may act while it is open.
void DriveComment(tav::forms::Form& form) {
    State& s = S();
    if (!s.In) return;
    auto* editor = dynamic_cast<tav::EditSFCommentForm*>(&form);
    if (!editor) return DriveGeneric(form);
    ++s.Openings;
    Input& in = *s.In;
    for (int step = 0; step < 16 && !in.Empty() && form.Visible(); ++step) {
        const uint8_t what = in.Byte();
        switch (what % 8) {
        case 0: editor->CommentTextBox->UserSetText(FuzzText(in, 12)); break;
        case 1: editor->CommentTextBox->DispatchKeyPress(char32_t(in.Byte())); break;
        case 2: editor->OKButton->PerformClick(); break;
        case 3: editor->CancelButton->PerformClick(); break;
        case 4: PressKey(*editor->CommentTextBox, SomeKey(in)); break;
        case 5: return;
        case 6:
            (void)editor->CommentTextBox->Accessibility();
            (void)editor->CommentLabel->Accessibility();
            break;
        default:
            if (!GenericStep(form, in.Byte())) return;
            break;
        }
    }
}

// The save-file manager: its buttons, rows selected and double-clicked,
// file dialogs answered; the message boxes take their answers as they open.
void DriveSaveFiles(tav::forms::Form& form) {
    State& s = S();
    if (!s.In || !s.Platform) return;
    auto* m = dynamic_cast<tav::SFManagerForm*>(&form);
    if (!m) return DriveGeneric(form);
    ++s.Openings;
    Input& in = *s.In;
    auto& platform = *s.Platform;
    auto fileAnswer = [&] {
        const uint8_t a = in.Byte();
        platform.QueueFileAnswer(a % 3 == 0   ? std::nullopt
                                 : a % 3 == 1 ? std::optional<std::string>("")
                                              : std::optional<std::string>("C:\\" + FuzzText(in, 6) + ".tvs"));
    };
    for (int step = 0; step < 48 && !in.Empty() && form.Visible(); ++step) {
        const uint8_t what = in.Byte();
        const int rows = int(m->FileListView->Items().size());
        switch (what % 12) {
        case 0: return;
        case 1: m->CreateButton->PerformClick(); break;
        case 2: m->DeleteButton->PerformClick(); break;
        case 3:
            fileAnswer();
            m->ImportButton->PerformClick();
            break;
        case 4:
            fileAnswer();
            m->ExportButton->PerformClick();
            break;
        case 5: m->SetButton->PerformClick(); break;
        case 6: m->CancelButton->PerformClick(); break;
        case 7: m->FileListView->UserSelect(int(in.Byte() % (rows + 2)) - 1); break;
        case 8:
            m->FileListView->UserSelect(rows ? int(in.Byte() % rows) : -1);
            m->FileListView->UserActivate();
            break;
        case 9: PressKey(*m->FileListView, SomeKey(in)); break;
        case 10: RefillSaveFiles(in); break;
        default:
            if (!GenericStep(form, in.Byte())) return;
            break;
        }
    }
}

// The settings dialog: pages chosen, controls of the page shown acted on,
// the assignment buttons pressed and given keys or joystick input, the
// hotkey boxes given shortcuts, the capture page's buttons and folder
// dialogs, the resets, Apply, OK and Cancel.
void DriveSettings(tav::forms::Form& form) {
    State& s = S();
    if (!s.In || !s.Platform) return;
    auto* d = dynamic_cast<tav::EnvConfigForm*>(&form);
    if (!d) return DriveGeneric(form);
    ++s.Openings;
    Input& in = *s.In;
    auto& platform = *s.Platform;
    static const char* const buttons[] = {"ResetSystemButton",
                                          "ResetGraphicsButton",
                                          "ResetSoundButton",
                                          "ResetKeyboardButton",
                                          "ResetJoypadButton",
                                          "ResetMiscButton",
                                          "ResetQuickSaveButton",
                                          "ScreenCaptureConfigButton",
                                          "ScreenCapturePathButton",
                                          "MovieCapturePathButton",
                                          "MovieCaptureVideoConfigButton",
                                          "MovieCaptureSoundConfigButton"};
    for (int step = 0; step < 64 && !in.Empty() && form.Visible(); ++step) {
        const uint8_t what = in.Byte();
        switch (what % 16) {
        case 0: return;
        case 1: d->Tab->SelectedIndex(int(in.Byte() % (d->Tab->PageCount() + 1)) - 1); break;
        case 2: {
            // A control of the page shown.
            tav::forms::TabPage* page = d->Tab->SelectedTab();
            if (!page) break;
            std::vector<tav::forms::Control*> all;
            CollectControls(*page, all);
            if (all.empty()) break;
            tav::forms::Control& c = *all[in.Byte() % all.size()];
            const uint8_t how = in.Byte();
            if (how % 4 == 0) c.PerformClick();
            else if (how % 4 == 1) ChangeValue(in, c);
            else if (how % 4 == 2) c.DispatchMouseClick({4, 4}, how & 4 ? MouseButtons::Right : MouseButtons::Left);
            else {
                c.Focus();
                PressKey(c, how & 4 ? AnyKey(in) : SomeKey(in));
            }
            break;
        }
        case 3: d->OKButton->PerformClick(); break;
        case 4: d->CancelButton->PerformClick(); break;
        case 5: d->ApplyButton->PerformClick(); break;
        case 6: {
            const char* name = buttons[in.Byte() % 12];
            tav::forms::Control* b = d->Find(name);
            if (!b) b = d->Pages[6]->Find(name);  // the ten-key page, out of the strip
            if (b) b->PerformClick();
            break;
        }
        case 7: {
            // An assignment button: pressed with either mouse button, then a key.
            const uint8_t k = in.Byte();
            const size_t i = in.Byte();
            tav::forms::Button* b = k % 3 == 0   ? static_cast<tav::forms::Button*>(d->_TenkeyButton[i % 10])
                                    : k % 3 == 1 ? static_cast<tav::forms::Button*>(d->_KeyboardButton[i % 48])
                                                 : static_cast<tav::forms::Button*>(d->_JoypadButton[i % 48]);
            b->DispatchMouseClick({10, 10}, k & 4 ? MouseButtons::Right : MouseButtons::Left);
            if (k & 8) b->Focus();
            if (k & 16) PressKey(*b, k & 32 ? AnyKey(in) : SomeKey(in));
            if (k & 64) SystemAsks(in, *b);
            break;
        }
        case 8: {
            tav::forms::Control* target = form.FocusedControl();
            if (target) PressKey(*target, in.Byte() & 1 ? AnyKey(in) : SomeKey(in));
            break;
        }
        case 9: {
            // Joysticks as the system reads them; the dialog's timer polls.
            auto& sticks = platform.Joysticks();
            sticks.resize(in.Byte() % 4);
            for (auto& j : sticks) {
                const uint8_t f = in.Byte();
                j.Readable = f & 1;
                for (auto& axis : j.State.Axes) {
                    const uint8_t a = in.Byte();
                    axis.Present = a & 1;
                    axis.Min = a & 2 ? 0 : 0xFFFFFF00u;
                    axis.Max = a & 4 ? 65535 : (a & 8 ? 0 : 0xFFFFFFFFu);
                    axis.Position = a & 0x10 ? (a & 0x20 ? 0 : 65535) : uint32_t(a) << 8;
                }
                j.State.HasHat = f & 2;
                j.State.Hat = f & 4 ? 0xFFFF : uint32_t(in.Byte() % 8) * 4500;
                j.State.ButtonCount = f >> 3;
                j.State.Buttons = f & 0x40 ? uint32_t(1) << (in.Byte() % 32) : 0;
                j.State.PressedButton = in.Byte() % 34;
            }
            platform.AdvanceClock(int64_t(in.Byte() % 4) * 16 + 16);
            break;
        }
        case 10: {
            // A hotkey box takes a shortcut, or Print Screen from the host.
            tav::HotkeyButton* box = in.Byte() & 1 ? d->ScreenCaptureHotkey : d->MovieCaptureHotkey;
            box->Focus();
            const uint8_t how = in.Byte();
            if (how % 3 == 0) d->PressPrintScreenKey();
            else if (how % 3 == 1) PressKey(*box, AnyKey(in));
            else {
                const int key = AnyKey(in);
                box->DispatchKeyDown(key);
                box->DispatchKeyPress(char32_t(key & 0xFF));
                if (how & 8) box->DispatchKeyUp(key & Keys::KeyCodeMask);
            }
            break;
        }
        case 11:
            for (size_t i = 0; i < platform.FolderBrowsers().size(); ++i)
                platform.AnswerFolderBrowser(
                    i, in.Byte() & 1 ? std::optional<std::string>(FuzzText(in, 6)) : std::nullopt);
            platform.RunPostedTasks();
            break;
        case 12: {
            tav::forms::TextBox* boxes[] = {d->ScreenCapturePathTextBox, d->MovieCaptureResizeWidthTextBox,
                                            d->MovieCaptureResizeHeightTextBox, d->MovieCapturePathTextBox};
            ChangeValue(in, *boxes[in.Byte() % 4]);
            break;
        }
        case 13: {
            tav::forms::TabControl* tabs = in.Byte() & 1 ? d->KeyboardPadTab : d->JoypadPadTab;
            tabs->SelectedIndex(int(in.Byte() % 5) - 1);
            break;
        }
        case 14: d->ShowControllerPages(in.Byte() % 6); break;
        default:
            if (!GenericStep(form, in.Byte())) return;
            break;
        }
    }
}

// A message box as it opens: the user's answer, and what the host's own
// window procedures do while it is open.
void AnswerBox(const tav::headless::MessageBoxCall&) {
    State& s = S();
    if (!s.In || !s.Platform) return;
    Input& in = *s.In;
    const uint8_t a = in.Byte();
    static const DialogResult answers[] = {DialogResult::Yes, DialogResult::No, DialogResult::OK, DialogResult::Cancel};
    if (a % 8 < 4) s.Platform->QueueAnswer(answers[a % 4]);
    else if (a % 8 == 4) s.Platform->QueueAnswer(DialogResult::Yes);
    else if (a % 8 == 5) s.Platform->QueueAnswer(DialogResult::No);
    // otherwise the queue answers, or nothing does
    if (a >> 4 == 0xF && s.Depth < 3 && s.TermFromCallback) {
        s.TermFromCallback = false;
        Term();
    } else if (a >> 4 == 0xE && s.Depth < 3) {
        ++s.Depth;
        HostMemory mem;
        ConfigCall(in, mem, (a & 8) != 0);
        --s.Depth;
    }
}

// The text codec, straight: host text in, module text out, both code pages,
// and the prefix that a buffer of a given size takes.
void Codec(Input& in) {
    const tav::text::Codec codec = HostCodec();
    const std::string raw = FuzzText(in, 20, true);
    const uint8_t how = in.Byte();
    const std::string c(raw.c_str());  // as a host passes it: up to the first NUL
    const std::string utf8 = codec.FromAnsi(how & 1 ? c.c_str() : nullptr);
    const std::string ansi = codec.ToAnsi(how & 2 ? raw : utf8);
    (void)codec.FromAnsi(ansi.c_str());
    const size_t max = in.Byte() % (raw.size() + 2);
    const size_t prefix = codec.PrefixLength(raw, max);
    if (prefix > max || prefix > raw.size()) __builtin_trap();
    if (!raw.empty()) {
        const size_t n = tav::text::Utf8CharLength(raw);
        if (n < 1 || n > 4 || n > raw.size()) __builtin_trap();
    }
    // The UTF-8 code page decodes to well-formed UTF-8, whatever came in.
    const std::string fixed = tav::text::Utf8Codec().FromAnsi(c.c_str());
    for (size_t i = 0; i < fixed.size();) {
        const size_t n = tav::text::Utf8CharLength(std::string_view(fixed).substr(i));
        if (n == 1 && static_cast<unsigned char>(fixed[i]) >= 0x80) __builtin_trap();
        i += n;
    }
    // Text the module sends: the title, the drive labels, a save-file comment.
    if (how & 4) {
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_TITLE), const_cast<char*>(c.c_str()), nullptr);
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_DRIVE, V(TAVLIB_UI_DRIVE_SET_LABEL), V(how >> 7),
                        const_cast<char*>(c.c_str()));
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_DRIVE, V(TAVLIB_UI_DRIVE_ADD_LIST), V((how >> 6) & 1),
                        const_cast<char*>(c.c_str()));
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_SOURCE), V(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE),
                        const_cast<char*>(c.c_str()));
        const char* list[] = {c.c_str(), ansi.c_str(), nullptr};
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_SOURCE), V(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST),
                        list);
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_GRAPHICS, V(TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST), list, nullptr);
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH), const_cast<char*>(c.c_str()),
                        nullptr);
        char out[300];
        std::memset(out, 0x55, sizeof out);
        TAVUI_GetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_SOURCE), V(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE), out);
        TAVUI_GetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH), out, V(in.Byte() % sizeof out));
    }
}

// The code page the host's system runs with: Japanese (932) or UTF-8; the
// module converts with it from its next start.
void CodePage(Input& in) { tav::UI.UseCodec(in.Byte() & 1 ? &tav::text::Utf8Codec() : &tav::headless::AnsiCodec()); }

// Every display-mode change: by the user's menu, by the host's writes, a new
// game picture size, the window moved to a screen of another DPI, another
// screen size or font.
void DisplayMode(Input& in, tav::headless::HeadlessPlatform& platform) {
    tav::MainForm* m = tav::UI.Main.get();
    const uint8_t what = in.Byte();
    const uint8_t v = in.Byte();
    switch (what % 10) {
    case 0:
        if (m) m->FullScreenMenuItem->PerformClick();
        break;
    case 1:
        if (m) {
            tav::forms::MenuItem* items[] = {m->WindowVGAMenuItem, m->WindowSVGAMenuItem, m->WindowXGAMenuItem,
                                             m->FrameAutoMenuItem, m->FrameLowMenuItem,   m->FrameMiddleMenuItem,
                                             m->FrameHighMenuItem};
            items[v % 7]->PerformClick();
        }
        break;
    case 2: TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(v % 3), V(int(in.Byte() % 6) - 1), nullptr); break;
    case 3:
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), V(int(v) * 8 - 8),
                        V(int(in.Byte()) * 4 - 4));
        break;
    case 4:
        if (m) {
            static const int dpis[] = {96, 120, 144, 168, 192, 240, 288, 72, 0, 480};
            m->ChangeDpi(dpis[v % 10], v & 0x80 ? std::optional<tav::forms::Point>({int(in.Byte()), 0}) : std::nullopt);
        }
        break;
    case 5: {
        const int w = 320 + int(v) * 8, h = 200 + int(in.Byte()) * 6;
        platform.SetScreen({w, h}, {0, 0, w, h - (v & 1 ? 40 : 0)});
        break;
    }
    case 6: platform.SetFontScale(1.0 + (v % 8) * 0.125, 1.0 + (v / 8 % 8) * 0.125); break;
    case 7: platform.SetDpi(96 + (v % 5) * 24); break;
    case 8:
        if (m) m->NotifyMoved({int(int8_t(v)) * 8, int(int8_t(in.Byte())) * 8});
        break;
    default:
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(v & 1 ? TAVLIB_UI_WINDOW_SHOW : TAVLIB_UI_WINDOW_HIDE), nullptr,
                        nullptr);
        break;
    }
}

void UserAction(Input& in, tav::headless::HeadlessPlatform& platform) {
    tav::MainForm* m = tav::UI.Main.get();
    const uint8_t what = in.Byte();
    platform.QueueAnswer(in.Byte() & 1 ? DialogResult::Yes : DialogResult::No);
    if (!m) return;
    // The actions that may open a dialog (the menu, its keys, clicks).
    static constexpr bool opens[18] = {false, false, true,  true, false, false, false, false, false,
                                       false, false, false, true, true,  false, true,  false, true};
    if (opens[what % 18] && !S().MayOpen()) return;
    switch (what % 18) {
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
        tav::forms::MenuItem* item = all[in.Byte() % all.size()];
        if (in.Byte() & 1) item->PerformClick();
        else (void)item->Accessibility();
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
        tav::forms::ToolStripItem* item = items[in.Byte() % 6];
        if (in.Byte() & 1) item->PerformClick();
        else (void)item->Accessibility();
        break;
    }
    case 9: m->Close(tav::forms::CloseReason::UserClosing); break;
    case 10: platform.SetKeyDown(Keys::RControlKey, in.Byte() & 1); break;
    case 12: m->EnvConfigMenuItem->PerformClick(); break;
    case 13: m->SaveFileManagerMenuItem->PerformClick(); break;
    case 14: {
        // The drive lists hold the focus and take keys.
        tav::forms::ToolStripComboBox* list = in.Byte() & 1 ? m->Drive1List : m->Drive2List;
        // A window that went away under a dispatch gets no more messages.
        list->Focus();
        const int key = SomeKey(in);
        if (tav::UI.Main.get() == m) list->DispatchKeyDown(key);
        if (tav::UI.Main.get() == m) list->DispatchKeyUp(key);
        break;
    }
    case 15: {
        const int key = AnyKey(in);
        m->DispatchKeyDown(key);
        if (tav::UI.Main.get() == m) m->DispatchKeyUp(key);
        break;
    }
    case 16: {
        std::vector<tav::forms::Control*> all;
        CollectControls(*m, all);
        if (!all.empty()) SystemAsks(in, *all[in.Byte() % all.size()]);
        break;
    }
    case 17: {
        std::vector<tav::forms::Control*> all;
        CollectControls(*m, all);
        if (!all.empty())
            all[in.Byte() % all.size()]->DispatchMouseClick({int(in.Byte()), int(in.Byte())},
                                                            in.Byte() & 1 ? MouseButtons::Left : MouseButtons::Right);
        break;
    }
    default: m->DispatchMouseClick({1, 30}); break;
    }
}

}  // namespace

// Every exception is a finding. The module throws only on a fault (a layout
// it cannot build, an iconv error it does not handle, an index past the end,
// memory exhausted), and its exports turn any exception into an error that a
// host takes for a refusal: without this the fuzzer would not see it. The
// program's own definition stands for the runtime's, so it takes every throw,
// the standard library's too, before anything unwinds.
extern "C" [[noreturn]] void __cxa_throw(void*, std::type_info*, void (*)(void*)) { __builtin_trap(); }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tav::forms::UseServices(tav::headless::Services());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tav::headless::HeadlessPlatform platform;
    tav::UI.UsePlatform(&platform);
    tav::UI.UseCodec(&tav::headless::AnsiCodec());
    Input in(data, size);
    HostMemory mem;
    State& s = S();
    s = State{};
    s.Platform = &platform;
    s.In = &in;
    s.TermFromCallback = true;
    platform.RegisterDialogDriver("EnvConfigForm", &DriveSettings);
    platform.RegisterDialogDriver("SFManagerForm", &DriveSaveFiles);
    platform.RegisterDialogDriver("EditSFCommentForm", &DriveComment);
    platform.RegisterDialogDriver("SSConfigForm", &DriveGeneric);
    platform.WhileMessageBoxOpen(&AnswerBox);
    while (!in.Empty()) {
        const uint8_t op = in.Byte();
        switch (op % 16) {
        case 0: ConfigCall(in, mem, false); break;
        case 1: ConfigCall(in, mem, true); break;
        case 2:
            TAVUI_AttachEventFunc(static_cast<TAVLIB_UI_EVENT>(int(in.Byte() % 12) - 1),
                                  in.Byte() & 1 ? &Callback : nullptr);
            break;
        case 3: TAVUI_DetachEventFunc(static_cast<TAVLIB_UI_EVENT>(int(in.Byte() % 12) - 1)); break;
        case 4: Init(); break;
        case 5: Term(); break;
        case 6:
        case 7: UserAction(in, platform); break;
        case 8: Codec(in); break;
        case 9: CodePage(in); break;
        case 10: RowCall(in, mem, (op & 0x10) != 0); break;
        case 11:
            // The host attaches its callback to every slot.
            for (int i = 0; i < 9; ++i) TAVUI_AttachEventFunc(static_cast<TAVLIB_UI_EVENT>(i), &Callback);
            break;
        case 12: DisplayMode(in, platform); break;
        case 13: RefillSaveFiles(in); break;
        case 14:
            if (tav::UI.Main && s.MayOpen()) tav::UI.Main->SaveFileManagerMenuItem->PerformClick();
            break;
        default:
            if (tav::UI.Main && s.MayOpen()) tav::UI.Main->EnvConfigMenuItem->PerformClick();
            break;
        }
    }
    TAVUI_Term();
    for (int i = 0; i < 9; ++i) TAVUI_DetachEventFunc(static_cast<TAVLIB_UI_EVENT>(i));
    s = State{};
    tav::UI.UseCodec(nullptr);
    tav::UI.UsePlatform(nullptr);
    return 0;
}
