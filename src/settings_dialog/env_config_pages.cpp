// Building the settings dialog's pages from their layout rows, the
// controller diagrams and the ten-key pad.
#include <stdexcept>

#include "settings_dialog/controller_layout.h"
#include "settings_dialog/env_config_form.h"
#include "settings_dialog/env_config_layout.h"

namespace tav {

using namespace forms;

namespace {

// A control sized to its text gets no width of its own: its window takes
// the width of the text in the real font, no more, so that it stays off the
// control beside it.
constexpr int SizedToText = 0;

Font PadButtonFont(float size) { return Font{"MS UI Gothic", size, FontStyle::Regular, 128}; }

std::unique_ptr<Control> MakeControl(const LayoutRow<EnvConfigControlKind>& row) {
    const std::string name(row.Name);
    Rect bounds = BoundsOf(row);
    std::unique_ptr<Control> c;
    switch (row.Kind) {
    case EnvConfigControlKind::Button: c = std::make_unique<Button>(name); break;
    case EnvConfigControlKind::CheckBox: {
        auto box = std::make_unique<CheckBox>(name);
        if (row.Width == 0) bounds = {row.X, row.Y, SizedToText, 16};
        else box->AutoSize = false;
        c = std::move(box);
        break;
    }
    case EnvConfigControlKind::RadioButton: {
        auto radio = std::make_unique<RadioButton>(name);
        radio->AutoSize = row.Width == 0;
        c = std::move(radio);
        break;
    }
    case EnvConfigControlKind::GroupBox: c = std::make_unique<GroupBox>(name); break;
    case EnvConfigControlKind::Label: {
        auto label = std::make_unique<Label>(name);
        // A label with a size of its own wraps its text inside it.
        if (row.Width == 0) bounds = {row.X, row.Y, SizedToText, 12};
        else label->AutoSize = false;
        c = std::move(label);
        break;
    }
    case EnvConfigControlKind::ComboBox: c = std::make_unique<ComboBox>(name); break;
    case EnvConfigControlKind::TextBox: c = std::make_unique<TextBox>(name); break;
    case EnvConfigControlKind::RightTextBox: {
        auto box = std::make_unique<TextBox>(name);
        box->RightAligned = true;
        c = std::move(box);
        break;
    }
    case EnvConfigControlKind::TabControl: c = std::make_unique<TabControl>(name); break;
    }
    ApplyLayoutRow(*c, row, bounds);
    return c;
}

template <class T>
void Bind(Control& root, T*& member, std::string_view name) {
    member = dynamic_cast<T*>(root.Find(std::string(name)));
    if (!member) throw std::logic_error("settings dialog layout lacks " + std::string(name));
}

}  // namespace

void EnvConfigForm::BuildFromLayout() {
    MakeModuleDialog(std::string(EnvConfigTitle), FormBorderStyle::FixedDialog,
                     {EnvConfigClientWidth, EnvConfigClientHeight});
    AutoScroll = true;
    for (const EnvConfigFrameRow& row : EnvConfigFrame) AddControl(MakeControl(row));
    Bind(*this, Tab, "Tab");
    Bind(*this, OKButton, "OKButton");
    Bind(*this, CancelButton, "CancelButton");
    Bind(*this, ApplyButton, "ApplyButton");

    for (size_t i = 0; i < EnvConfigPages.size(); ++i) {
        auto page = std::make_unique<TabPage>(std::string(EnvConfigPages[i].Name));
        page->Text(std::string(EnvConfigPages[i].Title));
        page->Bounds({EnvConfigPageX, EnvConfigPageY, EnvConfigPageWidth, EnvConfigPageHeight});
        Pages[i] = page.get();
        if (EnvConfigPages[i].InStrip) Tab->AddPage(std::move(page));
        else tenkeyPage_ = std::move(page);
    }
    for (const EnvConfigControlRow& row : EnvConfigControls) {
        Control* parent = Pages[size_t(row.Page)];
        if (!row.Parent.empty()) parent = parent->Find(std::string(row.Parent));
        if (!parent) throw std::logic_error("settings dialog layout: no parent " + std::string(row.Parent));
        parent->AddControl(MakeControl(row));
    }

    Bind(*this, SystemRunGroup, "SystemRunGroup");
    Bind(*this, BackgroundRunCheckBox, "BackgroundRunCheckBox");
    Bind(*this, ResetFDSelectCheckBox, "ResetFDSelectCheckBox");
    Bind(*this, GraphicsFullscreenModeGroup, "GraphicsFullscreenModeGroup");
    Bind(*this, GraphicsFullscreenModeCommentLabel, "GraphicsFullscreenModeCommentLabel");
    Bind(*this, GraphicsFullscreenModeComboBox, "GraphicsFullscreenModeComboBox");
    Bind(*this, GraphicsDirectDrawModeGroup, "GraphicsDirectDrawModeGroup");
    Bind(*this, UseDirectDrawSystemMemoryCheckBox, "UseDirectDrawSystemMemoryCheckBox");
    Bind(*this, UseDirectDrawSystemMemoryCommentLabel, "UseDirectDrawSystemMemoryCommentLabel");
    Bind(*this, SoundVolumeGroup, "SoundVolumeGroup");
    Bind(*this, SoundVolumeCommentLabel, "SoundVolumeCommentLabel");
    Bind(*this, SoundVolumeLabel, "SoundVolumeLabel");
    Bind(*this, SoundQualityGroup, "SoundQualityGroup");
    Bind(*this, SoundQualityHighRadioButton, "SoundQualityHighRadioButton");
    Bind(*this, SoundQualityMiddleRadioButton, "SoundQualityMiddleRadioButton");
    Bind(*this, SoundQualityLowRadioButton, "SoundQualityLowRadioButton");
    Bind(*this, SoundQualityNoneRadioButton, "SoundQualityNoneRadioButton");
    Bind(*this, SoundSourceGroup, "SoundSourceGroup");
    Bind(*this, SoundSourceBeepCheckBox, "SoundSourceBeepCheckBox");
    Bind(*this, SoundSourceFMCheckBox, "SoundSourceFMCheckBox");
    Bind(*this, SoundSourceMidiCheckBox, "SoundSourceMidiCheckBox");
    Bind(*this, SoundSourceMidiDeviceComboBox, "SoundSourceMidiDeviceComboBox");
    Bind(*this, SoundFMMixerGroup, "SoundFMMixerGroup");
    Bind(*this, FDDSeekSoundCheckBox, "FDDSeekSoundCheckBox");
    Bind(*this, KeyboardPadTab, "KeyboardPadTab");
    Bind(*this, JoypadPadTab, "JoypadPadTab");
    Bind(*this, EnableJoypadCheckBox, "EnableJoypadCheckBox");
    Bind(*this, QuickSaveGroup, "QuickSaveGroup");
    Bind(*this, EnableQuickSaveCheckBox, "EnableQuickSaveCheckBox");
    Bind(*this, ResetQuickSaveButton, "ResetQuickSaveButton");
    Bind(*this, ScreenCaptureGroup, "ScreenCaptureGroup");
    Bind(*this, ScreenCapturePathTextBox, "ScreenCapturePathTextBox");
    Bind(*this, MovieCaptureGroup, "MovieCaptureGroup");
    Bind(*this, MovieCaptureResizeCheckBox, "MovieCaptureResizeCheckBox");
    Bind(*this, MovieCaptureResizeWidthTextBox, "MovieCaptureResizeWidthTextBox");
    Bind(*this, MovieCaptureResizeHeightTextBox, "MovieCaptureResizeHeightTextBox");
    Bind(*this, MovieCapturePathTextBox, "MovieCapturePathTextBox");
    // No label of their own stands before the size boxes.
    MovieCaptureResizeWidthTextBox->AccessibleName = "動画の幅";
    MovieCaptureResizeHeightTextBox->AccessibleName = "動画の高さ";
    SoundSourceMidiDeviceComboBox->AccessibleName = "MIDI音源のデバイス";
    Bind(*tenkeyPage_, TenkeyGroup, "TenkeyGroup");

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
