// The settings dialog: loading, applying in its fixed order, resets, the
// capture page, and what the host hears.
#include <gtest/gtest.h>

#include "host_text.h"
#include "module_fixture.h"
#include "setting_samples.h"
#include "settings_dialog/env_config_form.h"
#include "settings_dialog/env_config_layout.h"
#include "settings_dialog/env_config_rows.h"
#include "settings_dialog_logs.h"
#include "widgets/hotkey_button.h"
#include "widgets/ss_config_form.h"

namespace tav_test {
namespace {

using tav::EnvConfigForm;
using tav::forms::DialogResult;
using Log = std::vector<std::string>;

// Drives the settings dialog against a headless platform and a host that records the events and
// texts it gets. A test stores values in the model through Config(), opens the dialog, acts on its
// controls, clicks Apply, OK or Cancel, and then compares the host's log with the model. The
// dialog loads when it is built, so the model has to be filled before Open(). Describe prints a
// setting's event as "EVENT4 config item value 0", or with an index and a value as the last two
// figures.
class SettingsDialog : public ModuleTest {
protected:
    // The dialog as the main window's menu opens it.
    std::unique_ptr<EnvConfigForm> Open() {
        // Building the dialog already reports to the host, since the two capture keys are
        // withdrawn. Those events are cleared here so that a test's log starts with its own first
        // action.
        auto d = Main().CreateEnvConfigDialog();
        ClearEvents();
        return d;
    }
    // Stores a text as the host would, converted from UTF-8 to the ANSI bytes the interface takes.
    // A negative sub means the item has no index, so the text takes the second argument and the
    // third is null; otherwise sub goes second and the text third. The converted string dies when
    // this returns, so its pointer is good for the length of the call.
    void SetText(int config, intptr_t item, intptr_t sub, const char* utf8) {
        const std::string ansi = tav_test::HostText().ToAnsi(utf8);
        TAVUI_SetConfig(static_cast<TAVLIB_UI_CONFIG>(config), V(item),
                        sub < 0 ? const_cast<char*>(ansi.c_str()) : V(sub),
                        sub < 0 ? nullptr : const_cast<char*>(ansi.c_str()));
    }
};

// While the dialog is open the host must not act on the capture keys, because the user may press
// them to assign them. The host is therefore told 0 for items 2 and 7, while the model keeps the
// real words.
TEST_F(SettingsDialog, OpeningWithdrawsTheCaptureKeysAndKeepsThemInTheModel) {
    Config().ScreenCaptureKeyCode(0x2C);
    Config().MovieCaptureKeyCode(0x0413);
    // Built directly and not through Open(), which would clear the very events compared next.
    auto d = std::make_unique<EnvConfigForm>(Session());
    EXPECT_EQ(Events(), (Log{"EVENT4 8 2 0 0", "EVENT4 8 7 0 0"}));
    EXPECT_EQ(Config().ScreenCaptureKeyCode(), 0x2Cu);
    EXPECT_EQ(Config().MovieCaptureKeyCode(), 0x0413u);
    EXPECT_EQ(d->ScreenCaptureHotkey->Text(), "PrintScreen");
    // The low byte of the word is the key and the high byte its modifiers: 0x0413 is key 0x13,
    // Pause, with 0x04, Alt.
    EXPECT_EQ(d->MovieCaptureHotkey->Text(), "Alt + Pause");
    ClearEvents();
    d->CancelButton->PerformClick();  // closing: the stored words again
    // The stored words in decimal: 0x2C is 44 and 0x0413 is 1043.
    EXPECT_EQ(Events(), (Log{"EVENT4 8 2 44 0", "EVENT4 8 7 1043 0"}));
}

TEST_F(SettingsDialog, ApplyWithNothingChangedReportsNothing) {
    auto d = Open();
    d->ApplyButton->PerformClick();
    // No folder in the model and an empty box are the same: no report.
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Config().ScreenCapturePath());
    Config().ScreenCapturePath("C:\\a");
    Config().MovieCapturePath("C:\\b");
    // A second dialog is needed because the folders were stored after the first had loaded its
    // boxes.
    auto e = Open();
    e->ApplyButton->PerformClick();
    EXPECT_TRUE(Events().empty());
}

// Each row is one path through Apply, from the stored folder and the typed text to what the host
// hears and what the model holds afterwards. Reported and After are separate because they can
// differ: an untouched "C:\a" stays in the model and is not reported.
TEST_F(SettingsDialog, CaptureFolderBoxesReportOnlyAFolderTheModelTakes) {
    struct Case {
        const char* Name;
        const char* Stored;    // nullptr: no folder in the model
        const char* Typed;     // nullptr: the box as loaded
        const char* Reported;  // nullptr: nothing reported
        const char* After;     // the model's folder afterwards, nullptr none
    };
    const Case cases[] = {
        {"none, untouched", nullptr, nullptr, nullptr, nullptr},
        {"none, a folder typed", nullptr, "D:\\s", "D:\\s", "D:\\s"},
        {"stored, untouched", "C:\\a", nullptr, nullptr, "C:\\a"},
        {"stored, another typed", "C:\\a", "D:\\s", "D:\\s", "D:\\s"},
        // An empty folder cannot replace one: nothing to store, nothing told.
        {"stored, box emptied", "C:\\a", "", nullptr, "C:\\a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Ending and starting the module again gives each case a fresh model, so "none" really
        // means no folder and not the one the case before has stored.
        TAVUI_Term();
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        if (c.Stored) Config().ScreenCapturePath(c.Stored);
        auto d = Open();
        // Emptied just before the action, so the comparison below sees only the text that Apply
        // hands over.
        TheHost().Texts.clear();
        if (c.Typed) d->ScreenCapturePathTextBox->Text(c.Typed);
        d->ApplyButton->PerformClick();
        if (c.Reported) {
            // Exactly one event is allowed: its item is checked in the event, the folder itself
            // through the recorded text.
            ASSERT_EQ(TheHost().Log.size(), 1u);
            EXPECT_EQ(TheHost().Log[0].Arg[1], uintptr_t(TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH));
            EXPECT_EQ(TheHost().Texts, (Log{c.Reported}));
        } else {
            EXPECT_TRUE(Events().empty());
        }
        const auto& after = Config().ScreenCapturePath();
        EXPECT_EQ(after.has_value(), c.After != nullptr);
        if (after && c.After) {
            EXPECT_EQ(*after, c.After);
        }
        d.reset();
    }
}

// Changes three sound rows and one ten-key row in a single Apply to pin the order. The sound rows
// come first, then one sound-changed event for all of them, and only then the ten-key row. A
// sound-changed event sent per row, or before the device name, would fail here.
TEST_F(SettingsDialog, SoundChangedComesOnceAfterTheSoundRowsWithItsFlags) {
    const char* devices[] = {"MIDI A", "MIDI B", nullptr};
    Config().SoundSourceMidiDeviceNameList(devices);
    Config().SoundSourceMidiDeviceName("MIDI A");
    Config().SoundQuality(2);
    Config().ScreenCapturePath("p");
    Config().MovieCapturePath("q");
    auto d = Open();
    d->SoundQualityHighRadioButton->PerformClick();
    d->SoundSourceMidiDeviceComboBox->UserSelect(1);
    d->FDDSeekSoundCheckBox->PerformClick();
    d->_TenkeyButton[3]->KeyCode(0x41);
    d->ApplyButton->PerformClick();
    const auto& log = TheHost().Log;
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(Describe(log[0]), "EVENT4 4 0 3 0");
    EXPECT_EQ(log[1].Arg[2], uintptr_t(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE));
    EXPECT_EQ(Describe(log[2]), "EVENT4 4 2 1 0");
    EXPECT_EQ(log[3].Kind, TAVLIB_UI_EVENT_SOUND_CHANGED);
    EXPECT_EQ(log[3].Slot, 4);
    // The flags are joined bits: 1 for the quality and 2 for the MIDI device, as the tests that
    // change just one of them show, so both together give 3. The seek sound is reported as a row
    // but adds no further bit.
    EXPECT_EQ(log[3].Arg[0], 3u);
    EXPECT_EQ(log[3].Arg[1], d->Handle());
    EXPECT_EQ(Describe(log[4]), "EVENT4 5 3 65 0");
    EXPECT_EQ(TheHost().Texts, (Log{"MIDI B"}));
    EXPECT_EQ(Config().SoundQuality(), 3);
    // Volume alone sends no sound-changed event.
    ClearEvents();
    // The same dialog is applied a second time. The rows applied before now agree with the model,
    // so the volume, item 3, is the one row left to report.
    d->SoundVolumeTrackBar->UserScroll(75);
    EXPECT_EQ(d->SoundVolumeLabel->Text(), "75%");
    d->ApplyButton->PerformClick();
    EXPECT_EQ(Events(), (Log{"EVENT4 4 3 75 0"}));
}

// The device box shows the first device even though the model names none. That shown choice counts
// as a change, so Apply reports the device and then a sound-changed event with flag 2, although
// the user touched nothing.
TEST_F(SettingsDialog, FirstDeviceIsPreselectedWhenNoneIsStored) {
    const char* devices[] = {"MIDI A", nullptr};
    Config().SoundSourceMidiDeviceNameList(devices);
    auto d = Open();
    EXPECT_EQ(d->SoundSourceMidiDeviceComboBox->SelectedIndex(), 0);
    d->ApplyButton->PerformClick();
    // The log is indexed below, so its length has to be asserted first; an expectation would go on
    // and read past the end.
    ASSERT_GE(TheHost().Log.size(), 2u);
    EXPECT_EQ(TheHost().Log[1].Kind, TAVLIB_UI_EVENT_SOUND_CHANGED);
    EXPECT_EQ(TheHost().Log[1].Arg[0], 2u);
}

// An assignment's event carries the pad in the upper 16 bits and the button in the lower: 1 *
// 65536 + 5 is 65541, and 3 * 65536 + 11 is 196619. The buttons lie in one array, twelve to a pad,
// so pad 1 button 5 is element 17. Both options are sent even if one is unchanged, which is why
// the keyboard's option 1 appears with 0.
TEST_F(SettingsDialog, AssignmentChangesReportBothOptions) {
    Config().ScreenCapturePath("p");
    Config().MovieCapturePath("q");
    auto d = Open();
    d->_KeyboardButton[1 * 12 + 5]->Assign(0, 7);  // only option 2 differs
    d->_JoypadButton[3 * 12 + 11]->Assign(2, 16);
    d->JoypadSuccCheckBox[4]->Checked(true);
    d->ApplyButton->PerformClick();
    EXPECT_EQ(Events(), (Log{"EVENT4 6 0 65541 0", "EVENT4 6 1 65541 7", "EVENT4 7 1 196619 2", "EVENT4 7 2 196619 16",
                             "EVENT4 7 5 4 1"}));
}

TEST_F(SettingsDialog, ControllerPagesFollowThePadCount) {
    // The count from the host is held between 0 and 4: 9 gives four pages and -1 none. The pages
    // are made when the dialog is built, so every count needs a dialog of its own.
    for (auto [num, pages] : {std::pair{0, 0}, {1, 1}, {2, 2}, {4, 4}, {9, 4}, {-1, 0}}) {
        Config().JoypadNum(num);
        auto d = Open();
        EXPECT_EQ(d->KeyboardPadTab->PageCount(), pages) << num;
        EXPECT_EQ(d->JoypadPadTab->PageCount(), pages) << num;
        if (pages) {
            EXPECT_EQ(d->KeyboardPadTab->Page(0)->Text(), "コントローラ1");
        }
    }
    // With no pages the 96 assignments still load and apply.
    Config().JoypadNum(0);
    // Pad 3, button 0 is element 3 * 12 + 0 = 36. Its button exists and takes part in Apply
    // although no page holds it, so a count of 0 does not lose the host's assignments.
    Config().KeyboardAssignOption1(3, 0, 0x41);
    auto d = Open();
    EXPECT_EQ(d->_KeyboardButton[36]->Text(), "A");
    d->_KeyboardButton[36]->Assign(0x42, 0);
    d->ApplyButton->PerformClick();
    EXPECT_EQ(Config().KeyboardAssignOption1(3, 0), 0x42u);
}

// The box cannot hold the stored code and loads as 0, which differs from the 0x70 in the model.
// Apply therefore reports 0 and so brings the host into line with what the dialog shows.
TEST_F(SettingsDialog, RejectedTenkeyCodeIsReportedAsZero) {
    Config().Tenkey(2, 0x70);  // F1: the ten-key rule rejects it
    Config().ScreenCapturePath("p");
    Config().MovieCapturePath("q");
    auto d = Open();
    EXPECT_EQ(d->_TenkeyButton[2]->KeyCode(), 0);
    d->ApplyButton->PerformClick();
    EXPECT_EQ(Events(), (Log{"EVENT4 5 2 0 0"}));
}

// The quality buttons are not visible to the user, yet the page's reset sets them and OK applies
// them: the stored 2 becomes 3 and sound-changed carries flag 1.
TEST_F(SettingsDialog, SoundResetReportsHiddenQuality) {
    Config().SoundQuality(2);
    Config().ScreenCapturePath("p");
    Config().MovieCapturePath("q");
    auto d = Open();
    d->Find("ResetSoundButton")->PerformClick();
    d->OKButton->PerformClick();
    // OK applies every page and closes the dialog, so more events may follow; just the first two
    // are compared.
    ASSERT_GE(TheHost().Log.size(), 2u);
    EXPECT_EQ(Describe(TheHost().Log[0]), "EVENT4 4 0 3 0");
    EXPECT_EQ(TheHost().Log[1].Kind, TAVLIB_UI_EVENT_SOUND_CHANGED);
    EXPECT_EQ(TheHost().Log[1].Arg[0], 1u);
}

// Cancel drops what was not applied, but does not take back an earlier Apply. On closing the host
// gets the words now in the model: 0x0374 is 884, and the movie key, never set, is 0.
TEST_F(SettingsDialog, ApplyThenCancelKeepsTheAppliedKeys) {
    auto d = Open();
    d->ScreenCaptureHotkey->Hotkey(0x0374);
    d->ApplyButton->PerformClick();
    ClearEvents();
    d->Close(tav::forms::CloseReason::UserClosing);  // the close box is a cancel
    EXPECT_EQ(Events(), (Log{"EVENT4 8 2 884 0", "EVENT4 8 7 0 0"}));
    EXPECT_EQ(Config().ScreenCaptureKeyCode(), 0x0374u);
}

TEST_F(SettingsDialog, QuickSaveSwitchAsksFirst) {
    auto d = Open();
    // Answers are queued before the click, because the message box opens and is answered inside
    // PerformClick.
    platform.QueueAnswer(DialogResult::No);
    d->EnableQuickSaveCheckBox->PerformClick();
    EXPECT_FALSE(d->EnableQuickSaveCheckBox->Checked());
    EXPECT_EQ(
        platform.MessageBoxes().back().Text,
        "クイックセーブ機能を有効にした後に発生した問題は、\nサポート対象外となります。\nそれでもよろしいですか?");
    EXPECT_EQ(platform.MessageBoxes().back().Caption, "確認");
    const char* devices[] = {"M", nullptr};
    Config().SoundSourceMidiDeviceNameList(devices);
    // The model is changed with the dialog already open, and the next question mentions MIDI. The
    // text is thus chosen at the moment of the click and not when the dialog loads.
    tav_test::StoreRow(Config(), tav::SettingNamed("SoundSourceMidi"), 0);
    platform.QueueAnswer(DialogResult::Yes);
    d->EnableQuickSaveCheckBox->PerformClick();
    EXPECT_TRUE(d->EnableQuickSaveCheckBox->Checked());
    EXPECT_NE(platform.MessageBoxes().back().Text.find("MIDI"), std::string::npos);
    d->EnableQuickSaveCheckBox->PerformClick();  // clearing asks nothing
    EXPECT_EQ(platform.MessageBoxes().size(), 2u);
    d->EnableQuickSaveCheckBox->Checked(true);
    // A checked box alone does not show the main window's menu item; Apply stores the setting and
    // shows it.
    EXPECT_FALSE(Main().QuickSaveMenuItem->Visible());
    d->ApplyButton->PerformClick();
    EXPECT_TRUE(Main().QuickSaveMenuItem->Visible());
    EXPECT_TRUE(Config().QuickSave());
}

// These buttons are commands, not settings: the host hears of them without Apply. Of the two
// clicks on the erase button only the one answered Yes sends an event.
TEST_F(SettingsDialog, EraseGoesToTheHostAtOnce) {
    auto d = Open();
    platform.QueueAnswer(DialogResult::No);
    d->ResetQuickSaveButton->PerformClick();
    platform.QueueAnswer(DialogResult::Yes);
    d->ResetQuickSaveButton->PerformClick();
    EXPECT_EQ(Events(), (Log{"EVENT4 8 1 0 0"}));
    d->Find("MovieCaptureVideoConfigButton")->PerformClick();
    d->Find("MovieCaptureSoundConfigButton")->PerformClick();
    ASSERT_EQ(TheHost().Log.size(), 3u);
    EXPECT_EQ(TheHost().Log[1].Kind, TAVLIB_UI_EVENT_MOVIE_VIDEO_CONFIG);
    EXPECT_EQ(TheHost().Log[2].Kind, TAVLIB_UI_EVENT_MOVIE_SOUND_CONFIG);
    EXPECT_EQ(TheHost().Log[2].Arg[0], d->Handle());
}

// The boxes take free text, and reading it never fails. Leading blanks and a sign are accepted and
// reading stops at the first other character, so "640px" is 640. Text without leading ASCII
// digits, full-width ones included, is 0, and a number too large for 32 bits stops at the nearest
// limit.
TEST_F(SettingsDialog, MovieSizeBoxesReadAsDecimals) {
    struct Case {
        const char* Text;
        int32_t Value;
    };
    const Case cases[] = {
        {"640px", 640}, {"abc", 0}, {" -5", -5}, {"６４０", 0}, {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN},
        {"+12", 12}};
    for (const Case& c : cases) {
        // The model starts from 12345, a value no case yields, so a result of 0 shows that Apply
        // wrote it and that the row was not just left alone.
        tav_test::StoreRow(Config(), tav::SettingNamed("MovieCaptureWidth"), 12345);
        auto d = Open();
        d->MovieCaptureResizeWidthTextBox->UserSetText(c.Text);
        d->ApplyButton->PerformClick();
        EXPECT_EQ(tav_test::ReadRow(Config(), tav::SettingNamed("MovieCaptureWidth")), c.Value) << c.Text;
    }
}

// The default folder is put together from the documents folder, a fixed middle part for pictures
// or movies, and the window title: "C:\Docs", "TAV\SCREEN" and "ABC" here. The reset only fills
// the controls; the model gets the folder with OK.
TEST_F(SettingsDialog, MiscResetBuildsTheDefaultFolders) {
    platform.SetFolders("C:\\Docs", "C:\\Game");
    SetText(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_TITLE, -1, "ABC");
    auto d = Open();
    d->Find("ResetMiscButton")->PerformClick();
    EXPECT_EQ(d->ScreenCapturePathTextBox->Text(), "C:\\Docs\\TAV\\SCREEN\\ABC");
    EXPECT_EQ(d->MovieCapturePathTextBox->Text(), "C:\\Docs\\TAV\\MOVIE\\ABC");
    EXPECT_EQ(d->ScreenCaptureHotkey->Hotkey(), 0x2Cu);
    EXPECT_EQ(d->MovieCaptureHotkey->Hotkey(), 0x13u);
    EXPECT_EQ(d->ScreenCaptureOptCfg->GrpType(), TAVLIB_UI_GRP_PNG);
    d->OKButton->PerformClick();
    EXPECT_EQ(Config().ScreenCapturePath(), std::optional<std::string>("C:\\Docs\\TAV\\SCREEN\\ABC"));
    // A documents folder ending in a double-byte character whose second byte
    // is a backslash code still gets its separator.
    platform.SetFolders("C:\\\x95\x5c", "");
    auto e = Open();
    EXPECT_EQ(e->DefaultCaptureFolder(false), "C:\\表\\TAV\\SCREEN\\ABC");
    // The folders are asked for at each call, so this change reaches the dialog that is already
    // open. With none known the default is empty, not a path that begins at "\TAV".
    platform.SetFolders("", "");
    EXPECT_EQ(e->DefaultCaptureFolder(true), "");
}

TEST_F(SettingsDialog, PrintScreenGoesToTheFocusedHotkeyBox) {
    ShowActive();
    // The menu command runs the dialog until it is closed, so the driver does the user's part from
    // inside and has to end with a button that closes it.
    platform.RegisterDialogDriver("EnvConfigForm", [&](tav::forms::Form& f) {
        auto& d = static_cast<EnvConfigForm&>(f);
        d.MovieCaptureHotkey->Focus();
        // The host passes the key on as a setting rather than as a key press. The box with the
        // focus takes it, and the other one stays at 0.
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_PRINT_SCREEN), nullptr, nullptr);
        EXPECT_EQ(d.MovieCaptureHotkey->Hotkey(), 0x2Cu);
        EXPECT_EQ(d.ScreenCaptureHotkey->Hotkey(), 0u);
        d.OKButton->PerformClick();
    });
    Main().EnvConfigMenuItem_Click();
    EXPECT_EQ(Config().MovieCaptureKeyCode(), 0x2Cu);
}

// The dialog font at 72 DPI (smaller than the base) and at 480 DPI (500 %):
// measured as it shows, the settings dialog fits the display, and the
// still-image dialog it opens is shrunk to the display too.
TEST_F(SettingsDialog, AtAnyFontScaleTheDialogsFitTheDisplay) {
    struct Case {
        double Scale;
        bool Shrunk;
    };
    for (const Case c : {Case{0.75, false}, Case{1.0, false}, Case{5.0, true}}) {
        SCOPED_TRACE(c.Scale);
        platform.SetFontScale(c.Scale, c.Scale);
        ShowActive();
        const tav::forms::Size screen = platform.PrimaryScreenSize();
        // Both sizes start at zero and are filled in by the drivers, so the checks for more than
        // zero below also prove that both dialogs were really shown.
        tav::forms::Size settings{};
        tav::forms::Size stillImage{};
        platform.RegisterDialogDriver("SSConfigForm", [&](tav::forms::Form& f) { stillImage = f.OuterSize(); });
        platform.RegisterDialogDriver("EnvConfigForm", [&](tav::forms::Form& f) {
            auto& d = static_cast<EnvConfigForm&>(f);
            settings = d.OuterSize();
            // This opens the still-image dialog inside the settings dialog; its driver notes the
            // size before the settings dialog is cancelled.
            d.Find("ScreenCaptureConfigButton")->PerformClick();
            d.CancelButton->PerformClick();
        });
        Main().EnvConfigMenuItem_Click();
        EXPECT_LE(settings.Width, screen.Width);
        EXPECT_LE(settings.Height, screen.Height);
        EXPECT_LE(stillImage.Width, screen.Width);
        EXPECT_LE(stillImage.Height, screen.Height);
        // Only at scale 5.0 does the dialog end up exactly as high as the display, having been cut
        // down to it. At 0.75 and 1.0 it has to keep its own, smaller height.
        EXPECT_EQ(settings.Height == screen.Height, c.Shrunk);
        EXPECT_GT(settings.Width, 0);
        EXPECT_GT(stillImage.Height, 0);
    }
}

// A pushed button polls the joysticks on the platform's clock until one gives an input. With no
// joystick present it stays pushed.
TEST_F(SettingsDialog, PushedJoypadButtonTakesTheFirstJoystickInput) {
    auto d = Open();
    d->_JoypadButton[5]->DispatchMouseClick({1, 1});
    ASSERT_TRUE(d->_JoypadButton[5]->Pushed());
    platform.AdvanceClock(100);
    EXPECT_TRUE(d->_JoypadButton[5]->Pushed());
    auto& js = platform.Joysticks();
    js.resize(2);
    // The first joystick cannot be read and must be passed over without ending the search. The
    // input comes from the second, which is why option 1 becomes index 1.
    js[0].Readable = false;
    // Both axes rest in the middle of 0 to 65535, so no direction counts as an input and the
    // button is what gets assigned: bit 2 is the third button, kept as code 18 and shown as number
    // 3.
    js[1].State.Axes[0] = js[1].State.Axes[1] = {true, 0, 65535, 32767};
    js[1].State.ButtonCount = 4;
    js[1].State.Buttons = 0b100;
    js[1].State.PressedButton = 3;
    platform.AdvanceClock(16);
    EXPECT_FALSE(d->_JoypadButton[5]->Pushed());
    EXPECT_EQ(d->_JoypadButton[5]->AssignOption1(), 1);
    EXPECT_EQ(d->_JoypadButton[5]->AssignOption2(), 18);
    EXPECT_EQ(d->_JoypadButton[5]->Text(), "ボタン3");
    // Nothing pushed: the poll calls no joystick function.
    const int calls = platform.JoystickCalls();
    platform.AdvanceClock(1000);
    EXPECT_EQ(platform.JoystickCalls(), calls);
}

// The folder browser does not block: it is answered later, and the answer reaches the text box
// through a posted task. It starts from the folder in the box, or from the platform's second
// folder when the box is empty.
TEST_F(SettingsDialog, FolderBrowserWritesBackOnlyWhileTheDialogIsOpen) {
    platform.SetFolders("", "C:\\Game");
    ShowActive();
    platform.RegisterDialogDriver("EnvConfigForm", [&](tav::forms::Form& f) {
        auto& d = static_cast<EnvConfigForm&>(f);
        d.Find("ScreenCapturePathButton")->PerformClick();
        d.MovieCapturePathTextBox->UserSetText("D:\\m");
        d.Find("MovieCapturePathButton")->PerformClick();
        ASSERT_EQ(platform.FolderBrowsers().size(), 2u);
        EXPECT_EQ(platform.FolderBrowsers()[0].Description, "保存先を選択してください");
        EXPECT_EQ(platform.FolderBrowsers()[0].Initial, "C:\\Game");
        EXPECT_EQ(platform.FolderBrowsers()[1].Initial, "D:\\m");
        platform.AnswerFolderBrowser(0, "E:\\shots");
        platform.RunPostedTasks();
        EXPECT_EQ(d.ScreenCapturePathTextBox->Text(), "E:\\shots");
        d.CancelButton->PerformClick();
    });
    Main().EnvConfigMenuItem_Click();
    // This answer comes after the dialog has closed. The posted task still runs, but must not
    // touch a text box of the closed dialog.
    platform.AnswerFolderBrowser(1, "F:\\late");
    EXPECT_NO_FATAL_FAILURE(platform.RunPostedTasks());
}

}  // namespace
}  // namespace tav_test

namespace tav_test {
namespace {

namespace Keys = tav::forms::Keys;

TEST_F(SettingsDialog, EveryPageResetThenOkReportsEveryRowInOrder) {
    platform.SetFolders("C:\\Docs", "C:\\Game");
    // Every setting is first moved off its reset value, because a row that already agrees with the
    // model would not be reported and its place in the order would go unchecked.
    settings::HoldEverySettingAwayFromItsReset(
        [](TAVLIB_UI_CONFIG c, void* a1, void* a2, void* a3) { TAVUI_SetConfig(c, a1, a2, a3); });
    ClearEvents();
    auto d = std::make_unique<EnvConfigForm>(Session());
    EXPECT_EQ(Events(), settings::Opened);
    ClearEvents();
    // The log and the texts are read together below, so both have to start from the same moment.
    TheHost().Texts.clear();
    for (const char* reset : {"ResetSystemButton", "ResetGraphicsButton", "ResetSoundButton", "ResetKeyboardButton",
                              "ResetJoypadButton", "ResetMiscButton"})
        d->Find(reset)->PerformClick();
    d->OKButton->PerformClick();
    EXPECT_EQ(settings::DescribeWithTexts(TheHost().Log, TheHost().Texts, d->Handle()),
              settings::WithDocuments(settings::EveryPageResetThenOk, "C:\\Docs\\"));
}

TEST_F(SettingsDialog, EverySettingRowNamesAControlOfTheDialog) {
    Config().JoypadNum(4);  // every controller page in its strip
    auto d = Open();
    for (const auto& row : tav::SettingRows) {
        if (row.Kind == tav::SettingControl::None || row.Control == "ScreenCaptureOptCfg") continue;
        // One row can stand for a series of controls, such as the buttons of all pads; the name of
        // each is made from the row and the index.
        for (int i = 0; i < row.Count; ++i) {
            const std::string name = tav::ApplyControlName(row, i);
            // The ten-key page is searched on its own as well, because a search from the dialog
            // need not reach it.
            EXPECT_TRUE(d->Find(name) || d->Pages[tav::TenkeyPage]->Find(name)) << "row " << row.Name << ": " << name;
        }
    }
}

// Every row the dialog edits by its control's kind: the model's value shows
// in the control, and a new value in the control is stored and reported in
// the row's layout (a hotkey only stored: the closing tells the host).
TEST_F(SettingsDialog, EveryRowOfAControlKindLoadsAndApplies) {
    using K = tav::SettingControl;
    struct Values {
        uint32_t Loaded;
        uint32_t Applied;
    };
    // Picks two different values for each kind, since equal ones would give Apply nothing to
    // report. A check box is loaded with the opposite of its default and then set to the default:
    // a row with default 1 gets 0, then 1.
    auto values = [](const tav::SettingRow& row) -> Values {
        switch (row.Kind) {
        case K::CheckBox: return row.Default ? Values{0, 1} : Values{1, 0};
        case K::TrackBar: return {42, 75};
        case K::ComboIndex: return {1, 0};
        // The model keeps the bits of -7 in an unsigned word; the box has to show them as the
        // signed "-7".
        case K::DecimalBox: return {uint32_t(-7), 321};
        case K::HotkeyBox: return {0x0241, 0x41};
        default: return {0, 0};
        }
    };
    int checked = 0;
    for (const tav::SettingRow& row : tav::SettingRows) {
        if (row.Kind == K::None || row.Kind == K::Code) continue;
        SCOPED_TRACE(std::string(row.Name));
        TAVUI_Term();
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        Config().ScreenCapturePath("p");
        Config().MovieCapturePath("q");
        // The full-screen box needs two entries, as the combo case selects index 1 and then index
        // 0.
        const char* modes[] = {"640x400", "800x600", nullptr};
        Config().FullScreenModeList(modes);
        const Values v = values(row);
        tav::StoreSetting(row, Config(), v.Loaded);
        auto d = Open();
        tav::forms::Control* control = d->Find(std::string(row.Control));
        ASSERT_TRUE(control);
        switch (row.Kind) {
        case K::CheckBox: {
            // The cast is to a reference, so a row whose kind does not match its control throws
            // and fails the test instead of yielding null.
            auto& box = dynamic_cast<tav::forms::CheckBox&>(*control);
            EXPECT_EQ(box.Checked(), v.Loaded != 0);
            box.Checked(v.Applied != 0);
            break;
        }
        case K::TrackBar: {
            auto& bar = dynamic_cast<tav::forms::TrackBar&>(*control);
            EXPECT_EQ(bar.Value(), int(v.Loaded));
            bar.Value(int(v.Applied));
            break;
        }
        case K::ComboIndex: {
            auto& list = dynamic_cast<tav::forms::ComboBox&>(*control);
            EXPECT_EQ(list.SelectedIndex(), int(v.Loaded));
            list.SelectedIndex(int(v.Applied));
            break;
        }
        case K::DecimalBox: {
            auto& box = dynamic_cast<tav::forms::TextBox&>(*control);
            EXPECT_EQ(box.Text(), std::to_string(int32_t(v.Loaded)));
            box.Text(std::to_string(int32_t(v.Applied)));
            break;
        }
        case K::HotkeyBox: {
            auto& box = dynamic_cast<tav::HotkeyButton&>(*control);
            EXPECT_EQ(box.Hotkey(), v.Loaded);
            box.Hotkey(v.Applied);
            break;
        }
        default: break;
        }
        d->ApplyButton->PerformClick();
        EXPECT_EQ(row.Field.Get(Config()), v.Applied);
        Log expected;
        // Builds the events from the row itself. For the volume slider, config 4 and item 3, the
        // value 75 gives "EVENT4 4 3 75 0". A row reported by source puts its sub-index before the
        // value, and a row with a sound flag is followed by one sound-changed event.
        const std::string head = "EVENT4 " + std::to_string(row.Config) + " " + std::to_string(row.Item) + " ";
        if (row.Report == tav::ApplyReport::Value) expected.push_back(head + std::to_string(v.Applied) + " 0");
        if (row.Report == tav::ApplyReport::Source)
            expected.push_back(head + std::to_string(row.Sub) + " " + std::to_string(v.Applied));
        if (row.SoundFlag)
            expected.push_back("EVENT" + std::to_string(TAVLIB_UI_EVENT_SOUND_CHANGED) + " " +
                               std::to_string(row.SoundFlag) + " " + std::to_string(d->Handle()) + " 0 0");
        EXPECT_EQ(Events(), expected);
        ++checked;
    }
    // Guards against a table or filter that leaves the loop with next to nothing to check.
    EXPECT_GT(checked, 10);
}

TEST_F(SettingsDialog, LabelsOfAFixedSizeKeepItAndWrap) {
    auto d = Open();
    for (const auto& row : tav::EnvConfigControls) {
        if (row.Kind != tav::EnvKind::Label && row.Kind != tav::EnvKind::WrappingLabel) continue;
        auto* label = dynamic_cast<tav::forms::Label*>(d->Pages[size_t(row.Page)]->Find(std::string(row.Name)));
        ASSERT_TRUE(label) << row.Name;
        // A width of 0 in the layout table means the label sizes itself to its text; any other
        // width is fixed, so a longer text has to wrap inside it.
        EXPECT_EQ(label->AutoSize, row.Width == 0) << row.Name;
    }
    auto* keyboard = d->Find("KeyboardCommentLabel");
    EXPECT_EQ(keyboard->Size(), (tav::forms::Size{420, 51}));
    EXPECT_TRUE(static_cast<tav::forms::TextBox*>(d->MovieCaptureResizeWidthTextBox)->RightAligned);
    EXPECT_TRUE(d->MovieCaptureResizeHeightTextBox->RightAligned);
}

// Keys pressed on whatever control has the focus, as the window gives them.
class SettingsKeyboard : public SettingsDialog {
protected:
    // The pad count and the screen modes have to be in the model before Open(), which builds the
    // pages and lists from them. The window is shown without a modal loop, so each test can send
    // keys and look at the focus between them.
    void SetUp() override {
        SettingsDialog::SetUp();
        Config().JoypadNum(2);
        const char* modes[] = {"640x400", nullptr};
        Config().FullScreenModeList(modes);
        d = Open();
        d->ShowWindow();
    }
    std::string Focused() {
        auto* f = d->FocusedControl();
        return f ? f->Name() : "(none)";
    }
    // Sends the key to whatever has the focus at that moment, so presses in a row follow the focus
    // as it moves. A failed assertion leaves only this helper; the calling test goes on.
    void Press(int keyData) {
        tav::forms::Control* f = d->FocusedControl();
        ASSERT_TRUE(f) << "nothing has the focus";
        f->DispatchKeyDown(keyData);
    }
    // Notes the focus after each press. The control the walk starts from is therefore not in the
    // result unless the walk comes back to it.
    std::vector<std::string> Walk(int keyData, int presses) {
        std::vector<std::string> seen;
        for (int i = 0; i < presses; ++i) {
            Press(keyData);
            seen.push_back(Focused());
        }
        return seen;
    }
    std::unique_ptr<EnvConfigForm> d;
};

TEST_F(SettingsKeyboard, OpensOnThePageControl) {
    EXPECT_EQ(Focused(), "Tab");
    // Space there does not reset anything.
    d->BackgroundRunCheckBox->Checked(false);
    Press(Keys::Space);
    EXPECT_FALSE(d->BackgroundRunCheckBox->Checked());
}

// Where a control stands in the dialog's client area.
tav::forms::Rect PlaceInDialog(const tav::forms::Control& c) {
    tav::forms::Rect r = c.Bounds();
    // Adds up the offsets of the parents, but stops before the topmost one, the dialog, whose
    // location is a place on the screen. A button at X 10 in a group at X 20 on a page at X 5
    // gives 35.
    for (const tav::forms::Control* p = c.Parent(); p && p->Parent(); p = p->Parent()) {
        r.X += p->Location().X;
        r.Y += p->Location().Y;
    }
    return r;
}

// What a user reaches with Tab: a button, box, list, slider or page control
// that is a tab stop, shown and enabled; labels, groups and panels never.
bool ReachedByTab(const tav::forms::Control& c) {
    using K = tav::forms::ControlKind;
    static constexpr K kinds[] = {K::Button,   K::CheckBox, K::RadioButton, K::TextBox,
                                  K::ComboBox, K::TrackBar, K::TabControl,  K::ListView};
    return std::ranges::find(kinds, c.Kind()) != std::end(kinds) && c.TabStop && c.IsShown() && c.Enabled();
}

// Goes down into every child, reached or not, because a group or panel is no tab stop itself but
// holds controls that are.
void CollectReachable(const tav::forms::Control& c, std::vector<const tav::forms::Control*>& out) {
    for (const auto& child : c.Controls()) {
        if (ReachedByTab(*child)) out.push_back(child.get());
        CollectReachable(*child, out);
    }
}

// The controls of `root` that Tab reaches, as a user reads the page: line by
// line from the top, where controls whose heights overlap stand on one
// line, and left to right on a line. A control that holds others (a page
// control) is a line of its own, before what it holds.
Log ReadingOrder(const tav::forms::Control& root) {
    std::vector<const tav::forms::Control*> controls;
    CollectReachable(root, controls);
    std::vector<std::vector<const tav::forms::Control*>> lines;
    // Sorted by top edge first, so the loop below can form the lines in a single pass with only
    // the current line's bottom to remember.
    std::ranges::sort(controls, {}, [](const auto* c) { return PlaceInDialog(*c).Y; });
    int lineBottom = INT32_MIN;
    // Holding is judged by the rectangles and not by the parent: a control counts as a holder if
    // another reachable one lies wholly inside it.
    const auto holdsOthers = [&controls](const tav::forms::Control* c) {
        const tav::forms::Rect r = PlaceInDialog(*c);
        return std::ranges::any_of(controls, [c, r](const tav::forms::Control* other) {
            const tav::forms::Rect o = PlaceInDialog(*other);
            return other != c && o.X >= r.X && o.Y >= r.Y && o.X + o.Width <= r.X + r.Width &&
                   o.Y + o.Height <= r.Y + r.Height;
        });
    };
    for (const auto* c : controls) {
        const tav::forms::Rect r = PlaceInDialog(*c);
        if (holdsOthers(c)) {
            lines.emplace_back();
            // The bottom is set to the holder's own top, so the next control, which cannot start
            // higher, opens a new line. With the real bottom, everything inside the page control
            // would join its line and be sorted by X with it.
            lineBottom = r.Y;
        } else if (lines.empty() || r.Y >= lineBottom) {
            lines.emplace_back();
            lineBottom = r.Y + r.Height;
        } else {
            // A lower neighbour stretches the line. With a box from 100 to 120, a button from 110
            // to 140 joins it because 110 is above 120, and the line then reaches down to 140.
            lineBottom = std::max(lineBottom, r.Y + r.Height);
        }
        lines.back().push_back(c);
    }
    Log order;
    for (auto& line : lines) {
        std::ranges::sort(line, {}, [](const auto* c) { return PlaceInDialog(*c).X; });
        for (const auto* c : line) order.push_back(c->Name());
    }
    return order;
}

TEST_F(SettingsKeyboard, TabWalksEveryControlOfEachPageInReadingOrderAndComesBack) {
    for (int page = 0; page < d->Tab->PageCount(); ++page) {
        SCOPED_TRACE(d->Tab->Page(page)->Text());
        d->Tab->SelectedIndex(page);
        d->Tab->Focus();
        // From the page control on, Tab after Tab: the page, then the
        // dialog's buttons along the bottom, then the page control again.
        Log order = ReadingOrder(*d->Tab->Page(page));
        // The page's controls are followed by the dialog's own buttons; the closing "Tab" is the
        // page control itself, which shows that the walk is a full circle.
        order.insert(order.end(), {"OKButton", "CancelButton", "ApplyButton", "Tab"});
        EXPECT_EQ(Walk(Keys::Tab, int(order.size())), order);
        // Shift+Tab goes back the same way.
        Log back(order.rbegin() + 1, order.rend());
        back.push_back("Tab");
        // The way back starts on the page control, so the reversed list leaves out that last entry
        // and gets it again at its end: A, OK, Tab forward becomes OK, A, Tab backward.
        EXPECT_EQ(Walk(Keys::Tab | Keys::Shift, int(back.size())), back);
    }
}

TEST_F(SettingsKeyboard, CtrlTabAndCtrlPageKeysTurnThePages) {
    struct Case {
        int Key;
        int From;
        int To;
    };
    const Case cases[] = {
        {Keys::Tab | Keys::Control, 0, 1},
        {Keys::Tab | Keys::Control, 5, 0},
        {Keys::Tab | Keys::Control | Keys::Shift, 0, 5},
        {Keys::Tab | Keys::Control | Keys::Shift, 3, 2},
        {Keys::PageDown | Keys::Control, 1, 2},
        {Keys::PageUp | Keys::Control, 1, 0},
    };
    // From the strip, a button, the slider and a check box inside the
    // controller pages: the dialog's own pages turn.
    const char* from[] = {"Tab", "OKButton", "SoundVolumeTrackBar", "KeyboardSucc0_4"};
    for (const char* name : from)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << name << " key " << c.Key << " from page " << c.From);
            d->Tab->SelectedIndex(c.From);
            tav::forms::Control* start = d->Find(name);
            // A control on a page that is not showing cannot take the focus, so it is tried only
            // with the cases that start from its page.
            if (!start->IsShown()) continue;  // on another page
            start->Focus();
            Press(c.Key);
            EXPECT_EQ(d->Tab->SelectedIndex(), c.To);
            // Turning the page can hide the control that had the focus. The focus must then have
            // moved to one that is shown, or the next key would go nowhere visible.
            EXPECT_TRUE(d->FocusedControl() && d->FocusedControl()->IsShown());
        }
    // The hotkey box takes Ctrl+Shift+Page Up as its shortcut.
    d->Tab->SelectedIndex(5);
    d->ScreenCaptureHotkey->Focus();
    // Ctrl+Page Up would turn the page from elsewhere. Here the box uses the key up, so the page
    // index must still be 5.
    Press(Keys::PageUp | Keys::Control | Keys::Shift);
    EXPECT_EQ(d->Tab->SelectedIndex(), 5);
    EXPECT_EQ(d->ScreenCaptureHotkey->Text(), "Ctrl + Shift + Page Up");
}

TEST_F(SettingsKeyboard, ArrowsChooseAmongTheRadioButtonsOfAGroup) {
    // The quality buttons are not shown; shown here they behave as a group.
    d->Tab->SelectedIndex(2);
    d->SoundQualityGroup->Visible(true);
    d->SoundQualityHighRadioButton->Focus();
    // The arrow moves the focus and the check mark together, and the button left behind is
    // unchecked.
    Press(Keys::Right);
    EXPECT_EQ(Focused(), "SoundQualityMiddleRadioButton");
    EXPECT_TRUE(d->SoundQualityMiddleRadioButton->Checked());
    EXPECT_FALSE(d->SoundQualityHighRadioButton->Checked());
    Press(Keys::Left);
    EXPECT_TRUE(d->SoundQualityHighRadioButton->Checked());
}

// A model holding what the controls cannot show: the dialog opens, shows
// something of its own, and Apply reports only what the user changed.
TEST_F(SettingsDialog, ValuesTheControlsCannotShowAreNoChange) {
    const std::string bigPath(1 << 20, 'p');
    const std::string brokenSjis = "C:\\\x81\x20\xff\x82";  // a lead byte without its trail, a stray 0xFF
    struct Case {
        const char* Name;
        // Hold puts the odd value into the model before the dialog opens; Check then looks at what
        // the dialog made of it.
        std::function<void()> Hold;
        std::function<void(EnvConfigForm&)> Check;
    };
    const Case cases[] = {
        {"full-screen mode beyond the list",
         [&] {
             const char* modes[] = {"a", "b", nullptr};
             Config().FullScreenModeList(modes);
             // The list has two modes, so index 7 selects nothing and the box stands at -1. Apply
             // must not take that -1 for a choice by the user.
             tav_test::StoreRow(Config(), tav::SettingNamed("FullScreenMode"), 7);
         },
         [](EnvConfigForm& d) { EXPECT_EQ(d.GraphicsFullscreenModeComboBox->SelectedIndex(), -1); }},
        {"volume 250", [&] { tav_test::StoreRow(Config(), tav::SettingNamed("SoundVolume"), 250); },
         [](EnvConfigForm& d) {
             // The slider stops at its ends, so 250 shows as 100 and -1 as 0, and neither is
             // reported as a new volume.
             EXPECT_EQ(d.SoundVolumeTrackBar->Value(), 100);
             EXPECT_EQ(d.SoundVolumeLabel->Text(), "100%");
         }},
        {"volume -1", [&] { tav_test::StoreRow(Config(), tav::SettingNamed("SoundVolume"), -1); },
         [](EnvConfigForm& d) { EXPECT_EQ(d.SoundVolumeLabel->Text(), "0%"); }},
        {"paths of 1 MB",
         [&] {
             Config().ScreenCapturePath(bigPath.c_str());
             Config().MovieCapturePath(bigPath.c_str());
         },
         [&](EnvConfigForm& d) { EXPECT_EQ(d.ScreenCapturePathTextBox->Text().size(), bigPath.size()); }},
        {"broken Shift-JIS in paths and device names",
         [&] {
             Config().ScreenCapturePath(brokenSjis.c_str());
             Config().MovieCapturePath(brokenSjis.c_str());
             const char* devices[] = {"OK", brokenSjis.c_str(), nullptr};
             Config().SoundSourceMidiDeviceNameList(devices);
             // The stored name and the list entry hold the same damaged bytes, so the entry at
             // index 1 is still found and selected.
             Config().SoundSourceMidiDeviceName(brokenSjis.c_str());
         },
         [](EnvConfigForm& d) { EXPECT_EQ(d.SoundSourceMidiDeviceComboBox->SelectedIndex(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TAVUI_Term();
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        // Stored before Hold runs, so a case about the folders can replace them.
        Config().ScreenCapturePath("p");
        Config().MovieCapturePath("q");
        c.Hold();
        auto d = Open();
        c.Check(*d);
        d->ApplyButton->PerformClick();
        EXPECT_EQ(Events(), Log{});
        // A real change still goes through.
        d->BackgroundRunCheckBox->PerformClick();
        d->ApplyButton->PerformClick();
        EXPECT_EQ(Events(), (Log{"EVENT4 9 0 1 0"}));
    }
}

}  // namespace
}  // namespace tav_test
