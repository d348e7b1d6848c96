#include "settings_dialog/env_config_form.h"

#include <cstdio>

#include "forms/message_box.h"
#include "module/events.h"
#include "settings/env_config.h"
#include "settings_dialog/controller_layout.h"
#include "settings_dialog/joypad_poll.h"
#include "text/ansi_text.h"
#include "widgets/hotkey_button.h"
#include "widgets/ss_config_form.h"

namespace tav {

using namespace forms;

namespace {

constexpr const char* ResetText = "初期状態に戻す";

template <class T>
T& Place(Control& parent, const char* name, Rect bounds, std::string text = {}) {
    T& c = parent.Add<T>(name);
    c.Bounds(bounds);
    if (!text.empty()) c.Text(std::move(text));
    return c;
}

// Sized to the text as the layout's auto-size would: about 4 px a byte
// of UTF-8 (6 px a half-width, 12 px a full-width character).
int TextWidth(const std::string& text) { return int(text.size()) * 4; }

Label& AddLabel(Control& parent, const char* name, Point at, std::string text, int width = 0, int height = 12) {
    const int w = width ? width : TextWidth(text);
    return Place<Label>(parent, name, {at.X, at.Y, w, height}, std::move(text));
}

CheckBox& AddCheck(Control& parent, const char* name, Point at, std::string text) {
    const int w = TextWidth(text) + 18;
    return Place<CheckBox>(parent, name, {at.X, at.Y, w, 16}, std::move(text));
}

TabPage& AddPage(TabControl& tabs, const char* name, const char* title) {
    auto page = std::make_unique<TabPage>(name);
    page->Text(title);
    page->Bounds({4, 21, 452, 386});
    return tabs.AddPage(std::move(page));
}

Font PadButtonFont(float size) { return Font{"MS UI Gothic", size, FontStyle::Regular, 128}; }

// Reads a movie size box as the C library's atoi does, without its overflow:
// blanks, a sign, ASCII digits up to the first other character.
int32_t ReadDecimal(const std::string& utf8) {
    const std::string ansi = text::ToAnsi(utf8);
    size_t i = 0;
    while (i < ansi.size() && (ansi[i] == ' ' || (ansi[i] >= '\t' && ansi[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < ansi.size() && (ansi[i] == '+' || ansi[i] == '-')) negative = ansi[i++] == '-';
    int64_t value = 0;
    for (; i < ansi.size() && ansi[i] >= '0' && ansi[i] <= '9'; ++i) {
        value = value * 10 + (ansi[i] - '0');
        if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::string Decimal(int32_t v) { return std::to_string(v); }

}  // namespace

_SoundVolumeTrackBar::_SoundVolumeTrackBar() : TrackBar("SoundVolumeTrackBar") {
    BackColor = SystemColor::Transparent;
    TicksTopLeft = true;
    Bounds({268, 12, 120, 45});
    TabIndex = 1;
    SetRange(0, 100);
    TickFrequency = 10;
    Value(100);
}

EnvConfigForm::EnvConfigForm(Platform& platform, EnvConfig& config) : Form(platform, "EnvConfigForm"), config_(config) {
    MakeModuleDialog("環境設定", FormBorderStyle::FixedDialog, {484, 464});
    AutoScroll = true;

    Tab = &Place<TabControl>(*this, "Tab", {12, 12, 460, 411});
    Tab->TabIndex = 0;
    OKButton = &Place<Button>(*this, "OKButton", {235, 429, 75, 23}, "OK");
    CancelButton = &Place<Button>(*this, "CancelButton", {316, 429, 75, 23}, "キャンセル");
    ApplyButton = &Place<Button>(*this, "ApplyButton", {397, 429, 75, 23}, "適用");

    Pages[0] = &AddPage(*Tab, "SystemPage", "システム設定");
    Pages[1] = &AddPage(*Tab, "GraphicsPage", "グラフィック設定");
    Pages[2] = &AddPage(*Tab, "SoundPage", "サウンド設定");
    Pages[3] = &AddPage(*Tab, "KeyboardPage", "キーボード設定");
    Pages[4] = &AddPage(*Tab, "JoypadPage", "ゲームパッド設定");
    Pages[5] = &AddPage(*Tab, "MiscPage", "その他設定");
    tenkeyPage_ = std::make_unique<TabPage>("TenkeyPage");
    tenkeyPage_->Text("仮想テンキー設定");
    tenkeyPage_->Bounds({4, 21, 452, 386});
    Pages[6] = tenkeyPage_.get();

    BuildSystemPage(*Pages[0]);
    BuildGraphicsPage(*Pages[1]);
    BuildSoundPage(*Pages[2]);
    BuildKeyboardPage(*Pages[3]);
    BuildJoypadPage(*Pages[4]);
    BuildMiscPage(*Pages[5]);
    BuildTenkeyPage(*Pages[6]);

    OKButton->Click += [this] { OKButton_Click(); };
    CancelButton->Click += [this] { CancelButton_Click(); };
    ApplyButton->Click += [this] { ApplyButton_Click(); };
    FormClosed += [this] { EnvConfigForm_FormClosed(); };
    Init();
}

EnvConfigForm::~EnvConfigForm() { *alive_ = false; }

void EnvConfigForm::BuildSystemPage(TabPage& page) {
    Place<Button>(page, "ResetSystemButton", {323, 8, 120, 23}, ResetText).Click += [this] {
        ResetSystemButton_Click();
    };
    SystemRunGroup = &Place<GroupBox>(page, "SystemRunGroup", {6, 35, 440, 98}, "動作");
    BackgroundRunCheckBox = &AddCheck(*SystemRunGroup, "BackgroundRunCheckBox", {24, 27}, "バックグラウンド時も動作します。");
    ResetFDSelectCheckBox = &AddCheck(*SystemRunGroup, "ResetFDSelectCheckBox", {24, 58},
                                      "リセット時にフロッピーディスクの選択を初期設定に戻します。");
    ResetFDSelectCheckBox->Visible(false);
}

void EnvConfigForm::BuildGraphicsPage(TabPage& page) {
    Place<Button>(page, "ResetGraphicsButton", {323, 8, 120, 23}, ResetText).Click += [this] {
        ResetGraphicsButton_Click();
    };
    GraphicsFullscreenModeGroup =
        &Place<GroupBox>(page, "GraphicsFullscreenModeGroup", {6, 35, 440, 88}, "フルスクリーン");
    GraphicsFullscreenModeCommentLabel = &AddLabel(*GraphicsFullscreenModeGroup, "GraphicsFullscreenModeCommentLabel",
                                                   {20, 20}, "フルスクリーン時の画面設定を行います。");
    GraphicsFullscreenModeComboBox =
        &Place<ComboBox>(*GraphicsFullscreenModeGroup, "GraphicsFullscreenModeComboBox", {125, 46, 191, 20});
    GraphicsDirectDrawModeGroup = &Place<GroupBox>(page, "GraphicsDirectDrawModeGroup", {6, 129, 440, 90}, "DirectDraw");
    GraphicsDirectDrawModeGroup->Visible(false);
    UseDirectDrawSystemMemoryCheckBox = &AddCheck(*GraphicsDirectDrawModeGroup, "UseDirectDrawSystemMemoryCheckBox",
                                                  {24, 27}, "システムメモリを使用します。");
    UseDirectDrawSystemMemoryCommentLabel = &AddLabel(*GraphicsDirectDrawModeGroup,
                                                      "UseDirectDrawSystemMemoryCommentLabel", {40, 55},
                                                      "再起動後に有効になります。");
}

void EnvConfigForm::BuildSoundPage(TabPage& page) {
    Place<Button>(page, "ResetSoundButton", {323, 8, 120, 23}, ResetText).Click += [this] { ResetSoundButton_Click(); };
    SoundQualityGroup = &Place<GroupBox>(page, "SoundQualityGroup", {6, 35, 440, 60}, "音質");
    AddLabel(*SoundQualityGroup, "SoundQualityCommentLabel", {20, 20}, "BGMや効果音の音質を変更します。");
    SoundQualityHighRadioButton = &Place<RadioButton>(*SoundQualityGroup, "SoundQualityHighRadioButton", {200, 36, 40, 16}, "高");
    SoundQualityMiddleRadioButton = &Place<RadioButton>(*SoundQualityGroup, "SoundQualityMiddleRadioButton", {250, 36, 40, 16}, "中");
    SoundQualityLowRadioButton = &Place<RadioButton>(*SoundQualityGroup, "SoundQualityLowRadioButton", {300, 36, 40, 16}, "低");
    SoundQualityNoneRadioButton = &Place<RadioButton>(*SoundQualityGroup, "SoundQualityNoneRadioButton", {350, 36, 50, 16}, "なし");
    SoundVolumeGroup = &Place<GroupBox>(page, "SoundVolumeGroup", {6, 101, 440, 60}, "音量");
    SoundVolumeCommentLabel = &AddLabel(*SoundVolumeGroup, "SoundVolumeCommentLabel", {20, 20}, "ゲーム全体の音量を変更します。");
    SoundVolumeLabel = &AddLabel(*SoundVolumeGroup, "SoundVolumeLabel", {394, 25}, "100%", 36);
    SoundSourceGroup = &Place<GroupBox>(page, "SoundSourceGroup", {6, 167, 440, 90}, "音源");
    SoundSourceGroup->Visible(false);
    AddLabel(*SoundSourceGroup, "SoundSourceCommentLabel", {20, 20}, "BGMを再生する音源の設定を行います。");
    SoundSourceBeepCheckBox = &AddCheck(*SoundSourceGroup, "SoundSourceBeepCheckBox", {24, 44}, "BEEP");
    SoundSourceFMCheckBox = &AddCheck(*SoundSourceGroup, "SoundSourceFMCheckBox", {100, 44}, "FM音源");
    SoundSourceMidiCheckBox = &AddCheck(*SoundSourceGroup, "SoundSourceMidiCheckBox", {200, 44}, "MIDI音源");
    SoundSourceMidiDeviceComboBox = &Place<ComboBox>(*SoundSourceGroup, "SoundSourceMidiDeviceComboBox", {200, 64, 220, 20});
    SoundFMMixerGroup = &Place<GroupBox>(page, "SoundFMMixerGroup", {6, 263, 440, 60}, "FMミキサー");
    AddLabel(*SoundFMMixerGroup, "SoundFMMixerCommentLabel", {20, 20}, "FM音源、PSGなどのバランスを変更します。");
    Place<Button>(*SoundFMMixerGroup, "SoundFMMixerButton", {323, 20, 100, 23}, "バランスの変更");
    FDDSeekSoundCheckBox = &AddCheck(page, "FDDSeekSoundCheckBox", {24, 335}, "フロッピーディスクのシーク音を再生します。");
}

TabControl& EnvConfigForm::BuildPadTabs(GroupBox& group, bool joypad,
                                        std::array<std::unique_ptr<TabPage>, AssignControllerCount>& detached) {
    TabControl& tabs = Place<TabControl>(group, joypad ? "JoypadPadTab" : "KeyboardPadTab", {6, 69, 428, 232});
    (void)detached;
    for (int c = 0; c < Pads; ++c) {
        auto page = std::make_unique<TabPage>((joypad ? "JoypadPad" : "KeyboardPad") + std::to_string(c + 1));
        page->Text("コントローラ" + std::to_string(c + 1));
        page->Bounds({4, 21, 420, 207});
        Panel& shadow = Place<Panel>(*page, "ShadowPanel", {18, 22, 384, 163});
        shadow.Border = BorderStyle3::FixedSingle;
        shadow.BackColor = SystemColor::ControlDark;
        Panel& diagram = Place<Panel>(shadow, "DiagramPanel", {-1, -1, 382, 161});
        diagram.Border = BorderStyle3::FixedSingle;
        diagram.BackColor = SystemColor::ControlLightLight;
        const PadLayout& layout = PadLayoutFor(c);
        for (int b = 0; b < PadButtons; ++b) {
            const PadButtonPlace& place = layout.Buttons[size_t(b)];
            const Point at = place.Button.value_or(Point{0, 0});
            const Rect bounds{at.X, at.Y, KeyboardButton::ButtonSize, KeyboardButton::ButtonSize};
            const std::string name = std::to_string(c) + "_" + std::to_string(b);
            Button* button;
            if (joypad) {
                auto& j = Place<JoypadButton>(diagram, ("JoypadButton" + name).c_str(), bounds);
                _JoypadButton[size_t(c * PadButtons + b)] = &j;
                j.MouseClick += [this, &j](const MouseEventArgs& e) { tav::JoypadButton_MouseClick(_JoypadButton, j, e); };
                button = &j;
            } else {
                auto& k = Place<KeyboardButton>(diagram, ("KeyboardButton" + name).c_str(), bounds);
                _KeyboardButton[size_t(c * PadButtons + b)] = &k;
                k.MouseClick += [this, &k](const MouseEventArgs& e) {
                    tav::KeyboardButton_MouseClick(_KeyboardButton, k, e);
                };
                button = &k;
            }
            button->Font(PadButtonFont(KeyboardButton::FontSize));
            button->TabStop = false;
            const Point succAt = place.Succ.value_or(Point{0, 0});
            auto& succ = Place<CheckBox>(diagram, ((joypad ? "JoypadSucc" : "KeyboardSucc") + name).c_str(),
                                         {succAt.X, succAt.Y, 15, 14});
            succ.Visible(place.Succ.has_value());
            (joypad ? JoypadSuccCheckBox : KeyboardSuccCheckBox)[size_t(c * PadButtons + b)] = &succ;
            if (!place.Label.empty())
                AddLabel(diagram, ("Label" + name).c_str(), place.LabelAt, std::string(place.Label), 12);
        }
        AddLabel(diagram, "SelectLabel", layout.Select, "SELECT", 40);
        AddLabel(diagram, "RunLabel", layout.Run, "RUN", 24);
        tabs.AddPage(std::move(page));
    }
    return tabs;
}

void EnvConfigForm::BuildKeyboardPage(TabPage& page) {
    Place<Button>(page, "ResetKeyboardButton", {323, 8, 120, 23}, ResetText).Click += [this] {
        ResetKeyboardButton_Click();
    };
    GroupBox& group = Place<GroupBox>(page, "KeyboardGroup", {6, 72, 440, 307}, "キーボードのボタン設定");
    AddLabel(group, "KeyboardCommentLabel", {10, 15},
             "キーボードでのコントローラボタン割り当てを変更します。\r\n変更したい項目をマウスでクリックし、そこに割り当てたい"
             "キーボードのキーを押してください。各ボタンの連射機能を有効にしたい場合は、ボタン上部のチェックボックスをONにしてください。",
             420, 51);
    KeyboardPadTab = &BuildPadTabs(group, false, keyboardPages_);
}

void EnvConfigForm::BuildJoypadPage(TabPage& page) {
    GroupBox& general = Place<GroupBox>(page, "JoypadGeneralGroup", {6, 6, 440, 60}, "全般");
    EnableJoypadCheckBox = &AddCheck(general, "EnableJoypadCheckBox", {24, 27}, "ゲームパッドを使用します。");
    Place<Button>(general, "ResetJoypadButton", {303, 20, 120, 23}, ResetText).Click += [this] {
        ResetJoypadButton_Click();
    };
    GroupBox& group = Place<GroupBox>(page, "JoypadGroup", {6, 72, 440, 307}, "ゲームパッドのボタン設定");
    AddLabel(group, "JoypadCommentLabel", {10, 15},
             "ゲームパッドでのコントローラボタン割り当てを変更します。\r\n変更したい項目をマウスでクリックし、そこに割り当てたい"
             "ゲームパッドのボタンを押してください。各ボタンの連射機能を有効にしたい場合は、ボタン上部のチェックボックスをONにしてください。",
             420, 51);
    JoypadPadTab = &BuildPadTabs(group, true, joypadPages_);
}

void EnvConfigForm::BuildTenkeyPage(TabPage& page) {
    Place<Button>(page, "ResetTenkeyButton", {323, 8, 120, 23}, ResetText).Click += [this] { ResetTenkeyButton_Click(); };
    GroupBox& group = Place<GroupBox>(page, "TenkeyGroup", {6, 35, 440, 344}, "仮想テンキーの割り当て");
    AddLabel(group, "TenkeyCommentLabel", {20, 30},
             "仮想テンキー機能は、ノートパソコンなどテンキーを持たないパソコン向けの機能です。下のテンキーをマウスでクリックし、"
             "割り当てたいキーを押してください。",
             400, 24);
    (void)group;
}

void EnvConfigForm::BuildMiscPage(TabPage& page) {
    Place<Button>(page, "ResetMiscButton", {323, 8, 120, 23}, ResetText).Click += [this] { ResetMiscButton_Click(); };
    QuickSaveGroup = &Place<GroupBox>(page, "QuickSaveGroup", {6, 35, 440, 60}, "クイックセーブ設定");
    EnableQuickSaveCheckBox = &AddCheck(*QuickSaveGroup, "EnableQuickSaveCheckBox", {24, 27}, "クイックセーブを使用します。");
    ResetQuickSaveButton = &Place<Button>(*QuickSaveGroup, "ResetQuickSaveButton", {293, 20, 130, 23}, "クイックセーブの初期化");
    ResetQuickSaveButton->Click += [this] { ResetQuickSaveButton_Click(); };

    ScreenCaptureGroup = &Place<GroupBox>(page, "ScreenCaptureGroup", {6, 101, 440, 117}, "スクリーンキャプチャ設定");
    AddLabel(*ScreenCaptureGroup, "ScreenCaptureCommentLabel", {20, 20}, "ゲーム画面を静止画で保存します。");
    AddLabel(*ScreenCaptureGroup, "ScreenCaptureShortcutLabel", {116, 46}, "キャプチャボタン");
    Place<Button>(*ScreenCaptureGroup, "ScreenCaptureConfigButton", {323, 41, 100, 23}, "静止画の設定").Click += [this] {
        ScreenCaptureConfigButton_Click();
    };
    AddLabel(*ScreenCaptureGroup, "ScreenCapturePathLabel", {22, 82}, "保存先");
    ScreenCapturePathTextBox = &Place<TextBox>(*ScreenCaptureGroup, "ScreenCapturePathTextBox", {69, 79, 298, 19});
    Place<Button>(*ScreenCaptureGroup, "ScreenCapturePathButton", {373, 77, 50, 23}, "変更").Click += [this] {
        ScreenCapturePathButton_Click();
    };

    MovieCaptureGroup = &Place<GroupBox>(page, "MovieCaptureGroup", {6, 224, 440, 155}, "ムービーキャプチャ設定");
    AddLabel(*MovieCaptureGroup, "MovieCaptureCommentLabel", {20, 20}, "ゲーム画面を動画で保存します。");
    MovieCaptureResizeCheckBox = &AddCheck(*MovieCaptureGroup, "MovieCaptureResizeCheckBox", {134, 46}, "動画サイズを変更します。");
    MovieCaptureResizeWidthTextBox = &Place<TextBox>(*MovieCaptureGroup, "MovieCaptureResizeWidthTextBox", {286, 44, 57, 19});
    MovieCaptureResizeWidthTextBox->RightAligned = true;
    AddLabel(*MovieCaptureGroup, "MovieCaptureResizeLabel", {349, 47}, "x");
    MovieCaptureResizeHeightTextBox = &Place<TextBox>(*MovieCaptureGroup, "MovieCaptureResizeHeightTextBox", {366, 44, 57, 19});
    MovieCaptureResizeHeightTextBox->RightAligned = true;
    AddLabel(*MovieCaptureGroup, "MovieCaptureShortcutLabel", {22, 83}, "キャプチャ開始・停止ボタン");
    Place<Button>(*MovieCaptureGroup, "MovieCaptureVideoConfigButton", {283, 78, 70, 23}, "動画設定").Click += [this] {
        MovieCaptureVideoConfigButton_Click();
    };
    Place<Button>(*MovieCaptureGroup, "MovieCaptureSoundConfigButton", {353, 78, 70, 23}, "音声設定").Click += [this] {
        MovieCaptureSoundConfigButton_Click();
    };
    AddLabel(*MovieCaptureGroup, "MovieCapturePathLabel", {22, 121}, "保存先");
    MovieCapturePathTextBox = &Place<TextBox>(*MovieCaptureGroup, "MovieCapturePathTextBox", {69, 118, 298, 19});
    Place<Button>(*MovieCaptureGroup, "MovieCapturePathButton", {373, 116, 50, 23}, "変更").Click += [this] {
        MovieCapturePathButton_Click();
    };
}

void EnvConfigForm::ShowPadPages(TabControl& tabs, std::array<std::unique_ptr<TabPage>, AssignControllerCount>& pages,
                                 int count) {
    // Take every page out, then put back the first `count`; pages out of
    // the strip keep their buttons and settings.
    for (int c = 0; c < Pads; ++c) {
        if (!pages[size_t(c)]) pages[size_t(c)] = tabs.RemovePage(*tabs.Page(0));
    }
    for (int c = 0; c < Pads && c < count; ++c) tabs.AddPage(std::move(pages[size_t(c)]));
}

void EnvConfigForm::Init() {
    EnvConfig& m = config_;
    // 1.
    Tab->SelectedIndexChanged += [this] { Tab_SelectedIndex(); };
    // 2.
    BackgroundRunCheckBox->Checked(m.BackgroundRun());
    ResetFDSelectCheckBox->Checked(m.ResetFDSelect());
    // 3.
    if (const auto& modes = m.FullScreenModeList()) {
        for (const auto& mode : *modes) GraphicsFullscreenModeComboBox->AddItem(mode);
        GraphicsFullscreenModeComboBox->SelectedIndex(m.FullScreenMode());
    } else {
        GraphicsFullscreenModeComboBox->Enabled(false);
    }
    // 4.
    UseDirectDrawSystemMemoryCheckBox->Checked(m.DirectDrawSystemMemory());
    // 5.
    SystemRunGroup->Size({SystemRunGroup->Size().Width, SystemRunGroup->Size().Height - 30});
    SoundQualityGroup->Visible(false);
    SoundVolumeGroup->Location({6, 35});
    // 6.
    RadioButton* quality[] = {SoundQualityNoneRadioButton, SoundQualityLowRadioButton, SoundQualityMiddleRadioButton,
                              SoundQualityHighRadioButton};
    if (m.SoundQuality() >= 0 && m.SoundQuality() <= 3) quality[m.SoundQuality()]->Checked(true);
    // 7.
    SoundVolumeTrackBar = &SoundVolumeGroup->Add<_SoundVolumeTrackBar>();
    SoundVolumeTrackBar->Scroll += [this] { SoundVolumeTrackBar_Scroll(); };
    SoundVolumeTrackBar->Value(m.SoundVolume());
    SoundVolumeTrackBar_Scroll();
    // 8.
    if (m.DisableSoundSourceBeep()) SoundSourceBeepCheckBox->Visible(false);
    SoundSourceBeepCheckBox->Checked(m.SoundSourceBeep());
    SoundSourceFMCheckBox->Checked(m.SoundSourceFM());
    SoundSourceMidiCheckBox->Checked(m.SoundSourceMidi());
    // 9.
    if (const auto& devices = m.SoundSourceMidiDeviceNameList()) {
        for (const auto& d : *devices) SoundSourceMidiDeviceComboBox->AddItem(d);
        if (const auto& name = m.SoundSourceMidiDeviceName()) {
            const auto& items = SoundSourceMidiDeviceComboBox->Items();
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i] == *name) {
                    SoundSourceMidiDeviceComboBox->SelectedIndex(int(i));
                    break;
                }
        } else {
            SoundSourceMidiDeviceComboBox->SelectedIndex(0);
        }
    } else {
        SoundSourceMidiCheckBox->Visible(false);
        SoundSourceMidiDeviceComboBox->Visible(false);
    }
    // 10.
    FDDSeekSoundCheckBox->Checked(m.SoundFddSeek());
    // 11. A numeric pad: 7 8 9 / 4 5 6 / 1 2 3 / 0.
    GroupBox& tenkeyGroup = static_cast<GroupBox&>(*tenkeyPage_->Find("TenkeyGroup"));
    for (int i = 0; i < TenkeyButtonCount; ++i) {
        const int x = i == 0 ? 145 : 145 + (i - 1) % 3 * 50;
        const int y = i == 0 ? 246 : 196 - (i - 1) / 3 * 50;
        auto& b = Place<TenkeyButton>(tenkeyGroup, ("TenkeyButton" + std::to_string(i)).c_str(),
                                      {x, y, TenkeyButton::ButtonSize, TenkeyButton::ButtonSize});
        b.Font(PadButtonFont(TenkeyButton::FontSize));
        b.TabStop = false;
        _TenkeyButton[size_t(i)] = &b;
        b.MouseClick += [this, &b](const MouseEventArgs& e) { tav::TenkeyButton_MouseClick(_TenkeyButton, b, e); };
        b.PreviewKeyDown += [](PreviewKeyDownEventArgs& e) { tav::TenkeyButton_PreviewKeyDown(e); };
        b.KeyCode(int(m.Tenkey(i)));
    }
    // 12.
    for (int c = 0; c < Pads; ++c)
        for (int b = 0; b < PadButtons; ++b)
            _KeyboardButton[size_t(c * PadButtons + b)]->Assign(int(m.KeyboardAssignOption1(c, b)),
                                                                int(m.KeyboardAssignOption2(c, b)));
    // 13.
    ShowPadPages(*KeyboardPadTab, keyboardPages_, m.JoypadNum());
    // 14.
    for (int c = 0; c < Pads; ++c)
        for (int b = 0; b < PadButtons; ++b) KeyboardSuccCheckBox[size_t(c * PadButtons + b)]->Checked(m.KeyboardSucc(c, b));
    // 15. Buttons the diagrams do not show.
    for (int c = 0; c < Pads; ++c)
        for (int b = 0; b < PadButtons; ++b)
            if (!PadLayoutFor(c).Buttons[size_t(b)].Button) _KeyboardButton[size_t(c * PadButtons + b)]->Visible(false);
    // 16.
    EnableJoypadCheckBox->Checked(m.Joypad());
    // 17.
    for (int c = 0; c < Pads; ++c)
        for (int b = 0; b < PadButtons; ++b)
            _JoypadButton[size_t(c * PadButtons + b)]->Assign(int(m.JoypadAssignOption1(c, b)),
                                                              int(m.JoypadAssignOption2(c, b)));
    // 18.
    ShowPadPages(*JoypadPadTab, joypadPages_, m.JoypadNum());
    // 19.
    JoypadTimer = std::make_unique<forms::Timer>(GetFormPlatform());
    JoypadTimer->Interval = 16;
    JoypadTimer->Tick += [this] { CheckJoypad(); };
    JoypadTimer->Start();
    // 20.
    for (int c = 0; c < Pads; ++c)
        for (int b = 0; b < PadButtons; ++b) JoypadSuccCheckBox[size_t(c * PadButtons + b)]->Checked(m.JoypadSucc(c, b));
    // 21.
    for (int c = 0; c < Pads; ++c)
        for (int b = 0; b < PadButtons; ++b)
            if (!PadLayoutFor(c).Buttons[size_t(b)].Button) _JoypadButton[size_t(c * PadButtons + b)]->Visible(false);
    // 22.
    if (m.HideQuickSave()) {
        QuickSaveGroup->Enabled(false);
        EnableQuickSaveCheckBox->Enabled(false);
        ResetQuickSaveButton->Enabled(false);
    }
    // 23. Subscribed after loading, so loading asks nothing.
    EnableQuickSaveCheckBox->Checked(m.QuickSave());
    EnableQuickSaveCheckBox->Click += [this] { EnableQuickSaveCheckBox_Click(); };
    // 24.
    ScreenCaptureHotkey = &Place<HotkeyButton>(*ScreenCaptureGroup, "ScreenCaptureHotkey", {198, 41, 119, 23});
    ScreenCaptureHotkey->Hotkey(m.ScreenCaptureKeyCode());
    // 25.
    ScreenCaptureOptCfg = std::make_unique<SSConfigForm>(GetFormPlatform());
    ScreenCaptureOptCfg->GrpType(static_cast<TAVLIB_UI_GRP_TYPE>(m.ScreenCaptureFileType()));
    ScreenCaptureOptCfg->PngCompLevel(int32_t(m.ScreenCapturePngOption()));
    ScreenCaptureOptCfg->JpegQuality(int32_t(m.ScreenCaptureJpegOption()));
    // 26.
    ScreenCapturePathTextBox->Text(m.ScreenCapturePath().value_or(""));
    // 27.
    MovieCaptureResizeCheckBox->Checked(m.MovieCaptureResize());
    MovieCaptureResizeWidthTextBox->Text(Decimal(m.MovieCaptureWidth()));
    MovieCaptureResizeHeightTextBox->Text(Decimal(m.MovieCaptureHeight()));
    // 28.
    MovieCaptureHotkey = &Place<HotkeyButton>(*MovieCaptureGroup, "MovieCaptureHotkey", {158, 78, 119, 23});
    MovieCaptureHotkey->Hotkey(m.MovieCaptureKeyCode());
    // 29.
    MovieCapturePathTextBox->Text(m.MovieCapturePath().value_or(""));
    // 30. The host's capture keys are off while the dialog is open.
    const TAVLIB_UI_EVENT_FUNC f = SlotCallback(TAVLIB_UI_EVENT_CONFIG);
    m.ScreenCaptureKeyCode(0);
    m.MovieCaptureKeyCode(0);
    RaiseThrough(f, TAVLIB_UI_EVENT_CONFIG, EventArg::Number(TAVLIB_UI_CONFIG_MISC),
                 EventArg::Number(TAVLIB_UI_MISC_SCREEN_CAPTURE_KEY), EventArg::Number(0));
    RaiseThrough(f, TAVLIB_UI_EVENT_CONFIG, EventArg::Number(TAVLIB_UI_CONFIG_MISC),
                 EventArg::Number(TAVLIB_UI_MISC_MOVIE_CAPTURE_KEY), EventArg::Number(0));
    m.ScreenCaptureKeyCode(ScreenCaptureHotkey->Hotkey());
    m.MovieCaptureKeyCode(MovieCaptureHotkey->Hotkey());
    // 31.
    SoundFMMixerGroup->Visible(false);
    FDDSeekSoundCheckBox->Visible(false);
}

void EnvConfigForm::Apply() {
    EnvConfig& m = config_;
    const TAVLIB_UI_EVENT_FUNC f = SlotCallback(TAVLIB_UI_EVENT_CONFIG);
    auto report = [f](TAVLIB_UI_CONFIG config, int item, const EventArg& a3, const EventArg& a4 = EventArg::Number(0)) {
        RaiseThrough(f, TAVLIB_UI_EVENT_CONFIG, EventArg::Number(config), EventArg::Number(item), a3, a4);
    };
    auto flag = [&](bool control, bool model, auto store, TAVLIB_UI_CONFIG config, int item) {
        if (control == model) return false;
        store(control);
        report(config, item, EventArg::Bool(control));
        return true;
    };
    auto number = [&](int32_t control, int32_t model, auto store, TAVLIB_UI_CONFIG config, int item) {
        if (control == model) return false;
        store(control);
        report(config, item, EventArg::Number(control));
        return true;
    };
    uint32_t sound = 0;

    // System and graphics.
    flag(BackgroundRunCheckBox->Checked(), m.BackgroundRun(), [&](bool v) { m.BackgroundRun(v); },
         TAVLIB_UI_CONFIG_SYSTEM, TAVLIB_UI_SYSTEM_BACKGROUND_RUN);
    flag(ResetFDSelectCheckBox->Checked(), m.ResetFDSelect(), [&](bool v) { m.ResetFDSelect(v); },
         TAVLIB_UI_CONFIG_SYSTEM, TAVLIB_UI_SYSTEM_RESET_FD_SELECT);
    if (const int mode = GraphicsFullscreenModeComboBox->SelectedIndex(); mode >= 0)
        number(mode, m.FullScreenMode(), [&](int32_t v) { m.FullScreenMode(v); }, TAVLIB_UI_CONFIG_GRAPHICS,
               TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE);
    flag(UseDirectDrawSystemMemoryCheckBox->Checked(), m.DirectDrawSystemMemory(),
         [&](bool v) { m.DirectDrawSystemMemory(v); }, TAVLIB_UI_CONFIG_GRAPHICS,
         TAVLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY);

    // Sound.
    const int32_t quality = SoundQualityLowRadioButton->Checked()      ? 1
                            : SoundQualityMiddleRadioButton->Checked() ? 2
                            : SoundQualityHighRadioButton->Checked()   ? 3
                                                                       : 0;
    if (number(quality, m.SoundQuality(), [&](int32_t v) { m.SoundQuality(v); }, TAVLIB_UI_CONFIG_SOUND,
               TAVLIB_UI_SOUND_QUALITY))
        sound |= TAVLIB_UI_SOUND_CHANGED_QUALITY;
    number(SoundVolumeTrackBar->Value(), m.SoundVolume(), [&](int32_t v) { m.SoundVolume(v); }, TAVLIB_UI_CONFIG_SOUND,
           TAVLIB_UI_SOUND_VOLUME);
    auto source = [&](bool control, bool model, auto store, int sub) {
        if (control == model) return false;
        store(control);
        report(TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_SOURCE, EventArg::Number(sub), EventArg::Bool(control));
        return true;
    };
    source(SoundSourceBeepCheckBox->Checked(), m.SoundSourceBeep(), [&](bool v) { m.SoundSourceBeep(v); },
           TAVLIB_UI_SOUND_SOURCE_BEEP);
    source(SoundSourceFMCheckBox->Checked(), m.SoundSourceFM(), [&](bool v) { m.SoundSourceFM(v); },
           TAVLIB_UI_SOUND_SOURCE_FM);
    if (source(SoundSourceMidiCheckBox->Checked(), m.SoundSourceMidi(), [&](bool v) { m.SoundSourceMidi(v); },
               TAVLIB_UI_SOUND_SOURCE_MIDI))
        sound |= TAVLIB_UI_SOUND_CHANGED_MIDI;
    if (SoundSourceMidiDeviceComboBox->SelectedIndex() >= 0) {
        const std::string name = SoundSourceMidiDeviceComboBox->SelectedText();
        if (!m.SoundSourceMidiDeviceName() || *m.SoundSourceMidiDeviceName() != name) {
            m.SoundSourceMidiDeviceNameUtf8(name);
            report(TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_SOURCE, EventArg::Number(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE),
                   EventArg::Text(name));
            sound |= TAVLIB_UI_SOUND_CHANGED_MIDI;
        }
    }
    flag(FDDSeekSoundCheckBox->Checked(), m.SoundFddSeek(), [&](bool v) { m.SoundFddSeek(v); }, TAVLIB_UI_CONFIG_SOUND,
         TAVLIB_UI_SOUND_FDDSEEK);
    if (sound != 0)
        RaiseThrough(f, TAVLIB_UI_EVENT_SOUND_CHANGED, EventArg::Unsigned(sound), EventArg::Handle(Handle()));

    // Ten-key, keyboard, joypad.
    for (int i = 0; i < TenkeyButtonCount; ++i) {
        const uint32_t code = uint32_t(_TenkeyButton[size_t(i)]->KeyCode());
        if (code == m.Tenkey(i)) continue;
        m.Tenkey(i, code);
        report(TAVLIB_UI_CONFIG_TENKEY, i, EventArg::Unsigned(code));
    }
    auto assignments = [&](auto& buttons, bool joypad) {
        const auto config = joypad ? TAVLIB_UI_CONFIG_JOYPAD : TAVLIB_UI_CONFIG_KEYBOARD;
        const int item1 = joypad ? int(TAVLIB_UI_JOYPAD_ASSIGN_OPTION1) : int(TAVLIB_UI_KEYBOARD_ASSIGN_OPTION1);
        const int item2 = joypad ? int(TAVLIB_UI_JOYPAD_ASSIGN_OPTION2) : int(TAVLIB_UI_KEYBOARD_ASSIGN_OPTION2);
        for (int c = 0; c < Pads; ++c)
            for (int b = 0; b < PadButtons; ++b) {
                const auto& button = *buttons[size_t(c * PadButtons + b)];
                const uint32_t o1 = uint32_t(button.AssignOption1()), o2 = uint32_t(button.AssignOption2());
                const uint32_t m1 = joypad ? m.JoypadAssignOption1(c, b) : m.KeyboardAssignOption1(c, b);
                const uint32_t m2 = joypad ? m.JoypadAssignOption2(c, b) : m.KeyboardAssignOption2(c, b);
                if (o1 == m1 && o2 == m2) continue;
                if (joypad) {
                    m.JoypadAssignOption1(c, b, o1);
                    m.JoypadAssignOption2(c, b, o2);
                } else {
                    m.KeyboardAssignOption1(c, b, o1);
                    m.KeyboardAssignOption2(c, b, o2);
                }
                report(config, item1, EventArg::PadButton(c, b), EventArg::Unsigned(o1));
                report(config, item2, EventArg::PadButton(c, b), EventArg::Unsigned(o2));
            }
    };
    auto succ = [&](auto& boxes, bool joypad) {
        for (int c = 0; c < Pads; ++c)
            for (int b = 0; b < PadButtons; ++b) {
                const bool v = boxes[size_t(c * PadButtons + b)]->Checked();
                if (v == (joypad ? m.JoypadSucc(c, b) : m.KeyboardSucc(c, b))) continue;
                if (joypad) m.JoypadSucc(c, b, v);
                else m.KeyboardSucc(c, b, v);
                report(joypad ? TAVLIB_UI_CONFIG_JOYPAD : TAVLIB_UI_CONFIG_KEYBOARD,
                       joypad ? int(TAVLIB_UI_JOYPAD_SUCC) : int(TAVLIB_UI_KEYBOARD_SUCC), EventArg::PadButton(c, b),
                       EventArg::Bool(v));
            }
    };
    assignments(_KeyboardButton, false);
    succ(KeyboardSuccCheckBox, false);
    flag(EnableJoypadCheckBox->Checked(), m.Joypad(), [&](bool v) { m.Joypad(v); }, TAVLIB_UI_CONFIG_JOYPAD,
         TAVLIB_UI_JOYPAD_ENABLE);
    assignments(_JoypadButton, true);
    succ(JoypadSuccCheckBox, true);

    // Quick save and capture.
    flag(EnableQuickSaveCheckBox->Checked(), m.QuickSave(),
         [&](bool v) {
             if (QuickSaveApplied) QuickSaveApplied(v);
             m.QuickSave(v);
         },
         TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_QUICKSAVE);
    m.ScreenCaptureKeyCode(ScreenCaptureHotkey->Hotkey());
    number(ScreenCaptureOptCfg->GrpType(), m.ScreenCaptureFileType(), [&](int32_t v) { m.ScreenCaptureFileType(v); },
           TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_SCREEN_CAPTURE_TYPE);
    number(ScreenCaptureOptCfg->PngCompLevel(), int32_t(m.ScreenCapturePngOption()),
           [&](int32_t v) { m.ScreenCapturePngOption(uint32_t(v)); }, TAVLIB_UI_CONFIG_MISC,
           TAVLIB_UI_MISC_SCREEN_CAPTURE_PNG);
    number(ScreenCaptureOptCfg->JpegQuality(), int32_t(m.ScreenCaptureJpegOption()),
           [&](int32_t v) { m.ScreenCaptureJpegOption(uint32_t(v)); }, TAVLIB_UI_CONFIG_MISC,
           TAVLIB_UI_MISC_SCREEN_CAPTURE_JPEG);
    auto path = [&](const std::string& control, const std::optional<std::string>& model, auto store, int item) {
        // An absent model path never equals the box, so an empty box reports.
        if (model && *model == control) return;
        store(control);
        report(TAVLIB_UI_CONFIG_MISC, item, EventArg::Text(control));
    };
    path(ScreenCapturePathTextBox->Text(), m.ScreenCapturePath(), [&](const std::string& v) { m.ScreenCapturePathUtf8(v); },
         TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH);
    flag(MovieCaptureResizeCheckBox->Checked(), m.MovieCaptureResize(), [&](bool v) { m.MovieCaptureResize(v); },
         TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_MOVIE_CAPTURE_RESIZE);
    number(ReadDecimal(MovieCaptureResizeWidthTextBox->Text()), m.MovieCaptureWidth(),
           [&](int32_t v) { m.MovieCaptureWidth(v); }, TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_MOVIE_CAPTURE_WIDTH);
    number(ReadDecimal(MovieCaptureResizeHeightTextBox->Text()), m.MovieCaptureHeight(),
           [&](int32_t v) { m.MovieCaptureHeight(v); }, TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_MOVIE_CAPTURE_HEIGHT);
    m.MovieCaptureKeyCode(MovieCaptureHotkey->Hotkey());
    path(MovieCapturePathTextBox->Text(), m.MovieCapturePath(), [&](const std::string& v) { m.MovieCapturePathUtf8(v); },
         TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH);
}

void EnvConfigForm::PressPrintScreenKey() {
    if (ScreenCaptureHotkey && ScreenCaptureHotkey->Focused()) ScreenCaptureHotkey->PressPrintScreenKey();
    if (MovieCaptureHotkey && MovieCaptureHotkey->Focused()) MovieCaptureHotkey->PressPrintScreenKey();
}

void EnvConfigForm::OKButton_Click() {
    Apply();
    CloseWith(forms::DialogResult::OK);
}

void EnvConfigForm::CancelButton_Click() { CloseWith(forms::DialogResult::Cancel); }

void EnvConfigForm::ApplyButton_Click() {
    Apply();
    PullAllTenkeyButton();
    PullAllJoypadButton();
}

void EnvConfigForm::Tab_SelectedIndex() {
    PullAllTenkeyButton();
    PullAllJoypadButton();
}

void EnvConfigForm::EnvConfigForm_FormClosed() {
    const TAVLIB_UI_EVENT_FUNC f = SlotCallback(TAVLIB_UI_EVENT_CONFIG);
    RaiseThrough(f, TAVLIB_UI_EVENT_CONFIG, EventArg::Number(TAVLIB_UI_CONFIG_MISC),
                 EventArg::Number(TAVLIB_UI_MISC_SCREEN_CAPTURE_KEY), EventArg::Unsigned(config_.ScreenCaptureKeyCode()));
    RaiseThrough(f, TAVLIB_UI_EVENT_CONFIG, EventArg::Number(TAVLIB_UI_CONFIG_MISC),
                 EventArg::Number(TAVLIB_UI_MISC_MOVIE_CAPTURE_KEY), EventArg::Unsigned(config_.MovieCaptureKeyCode()));
}

void EnvConfigForm::PullAllTenkeyButton() { tav::PullAllTenkeyButton(_TenkeyButton); }
void EnvConfigForm::PullAllKeyboardButton() { tav::PullAllKeyboardButton(_KeyboardButton); }
void EnvConfigForm::PullAllJoypadButton() { tav::PullAllJoypadButton(_JoypadButton); }

void EnvConfigForm::ResetSystemButton_Click() {
    BackgroundRunCheckBox->Checked(true);
    ResetFDSelectCheckBox->Checked(true);
}

void EnvConfigForm::ResetGraphicsButton_Click() {
    if (!GraphicsFullscreenModeComboBox->Items().empty()) GraphicsFullscreenModeComboBox->SelectedIndex(0);
    UseDirectDrawSystemMemoryCheckBox->Checked(false);
}

void EnvConfigForm::ResetSoundButton_Click() {
    for (RadioButton* r : {SoundQualityHighRadioButton, SoundQualityMiddleRadioButton, SoundQualityLowRadioButton,
                           SoundQualityNoneRadioButton})
        r->Checked(false);
    SoundQualityHighRadioButton->Checked(true);
    SoundVolumeTrackBar->Value(100);
    SoundVolumeTrackBar_Scroll();
    SoundSourceBeepCheckBox->Checked(true);
    SoundSourceFMCheckBox->Checked(true);
    SoundSourceMidiCheckBox->Checked(true);
    if (!SoundSourceMidiDeviceComboBox->Items().empty()) SoundSourceMidiDeviceComboBox->SelectedIndex(0);
    FDDSeekSoundCheckBox->Checked(false);
}

void EnvConfigForm::SoundVolumeTrackBar_Scroll() {
    SoundVolumeLabel->Text(std::to_string(SoundVolumeTrackBar->Value()) + "%");
}

void EnvConfigForm::ResetTenkeyButton_Click() { ResetAllTenkeyButton(_TenkeyButton); }

void EnvConfigForm::ResetKeyboardButton_Click() {
    ResetAllKeyboardButton(_KeyboardButton);
    ResetAllKeyboardSuccCheckBox(KeyboardSuccCheckBox);
}

void EnvConfigForm::ResetJoypadButton_Click() {
    EnableJoypadCheckBox->Checked(false);
    ResetAllJoypadButton(_JoypadButton);
    ResetAllJoypadSuccCheckBox(JoypadSuccCheckBox);
}

void EnvConfigForm::CheckJoypad() {
    JoypadButton* pushed = nullptr;
    for (JoypadButton* b : _JoypadButton)
        if (b && b->Pushed()) {
            pushed = b;
            break;
        }
    if (!pushed) return;
    if (const auto input = PollJoypads(GetFormPlatform())) {
        pushed->Assign(input->JoystickId, input->Source);
        pushed->Pull();
    }
}

void EnvConfigForm::EnableQuickSaveCheckBox_Click() {
    if (!EnableQuickSaveCheckBox->Checked()) return;
    const char* text = config_.SoundSourceMidiDeviceNameList()
                           ? "クイックセーブ機能を有効にした後に発生した問題は、\nサポート対象外となります。\nまた、MIDIを使用した場合"
                             "音楽が一時的に正常に再生されません。\nそれでもよろしいですか?"
                           : "クイックセーブ機能を有効にした後に発生した問題は、\nサポート対象外となります。\nそれでもよろしいですか?";
    if (ShowMessageBox(GetFormPlatform(), this, text, "確認", MessageBoxButtons::YesNo, MessageBoxIcon::Warning) !=
        forms::DialogResult::Yes)
        EnableQuickSaveCheckBox->Checked(false);
}

void EnvConfigForm::ResetQuickSaveButton_Click() {
    if (ShowMessageBox(GetFormPlatform(), this, "クイックセーブをすべて消去します。\nよろしいですか?", "確認",
                       MessageBoxButtons::YesNo, MessageBoxIcon::Warning) != forms::DialogResult::Yes)
        return;
    RaiseEvent(TAVLIB_UI_EVENT_CONFIG, EventArg::Number(TAVLIB_UI_CONFIG_MISC),
               EventArg::Number(TAVLIB_UI_MISC_QUICKSAVE_CLEAR), EventArg::Number(0));
}

void EnvConfigForm::ScreenCaptureConfigButton_Click() { ScreenCaptureOptCfg->ShowDialog(this); }

void EnvConfigForm::BrowseFolder(TextBox& box) {
    const std::string initial = box.Text().empty() ? GetFormPlatform().ExecutableFolder() : box.Text();
    std::weak_ptr<bool> alive = alive_;
    GetFormPlatform().BrowseForFolder("保存先を選択してください", initial, [this, alive, &box](std::string folder) {
        // Dropped when the dialog closed meanwhile.
        auto a = alive.lock();
        if (!a || !*a || !Visible()) return;
        box.Text(std::move(folder));
    });
}

void EnvConfigForm::ScreenCapturePathButton_Click() { BrowseFolder(*ScreenCapturePathTextBox); }
void EnvConfigForm::MovieCapturePathButton_Click() { BrowseFolder(*MovieCapturePathTextBox); }

void EnvConfigForm::MovieCaptureVideoConfigButton_Click() {
    RaiseEvent(TAVLIB_UI_EVENT_MOVIE_VIDEO_CONFIG, EventArg::Handle(Handle()));
}

void EnvConfigForm::MovieCaptureSoundConfigButton_Click() {
    RaiseEvent(TAVLIB_UI_EVENT_MOVIE_SOUND_CONFIG, EventArg::Handle(Handle()));
}

std::string EnvConfigForm::DefaultCaptureFolder(bool movie) {
    std::string ansi = GetFormPlatform().DocumentsFolderAnsi();
    if (ansi.empty()) return {};
    if (ansi.back() != '\\' || (ansi.size() >= 2 && text::AnsiPrefixLength(ansi, ansi.size() - 1) != ansi.size() - 1))
        ansi += '\\';
    ansi += movie ? "TAV\\MOVIE\\" : "TAV\\SCREEN\\";
    if (const auto& title = config_.Title()) ansi += text::ToAnsi(*title);
    // The folder is built in a 260-byte buffer: cut to 259 bytes, whole characters only.
    ansi.resize(text::AnsiPrefixLength(ansi, 259));
    return text::FromAnsi(ansi.c_str());
}

void EnvConfigForm::ResetMiscButton_Click() {
    EnableQuickSaveCheckBox->Checked(false);
    ScreenCaptureHotkey->Hotkey(0x2C);
    ScreenCaptureOptCfg->GrpType(TAVLIB_UI_GRP_PNG);
    ScreenCaptureOptCfg->PngCompLevel(6);
    ScreenCaptureOptCfg->JpegQuality(80);
    ScreenCapturePathTextBox->Text(DefaultCaptureFolder(false));
    MovieCaptureResizeCheckBox->Checked(false);
    MovieCaptureResizeWidthTextBox->Text("0");
    MovieCaptureResizeHeightTextBox->Text("0");
    MovieCaptureHotkey->Hotkey(0x13);
    MovieCapturePathTextBox->Text(DefaultCaptureFolder(true));
}

}  // namespace tav
