#pragma once
// Where the assignment buttons, labels and rapid-fire boxes of one controller
// stand on its diagram. Controllers 1 and 2 use layout A, 3 and 4 layout B.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "forms/geometry.h"
#include "settings_dialog/assignment_tables.h"

namespace tav {

struct PadButtonPlace {
    std::optional<forms::Point> Button;  // none: the button exists but is not shown
    std::string_view Label;
    forms::Point LabelAt;
    std::optional<forms::Point> Succ;  // rapid-fire box, shown only for buttons 1 and 2
};

// A label of the diagram that names a button it does not stand beside.
struct PadButtonLabel {
    int Button;  // index, as in PadLayout::Buttons
    std::string_view Text;
    forms::Point At;
    int Width;
};

struct PadLayout {
    std::array<PadButtonPlace, AssignButtonCount> Buttons;
    PadButtonLabel Select;
    PadButtonLabel Run;
};

// Index order: up, down, left, right, buttons 1 to 8.
inline const PadLayout PadLayoutA{
    {{
        {forms::Point{58, 21}, "↑", {70, 64}, std::nullopt},
        {forms::Point{58, 99}, "↓", {70, 142}, std::nullopt},
        {forms::Point{18, 60}, "←", {30, 103}, std::nullopt},
        {forms::Point{98, 60}, "→", {110, 103}, std::nullopt},
        {forms::Point{287, 60}, "II", {302, 103}, forms::Point{300, 44}},
        {forms::Point{329, 60}, "I", {346, 103}, forms::Point{343, 44}},
        {std::nullopt, "", {}, std::nullopt},
        {std::nullopt, "", {}, std::nullopt},
        {forms::Point{216, 60}, "", {}, std::nullopt},
        {std::nullopt, "", {}, std::nullopt},
        {forms::Point{169, 60}, "", {}, std::nullopt},
        {std::nullopt, "", {}, std::nullopt},
    }},
    {10, "SELECT", {166, 103}, 40},
    {8, "RUN", {222, 103}, 24},
};

inline const PadLayout PadLayoutB{
    {{
        {forms::Point{47, 20}, "↑", {59, 63}, std::nullopt},
        {forms::Point{47, 98}, "↓", {59, 141}, std::nullopt},
        {forms::Point{8, 59}, "←", {20, 102}, std::nullopt},
        {forms::Point{86, 59}, "→", {98, 102}, std::nullopt},
        {forms::Point{333, 59}, "A", {347, 102}, forms::Point{346, 43}},
        {forms::Point{293, 98}, "B", {307, 141}, forms::Point{307, 82}},
        {std::nullopt, "", {}, std::nullopt},
        {std::nullopt, "", {}, std::nullopt},
        {std::nullopt, "", {}, std::nullopt},
        {std::nullopt, "", {}, std::nullopt},
        {forms::Point{147, 98}, "", {}, std::nullopt},
        {forms::Point{193, 98}, "", {}, std::nullopt},
    }},
    {10, "SELECT", {166, 103}, 40},
    {11, "RUN", {222, 103}, 24},
};

inline const PadLayout& PadLayoutFor(int controller) { return controller < 2 ? PadLayoutA : PadLayoutB; }

// The label the diagram shows for a button: the one beside it, "SELECT" or
// "RUN"; empty for a button the diagram does not name.
inline std::string_view PadButtonLabelText(const PadLayout& layout, int button) {
    for (const PadButtonLabel& l : {layout.Select, layout.Run})
        if (button == l.Button) return l.Text;
    return layout.Buttons[size_t(button)].Label;
}

// An assignment button as a screen reader names its place: the controller's
// page and the button's label on the diagram, else its number among buttons
// 1 to 8 (index 4 is button 1) for one the diagram does not show.
inline std::string AssignButtonPlace(int controller, int button) {
    const std::string_view label = PadButtonLabelText(PadLayoutFor(controller), button);
    const std::string what = label.empty() ? "ボタン" + std::to_string(button - 3) : std::string(label);
    return "コントローラ" + std::to_string(controller + 1) + " " + what;
}

// A rapid-fire box, which has no text, as a screen reader names it.
inline std::string SuccBoxName(int controller, int button) { return AssignButtonPlace(controller, button) + " 連射"; }

}  // namespace tav
