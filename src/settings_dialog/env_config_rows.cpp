#include "settings_dialog/env_config_rows.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "settings/env_config.h"
#include "settings_dialog/env_config_form.h"
#include "text/ansi_text.h"
#include "widgets/hotkey_button.h"
#include "widgets/ss_config_form.h"

namespace tav {
namespace {

using Value = std::optional<ApplyValue>;
using Form = EnvConfigForm;
using Model = EnvConfig;
using K = SettingControl;

constexpr int PadButtons = AssignButtonCount;
constexpr int PadCount = AssignButtonsPerKind;

ApplyValue Number(int64_t v) { return ApplyValue{int32_t(v), 0, {}}; }
ApplyValue Pair(uint32_t a, uint32_t b) { return ApplyValue{int32_t(a), int32_t(b), {}}; }
ApplyValue Text(std::string t) { return ApplyValue{0, 0, std::move(t)}; }
Value Path(const std::optional<std::string>& p) { return p ? Value(Text(*p)) : std::nullopt; }
// A folder box. The model keeps its folder when given an empty one, so an
// empty box (also what a model without a folder shows) is no change.
Value FolderBox(const forms::TextBox& box) { return box.Text().empty() ? std::nullopt : Value(Text(box.Text())); }
int Pad(int i) { return i / PadButtons; }
int Button(int i) { return i % PadButtons; }

// Reads a movie size box as the C library's atoi does, without its overflow:
// blanks, a sign, ASCII digits up to the first other character.
int32_t ReadDecimal(const text::Codec& codec, const std::string& utf8) {
    const std::string ansi = codec.ToAnsi(utf8);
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

Value Selected(forms::ComboBox& list, bool text) {
    const int i = list.SelectedIndex();
    if (i < 0) return std::nullopt;
    return text ? Text(list.SelectedText()) : Number(i);
}

// The control a row names, of the kind the row says it is.
template <class T>
T& Named(Form& f, const SettingRow& row) {
    auto* control = dynamic_cast<T*>(f.Find(std::string(row.Control)));
    if (!control) throw std::logic_error("setting row without its control: " + std::string(row.Name));
    return *control;
}

// The two options of an assignment button, and of its setting.
Value Options(const PadAssignButton& b) { return Pair(uint32_t(b.AssignOption1()), uint32_t(b.AssignOption2())); }

template <class Buttons>
void LoadOptions(Buttons& buttons, const Model& m, bool joypad) {
    for (int i = 0; i < PadCount; ++i) {
        const int c = Pad(i), b = Button(i);
        buttons[size_t(i)]->Assign(int(joypad ? m.JoypadAssignOption1(c, b) : m.KeyboardAssignOption1(c, b)),
                                   int(joypad ? m.JoypadAssignOption2(c, b) : m.KeyboardAssignOption2(c, b)));
    }
}

Value ModelOptions(const Model& m, int i, bool joypad) {
    const int c = Pad(i), b = Button(i);
    return joypad ? Pair(m.JoypadAssignOption1(c, b), m.JoypadAssignOption2(c, b))
                  : Pair(m.KeyboardAssignOption1(c, b), m.KeyboardAssignOption2(c, b));
}

void StoreOptions(Model& m, const ApplyValue& v, int i, bool joypad) {
    const int c = Pad(i), b = Button(i);
    if (joypad) {
        m.JoypadAssignOption1(c, b, uint32_t(v.First));
        m.JoypadAssignOption2(c, b, uint32_t(v.Second));
    } else {
        m.KeyboardAssignOption1(c, b, uint32_t(v.First));
        m.KeyboardAssignOption2(c, b, uint32_t(v.Second));
    }
}

void LoadFlags(std::array<forms::CheckBox*, AssignButtonsPerKind>& boxes, const Model& m, bool joypad) {
    for (int i = 0; i < PadCount; ++i)
        boxes[size_t(i)]->Checked(joypad ? m.JoypadSucc(Pad(i), Button(i)) : m.KeyboardSucc(Pad(i), Button(i)));
}

// A row's code of its own in the dialog. A scalar row leaves ReadModel and
// Store empty: the model side is the row's field and rule.
struct Step {
    std::string_view Setting;
    void (*Load)(Form&, const Model&) = nullptr;
    Value (*ReadControl)(Form&, int) = nullptr;  // empty: loaded, never applied
    Value (*ReadModel)(const Model&, int) = nullptr;
    void (*Store)(Form&, Model&, const ApplyValue&, int) = nullptr;
};

constexpr Step Steps[] = {
    {"FullScreenModeList",
     [](Form& f, const Model& m) {
         // Without a list there is nothing to choose: the list stays empty.
         if (const auto& modes = m.FullScreenModeList()) {
             for (const auto& mode : *modes) f.GraphicsFullscreenModeComboBox->AddItem(mode);
         } else {
             f.GraphicsFullscreenModeComboBox->Enabled(false);
         }
     }},
    {"SoundQuality",
     [](Form& f, const Model& m) {
         forms::RadioButton* quality[] = {f.SoundQualityNoneRadioButton, f.SoundQualityLowRadioButton,
                                          f.SoundQualityMiddleRadioButton, f.SoundQualityHighRadioButton};
         if (m.SoundQuality() >= 0 && m.SoundQuality() <= 3) quality[m.SoundQuality()]->Checked(true);
     },
     [](Form& f, int) -> Value {
         return Number(f.SoundQualityLowRadioButton->Checked()      ? 1
                       : f.SoundQualityMiddleRadioButton->Checked() ? 2
                       : f.SoundQualityHighRadioButton->Checked()   ? 3
                                                                    : 0);
     }},
    {"DisableSoundSourceBeep",
     [](Form& f, const Model& m) {
         if (m.DisableSoundSourceBeep()) f.SoundSourceBeepCheckBox->Visible(false);
     }},
    {"SoundSourceMidiDeviceNameList",
     [](Form& f, const Model& m) {
         // Without a list the machine offers no MIDI to choose.
         const auto& devices = m.SoundSourceMidiDeviceNameList();
         if (!devices) {
             f.SoundSourceMidiCheckBox->Visible(false);
             f.SoundSourceMidiDeviceComboBox->Visible(false);
             return;
         }
         for (const auto& d : *devices) f.SoundSourceMidiDeviceComboBox->AddItem(d);
     }},
    {"SoundSourceMidiDeviceName",
     [](Form& f, const Model& m) {
         // The stored device is selected when the list holds it, the first one
         // when none is stored.
         if (!m.SoundSourceMidiDeviceNameList()) return;
         const auto& name = m.SoundSourceMidiDeviceName();
         if (!name) {
             f.SoundSourceMidiDeviceComboBox->SelectedIndex(0);
             return;
         }
         const auto& items = f.SoundSourceMidiDeviceComboBox->Items();
         const auto found = std::find(items.begin(), items.end(), *name);
         if (found != items.end()) f.SoundSourceMidiDeviceComboBox->SelectedIndex(int(found - items.begin()));
     },
     [](Form& f, int) { return Selected(*f.SoundSourceMidiDeviceComboBox, true); },
     [](const Model& m, int) { return Path(m.SoundSourceMidiDeviceName()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.SoundSourceMidiDeviceNameUtf8(v.Text); }},
    {"Tenkey",
     [](Form& f, const Model& m) {
         for (int i = 0; i < TenkeyButtonCount; ++i) f._TenkeyButton[size_t(i)]->KeyCode(int(m.Tenkey(i)));
     },
     [](Form& f, int i) -> Value { return Number(f._TenkeyButton[size_t(i)]->KeyCode()); },
     [](const Model& m, int i) -> Value { return Number(m.Tenkey(i)); },
     [](Form&, Model& m, const ApplyValue& v, int i) { m.Tenkey(i, uint32_t(v.First)); }},
    {"KeyboardAssignOption1", [](Form& f, const Model& m) { LoadOptions(f._KeyboardButton, m, false); },
     [](Form& f, int i) { return Options(*f._KeyboardButton[size_t(i)]); },
     [](const Model& m, int i) { return ModelOptions(m, i, false); },
     [](Form&, Model& m, const ApplyValue& v, int i) { StoreOptions(m, v, i, false); }},
    {"KeyboardSucc", [](Form& f, const Model& m) { LoadFlags(f.KeyboardSuccCheckBox, m, false); },
     [](Form& f, int i) -> Value { return Number(f.KeyboardSuccCheckBox[size_t(i)]->Checked()); },
     [](const Model& m, int i) -> Value { return Number(m.KeyboardSucc(Pad(i), Button(i))); },
     [](Form&, Model& m, const ApplyValue& v, int i) { m.KeyboardSucc(Pad(i), Button(i), v.First != 0); }},
    {"JoypadNum", [](Form& f, const Model& m) { f.ShowControllerPages(m.JoypadNum()); }},
    {"JoypadAssignOption1", [](Form& f, const Model& m) { LoadOptions(f._JoypadButton, m, true); },
     [](Form& f, int i) { return Options(*f._JoypadButton[size_t(i)]); },
     [](const Model& m, int i) { return ModelOptions(m, i, true); },
     [](Form&, Model& m, const ApplyValue& v, int i) { StoreOptions(m, v, i, true); }},
    {"JoypadSucc", [](Form& f, const Model& m) { LoadFlags(f.JoypadSuccCheckBox, m, true); },
     [](Form& f, int i) -> Value { return Number(f.JoypadSuccCheckBox[size_t(i)]->Checked()); },
     [](const Model& m, int i) -> Value { return Number(m.JoypadSucc(Pad(i), Button(i))); },
     [](Form&, Model& m, const ApplyValue& v, int i) { m.JoypadSucc(Pad(i), Button(i), v.First != 0); }},
    {"HideQuickSave",
     [](Form& f, const Model& m) {
         if (!m.HideQuickSave()) return;
         f.QuickSaveGroup->Enabled(false);
         f.EnableQuickSaveCheckBox->Enabled(false);
         f.ResetQuickSaveButton->Enabled(false);
     }},
    {"ScreenCaptureFileType",
     [](Form& f, const Model& m) {
         f.ScreenCaptureOptCfg->GrpType(static_cast<TAVLIB_UI_GRP_TYPE>(m.ScreenCaptureFileType()));
     },
     [](Form& f, int) -> Value { return Number(f.ScreenCaptureOptCfg->GrpType()); }},
    {"ScreenCapturePngOption",
     [](Form& f, const Model& m) { f.ScreenCaptureOptCfg->PngCompLevel(int32_t(m.ScreenCapturePngOption())); },
     [](Form& f, int) -> Value { return Number(f.ScreenCaptureOptCfg->PngCompLevel()); }},
    {"ScreenCaptureJpegOption",
     [](Form& f, const Model& m) { f.ScreenCaptureOptCfg->JpegQuality(int32_t(m.ScreenCaptureJpegOption())); },
     [](Form& f, int) -> Value { return Number(f.ScreenCaptureOptCfg->JpegQuality()); }},
    {"ScreenCapturePath",
     [](Form& f, const Model& m) { f.ScreenCapturePathTextBox->Text(m.ScreenCapturePath().value_or("")); },
     [](Form& f, int) { return FolderBox(*f.ScreenCapturePathTextBox); },
     [](const Model& m, int) { return Path(m.ScreenCapturePath()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.ScreenCapturePathUtf8(v.Text); }},
    {"MovieCapturePath",
     [](Form& f, const Model& m) { f.MovieCapturePathTextBox->Text(m.MovieCapturePath().value_or("")); },
     [](Form& f, int) { return FolderBox(*f.MovieCapturePathTextBox); },
     [](const Model& m, int) { return Path(m.MovieCapturePath()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.MovieCapturePathUtf8(v.Text); }},
};

constexpr const Step* StepOf(std::string_view setting) {
    for (const Step& s : Steps)
        if (s.Setting == setting) return &s;
    return nullptr;
}

// Every row of kind Code has its step, and every step its row.
constexpr bool StepsMatchTheRows() {
    for (const SettingRow& row : SettingRows)
        if ((row.Kind == K::Code) != (StepOf(row.Name) != nullptr)) return false;
    return true;
}
static_assert(StepsMatchTheRows());

const Step& StepFor(const SettingRow& row) {
    const Step* s = StepOf(row.Name);
    if (!s) throw std::logic_error("setting row without its step: " + std::string(row.Name));
    return *s;
}

}  // namespace

bool Applied(const SettingRow& row) {
    return row.Kind != K::None && (row.Kind != K::Code || StepFor(row).ReadControl != nullptr);
}

void LoadSetting(Form& f, const Model& m, const SettingRow& row) {
    const uint32_t bits = row.Field.Get ? row.Field.Get(m) : 0;
    switch (row.Kind) {
    case K::None: break;
    case K::CheckBox: Named<forms::CheckBox>(f, row).Checked(bits != 0); break;
    case K::TrackBar: Named<forms::TrackBar>(f, row).Value(int32_t(bits)); break;
    case K::ComboIndex: {
        auto& list = Named<forms::ComboBox>(f, row);
        if (!list.Items().empty()) list.SelectedIndex(int32_t(bits));
        break;
    }
    case K::DecimalBox: Named<forms::TextBox>(f, row).Text(std::to_string(int32_t(bits))); break;
    case K::HotkeyBox: Named<HotkeyButton>(f, row).Hotkey(bits); break;
    case K::Code:
        if (const auto load = StepFor(row).Load) load(f, m);
        break;
    }
}

Value ReadSettingControl(Form& f, const SettingRow& row, int index) {
    switch (row.Kind) {
    case K::None: return std::nullopt;
    case K::CheckBox: return Number(Named<forms::CheckBox>(f, row).Checked());
    case K::TrackBar: return Number(Named<forms::TrackBar>(f, row).Value());
    case K::ComboIndex: return Selected(Named<forms::ComboBox>(f, row), false);
    case K::DecimalBox: return Number(ReadDecimal(f.Codec(), Named<forms::TextBox>(f, row).Text()));
    case K::HotkeyBox: return Number(Named<HotkeyButton>(f, row).Hotkey());
    case K::Code: return StepFor(row).ReadControl(f, index);
    }
    return std::nullopt;
}

Value ReadSettingModel(Form& f, const Model& m, const SettingRow& row, int index) {
    if (row.Kind == K::Code) {
        if (const auto read = StepFor(row).ReadModel) return read(m, index);
    }
    const auto value = int32_t(row.Field.Get(m));
    if (row.Kind == K::TrackBar) {
        // A stored value outside the slider's range is shown at its nearest
        // end; leaving it there is no change.
        const auto& bar = Named<forms::TrackBar>(f, row);
        return Number(std::clamp(value, bar.Minimum(), bar.Maximum()));
    }
    return Number(value);
}

void StoreSettingControl(Form& f, Model& m, const SettingRow& row, const ApplyValue& v, int index) {
    // The menu follows before the model.
    if (row.Effect == SettingEffect::QuickMenu && f.QuickSaveApplied) f.QuickSaveApplied(v.First != 0);
    if (row.Kind == K::Code) {
        if (const auto store = StepFor(row).Store) {
            store(f, m, v, index);
            return;
        }
    }
    StoreSetting(row, m, uint32_t(v.First));
}

std::string ApplyControlName(const SettingRow& row, int index) {
    std::string name(row.Control);
    if (row.Count == PadCount) return name + std::to_string(Pad(index)) + "_" + std::to_string(Button(index));
    if (row.Count > 1) return name + std::to_string(index);
    return name;
}

}  // namespace tav
