// The sections of the benchmark program; each prints its rows.
#pragma once

#include <vector>

#include "forms/platform.h"

namespace bench {

void SaveFileManagerSection(tav::forms::Platform& platform, const std::vector<int>& sizes, int cycles);
void SettingsDialogSection(tav::forms::Platform& platform, int cycles);
// Through ui.dll's exports, as a host calls them.
void MainWindowSection(int cycles);
// The module linked in: display modes, a menu drop-down, the small widgets.
void MainWindowActionsSection(int cycles);
void WidgetsSection(tav::forms::Platform& platform, int cycles);

}  // namespace bench
