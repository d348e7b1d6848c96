// Binding dialog members to layout rows, one case per build (-DCASE=...):
// the good case must compile, every other one must be refused by the
// compiler with the check's own message.
#include <array>

#include "forms/row_controls.h"
#include "widgets/ss_config_layout.h"

namespace {

using tav::forms::LayoutRow;
using K = tav::forms::RowKind;

struct Members {
    tav::forms::GroupBox* Group = nullptr;
    tav::forms::CheckBox* Box = nullptr;
    tav::forms::RadioButton* Radio = nullptr;
    tav::forms::Button* OK = nullptr;
};

#if CASE_PARENT_AFTER
// A child before its parent.
constexpr std::array<LayoutRow, 2> Rows{{
    {"Box", K::CheckBox, "Group", 1, 1, 0, 0, "", 0},
    {"Group", K::GroupBox, "", 0, 0, 10, 10, "", 0},
}};
#elif CASE_REPEATED_NAME
constexpr std::array<LayoutRow, 2> Rows{{
    {"Box", K::CheckBox, "", 0, 0, 0, 0, "", 0},
    {"Box", K::CheckBox, "", 0, 20, 0, 0, "", 1},
}};
#elif CASE_PARENT_NOT_A_GROUP
constexpr std::array<LayoutRow, 2> Rows{{
    {"Box", K::CheckBox, "", 0, 0, 0, 0, "", 0},
    {"Radio", K::RadioButton, "Box", 0, 20, 0, 0, "", 1},
}};
#else
constexpr std::array<LayoutRow, 3> Rows{{
    {"Group", K::GroupBox, "", 0, 0, 10, 10, "", 0},
    {"Box", K::CheckBox, "Group", 1, 1, 0, 0, "", 0},
    {"Radio", K::RadioButton, "Group", 1, 20, 0, 0, "", 1},
}};
#endif

[[maybe_unused]] void BindAll(tav::forms::Control& root, Members& m) {
    const tav::forms::RowControls<Rows> rows(root);
#if CASE_MISSING_NAME
    rows.Bind<"CheckBox">(m.Box);  // misspelt: the row is "Box"
#elif CASE_WRONG_KIND
    rows.Bind<"Radio">(m.Box);  // a radio button bound as a check box
#elif CASE_BASE_CLASS_MEMBER
    // A check box is a button, but the row's member must be its own class.
    tav::forms::Button* button = nullptr;
    rows.Bind<"Box">(button);
#elif CASE_REAL_TABLE_MISSING_NAME
    const tav::forms::RowControls<tav::SSConfigLayout> dialog(root);
    dialog.Bind<"OkButton">(m.OK);  // the row is "OKButton"
#elif CASE_PARENT_AFTER || CASE_REPEATED_NAME || CASE_PARENT_NOT_A_GROUP
    (void)m;
#else
    rows.Bind<"Group">(m.Group);
    rows.Bind<"Box">(m.Box);
    rows.Bind<"Radio">(m.Radio);
    const tav::forms::RowControls<tav::SSConfigLayout> dialog(root);
    dialog.Bind<"OKButton">(m.OK);
#endif
}

}  // namespace
