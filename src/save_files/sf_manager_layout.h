#pragma once
// The save-file manager as data: its controls in creation order, at the
// 6 x 12 font-scaling base, and the columns of its list.
#include <array>
#include <string_view>

#include "forms/layout_row.h"

namespace tav {

inline constexpr int SFManagerClientWidth = 484;
inline constexpr int SFManagerClientHeight = 464;
inline constexpr std::string_view SFManagerTitle = "セーブファイルマネージャ";

using SFKind = forms::RowKind;

inline constexpr std::array<forms::LayoutRow, 7> SFManagerLayout{{
    {"CreateButton", SFKind::Button, "", 12, 12, 75, 23, "新規作成", 0},
    {"DeleteButton", SFKind::Button, "", 93, 12, 75, 23, "削除", 1},
    {"ImportButton", SFKind::Button, "", 316, 12, 75, 23, "インポート", 2},
    {"ExportButton", SFKind::Button, "", 397, 12, 75, 23, "エクスポート", 3},
    {"FileListView", SFKind::ListView, "", 12, 41, 460, 382, "", 4},
    {"SetButton", SFKind::Button, "", 316, 429, 75, 23, "セット", 5},
    {"CancelButton", SFKind::Button, "", 397, 429, 75, 23, "キャンセル", 6},
}};

struct SFManagerColumn {
    std::string_view Text;
    int Width;
};

// One column per field of a save-file row, in the row's order.
inline constexpr std::array<SFManagerColumn, 5> SFManagerColumns{{
    {"No.", 43},
    {"作成者", 100},
    {"最終更新日時", 110},
    {"最終更新者", 100},
    {"コメント", 77},
}};

}  // namespace tav
