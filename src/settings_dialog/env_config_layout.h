/*
 * Fixes the geometry, texts and tab order of the settings dialog at compile time, so that building
 * it is a walk over constant tables. EnvConfigFrame holds what stands directly on the form,
 * EnvConfigPages one entry per page, and EnvConfigControls the contents of the pages, each row
 * tied to its page by index and to its parent by name. EnvConfigForm::BuildFromLayout reads the
 * three tables in that order and binds controls to members by those names. A static_assert stops
 * the build when a row and its parent are on different pages. The hotkey and slider constants
 * serve controls that have no row.
 */
#pragma once
// The settings dialog as data: its pages and the controls of each page, in
// creation order (a parent before its children), at the 6 x 12 font-scaling
// base, positions relative to the parent. The dialog builds its controls
// from these rows; the controller diagrams (controller_layout.h), the
// ten-key pad, the volume slider and the two hotkey boxes are made by code
// because their number or their moment of creation follows the model.
#include <array>
#include <string_view>

#include "forms/layout_row.h"
#include "tavui.h"

namespace tav {

using EnvKind = forms::RowKind;

// One page of the dialog. The views point at string literals, so a row owns nothing and can be
// constexpr; BuildFromLayout copies both into strings when it makes the page.
struct EnvConfigPageRow {
    std::string_view Name;
    std::string_view Title;
    bool InStrip;               // false: built and loaded, never placed in the page control
    TAVLIB_UI_CONFIG Settings;  // the selector of the setting rows its reset button restores
};

// A control of a page.
struct EnvConfigControlRow : forms::LayoutRow {
    // Used unchecked as a subscript of the dialog's Pages array too, so it has to be one of the
    // EnvConfigPage values, 0 to 6.
    int Page;  // index into EnvConfigPages
};

// The client area leaves 12 around its contents: the page control spans 12 to 472 across, and 484
// - 472 = 12; the buttons end at 429 + 23 = 452, and 464 - 452 = 12.
inline constexpr int EnvConfigClientWidth = 484;
inline constexpr int EnvConfigClientHeight = 464;
inline constexpr std::string_view EnvConfigTitle = "環境設定";

// The dialog's own controls: the page control and the three buttons.
using EnvConfigFrameRow = forms::LayoutRow;

// The buttons are 75 wide with 6 between them, 235 to 310, 316 to 391 and 397 to 472, which lines
// the last one up with the right edge of the page control. Each position is written out, so moving
// one means recomputing its neighbours. The 4 is written by hand as well: with fewer rows the
// array would end in an empty one.
inline constexpr std::array<EnvConfigFrameRow, 4> EnvConfigFrame{{
    {"Tab", EnvKind::TabControl, "", 12, 12, 460, 411, "", 0},
    {"OKButton", EnvKind::Button, "", 235, 429, 75, 23, "OK", 1},
    {"CancelButton", EnvKind::Button, "", 316, 429, 75, 23, "キャンセル", 2},
    {"ApplyButton", EnvKind::Button, "", 397, 429, 75, 23, "適用", 3},
}};

// Every page is this size at this place in the page control.
inline constexpr int EnvConfigPageX = 4;
inline constexpr int EnvConfigPageY = 21;
// The size follows from the 460 x 411 page control: 4 + 452 + 4 = 460 across and 21 + 386 + 4 =
// 411 down, with the 21 at the top leaving room for the tabs. A change to the Tab row needs the
// matching change here.
inline constexpr int EnvConfigPageWidth = 452;
inline constexpr int EnvConfigPageHeight = 386;

// The values double as subscripts of EnvConfigPages and of the dialog's Pages, so this order and
// the order of the rows below have to stay the same. The enum is unscoped so that a value converts
// to the int Page of a control row without a cast.
enum EnvConfigPage { SystemPage, GraphicsPage, SoundPage, KeyboardPage, JoypadPage, MiscPage, TenkeyPage };

// BuildFromLayout makes a page for each entry and adds those of the strip in this order. The false
// of TenkeyPage keeps only the page out of the strip; its controls are still created and bound
// like the others.
inline constexpr std::array<EnvConfigPageRow, 7> EnvConfigPages{{
    {"SystemPage", "システム設定", true, TAVLIB_UI_CONFIG_SYSTEM},
    {"GraphicsPage", "グラフィック設定", true, TAVLIB_UI_CONFIG_GRAPHICS},
    {"SoundPage", "サウンド設定", true, TAVLIB_UI_CONFIG_SOUND},
    {"KeyboardPage", "キーボード設定", true, TAVLIB_UI_CONFIG_KEYBOARD},
    {"JoypadPage", "ゲームパッド設定", true, TAVLIB_UI_CONFIG_JOYPAD},
    {"MiscPage", "その他設定", true, TAVLIB_UI_CONFIG_MISC},
    {"TenkeyPage", "仮想テンキー設定", false, TAVLIB_UI_CONFIG_TENKEY},
}};

// Shared by the seven reset buttons, one on each page.
inline constexpr std::string_view EnvConfigResetText = "初期状態に戻す";

// An empty parent puts a control on the page itself. Otherwise its position counts from the
// parent's corner: SoundQualityHighRadioButton at 200, 36 in a group at 6, 35 stands at 206, 71 on
// the page. Groups are 440 wide at x 6, which leaves 6 on the right of the 452, and stack with 6
// between them: SoundQualityGroup ends at 35 + 60 = 95 and SoundVolumeGroup starts at 101. A group
// that grows therefore pushes down what follows it. Names are keys for binding and for the setting
// rows, so renaming a row means changing those users too.
inline constexpr auto EnvConfigControls = std::to_array<EnvConfigControlRow>({
    // System.
    {{"ResetSystemButton", EnvKind::Button, "", 323, 8, 120, 23, EnvConfigResetText, 0}, SystemPage},
    {{"SystemRunGroup", EnvKind::GroupBox, "", 6, 35, 440, 98, "動作", 1}, SystemPage},
    {{"BackgroundRunCheckBox", EnvKind::CheckBox, "SystemRunGroup", 24, 27, 0, 0, "バックグラウンド時も動作します。",
      0},
     SystemPage},
    {{"ResetFDSelectCheckBox", EnvKind::CheckBox, "SystemRunGroup", 24, 58, 0, 0,
      "リセット時にフロッピーディスクの選択を初期設定に戻します。", 1, false},
     SystemPage},
    // Graphics.
    {{"ResetGraphicsButton", EnvKind::Button, "", 323, 8, 120, 23, EnvConfigResetText, 0}, GraphicsPage},
    {{"GraphicsFullscreenModeGroup", EnvKind::GroupBox, "", 6, 35, 440, 88, "フルスクリーン", 1}, GraphicsPage},
    {{"GraphicsFullscreenModeCommentLabel", EnvKind::Label, "GraphicsFullscreenModeGroup", 20, 20, 0, 0,
      "フルスクリーン時の画面設定を行います。", 0},
     GraphicsPage},
    {{"GraphicsFullscreenModeComboBox", EnvKind::ComboBox, "GraphicsFullscreenModeGroup", 125, 46, 191, 20, "", 1},
     GraphicsPage},
    {{"GraphicsDirectDrawModeGroup", EnvKind::GroupBox, "", 6, 129, 440, 90, "DirectDraw", 2, false}, GraphicsPage},
    {{"UseDirectDrawSystemMemoryCheckBox", EnvKind::CheckBox, "GraphicsDirectDrawModeGroup", 24, 27, 0, 0,
      "システムメモリを使用します。", 0},
     GraphicsPage},
    {{"UseDirectDrawSystemMemoryCommentLabel", EnvKind::Label, "GraphicsDirectDrawModeGroup", 40, 55, 0, 0,
      "再起動後に有効になります。", 1},
     GraphicsPage},
    // Sound.
    {{"ResetSoundButton", EnvKind::Button, "", 323, 8, 120, 23, EnvConfigResetText, 0}, SoundPage},
    {{"SoundQualityGroup", EnvKind::GroupBox, "", 6, 35, 440, 60, "音質", 1}, SoundPage},
    {{"SoundQualityCommentLabel", EnvKind::Label, "SoundQualityGroup", 20, 20, 0, 0, "BGMや効果音の音質を変更します。",
      0},
     SoundPage},
    {{"SoundQualityHighRadioButton", EnvKind::RadioButton, "SoundQualityGroup", 200, 36, 40, 16, "高", 1}, SoundPage},
    {{"SoundQualityMiddleRadioButton", EnvKind::RadioButton, "SoundQualityGroup", 250, 36, 40, 16, "中", 2}, SoundPage},
    {{"SoundQualityLowRadioButton", EnvKind::RadioButton, "SoundQualityGroup", 300, 36, 40, 16, "低", 3}, SoundPage},
    {{"SoundQualityNoneRadioButton", EnvKind::RadioButton, "SoundQualityGroup", 350, 36, 50, 16, "なし", 4}, SoundPage},
    {{"SoundVolumeGroup", EnvKind::GroupBox, "", 6, 101, 440, 60, "音量", 2}, SoundPage},
    {{"SoundVolumeCommentLabel", EnvKind::Label, "SoundVolumeGroup", 20, 20, 0, 0, "ゲーム全体の音量を変更します。", 0},
     SoundPage},
    {{"SoundVolumeLabel", EnvKind::Label, "SoundVolumeGroup", 394, 25, 0, 0, "100%", 2}, SoundPage},
    {{"SoundSourceGroup", EnvKind::GroupBox, "", 6, 167, 440, 90, "音源", 3, false}, SoundPage},
    {{"SoundSourceCommentLabel", EnvKind::Label, "SoundSourceGroup", 20, 20, 0, 0,
      "BGMを再生する音源の設定を行います。", 0},
     SoundPage},
    {{"SoundSourceBeepCheckBox", EnvKind::CheckBox, "SoundSourceGroup", 24, 44, 0, 0, "BEEP", 1}, SoundPage},
    {{"SoundSourceFMCheckBox", EnvKind::CheckBox, "SoundSourceGroup", 100, 44, 0, 0, "FM音源", 2}, SoundPage},
    {{"SoundSourceMidiCheckBox", EnvKind::CheckBox, "SoundSourceGroup", 200, 44, 0, 0, "MIDI音源", 3}, SoundPage},
    {{"SoundSourceMidiDeviceComboBox", EnvKind::ComboBox, "SoundSourceGroup", 200, 64, 220, 20, "", 4}, SoundPage},
    {{"SoundFMMixerGroup", EnvKind::GroupBox, "", 6, 263, 440, 60, "FMミキサー", 4}, SoundPage},
    {{"SoundFMMixerCommentLabel", EnvKind::Label, "SoundFMMixerGroup", 20, 20, 0, 0,
      "FM音源、PSGなどのバランスを変更します。", 0},
     SoundPage},
    {{"SoundFMMixerButton", EnvKind::Button, "SoundFMMixerGroup", 323, 20, 100, 23, "バランスの変更", 1}, SoundPage},
    {{"FDDSeekSoundCheckBox", EnvKind::CheckBox, "", 24, 335, 0, 0, "フロッピーディスクのシーク音を再生します。", 5},
     SoundPage},
    // Keyboard.
    {{"ResetKeyboardButton", EnvKind::Button, "", 323, 8, 120, 23, EnvConfigResetText, 0}, KeyboardPage},
    {{"KeyboardGroup", EnvKind::GroupBox, "", 6, 72, 440, 307, "キーボードのボタン設定", 1}, KeyboardPage},
    {{"KeyboardCommentLabel", EnvKind::WrappingLabel, "KeyboardGroup", 10, 15, 420, 51,
      "キーボードでのコントローラボタン割り当てを変更します。\r\n変更したい項目をマウスでクリックし、そこに割り当てたい"
      "キーボードのキーを押して"
      "ください。各ボタンの連射機能を有効にしたい場合は、ボタン上部のチェックボックスをONにしてください。",
      0},
     KeyboardPage},
    {{"KeyboardPadTab", EnvKind::TabControl, "KeyboardGroup", 6, 69, 428, 232, "", 1}, KeyboardPage},
    // Game pad: the reset button stands in the first group.
    {{"JoypadGeneralGroup", EnvKind::GroupBox, "", 6, 6, 440, 60, "全般", 0}, JoypadPage},
    {{"EnableJoypadCheckBox", EnvKind::CheckBox, "JoypadGeneralGroup", 24, 27, 0, 0, "ゲームパッドを使用します。", 0},
     JoypadPage},
    {{"ResetJoypadButton", EnvKind::Button, "JoypadGeneralGroup", 303, 20, 120, 23, EnvConfigResetText, 1}, JoypadPage},
    {{"JoypadGroup", EnvKind::GroupBox, "", 6, 72, 440, 307, "ゲームパッドのボタン設定", 1}, JoypadPage},
    {{"JoypadCommentLabel", EnvKind::WrappingLabel, "JoypadGroup", 10, 15, 420, 51,
      "ゲームパッドでのコントローラボタン割り当てを変更します。\r\n変更したい項目をマウスでクリックし、そこに割り当てた"
      "いゲームパッドのボタンを"
      "押してください。各ボタンの連射機能を有効にしたい場合は、ボタン上部のチェックボックスをONにしてください。",
      0},
     JoypadPage},
    {{"JoypadPadTab", EnvKind::TabControl, "JoypadGroup", 6, 69, 428, 232, "", 1}, JoypadPage},
    // Capture and quick save. The hotkey boxes come at tab index 2 and 6 of
    // their groups (EnvConfigHotkeyTabIndex).
    {{"ResetMiscButton", EnvKind::Button, "", 323, 8, 120, 23, EnvConfigResetText, 0}, MiscPage},
    {{"QuickSaveGroup", EnvKind::GroupBox, "", 6, 35, 440, 60, "クイックセーブ設定", 1}, MiscPage},
    {{"EnableQuickSaveCheckBox", EnvKind::CheckBox, "QuickSaveGroup", 24, 27, 0, 0, "クイックセーブを使用します。", 0},
     MiscPage},
    {{"ResetQuickSaveButton", EnvKind::Button, "QuickSaveGroup", 293, 20, 130, 23, "クイックセーブの初期化", 1},
     MiscPage},
    {{"ScreenCaptureGroup", EnvKind::GroupBox, "", 6, 101, 440, 117, "スクリーンキャプチャ設定", 2}, MiscPage},
    {{"ScreenCaptureCommentLabel", EnvKind::Label, "ScreenCaptureGroup", 20, 20, 0, 0,
      "ゲーム画面を静止画で保存します。", 0},
     MiscPage},
    {{"ScreenCaptureShortcutLabel", EnvKind::Label, "ScreenCaptureGroup", 116, 46, 0, 0, "キャプチャボタン", 1},
     MiscPage},
    {{"ScreenCaptureConfigButton", EnvKind::Button, "ScreenCaptureGroup", 323, 41, 100, 23, "静止画の設定", 3},
     MiscPage},
    {{"ScreenCapturePathLabel", EnvKind::Label, "ScreenCaptureGroup", 22, 82, 0, 0, "保存先", 4}, MiscPage},
    {{"ScreenCapturePathTextBox", EnvKind::TextBox, "ScreenCaptureGroup", 69, 79, 298, 19, "", 5}, MiscPage},
    {{"ScreenCapturePathButton", EnvKind::Button, "ScreenCaptureGroup", 373, 77, 50, 23, "変更", 6}, MiscPage},
    {{"MovieCaptureGroup", EnvKind::GroupBox, "", 6, 224, 440, 155, "ムービーキャプチャ設定", 3}, MiscPage},
    {{"MovieCaptureCommentLabel", EnvKind::Label, "MovieCaptureGroup", 20, 20, 0, 0, "ゲーム画面を動画で保存します。",
      0},
     MiscPage},
    {{"MovieCaptureResizeCheckBox", EnvKind::CheckBox, "MovieCaptureGroup", 134, 46, 0, 0, "動画サイズを変更します。",
      1},
     MiscPage},
    {{"MovieCaptureResizeWidthTextBox", EnvKind::RightTextBox, "MovieCaptureGroup", 286, 44, 57, 19, "", 2}, MiscPage},
    {{"MovieCaptureResizeLabel", EnvKind::Label, "MovieCaptureGroup", 349, 47, 0, 0, "x", 3}, MiscPage},
    {{"MovieCaptureResizeHeightTextBox", EnvKind::RightTextBox, "MovieCaptureGroup", 366, 44, 57, 19, "", 4}, MiscPage},
    {{"MovieCaptureShortcutLabel", EnvKind::Label, "MovieCaptureGroup", 22, 83, 0, 0, "キャプチャ開始・停止ボタン", 5},
     MiscPage},
    {{"MovieCaptureVideoConfigButton", EnvKind::Button, "MovieCaptureGroup", 283, 78, 70, 23, "動画設定", 7}, MiscPage},
    {{"MovieCaptureSoundConfigButton", EnvKind::Button, "MovieCaptureGroup", 353, 78, 70, 23, "音声設定", 8}, MiscPage},
    {{"MovieCapturePathLabel", EnvKind::Label, "MovieCaptureGroup", 22, 121, 0, 0, "保存先", 9}, MiscPage},
    {{"MovieCapturePathTextBox", EnvKind::TextBox, "MovieCaptureGroup", 69, 118, 298, 19, "", 10}, MiscPage},
    {{"MovieCapturePathButton", EnvKind::Button, "MovieCaptureGroup", 373, 116, 50, 23, "変更", 11}, MiscPage},
    // The ten-key page (never placed in the strip).
    {{"ResetTenkeyButton", EnvKind::Button, "", 323, 8, 120, 23, EnvConfigResetText, 0}, TenkeyPage},
    {{"TenkeyGroup", EnvKind::GroupBox, "", 6, 35, 440, 344, "仮想テンキーの割り当て", 1}, TenkeyPage},
    {{"TenkeyCommentLabel", EnvKind::WrappingLabel, "TenkeyGroup", 20, 30, 400, 24,
      "仮想テンキー機能は、ノートパソコンなどテンキーを持たないパソコン向けの機能です。下のテンキーをマウスでクリックし"
      "、"
      "割り当てたいキーを押してください。",
      0},
     TenkeyPage},
});

// A row's parent is on the row's own page.
constexpr bool ParentsOnTheirPages() {
    for (const EnvConfigControlRow& row : EnvConfigControls) {
        // A row without a parent stands directly on its page, so there is no second row to compare
        // it with.
        if (row.Parent.empty()) continue;
        // The lookup goes by name over the whole table, and one name yields one index, so a
        // parent's name has to be unique across all pages and not just on its own.
        const size_t parent = forms::RowIndex(EnvConfigControls, row.Parent);
        // The bounds test comes first because reading past the array is not allowed in a constant
        // expression. An index outside the array means there is no parent row whose page could
        // differ.
        if (parent < EnvConfigControls.size() && EnvConfigControls[parent].Page != row.Page) return false;
    }
    return true;
}
// A child placed in a group of another page would appear there at coordinates meant for its own
// page; this makes such a row a build error.
static_assert(ParentsOnTheirPages());

// The two hotkey boxes, made by Init in the place of their placeholders.
struct EnvConfigHotkeyRow {
    // Setting rows of kind HotkeyBox find their control in the dialog by name and throw when it is
    // absent, so the box has to carry exactly the name they use.
    std::string_view Name;
    // Names a group row of EnvConfigControls; X and Y count from the corner of that group.
    std::string_view Parent;
    int X;
    int Y;
    int Width;
    int Height;
    // The rows of the group leave this number free: ScreenCaptureGroup goes from 1 to 3 and
    // MovieCaptureGroup from 5 to 7. Renumbering the rows before the gap means changing it here as
    // well.
    int TabIndex;
};

// Ends at 198 + 119 = 317, which is 6 before ScreenCaptureConfigButton at 323, and shares that
// button's top of 41.
inline constexpr EnvConfigHotkeyRow EnvConfigScreenHotkey{
    "ScreenCaptureHotkey", "ScreenCaptureGroup", 198, 41, 119, 23, 2};
// Ends at 158 + 119 = 277, which is 6 before MovieCaptureVideoConfigButton at 283, with the same
// top and height as the two buttons beside it.
inline constexpr EnvConfigHotkeyRow EnvConfigMovieHotkey{
    "MovieCaptureHotkey", "MovieCaptureGroup", 158, 78, 119, 23, 6};

// The volume slider's place in its group (its constructor sets the rest).
inline constexpr int EnvConfigVolumeX = 268;
// The slider starts at 268 and the percent label stands at 394, so it has 126 across before it
// would reach the label. The rows of SoundVolumeGroup leave tab index 1 free between the comment
// label at 0 and the percent label at 2.
inline constexpr int EnvConfigVolumeY = 12;

}  // namespace tav
