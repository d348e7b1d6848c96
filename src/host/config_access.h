#pragma once
// Reads and writes of the configuration selectors.
#include "tavui.h"

namespace tav {

TAVLIB_RESULT GetConfig(TAVLIB_UI_CONFIG config, void* arg1, void* arg2, void* arg3);
TAVLIB_RESULT SetConfig(TAVLIB_UI_CONFIG config, void* arg1, void* arg2, void* arg3);

}  // namespace tav
