#pragma once
// Writes of the configuration selectors (TAVUI_SetConfig's dispatch). The
// reads are TAVUI_GetConfig's own, in config_read.cpp.
#include "tavui.h"

namespace tav {

TAVLIB_RESULT SetConfig(TAVLIB_UI_CONFIG config, void* arg1, void* arg2, void* arg3);

}  // namespace tav
