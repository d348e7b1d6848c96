#pragma once
// The one builder and binder of the dialogs laid out as rows: every row's
// control made under its parent, and a dialog's typed members bound to the
// controls by the rows' names, checked when the module is compiled.
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>

#include "forms/button.h"
#include "forms/combo_box.h"
#include "forms/containers.h"
#include "forms/label.h"
#include "forms/layout_row.h"
#include "forms/list_view.h"
#include "forms/text_box.h"

namespace tav::forms {

// The class of control a kind of row makes.
template <RowKind K>
struct RowControlOf;
template <>
struct RowControlOf<RowKind::Button> : std::type_identity<Button> {};
template <>
struct RowControlOf<RowKind::CheckBox> : std::type_identity<CheckBox> {};
template <>
struct RowControlOf<RowKind::RadioButton> : std::type_identity<RadioButton> {};
template <>
struct RowControlOf<RowKind::GroupBox> : std::type_identity<GroupBox> {};
template <>
struct RowControlOf<RowKind::Label> : std::type_identity<Label> {};
template <>
struct RowControlOf<RowKind::WrappingLabel> : std::type_identity<Label> {};
template <>
struct RowControlOf<RowKind::RightLabel> : std::type_identity<Label> {};
template <>
struct RowControlOf<RowKind::ComboBox> : std::type_identity<ComboBox> {};
template <>
struct RowControlOf<RowKind::TextBox> : std::type_identity<TextBox> {};
template <>
struct RowControlOf<RowKind::RightTextBox> : std::type_identity<TextBox> {};
template <>
struct RowControlOf<RowKind::TabControl> : std::type_identity<TabControl> {};
template <>
struct RowControlOf<RowKind::TrackBar> : std::type_identity<TrackBar> {};
template <>
struct RowControlOf<RowKind::ListView> : std::type_identity<ListView> {};

template <RowKind K>
using RowControl = typename RowControlOf<K>::type;

// The control of `row`, placed, with its text, tab order and visibility.
std::unique_ptr<Control> MakeControl(const LayoutRow& row);

// A row's name as a template argument, so that looking it up is compiled.
template <size_t N>
struct RowName {
    char Chars[N]{};
    consteval RowName(const char (&name)[N]) { std::copy_n(name, N, Chars); }  // NOLINT(google-explicit-constructor)
    constexpr std::string_view View() const { return {Chars, N - 1}; }
};

// The controls made from the table `Rows`, by row. A name that no row has
// or a member of another class than the row's kind makes does not compile.
template <const auto& Rows>
class RowControls {
    static_assert(IsBuildable(Rows), "a row's name is repeated, or its parent is no group box before it");

public:
    // Makes every row's control: under the control of the row it names as
    // its parent, or under `rootOf(row)` when it names none.
    template <class RootOf>
    requires std::is_invocable_r_v<Control&, RootOf, decltype(Rows[0])>
    explicit RowControls(const RootOf& rootOf) {
        for (size_t i = 0; i < Rows.size(); ++i) {
            const auto& row = Rows[i];
            Control& parent = row.Parent.empty() ? rootOf(row) : *made_[RowIndex(Rows, row.Parent)];
            made_[i] = &parent.AddControl(MakeControl(row));
        }
    }

    // Every row without a parent stands in `root`.
    explicit RowControls(Control& root) : RowControls([&root](const auto&) -> Control& { return root; }) {}

    template <RowName Name>
    auto& Get() const {
        constexpr size_t i = RowIndex(Rows, Name.View());
        static_assert(i < Rows.size(), "no row of this name");
        return static_cast<RowControl<Rows[i].Kind>&>(*made_[i]);
    }

    template <RowName Name, class T>
    void Bind(T*& member) const {
        using Made = std::remove_reference_t<decltype(Get<Name>())>;
        static_assert(std::is_same_v<T, Made>, "the member is not of the class the row makes");
        member = &Get<Name>();
    }

private:
    std::array<Control*, Rows.size()> made_{};
};

}  // namespace tav::forms
