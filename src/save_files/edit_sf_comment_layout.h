#pragma once
// The comment editor as data: its controls in creation order, at the 6 x 12
// font-scaling base.
#include <array>
#include <string_view>

#include "forms/layout_row.h"

namespace tav {

inline constexpr int EditSFCommentClientWidth = 344;
inline constexpr int EditSFCommentClientHeight = 100;
inline constexpr std::string_view EditSFCommentTitle = "コメント編集";

inline constexpr std::array<forms::LayoutRow, 4> EditSFCommentLayout{{
    // The label's text names the file once the editor knows it.
    {"CommentLabel", forms::RowKind::Label, "", 12, 14, 122, 12, "コメントを入力してください", 0},
    {"CommentTextBox", forms::RowKind::TextBox, "", 12, 37, 320, 19, "", 1},
    {"OKButton", forms::RowKind::Button, "", 176, 65, 75, 23, "OK", 2},
    {"CancelButton", forms::RowKind::Button, "", 257, 65, 75, 23, "キャンセル", 3},
}};

}  // namespace tav
