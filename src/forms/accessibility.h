#pragma once
// What a screen reader is told about a control that draws itself, or about
// the parts it draws (menu bar items, strip labels and lamps). Controls the
// system draws are described by the system and need none of this.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tav::forms {

enum class AccessibleRole {
    Default,
    MenuBar,
    MenuItem,
    StatusBar,
    ToolBar,
    StaticText,
    Graphic,
    Separator,
    ComboBox,
    PushButton,
    CheckButton
};

// State flags; Default roles keep the system's flags and add these.
namespace AccessibleStates {
constexpr uint32_t None = 0;
constexpr uint32_t Unavailable = 1u << 0;
constexpr uint32_t Checked = 1u << 1;
constexpr uint32_t HasPopup = 1u << 2;
constexpr uint32_t Focused = 1u << 3;
constexpr uint32_t Focusable = 1u << 4;
constexpr uint32_t Pressed = 1u << 5;
constexpr uint32_t HotTracked = 1u << 6;
}  // namespace AccessibleStates

// What changed, for the screen reader to ask again.
enum class AccessibleEvent { Focus, StateChange, NameChange, ValueChange, Reorder, MenuStart, MenuEnd };

struct AccessibleDescription {
    std::string Name;
    AccessibleRole Role = AccessibleRole::Default;
    uint32_t States = AccessibleStates::None;
    // What the element shows beside its name (a lamp: «点灯»); empty for none.
    std::string Value;
    // What the part does when a screen reader asks it to act; empty for nothing.
    std::string DefaultAction;
};

// Default actions, in the words the user reads everywhere else.
inline constexpr std::string_view OpenAction = "開く";
inline constexpr std::string_view RunAction = "実行";
inline constexpr std::string_view PressAction = "押す";
inline constexpr std::string_view ClickAction = "クリック";

// A caption as it is read: every "&" that marks the next character is
// dropped, "&&" reads as one "&".
std::string WithoutMnemonics(std::string_view text);

}  // namespace tav::forms
