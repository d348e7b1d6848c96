// Building the settings dialog's pages from their layout rows, the
// controller diagrams and the ten-key pad.
#include "forms/row_controls.h"
#include "settings_dialog/controller_layout.h"
#include "settings_dialog/env_config_form.h"
#include "settings_dialog/env_config_layout.h"

namespace tav {

using namespace forms;

namespace {

Font PadButtonFont(float size) { return Font{"MS UI Gothic", size, FontStyle::Regular, 128}; }

}  // namespace

void EnvConfigForm::BuildFromLayout() {
    MakeModuleDialog(std::string(EnvConfigTitle), FormBorderStyle::FixedDialog,
                     {EnvConfigClientWidth, EnvConfigClientHeight});
    AutoScroll = true;
    const RowControls<EnvConfigFrame> frame(*this);
    frame.Bind<"Tab">(Tab);
    frame.Bind<"OKButton">(OKButton);
    frame.Bind<"CancelButton">(CancelButton);
    frame.Bind<"ApplyButton">(ApplyButton);

    for (size_t i = 0; i < EnvConfigPages.size(); ++i) {
        auto page = std::make_unique<TabPage>(std::string(EnvConfigPages[i].Name));
        page->Text(std::string(EnvConfigPages[i].Title));
        page->Bounds({EnvConfigPageX, EnvConfigPageY, EnvConfigPageWidth, EnvConfigPageHeight});
        Pages[i] = page.get();
        if (EnvConfigPages[i].InStrip) Tab->AddPage(std::move(page));
        else tenkeyPage_ = std::move(page);
    }
    const RowControls<EnvConfigControls> rows(
        [this](const EnvConfigControlRow& row) -> Control& { return *Pages[size_t(row.Page)]; });
    rows.Bind<"SystemRunGroup">(SystemRunGroup);
    rows.Bind<"BackgroundRunCheckBox">(BackgroundRunCheckBox);
    rows.Bind<"ResetFDSelectCheckBox">(ResetFDSelectCheckBox);
    rows.Bind<"GraphicsFullscreenModeGroup">(GraphicsFullscreenModeGroup);
    rows.Bind<"GraphicsFullscreenModeCommentLabel">(GraphicsFullscreenModeCommentLabel);
    rows.Bind<"GraphicsFullscreenModeComboBox">(GraphicsFullscreenModeComboBox);
    rows.Bind<"GraphicsDirectDrawModeGroup">(GraphicsDirectDrawModeGroup);
    rows.Bind<"UseDirectDrawSystemMemoryCheckBox">(UseDirectDrawSystemMemoryCheckBox);
    rows.Bind<"UseDirectDrawSystemMemoryCommentLabel">(UseDirectDrawSystemMemoryCommentLabel);
    rows.Bind<"SoundVolumeGroup">(SoundVolumeGroup);
    rows.Bind<"SoundVolumeCommentLabel">(SoundVolumeCommentLabel);
    rows.Bind<"SoundVolumeLabel">(SoundVolumeLabel);
    rows.Bind<"SoundQualityGroup">(SoundQualityGroup);
    rows.Bind<"SoundQualityHighRadioButton">(SoundQualityHighRadioButton);
    rows.Bind<"SoundQualityMiddleRadioButton">(SoundQualityMiddleRadioButton);
    rows.Bind<"SoundQualityLowRadioButton">(SoundQualityLowRadioButton);
    rows.Bind<"SoundQualityNoneRadioButton">(SoundQualityNoneRadioButton);
    rows.Bind<"SoundSourceGroup">(SoundSourceGroup);
    rows.Bind<"SoundSourceBeepCheckBox">(SoundSourceBeepCheckBox);
    rows.Bind<"SoundSourceFMCheckBox">(SoundSourceFMCheckBox);
    rows.Bind<"SoundSourceMidiCheckBox">(SoundSourceMidiCheckBox);
    rows.Bind<"SoundSourceMidiDeviceComboBox">(SoundSourceMidiDeviceComboBox);
    rows.Bind<"SoundFMMixerGroup">(SoundFMMixerGroup);
    rows.Bind<"FDDSeekSoundCheckBox">(FDDSeekSoundCheckBox);
    rows.Bind<"KeyboardPadTab">(KeyboardPadTab);
    rows.Bind<"JoypadPadTab">(JoypadPadTab);
    rows.Bind<"EnableJoypadCheckBox">(EnableJoypadCheckBox);
    rows.Bind<"QuickSaveGroup">(QuickSaveGroup);
    rows.Bind<"EnableQuickSaveCheckBox">(EnableQuickSaveCheckBox);
    rows.Bind<"ResetQuickSaveButton">(ResetQuickSaveButton);
    rows.Bind<"ScreenCaptureGroup">(ScreenCaptureGroup);
    rows.Bind<"ScreenCaptureShortcutLabel">(ScreenCaptureShortcutLabel);
    rows.Bind<"ScreenCapturePathTextBox">(ScreenCapturePathTextBox);
    rows.Bind<"MovieCaptureGroup">(MovieCaptureGroup);
    rows.Bind<"MovieCaptureResizeCheckBox">(MovieCaptureResizeCheckBox);
    rows.Bind<"MovieCaptureResizeWidthTextBox">(MovieCaptureResizeWidthTextBox);
    rows.Bind<"MovieCaptureResizeHeightTextBox">(MovieCaptureResizeHeightTextBox);
    rows.Bind<"MovieCaptureShortcutLabel">(MovieCaptureShortcutLabel);
    rows.Bind<"MovieCapturePathTextBox">(MovieCapturePathTextBox);
    rows.Bind<"TenkeyGroup">(TenkeyGroup);
    // No label of their own stands before the size boxes.
    MovieCaptureResizeWidthTextBox->AccessibleName = "動画の幅";
    MovieCaptureResizeHeightTextBox->AccessibleName = "動画の高さ";
    SoundSourceMidiDeviceComboBox->AccessibleName = "MIDI音源のデバイス";

    using F = EnvConfigForm;
    Connect(OKButton->Click, *this, &F::OKButton_Click);
    Connect(CancelButton->Click, *this, &F::CancelButton_Click);
    Connect(ApplyButton->Click, *this, &F::ApplyButton_Click);
    Connect(rows.Get<"ResetSystemButton">().Click, *this, &F::ResetSystemButton_Click);
    Connect(rows.Get<"ResetGraphicsButton">().Click, *this, &F::ResetGraphicsButton_Click);
    Connect(rows.Get<"ResetSoundButton">().Click, *this, &F::ResetSoundButton_Click);
    Connect(rows.Get<"ResetKeyboardButton">().Click, *this, &F::ResetKeyboardButton_Click);
    Connect(rows.Get<"ResetJoypadButton">().Click, *this, &F::ResetJoypadButton_Click);
    Connect(rows.Get<"ResetTenkeyButton">().Click, *this, &F::ResetTenkeyButton_Click);
    Connect(rows.Get<"ResetMiscButton">().Click, *this, &F::ResetMiscButton_Click);
    Connect(ResetQuickSaveButton->Click, *this, &F::ResetQuickSaveButton_Click);
    Connect(rows.Get<"ScreenCaptureConfigButton">().Click, *this, &F::ScreenCaptureConfigButton_Click);
    Connect(rows.Get<"ScreenCapturePathButton">().Click, *this, &F::ScreenCapturePathButton_Click);
    Connect(rows.Get<"MovieCapturePathButton">().Click, *this, &F::MovieCapturePathButton_Click);
    Connect(rows.Get<"MovieCaptureVideoConfigButton">().Click, *this, &F::MovieCaptureVideoConfigButton_Click);
    Connect(rows.Get<"MovieCaptureSoundConfigButton">().Click, *this, &F::MovieCaptureSoundConfigButton_Click);
    Connect(FormClosed, *this, &F::EnvConfigForm_FormClosed);

    BuildPadTabs(*KeyboardPadTab, false);
    BuildPadTabs(*JoypadPadTab, true);
}

void EnvConfigForm::BuildPadTabs(TabControl& tabs, bool joypad) {
    for (int c = 0; c < Pads; ++c) {
        auto page = std::make_unique<TabPage>((joypad ? "JoypadPad" : "KeyboardPad") + std::to_string(c + 1));
        page->Text("コントローラ" + std::to_string(c + 1));
        page->Bounds({4, 21, 420, 207});
        Panel& shadow = page->Add<Panel>("ShadowPanel");
        // The panes are read by the controller they show, as the page is.
        shadow.AccessibleName = page->Text();
        shadow.Bounds({18, 22, 384, 163});
        shadow.Border = BorderStyle3::FixedSingle;
        shadow.BackColor = SystemColor::ControlDark;
        Panel& diagram = shadow.Add<Panel>("DiagramPanel");
        diagram.AccessibleName = page->Text();
        diagram.Bounds({-1, -1, 382, 161});
        diagram.Border = BorderStyle3::FixedSingle;
        diagram.BackColor = SystemColor::ControlLightLight;
        const PadLayout& layout = PadLayoutFor(c);
        auto label = [&](const std::string& name, Point at, std::string text, int width) {
            Label& l = diagram.Add<Label>(name);
            l.Bounds({at.X, at.Y, width, 12});
            l.Text(std::move(text));
        };
        for (int b = 0; b < PadButtons; ++b) {
            const PadButtonPlace& place = layout.Buttons[size_t(b)];
            const Point at = place.Button.value_or(Point{0, 0});
            const Rect bounds{at.X, at.Y, KeyboardButton::ButtonSize, KeyboardButton::ButtonSize};
            const std::string name = std::to_string(c) + "_" + std::to_string(b);
            const size_t index = size_t(c * PadButtons + b);
            Button* button;
            if (joypad) {
                auto& j = diagram.Add<JoypadButton>("JoypadButton" + name);
                _JoypadButton[index] = &j;
                j.AccessiblePlace = AssignButtonPlace(c, b);
                j.MouseClick +=
                    [this, &j](const MouseEventArgs& e) { tav::JoypadButton_MouseClick(_JoypadButton, j, e); };
                button = &j;
            } else {
                auto& k = diagram.Add<KeyboardButton>("KeyboardButton" + name);
                _KeyboardButton[index] = &k;
                k.AccessiblePlace = AssignButtonPlace(c, b);
                k.MouseClick +=
                    [this, &k](const MouseEventArgs& e) { tav::KeyboardButton_MouseClick(_KeyboardButton, k, e); };
                button = &k;
            }
            button->Bounds(bounds);
            button->Font(PadButtonFont(KeyboardButton::FontSize));
            button->TabStop = false;
            const Point succAt = place.Succ.value_or(Point{0, 0});
            auto& succ = diagram.Add<CheckBox>((joypad ? "JoypadSucc" : "KeyboardSucc") + name);
            succ.Bounds({succAt.X, succAt.Y, 15, 14});
            succ.AutoSize = false;
            succ.Visible(place.Succ.has_value());
            succ.AccessibleName = SuccBoxName(c, b);
            (joypad ? JoypadSuccCheckBox : KeyboardSuccCheckBox)[index] = &succ;
            if (!place.Label.empty()) label("Label" + name, place.LabelAt, std::string(place.Label), 12);
        }
        label("SelectLabel", layout.Select.At, std::string(layout.Select.Text), layout.Select.Width);
        label("RunLabel", layout.Run.At, std::string(layout.Run.Text), layout.Run.Width);
        tabs.AddPage(std::move(page));
    }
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

void EnvConfigForm::BuildTenkeyPad() {
    // A numeric pad: 7 8 9 / 4 5 6 / 1 2 3 / 0.
    for (int i = 0; i < TenkeyButtonCount; ++i) {
        const int x = i == 0 ? 145 : 145 + (i - 1) % 3 * 50;
        const int y = i == 0 ? 246 : 196 - (i - 1) / 3 * 50;
        auto& b = TenkeyGroup->Add<TenkeyButton>("TenkeyButton" + std::to_string(i));
        b.Bounds({x, y, TenkeyButton::ButtonSize, TenkeyButton::ButtonSize});
        b.Font(PadButtonFont(TenkeyButton::FontSize));
        b.TabStop = false;
        _TenkeyButton[size_t(i)] = &b;
        b.AccessiblePlace = "テンキー" + std::to_string(i);
        b.MouseClick += [this, &b](const MouseEventArgs& e) { tav::TenkeyButton_MouseClick(_TenkeyButton, b, e); };
        b.PreviewKeyDown += [](PreviewKeyDownEventArgs& e) { tav::TenkeyButton_PreviewKeyDown(e); };
    }
}

}  // namespace tav
