// The drive tool bar and the status bar.
#include <gtest/gtest.h>

#include "module_fixture.h"

namespace tav_test {
namespace {

using Log = std::vector<std::string>;

class MainBars : public ModuleTest {
protected:
    // Packs the arguments the way the export expects them: the item first, then the drive number,
    // counted from 0, and last the value, whose meaning depends on the item.
    TAVLIB_RESULT Drive(TAVLIB_UI_DRIVE item, intptr_t drive, void* value) {
        return TAVUI_SetConfig(TAVLIB_UI_CONFIG_DRIVE, V(item), V(drive), value);
    }
    // Reaches the combo box inside the tool bar item. Any number other than 0 gives the second
    // drive, so callers here pass 0 or 1.
    tav::forms::ComboBox& List(int drive) { return (drive == 0 ? Main().Drive1List : Main().Drive2List)->List; }
};

TEST_F(MainBars, ConstructionState) {
    // An empty list is disabled as well as empty, and adding the first title is what enables it,
    // as the next test shows.
    for (int d : {0, 1}) {
        EXPECT_TRUE(List(d).Items().empty());
        EXPECT_FALSE((d == 0 ? Main().Drive1List : Main().Drive2List)->Enabled());
    }
    EXPECT_EQ(Main().Tool.Drive1Select, -1);
    EXPECT_EQ(Main().Drive1Label->Text(), "ドライブ1");
    EXPECT_EQ(Main().Drive2Label->Text(), "ドライブ2");
    for (auto* lamp :
         {Main().Drive1Status, Main().Drive2Status, Main().PauseStatus, Main().CapsStatus, Main().KanaStatus})
        EXPECT_EQ(lamp->ImageIndex(), 0);
    EXPECT_TRUE(Main().PauseLabel->Visible());
    EXPECT_FALSE(Main().CapsLabel->Visible());
    EXPECT_FALSE(Main().KanaStatus->Visible());
    EXPECT_TRUE(Main().MiscStatus->Spring);
}

// Setting a list adds to it and does not replace it: the same two titles sent twice give four
// entries. A null list, a list holding only its null terminator and a null title are accepted but
// add nothing, so the second drive stays disabled until a real title arrives.
TEST_F(MainBars, ListsAppendAndEnable) {
    const char* titles[] = {"ゲーム A", "ゲーム B", nullptr};
    EXPECT_EQ(Drive(TAVLIB_UI_DRIVE_SET_LIST, 0, titles), TAVLIB_RESULT_OK);
    EXPECT_EQ(Drive(TAVLIB_UI_DRIVE_SET_LIST, 0, titles), TAVLIB_RESULT_OK);
    EXPECT_EQ(List(0).Items().size(), 4u);
    EXPECT_TRUE(Main().Drive1List->Enabled());
    EXPECT_EQ(Drive(TAVLIB_UI_DRIVE_ADD_LIST, 1, nullptr), TAVLIB_RESULT_OK);
    EXPECT_FALSE(Main().Drive2List->Enabled());
    EXPECT_EQ(Drive(TAVLIB_UI_DRIVE_SET_LIST, 1, nullptr), TAVLIB_RESULT_OK);
    const char* empty[] = {nullptr};
    EXPECT_EQ(Drive(TAVLIB_UI_DRIVE_SET_LIST, 1, empty), TAVLIB_RESULT_OK);
    EXPECT_FALSE(Main().Drive2List->Enabled());
    // These bytes and the literal compared below are the same text in two encodings, so the check
    // also covers the conversion of host text on its way in.
    EXPECT_EQ(Drive(TAVLIB_UI_DRIVE_ADD_LIST, 1, const_cast<char*>("\x83\x51\x81\x5b\x83\x80")), TAVLIB_RESULT_OK);
    EXPECT_EQ(List(1).Items().at(0), "ゲーム");
    EXPECT_TRUE(Main().Drive2List->Enabled());
    // Drive numbers other than 0 and 1 are absorbed.
    for (intptr_t bad : {2, -1, 65536})
        EXPECT_EQ(Drive(TAVLIB_UI_DRIVE_ADD_LIST, bad, const_cast<char*>("x")), TAVLIB_RESULT_OK);
    EXPECT_EQ(List(0).Items().size(), 4u);
    EXPECT_EQ(List(1).Items().size(), 1u);
}

// A selection made by the host is applied silently, since the host already knows about it. A
// selection made by the user is reported once with the drive and the index, and then the focus
// moves from the list to the tool bar.
TEST_F(MainBars, HostSelectionRaisesNothingUserSelectionReportsOnce) {
    const char* titles[] = {"A", "B", "C", nullptr};
    Drive(TAVLIB_UI_DRIVE_SET_LIST, 1, titles);
    Drive(TAVLIB_UI_DRIVE_SELECT, 1, V(2));
    EXPECT_EQ(List(1).SelectedIndex(), 2);
    EXPECT_EQ(Main().Tool.Drive2Select, 2);
    // The list has three titles, with indexes 0 to 2. An index of 3 is past the end, so it clears
    // the selection to -1 and does not pick the last title.
    Drive(TAVLIB_UI_DRIVE_SELECT, 1, V(3));  // == count: clears
    EXPECT_EQ(List(1).SelectedIndex(), -1);
    EXPECT_EQ(Main().Tool.Drive2Select, -1);
    EXPECT_TRUE(Events().empty());
    Main().Drive2List->UserSelect(0);
    Main().Drive2List->UserSelect(0);  // already selected: nothing new
    EXPECT_EQ(Events(), (Log{"DRIVE SELECT 1 0"}));
    EXPECT_TRUE(Main().DriveTool->Focused());
    EXPECT_FALSE(Main().Drive2List->Focused());
    // Without a callback the drive still remembers the choice.
    TAVUI_DetachEventFunc(TAVLIB_UI_EVENT_DRIVE);
    // With no callback attached, nobody can answer, yet the new index is stored. This differs from
    // the display-mode commands, which change nothing without an answer.
    Main().Drive2List->UserSelect(1);
    EXPECT_EQ(Main().Tool.Drive2Select, 1);
}

TEST_F(MainBars, LampsAndLabels) {
    Drive(TAVLIB_UI_DRIVE_SET_STATUS, 0, V(TAVLIB_UI_DRIVESTATUS_WRITE));
    EXPECT_EQ(Main().Drive1Status->ImageIndex(), 2);
    // 3 lies beyond the three lamp images, 0 to 2, so the lamp keeps the image for writing that it
    // had.
    Drive(TAVLIB_UI_DRIVE_SET_STATUS, 0, V(3));
    EXPECT_EQ(Main().Drive1Status->ImageIndex(), 2);
    Drive(TAVLIB_UI_DRIVE_SET_STATUS, 1, V(TAVLIB_UI_DRIVESTATUS_READ));
    EXPECT_EQ(Main().Drive2Status->ImageIndex(), 1);
    Drive(TAVLIB_UI_DRIVE_SET_LABEL, 1, const_cast<char*>("B:"));
    // A null label is ignored: the first drive keeps its default text and does not become blank.
    Drive(TAVLIB_UI_DRIVE_SET_LABEL, 0, nullptr);
    EXPECT_EQ(Main().Drive2Label->Text(), "B:");
    EXPECT_EQ(Main().Drive1Label->Text(), "ドライブ1");
    // The lamp images: a bar over columns 1..14, rows 6..10.
    const auto& red = Main().DriveStatusImageList.Images.at(2);
    // Pixels are read as alpha, red, green and blue from the top byte down. Shifting right by 24
    // leaves the alpha, so the two points just outside the bar are expected to be fully
    // transparent.
    EXPECT_EQ(red.At(1, 6), 0xFFFF0000u);
    EXPECT_EQ(red.At(14, 10), 0xFFFF0000u);
    EXPECT_EQ(red.At(0, 6) >> 24, 0u);
    EXPECT_EQ(red.At(1, 5) >> 24, 0u);
    EXPECT_EQ(Main().DriveStatusImageList.Images.at(1).At(5, 8), 0xFF00FF00u);
}

TEST_F(MainBars, SwapPutsDriveTwoFirstForGood) {
    const char* titles[] = {"A", "B", nullptr};
    Drive(TAVLIB_UI_DRIVE_SET_LIST, 1, titles);
    // The second pass expects the same order as the first. A swap puts drive 2 in front and
    // repeating it does not bring drive 1 back.
    for (int i = 0; i < 2; ++i) {
        Drive(TAVLIB_UI_DRIVE_SWAP, 0, nullptr);
        const auto& items = Main().DriveTool->Items();
        std::vector<std::string> names;
        for (auto& item : items) names.push_back(item->Name());
        EXPECT_EQ(names, (std::vector<std::string>{"Drive2Label", "Drive2Status", "Drive2List", "DriveSeparator",
                                                   "Drive1Label", "Drive1Status", "Drive1List"}));
    }
    // The first list shown is still drive 2.
    static_cast<tav::forms::ToolStripComboBox&>(*Main().DriveTool->Items()[2]).UserSelect(1);
    // The item now in third place still reports as drive 1, counted from 0. The swap moves the
    // controls on the bar and leaves their drive numbers alone.
    EXPECT_EQ(Events(), (Log{"DRIVE SELECT 1 1"}));
}

TEST_F(MainBars, StatusFromTheHost) {
    auto status = [](intptr_t type, intptr_t value) {
        return TAVUI_SetConfig(TAVLIB_UI_CONFIG_STATUS, V(type), V(value), nullptr);
    };
    EXPECT_EQ(status(TAVLIB_UI_STATUS_TYPE_CAPS, TAVLIB_UI_STATUS_ACTIVE), TAVLIB_RESULT_OK);
    EXPECT_TRUE(Main().Status.Caps);
    EXPECT_EQ(Main().CapsStatus->ImageIndex(), 1);
    // 2 or more: flag off, lamp unchanged.
    EXPECT_EQ(status(TAVLIB_UI_STATUS_TYPE_CAPS, 2), TAVLIB_RESULT_OK);
    EXPECT_FALSE(Main().Status.Caps);
    EXPECT_EQ(Main().CapsStatus->ImageIndex(), 1);
    // Types 7 and -1 name no lamp, but the call still reports success, just as a drive number out
    // of range does.
    EXPECT_EQ(status(7, TAVLIB_UI_STATUS_ACTIVE), TAVLIB_RESULT_OK);
    EXPECT_EQ(status(-1, TAVLIB_UI_STATUS_ACTIVE), TAVLIB_RESULT_OK);
    EXPECT_EQ(status(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_ACTIVE), TAVLIB_RESULT_OK);
    EXPECT_TRUE(Main().Status.Pause);
    EXPECT_EQ(Main().PauseStatus->ImageIndex(), 1);
    // Status set by the host raises no event. Only a click on a lamp or its label asks the host,
    // as the next test shows.
    EXPECT_TRUE(Events().empty());
}

// A click asks first and changes afterwards. Label and lamp work alike, and with the host agreeing
// the flag turns on and the lamp goes to image 1.
TEST_F(MainBars, CapsAndKanaClicksAskTheHost) {
    Main().CapsLabel->PerformClick();
    Main().KanaStatus->PerformClick();
    EXPECT_EQ(Events(), (Log{"STATUS CAPS", "STATUS KANA"}));
    EXPECT_TRUE(Main().Status.Caps);
    EXPECT_TRUE(Main().Status.Kana);
    EXPECT_EQ(Main().KanaStatus->ImageIndex(), 1);
    // From here the host refuses. Caps is already on, so the click would turn it off, and both the
    // flag and the lamp have to stay as they are.
    Answer([](const EventRecord&) { return TAVLIB_RESULT_ERROR; });
    Main().CapsStatus->PerformClick();
    EXPECT_TRUE(Main().Status.Caps);
    EXPECT_EQ(Main().CapsStatus->ImageIndex(), 1);
}

}  // namespace
}  // namespace tav_test
