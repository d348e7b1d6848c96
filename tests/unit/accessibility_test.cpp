// What the model tells screen readers: the names, roles and states of the
// menu bar's items, the strips' labels and lamps and the assignment buttons,
// and the changes their peers are asked to announce.
#include <gtest/gtest.h>

#include "forms/accessibility.h"
#include "module_fixture.h"
#include "settings_dialog/assignment_buttons.h"
#include "settings_dialog/env_config_form.h"
#include "widgets/hotkey_button.h"

namespace tav_test {
namespace {

using tav::forms::AccessibleEvent;
using tav::forms::AccessibleRole;
using tav::forms::WithoutMnemonics;
namespace States = tav::forms::AccessibleStates;
using Note = tav::headless::HeadlessPlatform::AccessibilityNote;

TEST(WithoutMnemonics, DropsTheMarksAndKeepsADoubledOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"&7", "7"}, {"設定(&C)", "設定(C)"}, {"A&&B", "A&B"}, {"&&&x", "&x"}, {"End&", "End&"},
        {"", ""},    {"なし", "なし"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(WithoutMnemonics(in), out) << in;
}

class Described : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        ShowActive();
        platform.ClearAccessibilityNotes();
    }
    const std::vector<Note>& Notes() const { return platform.AccessibilityNotes(); }
    std::vector<Note> NotesOf(const std::string& control) const {
        std::vector<Note> out;
        for (const Note& n : Notes())
            if (n.Control == control) out.push_back(n);
        return out;
    }
};

TEST_F(Described, MenuItemsSayWhetherTheyOpenAMenuOrRunACommand) {
    auto& main = Main();
    EXPECT_EQ(main.MainMenu->Accessibility()->Role, AccessibleRole::MenuBar);
    const auto display = main.DisplayModeMenuItem->Accessibility();
    EXPECT_EQ(display.Name, "画面モード");
    EXPECT_EQ(display.Role, AccessibleRole::MenuItem);
    EXPECT_EQ(display.States, States::Focusable | States::HasPopup);
    EXPECT_EQ(display.DefaultAction, "開く");
    const auto pause = main.PauseMenuItem->Accessibility();
    EXPECT_EQ(pause.States, States::Focusable);
    EXPECT_EQ(pause.DefaultAction, "実行");

    // Checked and disabled; a disabled item has no action.
    main.MouseMenuItem->Checked(true);
    main.MouseMenuItem->Enabled(false);
    const auto mouse = main.MouseMenuItem->Accessibility();
    EXPECT_EQ(mouse.States, States::Checked | States::Unavailable);
    EXPECT_EQ(mouse.DefaultAction, "");

    // An item whose sub-items are all hidden opens nothing.
    for (auto& sub : main.ControlMenuItem->Items()) sub->Visible(false);
    EXPECT_EQ(main.ControlMenuItem->Accessibility().States, States::Focusable);
    EXPECT_EQ(main.ControlMenuItem->Accessibility().DefaultAction, "実行");
}

TEST_F(Described, MenuChangesAreAnnouncedForTheShownTopLevelItems) {
    auto& main = Main();
    const int config = main.MainMenu->DisplayIndex(*main.ConfigMenuItem);
    ASSERT_EQ(config, 1);
    main.ConfigMenuItem->Enabled(false);
    main.ConfigMenuItem->Text("設定");  // unchanged: nothing to say
    main.ConfigMenuItem->Text("設定2");
    main.FullScreenMenuItem->Checked(true);  // a sub-item: not on the bar
    main.EnvConfigMenuItem->Visible(false);  // the last shown sub-item of 設定
    main.MainMenu->NotifyMenuActivate();
    main.MainMenu->NotifyMenuDeactivate();
    main.MouseMenuItem->Visible(true);
    EXPECT_EQ(NotesOf("MainMenu"), (std::vector<Note>{
                                       {"MainMenu", AccessibleEvent::StateChange, config},
                                       {"MainMenu", AccessibleEvent::NameChange, config},
                                       {"MainMenu", AccessibleEvent::StateChange, config},
                                       {"MainMenu", AccessibleEvent::MenuStart, -1},
                                       {"MainMenu", AccessibleEvent::MenuEnd, -1},
                                       {"MainMenu", AccessibleEvent::Reorder, -1},
                                   }));
    // A hidden top-level item is on no position.
    main.MouseMenuItem->Visible(false);
    EXPECT_EQ(main.MainMenu->DisplayIndex(*main.MouseMenuItem), -1);
}

TEST_F(Described, LampsAreNamedByTheirLabelAndShowTheirStateAsTheirValue) {
    auto& main = Main();
    EXPECT_EQ(main.PauseStatus->AccessibleName(), "PAUSE 消灯");
    EXPECT_EQ(main.PauseStatus->Accessibility().Value, "消灯");
    EXPECT_EQ(main.CapsStatus->AccessibleName(), "CAPS 消灯");
    EXPECT_EQ(main.KanaStatus->AccessibleName(), "カナ 消灯");
    EXPECT_EQ(main.Drive1Status->AccessibleName(), "ドライブ1 消灯");

    main.SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_ACTIVE);
    EXPECT_EQ(main.PauseStatus->AccessibleName(), "PAUSE 点灯");
    const auto lamp = main.PauseStatus->Accessibility();
    EXPECT_EQ(lamp.Name, "PAUSE 点灯");
    EXPECT_EQ(lamp.Value, "点灯");
    EXPECT_EQ(lamp.Role, AccessibleRole::Graphic);
    EXPECT_EQ(lamp.DefaultAction, "クリック");
    // A status out of range leaves the lamp, and so its name, as it was.
    main.SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, 2);
    EXPECT_EQ(main.PauseStatus->AccessibleName(), "PAUSE 点灯");
    // The empty spring label is not read: PAUSE, then its lamp, the second
    // part; its name and its value changed.
    EXPECT_EQ(Notes(), (std::vector<Note>{{"MainStatus", AccessibleEvent::NameChange, 1},
                                          {"MainStatus", AccessibleEvent::ValueChange, 1}}));
    EXPECT_FALSE(main.MiscStatus->Readable());

    main.SetDriveStatus(1, TAVLIB_UI_DRIVESTATUS_WRITE);
    EXPECT_EQ(main.Drive2Status->AccessibleName(), "ドライブ2 書き込み中");
    EXPECT_EQ(main.Drive2Status->AccessibleValue(), "書き込み中");
    main.SetDriveLabel(1, "B:");
    EXPECT_EQ(main.Drive2Status->AccessibleName(), "B: 書き込み中");
    main.SetDriveStatus(0, TAVLIB_UI_DRIVESTATUS_READ);
    EXPECT_EQ(main.Drive1Status->AccessibleName(), "ドライブ1 読み込み中");

    // Labels are read as their text; one nobody clicks has no action.
    EXPECT_EQ(main.PauseLabel->Accessibility().Role, AccessibleRole::StaticText);
    EXPECT_EQ(main.PauseLabel->Accessibility().Name, "PAUSE");
    EXPECT_EQ(main.MiscStatus->Accessibility().DefaultAction, "");
}

class DescribedDialog : public Described {
protected:
    void SetUp() override {
        Described::SetUp();
        dialog = Main().CreateEnvConfigDialog();
        platform.ClearAccessibilityNotes();
    }
    void TearDown() override {
        dialog.reset();
        Described::TearDown();
    }
    std::unique_ptr<tav::EnvConfigForm> dialog;
};

TEST_F(DescribedDialog, AssignmentButtonsReadTheirPlaceAndTheirAssignment) {
    struct Case {
        tav::forms::Button* Button;
        const char* Place;
    };
    const Case cases[] = {
        {dialog->_KeyboardButton[0], "コントローラ1 ↑"},
        {dialog->_KeyboardButton[4], "コントローラ1 II"},
        {dialog->_KeyboardButton[5], "コントローラ1 I"},
        {dialog->_KeyboardButton[8], "コントローラ1 RUN"},
        {dialog->_KeyboardButton[10], "コントローラ1 SELECT"},
        {dialog->_KeyboardButton[12 + 3], "コントローラ2 →"},
        {dialog->_JoypadButton[2 * 12 + 4], "コントローラ3 A"},
        {dialog->_JoypadButton[2 * 12 + 10], "コントローラ3 SELECT"},
        {dialog->_JoypadButton[3 * 12 + 11], "コントローラ4 RUN"},
        // Not shown: named by its number.
        {dialog->_KeyboardButton[6], "コントローラ1 ボタン3"},
        {dialog->_TenkeyButton[7], "テンキー7"},
    };
    for (const Case& c : cases) {
        const auto d = c.Button->Accessibility();
        ASSERT_TRUE(d) << c.Place;
        const std::string caption = WithoutMnemonics(c.Button->Text());
        EXPECT_EQ(d->Name, caption.empty() ? std::string(c.Place) : std::string(c.Place) + ": " + caption);
        EXPECT_EQ(d->Role, AccessibleRole::PushButton);
        EXPECT_EQ(d->States, States::None);
        EXPECT_EQ(d->DefaultAction, "押す");
    }
    // The rapid-fire boxes above the buttons, which have no text.
    const std::pair<tav::forms::CheckBox*, const char*> boxes[] = {
        {dialog->KeyboardSuccCheckBox[4], "コントローラ1 II 連射"},
        {dialog->KeyboardSuccCheckBox[12 + 5], "コントローラ2 I 連射"},
        {dialog->JoypadSuccCheckBox[2 * 12 + 4], "コントローラ3 A 連射"},
        {dialog->JoypadSuccCheckBox[3 * 12 + 5], "コントローラ4 B 連射"},
    };
    for (const auto& [box, name] : boxes) {
        const auto d = box->Accessibility();
        ASSERT_TRUE(d) << name;
        EXPECT_EQ(d->Name, name);
        EXPECT_EQ(d->Role, AccessibleRole::CheckButton);
        EXPECT_EQ(d->States, States::Focusable);
    }
    dialog->KeyboardSuccCheckBox[4]->Checked(true);
    EXPECT_EQ(dialog->KeyboardSuccCheckBox[4]->Accessibility()->States, States::Focusable | States::Checked);
    // Without a code the button is read by its place alone; the caption "&7" reads "7".
    EXPECT_EQ(dialog->_TenkeyButton[7]->Accessibility()->Name, "テンキー7");
    dialog->_TenkeyButton[7]->KeyCode(0x67);
    EXPECT_EQ(dialog->_TenkeyButton[7]->Accessibility()->Name, "テンキー7: 7");
}

TEST_F(DescribedDialog, PushingAndAssigningAreAnnounced) {
    // Shown, with the keyboard page selected: the buttons have their peers.
    dialog->ShowWindow();
    dialog->Tab->SelectedIndex(3);
    platform.ClearAccessibilityNotes();
    tav::KeyboardButton& button = *dialog->_KeyboardButton[0];
    button.Assign(0x41, 0);
    button.DispatchMouseClick({20, 20});
    EXPECT_EQ(button.Accessibility()->States, States::Pressed);
    tav::forms::PreviewKeyDownEventArgs key(0x5A);
    button.KeyDownEvent(key);
    EXPECT_EQ(button.Accessibility()->Name, "コントローラ1 ↑: Z");
    EXPECT_EQ(button.Accessibility()->States, States::None);
    button.Pull();           // already released: nothing new
    button.Assign(0x5A, 0);  // the same caption: nothing new
    EXPECT_EQ(NotesOf(button.Name()), (std::vector<Note>{
                                          {button.Name(), AccessibleEvent::NameChange, -1},
                                          {button.Name(), AccessibleEvent::StateChange, -1},
                                          {button.Name(), AccessibleEvent::NameChange, -1},
                                          {button.Name(), AccessibleEvent::StateChange, -1},
                                      }));
}

TEST_F(DescribedDialog, HotkeyBoxesComeRightAfterTheLabelsThatNameThem) {
    const std::pair<tav::HotkeyButton*, const char*> boxes[] = {
        {dialog->ScreenCaptureHotkey, "ScreenCaptureShortcutLabel"},
        {dialog->MovieCaptureHotkey, "MovieCaptureShortcutLabel"},
    };
    for (const auto& [box, label] : boxes) {
        const auto& siblings = box->Parent()->Controls();
        size_t at = 0;
        while (at < siblings.size() && siblings[at].get() != box) ++at;
        ASSERT_GT(at, 0u);
        ASSERT_LT(at, siblings.size());
        EXPECT_EQ(siblings[at - 1]->Name(), label);
    }
}

}  // namespace
}  // namespace tav_test
