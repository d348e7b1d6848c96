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

struct PadLayout {
    std::array<PadButtonPlace, AssignButtonCount> Buttons;
    forms::Point Select;
    forms::Point Run;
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
    {166, 103},
    {222, 103},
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
    {166, 103},
    {222, 103},
};

inline const PadLayout& PadLayoutFor(int controller) { return controller < 2 ? PadLayoutA : PadLayoutB; }

// An assignment button as a screen reader names its place: the controller's
// page and the label beside the button on the diagram, else its number
// among buttons 1 to 8 (index 4 is button 1).
inline std::string AssignButtonPlace(int controller, int button) {
    const std::string_view label = PadLayoutFor(controller).Buttons[size_t(button)].Label;
    const std::string what = label.empty() ? "ボタン" + std::to_string(button - 3) : std::string(label);
    return "コントローラ" + std::to_string(controller + 1) + " " + what;
}

}  // namespace tav
