// TAVUI_GetConfig and TAVUI_SetConfig over every selector and item code.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "module_fixture.h"
#include "platform/headless/headless_platform.h"
#include "setting_samples.h"
#include "text/ansi_text.h"

namespace tav_test {
namespace {

// Whether (config, item, sub) selects the row; sub counts only for rows with a sub-code.
bool Selects(const tav::SettingRow& row, int32_t config, int32_t item, int32_t sub) {
    // The wildcards belong to the row, not to the caller: a row with AnyItem takes whatever item
    // is passed, and one with NoSub ignores the sub-code. The selector itself must match exactly.
    return config == row.Config && (row.Item == tav::AnyItem || item == row.Item) &&
           (row.Sub == tav::NoSub || sub == row.Sub);
}

// Whether a setting row takes (config, item, sub) for a read or a write.
const tav::SettingRow* RowOf(int config, int item, int sub, bool read) {
    // A row that matches but has no argument for the asked direction is passed over and the search
    // goes on, so reading and writing one code may be described by separate rows. The first
    // fitting row wins.
    for (const tav::SettingRow& row : tav::SettingRows)
        if (Selects(row, config, item, sub) && (read ? row.Read : row.Write) != tav::SettingArg::None) return &row;
    return nullptr;
}

// Which (selector, item, sub-item) a read accepts; sub-item only for sound sources.
bool Readable(int config, int item, int sub) {
    // Window and menu codes are listed by hand and all others come from the setting table. A new
    // row is thus covered by the sweeps without a change here, provided its codes are among
    // kConfigs and kItems.
    switch (config) {
    case TAVLIB_UI_CONFIG_WINDOW: return item == 0 || item == 4 || item == 6;
    case TAVLIB_UI_CONFIG_MENU: return item >= 0 && item <= 2;
    default: return RowOf(config, item, sub, true) != nullptr;
    }
}

// Which codes have a write branch at all (values may still be refused).
bool HasWriteBranch(int config, int item, int sub) {
    // A true result only stops the sweep from demanding an error. The listed codes are those
    // handled besides the table, and the two cases that break fall through to the table lookup for
    // their other items.
    switch (config) {
    case TAVLIB_UI_CONFIG_WINDOW: return item == 1 || item == 2 || item == 3 || item == 5 || item == 6;
    case TAVLIB_UI_CONFIG_MENU: return item == 0 || item == 1 || item == 2 || item == 5 || item == 6 || item == 7;
    case TAVLIB_UI_CONFIG_DRIVE: return item >= 0 && item <= 5;
    case TAVLIB_UI_CONFIG_STATUS: return true;
    case TAVLIB_UI_CONFIG_MISC:
        if (item == TAVLIB_UI_MISC_PRINT_SCREEN) return true;
        break;
    case TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER:
        if (item == TAVLIB_UI_SAVE_FILE_DISABLE) return true;
        break;
    default: break;
    }
    return RowOf(config, item, sub, false) != nullptr;
}

// Where a read writes its value.
int DestinationArg(int config, int item) {
    // Argument 3 is the destination where argument 2 is already taken by a sub-code, such as a
    // sound source. Elsewhere the value goes to argument 2, which leaves argument 3 free for a
    // buffer size.
    if (config == TAVLIB_UI_CONFIG_SOUND && item == 1) return 3;
    if (config == TAVLIB_UI_CONFIG_KEYBOARD) return 3;
    if (config == TAVLIB_UI_CONFIG_JOYPAD && (item == 1 || item == 2 || item == 5)) return 3;
    return 2;
}

// With kItems this makes 15 * 18 = 270 pairs. Both lists run past the codes in use at either end,
// so that refusals are exercised as well as accepted codes.
const int kConfigs[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x7FFFFFFF};
const int kItems[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 100};

class ConfigAccess : public ModuleTest {};

TEST_F(ConfigAccess, ReadSweepAcceptsExactlyTheReadTreeAndNeverOverruns) {
    for (int config : kConfigs) {
        for (int item : kItems) {
            // Only the sound source item is tried with several sub-codes, including ones outside
            // its range. For the other codes a single pass with 0 is enough, as Readable is then
            // asked with the same 0.
            for (int sub : (config == TAVLIB_UI_CONFIG_SOUND && item == 1 ? std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6}
                                                                          : std::vector<int>{0})) {
                SCOPED_TRACE(testing::Message() << "config " << config << " item " << item << " sub " << sub);
                const bool readable = Readable(config, item, sub);
                const int dest = DestinationArg(config, item);
                // A guarded buffer: 300 bytes, the rest must stay untouched.
                unsigned char buf[512];
                std::memset(buf, 0xAB, sizeof buf);
                // Indexed by argument number, so slot 0 stays unused. The 300 in slot 3 is the
                // room offered to text reads, and the buffer's address then replaces whichever
                // slot is the destination.
                void* args[4] = {nullptr, V(item), V(sub), V(300)};
                if (dest == 3 && !(config == TAVLIB_UI_CONFIG_SOUND && item == 1)) args[2] = V(0);
                args[dest] = buf;
                const auto r = TAVUI_GetConfig(static_cast<TAVLIB_UI_CONFIG>(config), args[1], args[2], args[3]);
                EXPECT_EQ(r, readable ? TAVLIB_RESULT_OK : TAVLIB_RESULT_ERROR);
                // The buffer really has 512 bytes, so a write of up to 212 bytes past the offered
                // 300 still lands inside it and is reported here.
                for (size_t i = 300; i < sizeof buf; ++i) ASSERT_EQ(buf[i], 0xAB) << i;
                if (!readable) {
                    for (size_t i = 0; i < 300; ++i) ASSERT_EQ(buf[i], 0xAB) << "wrote on failure at " << i;
                }
                // A null destination fails for every read.
                args[dest] = nullptr;
                EXPECT_EQ(TAVUI_GetConfig(static_cast<TAVLIB_UI_CONFIG>(config), args[1], args[2], args[3]),
                          TAVLIB_RESULT_ERROR);
            }
        }
    }
}

TEST_F(ConfigAccess, WriteSweepRefusesCodesWithoutABranchAndRaisesNoEvent) {
    // Every argument points at something harmless whatever it is read as.
    static const char text[] = "x";
    const char* list[] = {text, nullptr};
    for (int config : kConfigs) {
        for (int item : kItems) {
            for (int sub : {-1, 0, 1, 2, 3, 4, 5, 6}) {
                SCOPED_TRACE(testing::Message() << "config " << config << " item " << item << " sub " << sub);
                if (config == TAVLIB_UI_CONFIG_MISC && item == TAVLIB_UI_MISC_HIDE_QUICKSAVE) continue;
                // Selectors that take a number or a sub-code in argument 2 get the swept value.
                // The others may read that argument as a pointer, so they get the address of the
                // list, never a small number that would be followed as an address.
                void* arg2 = (config == TAVLIB_UI_CONFIG_SOUND && item == 1) || config == TAVLIB_UI_CONFIG_MENU ||
                                     config == TAVLIB_UI_CONFIG_DRIVE || config == TAVLIB_UI_CONFIG_STATUS ||
                                     config == TAVLIB_UI_CONFIG_KEYBOARD || config == TAVLIB_UI_CONFIG_JOYPAD
                                 ? V(sub)
                                 : static_cast<void*>(list);
                const auto r = TAVUI_SetConfig(static_cast<TAVLIB_UI_CONFIG>(config), V(item), arg2, list);
                // Only the missing branch is checked. Where a branch exists the sample value may
                // be accepted or refused, so the result is left open. The sub-code matters for
                // sound alone and is passed as 0 for the rest.
                if (!HasWriteBranch(config, item, config == TAVLIB_UI_CONFIG_SOUND ? sub : 0)) {
                    EXPECT_EQ(r, TAVLIB_RESULT_ERROR);
                }
            }
        }
    }
    // Checked once after the whole sweep: a setting written by the host must not come back to it
    // as an event, whether the write was accepted or refused.
    EXPECT_TRUE(Events().empty()) << ::testing::PrintToString(Events());
}

struct ReadCase {
    const char* Name;
    int Config;
    intptr_t Arg1, Arg2;  // Arg2 unused when the destination is Arg2
    // The number of the argument that receives the cell's address, 2 or 3.
    int Dest;
    uint32_t Expected;
};

TEST_F(ConfigAccess, DefaultsReadBack) {
    // Two rows read codes at or past the end of what is stored and still expect OK with 0: ten-key
    // 12, where a write to 10 is already out of range, and 5 << 16, which puts pad 5 in the upper
    // half of the sub-code.
    const ReadCase cases[] = {
        {"quality", 4, TAVLIB_UI_SOUND_QUALITY, 0, 2, 3},
        {"volume", 4, TAVLIB_UI_SOUND_VOLUME, 0, 2, 100},
        {"fdd seek", 4, TAVLIB_UI_SOUND_FDDSEEK, 0, 2, 0},
        {"beep", 4, TAVLIB_UI_SOUND_SOURCE, TAVLIB_UI_SOUND_SOURCE_BEEP, 3, 1},
        {"fm", 4, TAVLIB_UI_SOUND_SOURCE, TAVLIB_UI_SOUND_SOURCE_FM, 3, 1},
        {"midi", 4, TAVLIB_UI_SOUND_SOURCE, TAVLIB_UI_SOUND_SOURCE_MIDI, 3, 1},
        {"tenkey 12", 5, 12, 0, 2, 0},
        {"pads", 7, TAVLIB_UI_JOYPAD_NUM, 0, 2, 1},
        {"buttons", 7, TAVLIB_UI_JOYPAD_BUTTONS, 0, 2, 2},
        {"keyboard pad 5", 6, TAVLIB_UI_KEYBOARD_ASSIGN_OPTION1, 5 << 16, 3, 0},
        {"menu window", 1, TAVLIB_UI_MENU_WINDOW, 0, 2, TAVLIB_UI_MENU_WINDOW_VGA},
        {"menu frame", 1, TAVLIB_UI_MENU_FRAME, 0, 2, TAVLIB_UI_MENU_FRAME_AUTO},
        {"png", 8, TAVLIB_UI_MISC_SCREEN_CAPTURE_PNG, 0, 2, 0},
        {"background", 9, TAVLIB_UI_SYSTEM_BACKGROUND_RUN, 0, 2, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The pattern differs from every expected value and fills all four bytes, so a read that
        // writes nothing, or only part of the cell, cannot pass as a default of 0 or 1.
        uint32_t cell = 0xDEADBEEF;
        void* a2 = c.Dest == 2 ? static_cast<void*>(&cell) : V(c.Arg2);
        void* a3 = c.Dest == 3 ? static_cast<void*>(&cell) : nullptr;
        ASSERT_EQ(TAVUI_GetConfig(static_cast<TAVLIB_UI_CONFIG>(c.Config), V(c.Arg1), a2, a3), TAVLIB_RESULT_OK);
        EXPECT_EQ(cell, c.Expected);
    }
}

TEST_F(ConfigAccess, WritesReadBackWithTheirRules) {
    auto set = [](int config, intptr_t a1, void* a2, void* a3 = nullptr) {
        return TAVUI_SetConfig(static_cast<TAVLIB_UI_CONFIG>(config), V(a1), a2, a3);
    };
    // The result code is dropped on purpose: a failed read leaves 0xDEADBEEF in the cell, and the
    // caller's comparison fails on that.
    auto get = [](int config, intptr_t a1, intptr_t a2 = 0, bool dest3 = false) {
        uint32_t cell = 0xDEADBEEF;
        void* p2 = dest3 ? V(a2) : static_cast<void*>(&cell);
        TAVUI_GetConfig(static_cast<TAVLIB_UI_CONFIG>(config), V(a1), p2, dest3 ? &cell : nullptr);
        return cell;
    };
    EXPECT_EQ(set(4, TAVLIB_UI_SOUND_FDDSEEK, V(1)), TAVLIB_RESULT_OK);
    EXPECT_EQ(set(4, TAVLIB_UI_SOUND_SOURCE, V(TAVLIB_UI_SOUND_SOURCE_BEEP), V(0)), TAVLIB_RESULT_OK);
    EXPECT_EQ(get(4, TAVLIB_UI_SOUND_FDDSEEK), 1u);  // a source write changes only its source
    EXPECT_EQ(get(4, TAVLIB_UI_SOUND_SOURCE, TAVLIB_UI_SOUND_SOURCE_BEEP, true), 0u);
    // An unsuitable quality is not an error for the host: the write returns OK and the setting
    // still reads 3, its default.
    EXPECT_EQ(set(4, TAVLIB_UI_SOUND_QUALITY, V(7)), TAVLIB_RESULT_OK);
    EXPECT_EQ(get(4, TAVLIB_UI_SOUND_QUALITY), 3u);
    // Values above the range are brought down to its top and accepted: 20 becomes 9 here, and the
    // JPEG setting below turns 150 into 100.
    EXPECT_EQ(set(8, TAVLIB_UI_MISC_SCREEN_CAPTURE_PNG, V(20)), TAVLIB_RESULT_OK);
    EXPECT_EQ(get(8, TAVLIB_UI_MISC_SCREEN_CAPTURE_PNG), 9u);
    EXPECT_EQ(set(8, TAVLIB_UI_MISC_SCREEN_CAPTURE_JPEG, V(150)), TAVLIB_RESULT_OK);
    EXPECT_EQ(get(8, TAVLIB_UI_MISC_SCREEN_CAPTURE_JPEG), 100u);
    // The sub-code packs two numbers, the pad in the upper 16 bits and the place in the lower: (3
    // << 16) | 11 is 0x3000B. The same packed value has to be used to read it back.
    EXPECT_EQ(set(6, TAVLIB_UI_KEYBOARD_ASSIGN_OPTION2, V((3 << 16) | 11), V(0x1234)), TAVLIB_RESULT_OK);
    EXPECT_EQ(get(6, TAVLIB_UI_KEYBOARD_ASSIGN_OPTION2, (3 << 16) | 11, true), 0x1234u);
    EXPECT_EQ(set(7, TAVLIB_UI_JOYPAD_SUCC, V((1 << 16) | 4), V(9)), TAVLIB_RESULT_OK);
    EXPECT_EQ(get(7, TAVLIB_UI_JOYPAD_SUCC, (1 << 16) | 4, true), 1u);  // truths go out as 0 or 1
    EXPECT_EQ(set(5, 10, V(0x41)), TAVLIB_RESULT_OK);                   // out of range: absorbed
    EXPECT_EQ(set(5, 9, V(0x41)), TAVLIB_RESULT_OK);
    EXPECT_EQ(get(5, 9), 0x41u);
    // Unlike the out-of-range writes above, which return OK, an unknown menu window code is
    // refused, and the next lines show that a known one is taken.
    EXPECT_EQ(set(1, TAVLIB_UI_MENU_WINDOW, V(3)), TAVLIB_RESULT_ERROR);
    EXPECT_EQ(set(1, TAVLIB_UI_MENU_WINDOW, V(TAVLIB_UI_MENU_WINDOW_XGA)), TAVLIB_RESULT_OK);
    EXPECT_EQ(get(1, TAVLIB_UI_MENU_WINDOW), uint32_t(TAVLIB_UI_MENU_WINDOW_XGA));
    EXPECT_EQ(Main().ClientSize(), (tav::forms::Size{640, 446}));  // marks only
    // Null and empty are different titles: null is refused, while an empty string is accepted and
    // clears the caption.
    EXPECT_EQ(set(0, TAVLIB_UI_WINDOW_TITLE, nullptr), TAVLIB_RESULT_ERROR);
    EXPECT_EQ(set(0, TAVLIB_UI_WINDOW_TITLE, const_cast<char*>("")), TAVLIB_RESULT_OK);
    EXPECT_EQ(Main().Text(), "");
    // The host passes the title in code page 932. The window and the configuration must both hold
    // it converted to UTF-8.
    EXPECT_EQ(set(0, TAVLIB_UI_WINDOW_TITLE, const_cast<char*>("\x83\x51\x81\x5b\x83\x80")), TAVLIB_RESULT_OK);
    EXPECT_EQ(Main().Text(), "ゲーム");
    EXPECT_EQ(Config().Title(), std::optional<std::string>("ゲーム"));
    // Clearing needs no value, so null is fine here, while the comment write two lines down
    // refuses it.
    EXPECT_EQ(set(11, TAVLIB_UI_SAVE_FILE_CLEAR_LIST, nullptr), TAVLIB_RESULT_OK);
    EXPECT_EQ(Config().SelectSaveFile(), 0xFFFFFFFFu);
    EXPECT_EQ(set(11, TAVLIB_UI_SAVE_FILE_COMMENT, nullptr), TAVLIB_RESULT_ERROR);
    EXPECT_TRUE(Events().empty());
}

// Every scalar row through the host: a write in the row's layout reaches
// its field (a truth from any nonzero pattern), a read gives it back, the
// window follows where the row says, and nothing is reported.
TEST_F(ConfigAccess, EveryScalarRowWritesAndReadsBackThroughTheHost) {
    for (const tav::SettingRow& row : tav::SettingRows) {
        // Rows without a getter are not single values, so there is no field to compare, and they
        // are left to the other tests.
        if (!row.Field.Get) continue;
        SCOPED_TRACE(std::string(row.Name));
        const bool bool_ = row.Field.Type == tav::SettingType::Bool;
        const uint32_t sample = Sample(row, row.Field.Get(Config()));
        // A constant row stores its own fixed value whatever the host passes, so the sample plays
        // no part in what is expected of it.
        const uint32_t stored = row.Write == tav::SettingArg::Constant ? row.WriteConstant : sample;
        // For a truth, 0x100 catches a conversion that looks only at the lowest bit or byte: cut
        // to eight bits it would be 0 and read as false.
        void* value = V(bool_ && sample ? 0x100 : sample);  // no low bit set: still true
        void* sub = V(row.Sub == tav::NoSub ? 0 : row.Sub);
        const auto config = static_cast<TAVLIB_UI_CONFIG>(row.Config);
        switch (row.Write) {
        case tav::SettingArg::Arg2:
            ASSERT_EQ(TAVUI_SetConfig(config, V(row.Item), value, nullptr), TAVLIB_RESULT_OK);
            break;
        case tav::SettingArg::Arg3:
            ASSERT_EQ(TAVUI_SetConfig(config, V(row.Item), sub, value), TAVLIB_RESULT_OK);
            break;
        case tav::SettingArg::Constant:
            ASSERT_EQ(TAVUI_SetConfig(config, V(row.Item), sub, nullptr), TAVLIB_RESULT_OK);
            break;
        default: FAIL() << "a scalar row is written from an argument or as a constant";
        }
        // The field is checked directly before it is read through the host, so a fault in the
        // write shows apart from one in the read. Rows that cannot be read get only this check.
        EXPECT_EQ(row.Field.Get(Config()), stored);
        if (row.Effect == tav::SettingEffect::QuickMenu) {
            EXPECT_EQ(Main().QuickSaveMenuItem->Visible(), stored != 0);
        }
        uint32_t cell = 0xDEADBEEF;
        if (row.Read == tav::SettingArg::Arg2) {
            ASSERT_EQ(TAVUI_GetConfig(config, V(row.Item), &cell, nullptr), TAVLIB_RESULT_OK);
            EXPECT_EQ(cell, stored);
        } else if (row.Read == tav::SettingArg::Arg3) {
            ASSERT_EQ(TAVUI_GetConfig(config, V(row.Item), sub, &cell), TAVLIB_RESULT_OK);
            EXPECT_EQ(cell, stored);
        }
    }
    EXPECT_TRUE(Events().empty());
}

// The MIDI device name as a host reads it back, into a 300-byte buffer
// filled with 0x55 first, so a write past the 257 bytes allowed shows.
void ReadMidiDevice(char (&buf)[300]) {
    // Taking the array by reference keeps its length in the type, so sizeof is 300 here and not
    // the size of a pointer.
    std::memset(buf, 0x55, sizeof buf);
    // A failed ASSERT leaves only this helper, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to end their test as well.
    ASSERT_EQ(
        TAVUI_GetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_SOURCE), V(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE), buf),
        TAVLIB_RESULT_OK);
}

TEST_F(ConfigAccess, MidiDeviceNameIsCutAt256BytesWithoutSplittingACharacter) {
    struct Case {
        std::string Name;
        size_t ExpectedBytes;
    };
    // The limit counts bytes without the NUL. 255 letters and a two-byte character make 257, and
    // cutting at 256 would leave its lead byte alone, so the text ends at 255. With 254 letters
    // the character ends exactly at 256 and stays.
    const Case cases[] = {
        {"", 0},
        {std::string(300, 'a'), 256},
        {std::string(255, 'a') + "\x83\x41", 255},  // a double-byte character across the limit is dropped
        {std::string(254, 'a') + "\x83\x41", 256},
    };
    for (const Case& c : cases) {
        // The empty case writes nothing and reads the name as it is before any write. It has to
        // stay first, since later cases leave a name behind.
        if (!c.Name.empty())
            TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_SOURCE), V(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE),
                            const_cast<char*>(c.Name.c_str()));
        char buf[300];
        ASSERT_NO_FATAL_FAILURE(ReadMidiDevice(buf));
        EXPECT_EQ(std::strlen(buf), c.ExpectedBytes);
        EXPECT_EQ(std::string(buf), c.Name.substr(0, c.ExpectedBytes));
        // 256 bytes and the NUL fill indexes 0 to 256, so 257 is the first byte that must keep its
        // filling.
        EXPECT_EQ(buf[257], 0x55);
    }
}

// A host whose manifest makes UTF-8 its ANSI code page: the cut keeps whole
// characters of every length, so the name read back is valid UTF-8.
TEST_F(ConfigAccess, MidiDeviceNameIsCutAtACharacterOfAUtf8CodePage) {
    // The module started again with that code page.
    struct Utf8CodePage {
        Utf8CodePage() { Restart(&tav::text::Utf8Codec()); }
        // Runs also when an ASSERT leaves the test early, so the module is running again without
        // this codec by the time the fixture is torn down.
        ~Utf8CodePage() { Restart(nullptr); }
        static void Restart(const tav::text::AnsiCodec* codec) {
            // The module is stopped before the codec is exchanged and started after it, so no text
            // is converted by one codec and read back by another within a run.
            TAVUI_Term();
            tav::UI.UseCodec(codec);
            EXPECT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        }
    } codePage;
    struct Case {
        std::string Name;
        size_t ExpectedBytes;
    };
    const std::string hiragana = "\xE3\x81\x82", emoji = "\xF0\x9F\x98\x80";
    // Each first case passes the limit by one byte: 254 + 3 and 253 + 4 both make 257, so the
    // whole character goes and 254 or 253 bytes remain. 253 + 3 fits exactly. In 252 + 4 + 1 only
    // the final b is lost, leaving 256.
    const Case cases[] = {
        {std::string(254, 'a') + hiragana, 254},   {std::string(253, 'a') + hiragana, 256},
        {std::string(253, 'a') + emoji, 253},      {std::string(252, 'a') + emoji + "b", 256},
        {std::string(255, 'a') + "\xC3\xA9", 255},
    };
    for (const Case& c : cases) {
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_SOURCE), V(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE),
                        const_cast<char*>(c.Name.c_str()));
        char buf[300];
        ASSERT_NO_FATAL_FAILURE(ReadMidiDevice(buf));
        EXPECT_EQ(std::string(buf), c.Name.substr(0, c.ExpectedBytes));
        EXPECT_EQ(buf[257], 0x55);
    }
}

TEST_F(ConfigAccess, CapturePathNeedsRoomForTheWholeTextAndItsNul) {
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH), const_cast<char*>("C:\\cap"),
                    nullptr);
    // The path has 6 characters and needs 7 bytes with its NUL, so 6 is the closest size that must
    // fail. A refused read leaves the buffer untouched and does not hand out a shortened path.
    for (intptr_t size : {0, 1, 6}) {
        char buf[16];
        std::memset(buf, 0x55, sizeof buf);
        EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH), buf, V(size)),
                  TAVLIB_RESULT_ERROR);
        for (char ch : buf) EXPECT_EQ(ch, 0x55);
    }
    char buf[7];
    EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH), buf, V(7)),
              TAVLIB_RESULT_OK);
    EXPECT_STREQ(buf, "C:\\cap");
    // One byte is just enough for the NUL of an empty text, so a path that was never set still
    // reads with OK.
    char one[1] = {'z'};
    EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH), one, V(1)),
              TAVLIB_RESULT_OK);
    EXPECT_EQ(one[0], '\0');  // absent path: an empty string
}

TEST_F(ConfigAccess, GameViewRectReadNeedsADestination) {
    EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), nullptr, nullptr),
              TAVLIB_RESULT_ERROR);
}

}  // namespace
}  // namespace tav_test
