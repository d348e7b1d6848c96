#pragma once
// The shell, common-dialog and joystick services of the Win32 platform.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "forms/geometry.h"
#include "forms/platform.h"

namespace tav::win32 {

// Open or save dialog; `filter` is "name|pattern|..." and `index` counts from 1.
std::optional<std::string> ShowFileDialog(HWND owner, bool save, const std::string& title, const std::string& filter,
                                          int index);

// Runs a folder selection dialog without owner on a thread of its own in a
// single-threaded apartment; `done` runs on that thread with the folder, or
// nullopt when the user cancelled.
void BrowseForFolderOnThread(std::string description, std::string initial,
                             std::function<void(std::optional<std::string>)> done);

// The user's documents folder as ANSI text ending as the shell gives it,
// empty when it cannot be found.
std::string DocumentsFolderAnsi();
std::string ExecutableFolder();
forms::Point CursorPosition();

uint32_t JoystickCount();
bool JoystickCaps(uint32_t id, forms::JoyCaps& caps);
bool JoystickPosition(uint32_t id, forms::JoyInfo& info);

}  // namespace tav::win32
