#pragma once
// The menu bar of the main window as data: one row per item, in item order.
#include <array>
#include <string_view>

#include "forms/menu_strip.h"

namespace tav {

struct MainMenuRow {
    std::string_view Name;
    std::string_view Text;
    std::string_view Parent;  // empty: a top-level item
    forms::ItemAlignment Alignment;
    bool Visible;
    bool Enabled;
};

inline constexpr auto AlignLeft = forms::ItemAlignment::Left;
inline constexpr auto AlignRight = forms::ItemAlignment::Right;

inline constexpr std::array<MainMenuRow, 22> MainMenuRows{{
    {"DisplayModeMenuItem", "画面モード", "", AlignLeft, true, true},
    {"FullScreenMenuItem", "フルスクリーン", "DisplayModeMenuItem", AlignLeft, true, true},
    {"WindowMenuItem", "ウインドウ", "DisplayModeMenuItem", AlignLeft, true, true},
    {"WindowVGAMenuItem", "標準", "WindowMenuItem", AlignLeft, true, true},
    {"WindowSVGAMenuItem", "拡大(1.25倍)", "WindowMenuItem", AlignLeft, true, true},
    {"WindowXGAMenuItem", "拡大(1.6倍)", "WindowMenuItem", AlignLeft, true, true},
    {"ConfigMenuItem", "設定", "", AlignLeft, true, true},
    {"FrameMenuItem", "画面描き換え頻度", "ConfigMenuItem", AlignLeft, false, false},
    {"FrameAutoMenuItem", "自動", "FrameMenuItem", AlignLeft, false, true},
    {"FrameLowMenuItem", "低", "FrameMenuItem", AlignLeft, true, true},
    {"FrameMiddleMenuItem", "中", "FrameMenuItem", AlignLeft, true, true},
    {"FrameHighMenuItem", "高", "FrameMenuItem", AlignLeft, true, true},
    {"EnvConfigMenuItem", "環境設定", "ConfigMenuItem", AlignLeft, true, true},
    {"SaveFileManagerMenuItem", "セーブファイルマネージャ", "ConfigMenuItem", AlignLeft, false, true},
    {"QuickSaveMenuItem", "クイックセーブ", "", AlignLeft, true, true},
    {"QuickLoadMenuItem", "クイックロード", "", AlignLeft, true, true},
    {"DebugToolStripMenuItem", "デバッグ", "", AlignRight, false, true},
    {"ControlMenuItem", "終了", "", AlignRight, true, true},
    {"RestartMenuItem", "リセットする", "ControlMenuItem", AlignLeft, true, true},
    {"ExitMenuItem", "ゲーム終了", "ControlMenuItem", AlignLeft, true, true},
    {"PauseMenuItem", "一時停止", "", AlignRight, true, true},
    {"MouseMenuItem", "マウス", "", AlignRight, false, false},
}};

// Quick-save and quick-load slots.
inline constexpr int QuickSlots = 10;
inline constexpr std::string_view EmptyQuickStamp = "[----/--/-- --:--:--]";

}  // namespace tav
