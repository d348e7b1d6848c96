#include "settings_dialog/env_config_rows.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "settings/env_config.h"
#include "settings_dialog/assignment_button_groups.h"
#include "settings_dialog/env_config_form.h"
#include "settings_dialog/env_config_layout.h"
#include "settings_dialog/setting_row_checks.h"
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

constexpr bool EveryRowNamesAControlOfItsKind() {
    for (const SettingRow& row : SettingRows)
        if (!NamesAControlOfItsKind(row)) return false;
    return true;
}
static_assert(EveryRowNamesAControlOfItsKind(), "a setting row names no control of the dialog, or one of another kind");

size_t PlaceOf(const SettingRow& row) { return size_t(&row - SettingRows.data()); }

// The control a row of a control kind edits, as bound when the dialog was built.
template <class T>
T& Named(Form& f, const SettingRow& row) {
    return static_cast<T&>(*f.SettingControls[PlaceOf(row)]);
}

template <class T>
forms::Control* Bound(Form& f, const SettingRow& row) {
    auto* control = dynamic_cast<T*>(f.Find(std::string(row.Control)));
    if (!control) throw std::logic_error("setting row without its control: " + std::string(row.Name));
    return control;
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

// The quality buttons show value v: all cleared, then the one of v checked
// (none for a value out of range).
void CheckQuality(Form& f, int64_t v) {
    forms::RadioButton* quality[] = {f.SoundQualityNoneRadioButton, f.SoundQualityLowRadioButton,
                                     f.SoundQualityMiddleRadioButton, f.SoundQualityHighRadioButton};
    for (forms::RadioButton* r : quality) r->Checked(false);
    if (v >= 0 && v <= 3) quality[v]->Checked(true);
}

// Selects entry i of a list that has entries.
void SelectIfAny(forms::ComboBox& list, int64_t i) {
    if (!list.Items().empty()) list.SelectedIndex(int32_t(i));
}

// A row's code of its own in the dialog. A scalar row leaves ReadModel and
// Store empty: the model side is the row's field and rule. Reset takes the
// row's reset value.
struct Step {
    std::string_view Setting;
    void (*Load)(Form&, const Model&) = nullptr;
    Value (*ReadControl)(Form&, int) = nullptr;  // empty: loaded, never applied
    Value (*ReadModel)(const Model&, int) = nullptr;
    void (*Store)(Form&, Model&, const ApplyValue&, int) = nullptr;
    void (*Reset)(Form&, int64_t) = nullptr;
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
    {"SoundQuality", [](Form& f, const Model& m) { CheckQuality(f, m.SoundQuality()); },
     [](Form& f, int) -> Value {
         return Number(f.SoundQualityLowRadioButton->Checked()      ? 1
                       : f.SoundQualityMiddleRadioButton->Checked() ? 2
                       : f.SoundQualityHighRadioButton->Checked()   ? 3
                                                                    : 0);
     },
     nullptr, nullptr, CheckQuality},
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
     [](Form&, Model& m, const ApplyValue& v, int) { m.SoundSourceMidiDeviceNameUtf8(v.Text); },
     [](Form& f, int64_t i) { SelectIfAny(*f.SoundSourceMidiDeviceComboBox, i); }},
    {"Tenkey",
     [](Form& f, const Model& m) {
         for (int i = 0; i < TenkeyButtonCount; ++i) f._TenkeyButton[size_t(i)]->KeyCode(int(m.Tenkey(i)));
     },
     [](Form& f, int i) -> Value { return Number(f._TenkeyButton[size_t(i)]->KeyCode()); },
     [](const Model& m, int i) -> Value { return Number(m.Tenkey(i)); },
     [](Form&, Model& m, const ApplyValue& v, int i) { m.Tenkey(i, uint32_t(v.First)); },
     [](Form& f, int64_t) { ResetAllTenkeyButton(f._TenkeyButton); }},
    {"KeyboardAssignOption1", [](Form& f, const Model& m) { LoadOptions(f._KeyboardButton, m, false); },
     [](Form& f, int i) { return Options(*f._KeyboardButton[size_t(i)]); },
     [](const Model& m, int i) { return ModelOptions(m, i, false); },
     [](Form&, Model& m, const ApplyValue& v, int i) { StoreOptions(m, v, i, false); },
     [](Form& f, int64_t) { ResetAllKeyboardButton(f._KeyboardButton); }},
    {"KeyboardSucc", [](Form& f, const Model& m) { LoadFlags(f.KeyboardSuccCheckBox, m, false); },
     [](Form& f, int i) -> Value { return Number(f.KeyboardSuccCheckBox[size_t(i)]->Checked()); },
     [](const Model& m, int i) -> Value { return Number(m.KeyboardSucc(Pad(i), Button(i))); },
     [](Form&, Model& m, const ApplyValue& v, int i) { m.KeyboardSucc(Pad(i), Button(i), v.First != 0); },
     [](Form& f, int64_t) { ResetAllKeyboardSuccCheckBox(f.KeyboardSuccCheckBox); }},
    {"JoypadNum", [](Form& f, const Model& m) { f.ShowControllerPages(m.JoypadNum()); }},
    {"JoypadAssignOption1", [](Form& f, const Model& m) { LoadOptions(f._JoypadButton, m, true); },
     [](Form& f, int i) { return Options(*f._JoypadButton[size_t(i)]); },
     [](const Model& m, int i) { return ModelOptions(m, i, true); },
     [](Form&, Model& m, const ApplyValue& v, int i) { StoreOptions(m, v, i, true); },
     [](Form& f, int64_t) { ResetAllJoypadButton(f._JoypadButton); }},
    {"JoypadSucc", [](Form& f, const Model& m) { LoadFlags(f.JoypadSuccCheckBox, m, true); },
     [](Form& f, int i) -> Value { return Number(f.JoypadSuccCheckBox[size_t(i)]->Checked()); },
     [](const Model& m, int i) -> Value { return Number(m.JoypadSucc(Pad(i), Button(i))); },
     [](Form&, Model& m, const ApplyValue& v, int i) { m.JoypadSucc(Pad(i), Button(i), v.First != 0); },
     [](Form& f, int64_t) { ResetAllJoypadSuccCheckBox(f.JoypadSuccCheckBox); }},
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
     [](Form& f, int) -> Value { return Number(f.ScreenCaptureOptCfg->GrpType()); }, nullptr, nullptr,
     [](Form& f, int64_t v) { f.ScreenCaptureOptCfg->GrpType(static_cast<TAVLIB_UI_GRP_TYPE>(v)); }},
    {"ScreenCapturePngOption",
     [](Form& f, const Model& m) { f.ScreenCaptureOptCfg->PngCompLevel(int32_t(m.ScreenCapturePngOption())); },
     [](Form& f, int) -> Value { return Number(f.ScreenCaptureOptCfg->PngCompLevel()); }, nullptr, nullptr,
     [](Form& f, int64_t v) { f.ScreenCaptureOptCfg->PngCompLevel(int32_t(v)); }},
    {"ScreenCaptureJpegOption",
     [](Form& f, const Model& m) { f.ScreenCaptureOptCfg->JpegQuality(int32_t(m.ScreenCaptureJpegOption())); },
     [](Form& f, int) -> Value { return Number(f.ScreenCaptureOptCfg->JpegQuality()); }, nullptr, nullptr,
     [](Form& f, int64_t v) { f.ScreenCaptureOptCfg->JpegQuality(int32_t(v)); }},
    {"ScreenCapturePath",
     [](Form& f, const Model& m) { f.ScreenCapturePathTextBox->Text(m.ScreenCapturePath().value_or("")); },
     [](Form& f, int) { return FolderBox(*f.ScreenCapturePathTextBox); },
     [](const Model& m, int) { return Path(m.ScreenCapturePath()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.ScreenCapturePathUtf8(v.Text); },
     [](Form& f, int64_t) { f.ScreenCapturePathTextBox->Text(f.DefaultCaptureFolder(false)); }},
    {"MovieCapturePath",
     [](Form& f, const Model& m) { f.MovieCapturePathTextBox->Text(m.MovieCapturePath().value_or("")); },
     [](Form& f, int) { return FolderBox(*f.MovieCapturePathTextBox); },
     [](const Model& m, int) { return Path(m.MovieCapturePath()); },
     [](Form&, Model& m, const ApplyValue& v, int) { m.MovieCapturePathUtf8(v.Text); },
     [](Form& f, int64_t) { f.MovieCapturePathTextBox->Text(f.DefaultCaptureFolder(true)); }},
};

constexpr const Step* StepOf(std::string_view setting) {
    for (const Step& s : Steps)
        if (s.Setting == setting) return &s;
    return nullptr;
}

// Every row of kind Code has its step, and every step its row; a row of
// kind Code resets through its step exactly when it has a reset value.
constexpr bool StepsMatchTheRows() {
    for (const SettingRow& row : SettingRows) {
        const Step* step = StepOf(row.Name);
        if ((row.Kind == K::Code) != (step != nullptr)) return false;
        if (step && row.Reset.has_value() != (step->Reset != nullptr)) return false;
        if (row.Reset && row.Kind == K::None) return false;
    }
    return true;
}
static_assert(StepsMatchTheRows());

const Step& StepFor(const SettingRow& row) {
    const Step* s = StepOf(row.Name);
    if (!s) throw std::logic_error("setting row without its step: " + std::string(row.Name));
    return *s;
}

}  // namespace

SettingRowControls BindSettingControls(Form& f) {
    SettingRowControls controls{};
    for (const SettingRow& row : SettingRows) {
        forms::Control*& c = controls[PlaceOf(row)];
        switch (row.Kind) {
        case K::None:
        case K::Code: break;
        case K::CheckBox: c = Bound<forms::CheckBox>(f, row); break;
        case K::TrackBar: c = Bound<forms::TrackBar>(f, row); break;
        case K::ComboIndex: c = Bound<forms::ComboBox>(f, row); break;
        case K::DecimalBox: c = Bound<forms::TextBox>(f, row); break;
        case K::HotkeyBox: c = Bound<HotkeyButton>(f, row); break;
        }
    }
    return controls;
}

bool Applied(const SettingRow& row) {
    return row.Kind != K::None && (row.Kind != K::Code || StepFor(row).ReadControl != nullptr);
}

namespace {

// Shows a value in the control of a row of a control kind (not Code).
void ShowSetting(Form& f, const SettingRow& row, uint32_t bits) {
    switch (row.Kind) {
    case K::None:
    case K::Code: break;
    case K::CheckBox: Named<forms::CheckBox>(f, row).Checked(bits != 0); break;
    case K::TrackBar: Named<forms::TrackBar>(f, row).Value(int32_t(bits)); break;
    case K::ComboIndex: SelectIfAny(Named<forms::ComboBox>(f, row), int32_t(bits)); break;
    case K::DecimalBox: Named<forms::TextBox>(f, row).Text(std::to_string(int32_t(bits))); break;
    case K::HotkeyBox: Named<HotkeyButton>(f, row).Hotkey(bits); break;
    }
}

}  // namespace

void LoadSetting(Form& f, const Model& m, const SettingRow& row) {
    if (row.Kind != K::Code) {
        ShowSetting(f, row, row.Field.Get ? row.Field.Get(m) : 0);
    } else if (const auto load = StepFor(row).Load) {
        load(f, m);
    }
}

void ResetSetting(Form& f, const SettingRow& row) {
    if (!row.Reset) return;
    if (row.Kind == K::Code) StepFor(row).Reset(f, *row.Reset);
    else ShowSetting(f, row, uint32_t(*row.Reset));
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
