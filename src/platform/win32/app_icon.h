#pragma once
// The application icon: a 32 x 32 floppy disk in the 16 colours of the
// standard palette, made in code so the module needs no icon file.
#include <windows.h>

#include "platform/win32/handles.h"

namespace tav::win32 {

inline constexpr int kAppIconSize = 32;

IconHandle CreateAppIcon();

}  // namespace tav::win32
