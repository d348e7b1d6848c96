// The menu tree, quick slots, refresh marks and the debug item.
#include <gtest/gtest.h>

#include "main_window/main_menu_items.h"
#include "module_fixture.h"

namespace tav_test {
namespace {

using Log = std::vector<std::string>;

// Starts a real module for each test and checks the main window's menu from two sides. Items are
// read and clicked through Main(), while the host's side goes through TAVUI_SetConfig and
// TAVUI_GetConfig. The fixture restarts the module around each test, so texts, marks and
// visibility begin from their start state. What the host was asked is read back from Events(), and
// what the window posted to itself from the platform's list.
class MainMenu : public ModuleTest {};

TEST_F(MainMenu, TreeMatchesTheTable) {
    for (const auto& row : tav::MainMenuRows) {
        SCOPED_TRACE(std::string(row.Name));
        tav::forms::MenuItem* item = Main().MainMenu->FindItem(std::string(row.Name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Text(), row.Text);
        // An empty Parent in the table means a top-level item, whose Parent() must be null.
        if (row.Parent.empty()) {
            EXPECT_EQ(item->Parent(), nullptr);
        } else {
            EXPECT_EQ(item->Parent()->Name(), row.Parent);
        }
        EXPECT_FALSE(item->Checked());
    }
    // State after construction.
    EXPECT_FALSE(Main().FrameMenuItem->Visible());
    EXPECT_FALSE(Main().FrameMenuItem->Enabled());
    EXPECT_FALSE(Main().SaveFileManagerMenuItem->Visible());
    EXPECT_FALSE(Main().DebugToolStripMenuItem->Visible());
    EXPECT_FALSE(Main().MouseMenuItem->Visible());
    EXPECT_FALSE(Main().MouseMenuItem->Enabled());
    EXPECT_FALSE(Main().QuickSaveMenuItem->Visible());  // quick save off by default
}

TEST_F(MainMenu, BarOrderLeftToRight) {
    // Quick and mouse menus start hidden, so both are shown before the order is read.
    Main().EnableQuickMenu(true);
    Main().EnableMouseMenu(true);
    std::vector<std::string> texts;
    for (auto* item : Main().MainMenu->DisplayOrder()) texts.push_back(item->Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"画面モード", "設定", "クイックセーブ", "クイックロード", "マウス",
                                               "一時停止", "終了"}));
}

TEST_F(MainMenu, QuickSlotsTextsAndStamps) {
    const auto& save = Main().QuickSaveMenuItem->Items();
    const auto& load = Main().QuickLoadMenuItem->Items();
    ASSERT_EQ(save.size(), 10u);
    ASSERT_EQ(load.size(), 10u);
    EXPECT_EQ(save[0]->Text(), "データ 1");
    // The label is the slot index plus one, padded to two places: index 0 gives " 1", index 9
    // gives "10".
    EXPECT_EQ(save[9]->Text(), "データ10");
    EXPECT_EQ(load[3]->ShortcutKeyDisplayString(), "[----/--/-- --:--:--]");
    // An empty slot can still be saved to, but there is nothing in it to load.
    EXPECT_TRUE(save[3]->Enabled());
    EXPECT_FALSE(load[3]->Enabled());

    // 2009-03-05 12:07:09 UTC is 21:07:09 at UTC+9.
    int64_t t = 1236254829;
    EXPECT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_QUICKLOAD), V(3), &t), TAVLIB_RESULT_OK);
    EXPECT_EQ(save[3]->ShortcutKeyDisplayString(), "[2009/03/05 21:07:09]");
    EXPECT_EQ(load[3]->ShortcutKeyDisplayString(), "[2009/03/05 21:07:09]");
    EXPECT_TRUE(load[3]->Enabled());
    // A null time pointer empties the slot again. This write names the save menu and the one
    // before named the load menu, yet both reach the load item: the two menus share one stamp per
    // slot.
    EXPECT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_QUICKSAVE), V(3), nullptr), TAVLIB_RESULT_OK);
    EXPECT_EQ(load[3]->ShortcutKeyDisplayString(), "[----/--/-- --:--:--]");
    EXPECT_FALSE(load[3]->Enabled());
    // Slots outside 0..9 change nothing; a time the system cannot convert
    // shows as an empty slot.
    for (intptr_t bad : {10, -1})
        EXPECT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_QUICKSAVE), V(bad), &t), TAVLIB_RESULT_OK);
    int64_t never = INT64_MIN;
    // Slot 0 was still empty, so a failed conversion must neither produce a stamp nor enable the
    // load item.
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_QUICKSAVE), V(0), &never);
    EXPECT_EQ(load[0]->ShortcutKeyDisplayString(), "[----/--/-- --:--:--]");
    EXPECT_FALSE(load[0]->Enabled());
}

TEST_F(MainMenu, QuickMenusFollowTheSetting) {
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_HIDE_QUICKSAVE), nullptr, nullptr);
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_QUICKSAVE), V(1), nullptr);
    // The host's write shows them even while the quick save is locked.
    EXPECT_TRUE(Main().QuickSaveMenuItem->Visible());
    EXPECT_TRUE(Main().QuickLoadMenuItem->Visible());
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_QUICKSAVE), V(0), nullptr);
    EXPECT_FALSE(Main().QuickLoadMenuItem->Visible());
}

TEST_F(MainMenu, RefreshMarks) {
    EXPECT_EQ(Main().Frame(), TAVLIB_UI_MENU_FRAME_AUTO);
    const std::pair<TAVLIB_UI_MENU_FRAME_TYPE, tav::forms::MenuItem*> marks[] = {
        {TAVLIB_UI_MENU_FRAME_LOW, Main().FrameLowMenuItem},
        {TAVLIB_UI_MENU_FRAME_MIDDLE, Main().FrameMiddleMenuItem},
        {TAVLIB_UI_MENU_FRAME_HIGH, Main().FrameHighMenuItem},
        {TAVLIB_UI_MENU_FRAME_AUTO, Main().FrameAutoMenuItem},
    };
    // AUTO comes last in the table, so it is the marked item when the value 4 is refused below.
    for (auto [type, item] : marks) {
        EXPECT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_FRAME), V(type), nullptr), TAVLIB_RESULT_OK);
        EXPECT_TRUE(item->Checked());
        // Starting from -1 makes a read that leaves the cell untouched fail the comparison.
        int32_t cell = -1;
        TAVUI_GetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_FRAME), &cell, nullptr);
        EXPECT_EQ(cell, type);
    }
    EXPECT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_FRAME), V(4), nullptr), TAVLIB_RESULT_ERROR);
    EXPECT_TRUE(Main().FrameAutoMenuItem->Checked());
    // A click on an unchecked item asks the host (the items cannot be reached
    // by the user, but the command still works).
    Main().FrameHighMenuItem->PerformClick();
    Main().FrameHighMenuItem->PerformClick();
    // The first click marks the item, so the second finds it checked and asks nothing: one event
    // for two clicks.
    EXPECT_EQ(Events(), (Log{"MENU FRAME 3"}));
    EXPECT_EQ(Main().Frame(), TAVLIB_UI_MENU_FRAME_HIGH);
    EXPECT_TRUE(Events().size() == 1);
}

TEST_F(MainMenu, DebugItemPostsItsPrivateMessage) {
    Main().DebugToolStripMenuItem->PerformClick();
    ASSERT_EQ(platform.PostedMessages().size(), 1u);
    EXPECT_EQ(platform.PostedMessages()[0].Message, tav::forms::PostedMessage::Debug);
    EXPECT_EQ(platform.PostedMessages()[0].Handle, Main().Handle());
    // The command stays inside the module; the host hears nothing of it.
    EXPECT_TRUE(Events().empty());
}

TEST_F(MainMenu, SaveFileManagerItemHiddenForGood) {
    // The item is hidden from the start, so this shows that the DISABLE write succeeds and does
    // not bring it back.
    EXPECT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_DISABLE), nullptr, nullptr),
              TAVLIB_RESULT_OK);
    EXPECT_FALSE(Main().SaveFileManagerMenuItem->Visible());
}

}  // namespace
}  // namespace tav_test
