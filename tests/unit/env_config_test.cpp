/*
 * Checks the settings model EnvConfig through tables of cases: scalar settings, ten-key and pad
 * tables, texts, lists and save file rows. A case builds a fresh model, writes to it as the host
 * would, with raw pointers, 32-bit patterns and CP932 bytes, and compares what the model reads
 * back with the value the table states. Scalars are driven both by the SettingRows table and by
 * named accessors, while the other groups use small tables of function pointers so that one test
 * body serves several fields. Within a case the writes run in order on one model, because much of
 * what is checked is whether a later write replaces or keeps what an earlier one stored.
 */
#include "settings/env_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_text.h"
#include "setting_samples.h"
#include "settings/save_file_row.h"
#include "settings/setting_rows.h"

namespace {

using tav::EnvConfig;
using tav::SaveFileRow;

// An array argument from the host: a null pointer, or exactly these entries
// (no more, so that ASan reports a read past the last one).
using HostArray = std::optional<std::vector<const char*>>;

// An absent HostArray becomes a null argument. The pointer is borrowed from the vector, so the
// HostArray must outlive the call that receives it.
const char* const* Pointer(const HostArray& Array) { return Array ? Array->data() : nullptr; }

// ---------------------------------------------------------------------------
// Scalar settings: every row with a field, from the table of settings.

using tav::SettingRow;
using tav::SettingRows;

// Rows without a Field.Get cannot be read as a plain number and are left out. The result points
// into SettingRows itself rather than at copies, so two calls give the same addresses and rows can
// be compared by pointer.
std::vector<const SettingRow*> ScalarRows() {
    std::vector<const SettingRow*> Rows;
    for (const SettingRow& Row : SettingRows) {
        if (Row.Field.Get) Rows.push_back(&Row);
    }
    return Rows;
}

// The defaults that differ from zero and false; every other setting starts
// at zero, false or absent.
struct NonZeroDefault {
    std::string_view Name;
    uint32_t Value;
};
const NonZeroDefault kNonZeroDefaults[] = {
    {"SoundQuality", 3},    {"SoundVolume", 100}, {"SoundSourceBeep", 1}, {"SoundSourceFM", 1},
    {"SoundSourceMidi", 1}, {"JoypadNum", 1},     {"JoypadButtons", 2},
};

// Looks the row up by name and falls back to 0, which also stands for false. SoundVolume gives
// 100, for example, and a row not listed above gives 0.
uint32_t SpecDefault(const SettingRow& Row) {
    for (const NonZeroDefault& D : kNonZeroDefaults) {
        if (D.Name == Row.Name) return D.Value;
    }
    return 0;
}

// The default is passed along so that the sample can be chosen to differ from it;
// EachWriterChangesOnlyItsField asserts that it does.
uint32_t Sample(const SettingRow& Row) { return tav_test::Sample(Row, SpecDefault(Row)); }

TEST(EnvConfigDefaults, ScalarsReadTheirDefaults) {
    const EnvConfig Config{tav_test::HostText()};
    for (const NonZeroDefault& D : kNonZeroDefaults) {
        // SpecDefault ignores a listed name that matches no row, so a misspelt or renamed entry
        // has to be caught here.
        EXPECT_TRUE(std::any_of(SettingRows.begin(), SettingRows.end(), [&](const SettingRow& R) {
            return R.Name == D.Name;
        })) << D.Name;
    }
    for (const SettingRow* Row : ScalarRows()) {
        EXPECT_EQ(Row->Field.Get(Config), SpecDefault(*Row)) << Row->Name;
    }
    // From here on the defaults are also stated as literals, so these checks do not depend on the
    // kNonZeroDefaults table or on SpecDefault.
    EXPECT_EQ(Config.SoundQuality(), TAVLIB_UI_SOUND_QUALITY_HIGH);
    EXPECT_EQ(tav_test::ReadRow(Config, tav::SettingNamed("SoundVolume")), 100);
    for (const SettingRow* source : {&tav::SettingNamed("SoundSourceBeep"), &tav::SettingNamed("SoundSourceFM"),
                                     &tav::SettingNamed("SoundSourceMidi")})
        EXPECT_EQ(tav_test::ReadRow(Config, *source), 1) << source->Name;
    EXPECT_FALSE(Config.DisableSoundSourceBeep());
    EXPECT_EQ(Config.JoypadNum(), 1);
    EXPECT_EQ(tav_test::ReadRow(Config, tav::SettingNamed("JoypadButtons")), 2);
}

// Each row's store reaches its own field and no other one.
TEST(EnvConfigScalars, EachWriterChangesOnlyItsField) {
    for (const SettingRow* Written : ScalarRows()) {
        SCOPED_TRACE(Written->Name);
        // If the sample equalled the default, a store that did nothing would pass the loop below.
        ASSERT_NE(Sample(*Written), SpecDefault(*Written));
        EnvConfig Config{tav_test::HostText()};
        tav::StoreSetting(*Written, Config, Sample(*Written));
        for (const SettingRow* Row : ScalarRows()) {
            // Rows are told apart by address, which works because both ScalarRows calls point into
            // the same table. The written row must show its sample and the others their defaults,
            // so a store that lands in a neighbour's field fails twice.
            EXPECT_EQ(Row->Field.Get(Config), Row == Written ? Sample(*Row) : SpecDefault(*Row)) << Row->Name;
        }
    }
}

// The model's named accessors read the rows' fields.
struct Accessor {
    const char* Name;
    // int64_t holds signed, unsigned and bool results without loss, so a single pointer type fits
    // accessors of differing return types.
    int64_t (*Read)(const EnvConfig&);
};

// Lambdas without captures convert to plain function pointers, so an entry keeps no state and gets
// the model as its argument.
const Accessor kAccessors[] = {
    {"BackgroundRun", [](const EnvConfig& C) -> int64_t { return C.BackgroundRun(); }},
    {"SoundQuality", [](const EnvConfig& C) -> int64_t { return C.SoundQuality(); }},
    {"DisableSoundSourceBeep", [](const EnvConfig& C) -> int64_t { return C.DisableSoundSourceBeep(); }},
    {"JoypadNum", [](const EnvConfig& C) -> int64_t { return C.JoypadNum(); }},
    {"HideQuickSave", [](const EnvConfig& C) -> int64_t { return C.HideQuickSave(); }},
    {"QuickSave", [](const EnvConfig& C) -> int64_t { return C.QuickSave(); }},
    {"ScreenCaptureKeyCode", [](const EnvConfig& C) -> int64_t { return C.ScreenCaptureKeyCode(); }},
    {"ScreenCaptureFileType", [](const EnvConfig& C) -> int64_t { return C.ScreenCaptureFileType(); }},
    {"ScreenCapturePngOption", [](const EnvConfig& C) -> int64_t { return C.ScreenCapturePngOption(); }},
    {"ScreenCaptureJpegOption", [](const EnvConfig& C) -> int64_t { return C.ScreenCaptureJpegOption(); }},
    {"MovieCaptureKeyCode", [](const EnvConfig& C) -> int64_t { return C.MovieCaptureKeyCode(); }},
    {"SelectSaveFile", [](const EnvConfig& C) -> int64_t { return C.SelectSaveFile(); }},
};

TEST(EnvConfigScalars, NamedAccessorsReadTheirRows) {
    for (const Accessor& A : kAccessors) {
        SCOPED_TRACE(A.Name);
        const auto Row =
            std::find_if(SettingRows.begin(), SettingRows.end(), [&](const SettingRow& R) { return R.Name == A.Name; });
        // The iterator is dereferenced below, so a name without a row has to end the test here.
        ASSERT_NE(Row, SettingRows.end());
        EnvConfig Config{tav_test::HostText()};
        tav::StoreSetting(*Row, Config, Sample(*Row));
        const int64_t Read = A.Read(Config);
        // Narrowing back to 32 bits makes signed and unsigned accessors comparable with the
        // sample: a read of -1 becomes 0xFFFFFFFF, the same pattern a row holds.
        EXPECT_EQ(static_cast<uint32_t>(Read), Sample(*Row));
    }
}

// Input and Stored are 64 bits wide so that a table entry can be written either as -1 or as
// 0xFFFFFFFF. The test reduces both to 32 bits before use. The same pattern can end differently by
// field: 0xFFFFFFFF is -1 to SoundQuality, which is under its limit and kept, but a huge unsigned
// number to ScreenCapturePngOption, which stores 9.
struct GuardedWrite {
    const char* Field;
    int64_t Input;
    int64_t Stored;
};

// Inputs arrive as 32-bit patterns from the host, hence the unsigned forms.
const GuardedWrite kGuardedWrites[] = {
    {"SoundQuality", 4, 3},
    {"SoundQuality", 7, 3},
    {"SoundQuality", INT32_MAX, 3},
    {"SoundQuality", 0, 0},
    {"SoundQuality", 2, 2},
    {"SoundQuality", -1, -1},  // below 4 as a signed number
    {"SoundQuality", INT32_MIN, INT32_MIN},
    {"ScreenCapturePngOption", 12, 9},
    {"ScreenCapturePngOption", 10, 9},
    {"ScreenCapturePngOption", 9, 9},
    {"ScreenCapturePngOption", 0, 0},
    {"ScreenCapturePngOption", 0x80000000, 9},
    {"ScreenCapturePngOption", 0xFFFFFFFF, 9},
    {"ScreenCaptureJpegOption", 150, 100},
    {"ScreenCaptureJpegOption", 101, 100},
    {"ScreenCaptureJpegOption", 100, 100},
    {"ScreenCaptureJpegOption", 0, 0},
    {"ScreenCaptureJpegOption", 0x80000000, 100},
    {"ScreenCaptureJpegOption", 0xFFFFFFFF, 100},
};

// Through the rows and through the named writers alike.
TEST(EnvConfigScalars, QualityGuardAndCaptureClamps) {
    for (const GuardedWrite& Case : kGuardedWrites) {
        SCOPED_TRACE(testing::Message() << Case.Field << " <- " << Case.Input);
        const auto Row = std::find_if(SettingRows.begin(), SettingRows.end(),
                                      [&](const SettingRow& R) { return R.Name == Case.Field; });
        ASSERT_NE(Row, SettingRows.end());
        // Conversion to uint32_t is modulo 2^32, so -1 turns into 0xFFFFFFFF and INT32_MIN into
        // 0x80000000.
        const auto Bits = static_cast<uint32_t>(Case.Input);
        EnvConfig ByRow{tav_test::HostText()};
        tav::StoreSetting(*Row, ByRow, Bits);
        EXPECT_EQ(Row->Field.Get(ByRow), static_cast<uint32_t>(Case.Stored));
        // A second fresh model keeps the value stored through the row from hiding a named writer
        // that stores nothing.
        EnvConfig ByName{tav_test::HostText()};
        const std::string_view Name = Case.Field;
        // A field added to kGuardedWrites needs its own branch here. Without one nothing is
        // written and the check below compares against the default.
        if (Name == "SoundQuality") ByName.SoundQuality(static_cast<int32_t>(Bits));
        if (Name == "ScreenCapturePngOption") ByName.ScreenCapturePngOption(Bits);
        if (Name == "ScreenCaptureJpegOption") ByName.ScreenCaptureJpegOption(Bits);
        EXPECT_EQ(Row->Field.Get(ByName), static_cast<uint32_t>(Case.Stored));
    }
}

// ---------------------------------------------------------------------------
// Ten-key and pad tables.

constexpr uint32_t CellValue(int Pad, int Button) {
    // Pad and button occupy separate bytes, so pad 3, button 11 gives 0x8000030B and no two cells
    // share a value. The top bit keeps even cell (0, 0) non-zero, and it shows up a read that goes
    // through a signed 32-bit type, because that would come back negative in int64_t.
    return 0x80000000u | static_cast<uint32_t>(Pad) << 8 | static_cast<uint32_t>(Button);
}

struct PadField {
    const char* Name;
    // True for tables of bool, where a cell can only read back as 0 or 1 and CellValue would not
    // survive the round trip.
    bool Flag;
    // Arguments are pad, then button, here and in Write. The value travels as int64_t so that flag
    // and number tables share one signature.
    int64_t (*Read)(const EnvConfig&, int, int);
    void (*Write)(EnvConfig&, int, int, int64_t);
};

const PadField kPadFields[] = {
    {"KeyboardAssignOption1", false,
     [](const EnvConfig& C, int P, int B) -> int64_t { return C.KeyboardAssignOption1(P, B); },
     [](EnvConfig& C, int P, int B, int64_t V) { C.KeyboardAssignOption1(P, B, static_cast<uint32_t>(V)); }},
    {"KeyboardAssignOption2", false,
     [](const EnvConfig& C, int P, int B) -> int64_t { return C.KeyboardAssignOption2(P, B); },
     [](EnvConfig& C, int P, int B, int64_t V) { C.KeyboardAssignOption2(P, B, static_cast<uint32_t>(V)); }},
    {"KeyboardSucc", true, [](const EnvConfig& C, int P, int B) -> int64_t { return C.KeyboardSucc(P, B); },
     [](EnvConfig& C, int P, int B, int64_t V) { C.KeyboardSucc(P, B, V != 0); }},
    {"JoypadAssignOption1", false,
     [](const EnvConfig& C, int P, int B) -> int64_t { return C.JoypadAssignOption1(P, B); },
     [](EnvConfig& C, int P, int B, int64_t V) { C.JoypadAssignOption1(P, B, static_cast<uint32_t>(V)); }},
    {"JoypadAssignOption2", false,
     [](const EnvConfig& C, int P, int B) -> int64_t { return C.JoypadAssignOption2(P, B); },
     [](EnvConfig& C, int P, int B, int64_t V) { C.JoypadAssignOption2(P, B, static_cast<uint32_t>(V)); }},
    {"JoypadSucc", true, [](const EnvConfig& C, int P, int B) -> int64_t { return C.JoypadSucc(P, B); },
     [](EnvConfig& C, int P, int B, int64_t V) { C.JoypadSucc(P, B, V != 0); }},
};

// What cell (Pad, Button) of Field holds after FillPad(..., Pattern).
int64_t Expected(const PadField& Field, int Pad, int Button, bool Pattern) {
    // A table that was not written is expected to hold zero throughout, flags included.
    if (!Pattern) return 0;
    return Field.Flag ? (Pad * 12 + Button) % 3 == 0 : CellValue(Pad, Button);
}

// Covers the full table of 4 pads by 12 buttons. Values come from Expected, as in ExpectPad, so
// what is written and what is checked cannot drift apart.
void FillPad(EnvConfig& Config, const PadField& Field, bool Pattern) {
    for (int Pad = 0; Pad < 4; ++Pad) {
        for (int Button = 0; Button < 12; ++Button)
            Field.Write(Config, Pad, Button, Expected(Field, Pad, Button, Pattern));
    }
}

// Uses non-fatal expectations, so one run reports each cell that differs, with its pad and button,
// instead of stopping at the first.
void ExpectPad(const EnvConfig& Config, const PadField& Field, bool Pattern) {
    for (int Pad = 0; Pad < 4; ++Pad) {
        for (int Button = 0; Button < 12; ++Button) {
            EXPECT_EQ(Field.Read(Config, Pad, Button), Expected(Field, Pad, Button, Pattern))
                << Field.Name << " pad " << Pad << " button " << Button;
        }
    }
}

TEST(EnvConfigTables, EachPadCellHoldsItsOwnValue) {
    for (const PadField& Written : kPadFields) {
        SCOPED_TRACE(Written.Name);
        EnvConfig Config{tav_test::HostText()};
        FillPad(Config, Written, true);
        // The address comparison picks out the table just filled. The other five must still read
        // zero, which catches tables that share storage or accessors wired to the wrong one.
        for (const PadField& Field : kPadFields) ExpectPad(Config, Field, &Field == &Written);
    }
}

struct PadIndex {
    int Pad;
    int Button;
};

// Several pairs are outside the table although a flat index of Pad * 12 + Button would fall inside
// it: {0, 12} gives 12, which is cell (1, 0); {1, -1} gives 11, which is cell (0, 11); {-1, 12}
// gives 0, which is cell (0, 0). Pad and button therefore have to be range-checked separately. The
// INT_MIN and INT_MAX entries also need the check to come before the multiplication, which would
// overflow.
const PadIndex kOutsidePads[] = {
    {4, 0},
    {0, 12},
    {3, 12},
    {4, 11},
    {-1, 0},
    {0, -1},
    {1, -1},
    {-1, 12},
    {INT_MIN, 0},
    {0, INT_MAX},
    {INT_MAX, INT_MIN},
};

TEST(EnvConfigTables, PadIndexesOutsideTheTableReadZeroAndWriteNothing) {
    for (const PadField& Field : kPadFields) {
        for (const PadIndex& Index : kOutsidePads) {
            SCOPED_TRACE(testing::Message() << Field.Name << " pad " << Index.Pad << " button " << Index.Button);
            // Each valid cell is made non-zero, so an outside read that lands on a real cell
            // cannot pass as the expected 0.
            EnvConfig Full{tav_test::HostText()};
            for (int Pad = 0; Pad < 4; ++Pad) {
                for (int Button = 0; Button < 12; ++Button)
                    Field.Write(Full, Pad, Button, Field.Flag ? 1 : CellValue(Pad, Button));
            }
            EXPECT_EQ(Field.Read(Full, Index.Pad, Index.Button), 0);

            // The opposite setup serves the write: starting from zeros, a stray store into this
            // table shows up as a non-zero cell.
            EnvConfig Empty{tav_test::HostText()};
            Field.Write(Empty, Index.Pad, Index.Button, Field.Flag ? 1 : 0x5A5A5A5A);
            ExpectPad(Empty, Field, false);
        }
    }
}

TEST(EnvConfigTables, TenkeyHoldsTenKeysAndIgnoresOtherIndexes) {
    EnvConfig Config{tav_test::HostText()};
    // Keys get distinct values, 0x80000060 for key 0 up to 0x80000069 for key 9, so a swapped or
    // shared slot is noticed.
    for (int Key = 0; Key < 10; ++Key) Config.Tenkey(Key, 0x80000060u + static_cast<uint32_t>(Key));
    for (int Key = 0; Key < 10; ++Key) EXPECT_EQ(Config.Tenkey(Key), 0x80000060u + static_cast<uint32_t>(Key)) << Key;

    // 10 is the first index past the end and -1 the last before the start; the extremes check that
    // the comparison itself does not wrap.
    for (const int Outside : {-1, 10, 11, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(Outside);
        EXPECT_EQ(Config.Tenkey(Outside), 0u);
        // The outside write goes to an empty model, where a stray store into one of the ten keys
        // would be seen.
        EnvConfig Empty{tav_test::HostText()};
        Empty.Tenkey(Outside, 0x5A);
        for (int Key = 0; Key < 10; ++Key) EXPECT_EQ(Empty.Tenkey(Key), 0u) << Key;
    }
}

// ---------------------------------------------------------------------------
// Texts.

struct TextField {
    const char* Name;
    // Returns the model's own optional by reference, so an absent text stays distinguishable from
    // an empty one. The lambdas below spell out the reference return type because a deduced one
    // would be a copy and would not convert to this pointer.
    const std::optional<std::string>& (*Read)(const EnvConfig&);
    void (*WriteAnsi)(EnvConfig&, const char*);
    void (*WriteUtf8)(EnvConfig&, std::string_view);
};

const TextField kTextFields[] = {
    {"SoundSourceMidiDeviceName",
     [](const EnvConfig& C) -> const std::optional<std::string>& { return C.SoundSourceMidiDeviceName(); },
     [](EnvConfig& C, const char* T) { C.SoundSourceMidiDeviceName(T); },
     [](EnvConfig& C, std::string_view T) { C.SoundSourceMidiDeviceNameUtf8(T); }},
    {"ScreenCapturePath", [](const EnvConfig& C) -> const std::optional<std::string>& { return C.ScreenCapturePath(); },
     [](EnvConfig& C, const char* T) { C.ScreenCapturePath(T); },
     [](EnvConfig& C, std::string_view T) { C.ScreenCapturePathUtf8(T); }},
    {"MovieCapturePath", [](const EnvConfig& C) -> const std::optional<std::string>& { return C.MovieCapturePath(); },
     [](EnvConfig& C, const char* T) { C.MovieCapturePath(T); },
     [](EnvConfig& C, std::string_view T) { C.MovieCapturePathUtf8(T); }},
};

enum class From { Host, Module };

// Source chooses the writer and with it the encoding expected of Text. After is the state once
// this step and those before it have run, so moving or removing a step changes what later ones
// should expect.
struct TextStep {
    From Source;
    const char* Text;  // CP932 from the host, UTF-8 from the module
    std::optional<std::string> After;
};

// One model through these steps in order.
const TextStep kTextSteps[] = {
    {From::Host, nullptr, std::nullopt},
    {From::Host, "", std::nullopt},
    {From::Module, "", std::nullopt},
    {From::Host, "C:\\\x89\xE6\x96\xCA", "C:\\画面"},
    {From::Host, "", "C:\\画面"},
    {From::Host, nullptr, "C:\\画面"},
    {From::Module, "", "C:\\画面"},
    {From::Module, "D:\\モード", "D:\\モード"},  // stored as it is, not decoded again
    {From::Host, "\x83\x82", "モ"},
};

TEST(EnvConfigTexts, NullOrEmptyKeepsTheStoredText) {
    for (const TextField& Field : kTextFields) {
        SCOPED_TRACE(Field.Name);
        EnvConfig Config{tav_test::HostText()};
        // All steps share one model. The early ones show that null and empty leave an absent text
        // absent, and the later ones that they leave a stored path alone, whichever writer is
        // used.
        for (const TextStep& Step : kTextSteps) {
            SCOPED_TRACE(Step.Text ? Step.Text : "(null)");
            if (Step.Source == From::Host) {
                Field.WriteAnsi(Config, Step.Text);
            } else {
                // Text is turned into a string_view here, which must not be built from a null
                // pointer, so steps from the module need a non-null Text.
                Field.WriteUtf8(Config, Step.Text);
            }
            EXPECT_EQ(Field.Read(Config), Step.After);
        }
    }
}

// The title follows a different rule from the texts above: an empty string replaces the old title
// and counts as present. Comparing the optional with "" would fail if it were absent.
TEST(EnvConfigTexts, TitleStoresEmptyAsPresent) {
    EnvConfig Config{tav_test::HostText()};
    Config.Title("\x83\x82\x81\x5B\x83\x68");
    EXPECT_EQ(Config.Title(), "モード");
    Config.Title("");
    EXPECT_EQ(Config.Title(), "");
}

// ---------------------------------------------------------------------------
// Lists.

struct ListField {
    const char* Name;
    // An outer nullopt means that no list was ever stored, which the cases keep apart from a list
    // that has entries.
    const std::optional<std::vector<std::string>>& (*Read)(const EnvConfig&);
    void (*Write)(EnvConfig&, const char* const*);
};

const ListField kListFields[] = {
    {"FullScreenModeList",
     [](const EnvConfig& C) -> const std::optional<std::vector<std::string>>& { return C.FullScreenModeList(); },
     [](EnvConfig& C, const char* const* L) { C.FullScreenModeList(L); }},
    {"SoundSourceMidiDeviceNameList",
     [](const EnvConfig& C) -> const std::optional<std::vector<std::string>>& {
         return C.SoundSourceMidiDeviceNameList();
     },
     [](EnvConfig& C, const char* const* L) { C.SoundSourceMidiDeviceNameList(L); }},
};

using Strings = std::vector<std::string>;

// After is the state once all Writes have run, not after each one.
struct ListCase {
    const char* Name;
    std::vector<HostArray> Writes;  // in order, on one fresh model
    std::optional<Strings> After;
};

// Reading stops at the first null or empty string, and if that is the first entry, or the argument
// is null, the stored list is kept. So "1024x768", "", "1280x1024" leaves one entry, and "", "B"
// after a list of "A" still leaves "A". Arrays that end right at their stopping entry have nothing
// behind it to read. In the last case four bytes make two characters, and then two bytes make two,
// since CP932 mixes double-byte and single-byte characters.
const ListCase kListCases[] = {
    {"two entries and a null", {HostArray({"640x400", "800x600", nullptr})}, Strings{"640x400", "800x600"}},
    {"then one entry, an empty string and a third",
     {HostArray({"640x400", "800x600", nullptr}), HostArray({"1024x768", "", "1280x1024"})},
     Strings{"1024x768"}},
    {"nothing after the empty string is read", {HostArray({"1024x768", ""})}, Strings{"1024x768"}},
    {"nothing after the null is read", {HostArray({"1024x768", nullptr})}, Strings{"1024x768"}},
    {"null argument keeps an absent list absent", {std::nullopt}, std::nullopt},
    {"null first entry keeps an absent list absent", {HostArray({nullptr})}, std::nullopt},
    {"empty first entry keeps an absent list absent", {HostArray({"", "A", nullptr})}, std::nullopt},
    {"null argument keeps a present list", {HostArray({"A", "B", nullptr}), std::nullopt}, Strings{"A", "B"}},
    {"null first entry keeps a present list",
     {HostArray({"A", "B", nullptr}), HostArray({nullptr})},
     Strings{"A", "B"}},
    {"empty first entry keeps a present list",
     {HostArray({"A", nullptr}), HostArray({"", "B", nullptr})},
     Strings{"A"}},
    {"a new list replaces every entry", {HostArray({"A", "B", "C", nullptr}), HostArray({"D", nullptr})}, Strings{"D"}},
    {"entries are decoded", {HostArray({"\x89\xE6\x96\xCA", "\xB6\xC5", nullptr})}, Strings{"画面", "ｶﾅ"}},
};

TEST(EnvConfigLists, ListRule) {
    for (const ListField& Field : kListFields) {
        for (const ListCase& Case : kListCases) {
            SCOPED_TRACE(testing::Message() << Field.Name << ": " << Case.Name);
            EnvConfig Config{tav_test::HostText()};
            // A nullopt in Writes reaches the model as a null pointer, through Pointer.
            for (const HostArray& Write : Case.Writes) Field.Write(Config, Pointer(Write));
            EXPECT_EQ(Field.Read(Config), Case.After);
        }
    }
}

// ---------------------------------------------------------------------------
// Save files.

SaveFileRow Row(std::optional<std::string> Number, std::optional<std::string> Creator = std::nullopt,
                std::optional<std::string> Updated = std::nullopt, std::optional<std::string> Updater = std::nullopt,
                std::optional<std::string> Comment = std::nullopt) {
    // Columns are number, creator, updated, updater and comment, in that order. One left out is
    // absent, which is not the same as empty: Row("2", "") expects an empty creator and three
    // absent columns.
    return {std::move(Number), std::move(Creator), std::move(Updated), std::move(Updater), std::move(Comment)};
}

// Each element of Adds is one call and yields at most one row, so After may be shorter than Adds.
struct AddCase {
    const char* Name;
    std::vector<HostArray> Adds;
    std::vector<SaveFileRow> After;
};

// A row ends at a null or after five columns, whichever comes first, so a full row may come
// without a terminator and a sixth entry is ignored. Unlike in the lists above, an empty string
// does not end a row, except that an empty number rejects the whole call. Numbers need not be
// unique.
const AddCase kAddCases[] = {
    {"number, creator and a null", {HostArray({"7", "\x8E\x52\x93\x63", nullptr})}, {Row("7", "山田")}},
    {"empty number adds nothing", {HostArray({"", "x", nullptr})}, {}},
    {"null number adds nothing", {HostArray({nullptr})}, {}},
    {"null argument adds nothing", {std::nullopt}, {}},
    {"six entries: five are read", {HostArray({"1", "a", "b", "c", "d", "e"})}, {Row("1", "a", "b", "c", "d")}},
    {"a full row needs no terminator", {HostArray({"1", "a", "b", "c", "d"})}, {Row("1", "a", "b", "c", "d")}},
    {"empty columns are present and empty", {HostArray({"2", "", nullptr})}, {Row("2", "")}},
    {"rows append in order, duplicates kept",
     {HostArray({"3", nullptr}), HostArray({"1", nullptr}), HostArray({"3", nullptr})},
     {Row("3"), Row("1"), Row("3")}},
};

TEST(EnvConfigSaveFiles, AddSaveFileManagerList) {
    for (const AddCase& Case : kAddCases) {
        SCOPED_TRACE(Case.Name);
        EnvConfig Config{tav_test::HostText()};
        for (const HostArray& Add : Case.Adds) Config.AddSaveFileManagerList(Pointer(Add));
        EXPECT_EQ(Config.SaveFileManagerList(), Case.After);
    }
}

// Rows by number, each with its own comment.
const char* const kNumbers[] = {"7", "7", "-1", "4294967295", "+3", "abc"};
constexpr std::size_t kRowCount = std::size(kNumbers);
using Comments = std::array<std::optional<std::string>, kRowCount>;
// Has to be defined before kCommentCases, which copies it during start-up: objects in one source
// file are initialised in the order of their definitions.
const Comments kInitialComments = {"c0", "c1", "c2", "c3", "c4", "c5"};

struct CommentCase {
    const char* Name;
    uint32_t Num;
    const char* Comment;
    Comments After;
};

// A row matches when its number parses as a signed 32-bit value with the same bits as Num.
// 0xFFFFFFFF thus finds row 2, "-1", and not row 3, because "4294967295" is too large to parse.
// Likewise 3 finds "+3", and "abc" matches nothing. When two rows match, as with 7, the first in
// list order takes the comment.
const CommentCase kCommentCases[] = {
    {"only the first row with the number", 7, "new", {"new", "c1", "c2", "c3", "c4", "c5"}},
    {"no row with the number", 5, "new", kInitialComments},
    {"null comment", 7, nullptr, kInitialComments},
    {"empty comment is stored", 7, "", {"", "c1", "c2", "c3", "c4", "c5"}},
    {"number compared as a 32-bit pattern", 0xFFFFFFFF, "new", {"c0", "c1", "new", "c3", "c4", "c5"}},
    {"leading plus", 3, "new", {"c0", "c1", "c2", "c3", "new", "c5"}},
    {"comment is decoded", 7, "\x83\x82", {"モ", "c1", "c2", "c3", "c4", "c5"}},
};

TEST(EnvConfigSaveFiles, SaveFileComment) {
    for (const CommentCase& Case : kCommentCases) {
        SCOPED_TRACE(Case.Name);
        EnvConfig Config{tav_test::HostText()};
        for (std::size_t i = 0; i < kRowCount; ++i) {
            // Five entries fill the row, so no null is needed. The comment pointer stays valid
            // because kInitialComments lives as long as the program.
            const HostArray Inf({kNumbers[i], "who", "when", "who else", kInitialComments[i]->c_str()});
            Config.AddSaveFileManagerList(Pointer(Inf));
        }
        Config.SaveFileComment(Case.Num, Case.Comment);
        const std::vector<SaveFileRow>& List = Config.SaveFileManagerList();
        // The loop below indexes List up to kRowCount, so a wrong size has to stop the test first.
        ASSERT_EQ(List.size(), kRowCount);
        for (std::size_t i = 0; i < kRowCount; ++i) {
            // Column 4 is the comment and column 0 the number, which setting a comment must leave
            // as it was.
            EXPECT_EQ(List[i][4], Case.After[i]) << "row " << i;
            EXPECT_EQ(List[i][0], kNumbers[i]) << "row " << i;
        }
    }
}

TEST(EnvConfigSaveFiles, TheListHandedOutIsTheModelsOwn) {
    EnvConfig Config{tav_test::HostText()};
    const HostArray First({"7", "a", "b", "c", "first"});
    const HostArray Second({"7", "a", "b", "c", "second"});
    Config.AddSaveFileManagerList(Pointer(First));
    Config.AddSaveFileManagerList(Pointer(Second));
    std::vector<SaveFileRow>& List = Config.SaveFileManagerList();
    // The reference gives write access to the stored rows. After the swap, "second" comes first,
    // so the comment for 7 must land there and "first" must move to index 1 unchanged; a list
    // handed out as a copy would fail both checks.
    std::reverse(List.begin(), List.end());
    Config.SaveFileComment(7, "changed");
    EXPECT_EQ(Config.SaveFileManagerList()[0][4], "changed");
    EXPECT_EQ(Config.SaveFileManagerList()[1][4], "first");
}

TEST(EnvConfigSaveFiles, ClearEmptiesTheListAndMarksNoneSelected) {
    EnvConfig Config{tav_test::HostText()};
    const HostArray Inf({"1", nullptr});
    Config.AddSaveFileManagerList(Pointer(Inf));
    // Selecting a row beforehand means the 0xFFFFFFFF read later has to come from the clear.
    Config.SelectSaveFile(1);
    Config.ClearSaveFileManagerList();
    EXPECT_TRUE(Config.SaveFileManagerList().empty());
    EXPECT_EQ(Config.SelectSaveFile(), 0xFFFFFFFFu);
    // Clearing must leave the list usable, with only the new row in it.
    Config.AddSaveFileManagerList(Pointer(Inf));
    EXPECT_EQ(Config.SaveFileManagerList().size(), 1u);
}

struct NumberCase {
    std::optional<std::string> Text;
    std::optional<int32_t> Number;
};

// A number is at most one sign followed by ASCII digits, with nothing before or after, and must
// fit int32_t. Leading zeros are allowed, so "007" is 7. The limits are tried on both sides:
// "2147483647" parses and "2147483648" does not, and the same holds for "-2147483648" and
// "-2147483649". Spaces, hexadecimal, exponents and the full-width digit give no number, as does
// absent text.
const NumberCase kNumberCases[] = {
    {"0", 0},
    {"7", 7},
    {"007", 7},
    {"+7", 7},
    {"-1", -1},
    {"-0", 0},
    {"2147483647", INT32_MAX},
    {"-2147483648", INT32_MIN},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"4294967295", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"", std::nullopt},
    {std::nullopt, std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"+-1", std::nullopt},
    {"-+1", std::nullopt},
    {"--1", std::nullopt},
    {" 7", std::nullopt},
    {"7 ", std::nullopt},
    {"7a", std::nullopt},
    {"0x10", std::nullopt},
    {"1e3", std::nullopt},
    {"７", std::nullopt},
};

TEST(SaveFileRow, ParseSaveFileNumber) {
    for (const NumberCase& Case : kNumberCases) {
        // The placeholder lets a failure on absent text be told from one on the empty string.
        SCOPED_TRACE(Case.Text.value_or("(absent)"));
        EXPECT_EQ(tav::ParseSaveFileNumber(Case.Text), Case.Number);
    }
}

TEST(EnvConfigLifecycle, DisposeReleasesEverythingAndMayRepeat) {
    EnvConfig Config{tav_test::HostText()};
    // Serves both as a mode list and as a save file row. The row is accepted although "A" is not a
    // number, because only an empty or null number is turned away when adding.
    const HostArray List({"A", nullptr});
    Config.Title("t");
    Config.FullScreenModeList(Pointer(List));
    Config.ScreenCapturePath("p");
    Config.AddSaveFileManagerList(Pointer(List));
    // The fields checked below were all filled first, so their absence has to come from this call.
    Config.Dispose();
    EXPECT_FALSE(Config.Title());
    EXPECT_FALSE(Config.FullScreenModeList());
    EXPECT_FALSE(Config.ScreenCapturePath());
    EXPECT_TRUE(Config.SaveFileManagerList().empty());
    // Nothing is checked afterwards; the call itself must cope with a model that has already been
    // released.
    Config.Dispose();
}

}  // namespace
