// The reference's tables of the exported functions and of the module's
// states against the exports: what each function gives, the arguments it
// refuses, and which states let reads and writes work.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "host_interface_doc.h"
#include "module_fixture.h"

namespace tav_test {
namespace {

using namespace tav_test::doc;

// Holds the exported functions to the tables of the host interface document, which the fixture
// parses anew before each test. The tests look up a row, assert that the wording they rely on is
// still there, and then make the calls it describes, so a change in either the document or the
// module fails. The module's state is shared by the steps of a test, so their order matters: a
// block that ends the module with TAVUI_Term starts it again for the next one. This callback only
// accepts events and records nothing.
TAVLIB_RESULT TAVUI_CALL Ignore(TAVLIB_UI_EVENT, void*, void*, void*, void*) { return TAVLIB_RESULT_OK; }

class HostInterfaceLifecycle : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        doc = ParseDocument();
    }
    // Matches by prefix of the first cell, and the first such row wins. A row that isn't found
    // fails the test but still yields cells that can be indexed.
    const std::vector<std::string>& Row(const std::string& table, const std::string& first) {
        const auto rows = doc.Tables.find(table);
        EXPECT_NE(rows, doc.Tables.end()) << table;
        for (const auto& r : rows->second)
            if (r[0].rfind(first, 0) == 0) return r;
        ADD_FAILURE() << "no row " << first << " in " << table;
        // Five empty cells cover the highest index used here, r[4]. The vector is static because
        // the function returns a reference to it.
        static const std::vector<std::string> none(5);
        return none;
    }
    // A read and a write that work while the module runs.
    static bool ReadWorks() {
        int32_t cell = 0;
        return TAVUI_GetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), &cell, nullptr) == TAVLIB_RESULT_OK;
    }
    // Leaves the volume at 40 when it succeeds, which the check of a second TAVUI_Init relies on.
    static bool WriteWorks() {
        return TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), V(40), nullptr) == TAVLIB_RESULT_OK;
    }
    Document doc;
};

TEST_F(HostInterfaceLifecycle, EachFunctionAsItsRowSays) {
    const std::string table = "Function|Result|What it does|Refused when";
    {
        const auto& r = Row(table, "`TAVUI_GetVersion`");
        std::smatch m;
        // The match points into the row's own text, which stays in doc, so m[1] can still be read
        // after the module has ended.
        ASSERT_TRUE(std::regex_search(r[2], m, std::regex(R"(the interface version, (\d+))")));
        EXPECT_EQ(TAVUI_GetVersion(), std::stoul(m[1]));
        ASSERT_NE(r[2].find("before `TAVUI_Init` too"), std::string::npos);
        TAVUI_Term();
        EXPECT_EQ(TAVUI_GetVersion(), std::stoul(m[1]));
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
    }
    {
        const auto& r = Row(table, "`TAVUI_Init`");
        ASSERT_NE(r[3].find("a second `TAVUI_Init`"), std::string::npos);
        // Moves the volume to 40, away from its default of 100, so that settings rebuilt by the
        // second TAVUI_Init would show in the read below.
        WriteWorks();
        const uintptr_t window = Main().Handle();
        EXPECT_EQ(TAVUI_Init(), TAVLIB_RESULT_ERROR);
        ASSERT_NE(r[3].find("the first window and settings stay in use"), std::string::npos);
        EXPECT_EQ(Main().Handle(), window);
        int32_t volume = 0;
        TAVUI_GetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), &volume, nullptr);
        EXPECT_EQ(volume, 40);
        ASSERT_NE(r[2].find("the main window, hidden"), std::string::npos);
        EXPECT_FALSE(Main().Visible());
    }
    {
        const auto& r = Row(table, "`TAVUI_Term`");
        ASSERT_EQ(r[1], "always OK");
        ASSERT_NE(r[3].find("when called twice"), std::string::npos);
        EXPECT_EQ(TAVUI_Term(), TAVLIB_RESULT_OK);
        EXPECT_EQ(TAVUI_Term(), TAVLIB_RESULT_OK);
        // The blocks below need a running module again for the final click on the main window.
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
    }
    // "`Event` is outside 0 to 8": every slot of the range takes a callback,
    // the values around it are refused.
    for (const char* function : {"`TAVUI_AttachEventFunc`", "`TAVUI_DetachEventFunc`"}) {
        const auto& r = Row(table, function);
        SCOPED_TRACE(function);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r[3], m, std::regex(R"(`Event` is outside (\d+) to (\d+))")));
        // The range comes from the document: with 0 and 8 the refused neighbours are -1 and 9.
        const int first = std::stoi(m[1]), last = std::stoi(m[2]);
        const bool attach = std::string(function) == "`TAVUI_AttachEventFunc`";
        const auto call = [attach](int slot) {
            return attach ? TAVUI_AttachEventFunc(TAVLIB_UI_EVENT(slot), &Ignore)
                          : TAVUI_DetachEventFunc(TAVLIB_UI_EVENT(slot));
        };
        // The smallest int is written as a subtraction because the literal 0x80000000 would be
        // unsigned and the list could not be deduced as int.
        for (int slot : {first - 1, last + 1, -0x7FFFFFFF - 1, 0x7FFFFFFF}) EXPECT_EQ(call(slot), TAVLIB_RESULT_ERROR);
        for (int slot = first; slot <= last; ++slot) EXPECT_EQ(call(slot), TAVLIB_RESULT_OK) << slot;
        if (attach) {
            ASSERT_NE(r[3].find("`Func` is null: the slot keeps its old callback"), std::string::npos);
            EXPECT_EQ(TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_MENU, nullptr), TAVLIB_RESULT_ERROR);
        } else {
            ASSERT_NE(r[2].find("emptying an empty slot is OK"), std::string::npos);
            // The loop above has just emptied this slot, so this call detaches from an empty one.
            EXPECT_EQ(call(first), TAVLIB_RESULT_OK);
        }
    }
    // The null callback left slot 0 as it was: the pause still reaches it.
    DetachAll();
    // The detach pass left the slots of the range empty, so callbacks are attached again before
    // the null one is tried.
    AttachAll();
    EXPECT_EQ(TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_MENU, nullptr), TAVLIB_RESULT_ERROR);
    ShowActive();
    Main().PauseMenuItem->PerformClick();
    EXPECT_FALSE(Events().empty());
}

TEST_F(HostInterfaceLifecycle, ReadsAndWritesWorkInTheStatesTheTableSays) {
    const std::string table = "State|Settings model|Main window|Reached by|Reads and writes";
    // Tests the module as it stands, so the caller must bring it into the state first.
    const auto expect = [&](const std::string& state) {
        const auto& r = Row(table, state);
        SCOPED_TRACE(state);
        // Any other wording fails here instead of counting as "refused" in the comparisons below.
        ASSERT_TRUE(r[4] == "work" || r[4] == "refused") << r[4];
        EXPECT_EQ(ReadWorks(), r[4] == "work");
        EXPECT_EQ(WriteWorks(), r[4] == "work");
        EXPECT_EQ(bool(tav::UI.Main), r[2] == "held");
    };
    expect("Running");
    TAVUI_Term();
    expect("Idle");
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
    // "the user answered Yes to "ゲームを終了します""
    const std::vector<std::string> question = Quoted(Row(table, "Exit confirmed")[3]);
    ASSERT_EQ(question.size(), 1u);
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click runs.
    platform.QueueAnswer(tav::forms::DialogResult::Yes);
    Main().ExitMenuItem->PerformClick();
    ASSERT_FALSE(platform.MessageBoxes().empty());
    EXPECT_EQ(platform.MessageBoxes().back().Text, question[0]);
    expect("Exit confirmed");
    // "`TAVUI_Term` from any state" reaches Idle.
    ASSERT_NE(Row(table, "Idle")[3].find("`TAVUI_Term` from any state"), std::string::npos);
    // This call starts from the state after a confirmed exit, while the earlier one started from
    // Running, so two ways into Idle are covered.
    EXPECT_EQ(TAVUI_Term(), TAVLIB_RESULT_OK);
    expect("Idle");
}

}  // namespace
}  // namespace tav_test
