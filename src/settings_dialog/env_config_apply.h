#pragma once
// What Apply does, row by row, as data: which control is read, which model
// accessor stores it and what the host is told. Apply walks these rows in
// order; the tests read the same rows.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tavui.h"

namespace tav {

class EnvConfig;
class EnvConfigForm;

// A value as a control shows it and the model holds it: a number (a truth
// value as 0 or 1), a pair of assignment options, or a text.
struct ApplyValue {
    int32_t First = 0;
    int32_t Second = 0;
    std::string Text;
    bool operator==(const ApplyValue&) const = default;
};

// How a changed value reaches the host (the four arguments after the kind).
enum class ApplyReport {
    Value,         // (config, item, value, 0)
    Text,          // (config, item, text, 0)
    Source,        // (config, item, sub, value)
    SourceText,    // (config, item, sub, text)
    Indexed,       // (config, index, value, 0)
    PadValue,      // (config, item, (c << 16) | b, value)
    PadAssign,     // (config, item, (c << 16) | b, option 1), then (config, Second, ..., option 2)
    None,          // stored only; the closing reports tell the host
    SoundChanged,  // not a control: the sound-changed event when a flag was set
};

struct EnvConfigApplyRow {
    int Row;
    std::string_view Control;  // a name, or the name before the index of a row of controls
    std::string_view Accessor;
    TAVLIB_UI_CONFIG Config;
    int Item;
    int Second;  // the sub-code of a source row, the option-2 item of an assignment row
    ApplyReport Report;
    uint32_t SoundFlag;  // set when the row reports
    int Count;           // controls in the row: 1, the ten keys or the 48 pad buttons
    // The control's value; nullopt skips the row (a list with no entry selected).
    std::optional<ApplyValue> (*ReadControl)(EnvConfigForm&, int index);
    // The model's value; nullopt (no value held) never equals a control.
    std::optional<ApplyValue> (*ReadModel)(const EnvConfig&, int index);
    void (*Store)(EnvConfigForm&, EnvConfig&, const ApplyValue&, int index);
};

std::span<const EnvConfigApplyRow> EnvConfigApplyRows();

// The name of control `index` of a row: "KeyboardButton1_5" for pad 1,
// button 5; "TenkeyButton3"; the row's own name when it has one control.
std::string ApplyControlName(const EnvConfigApplyRow& row, int index);

}  // namespace tav
