#pragma once
// Module lifecycle behind TAVUI_Init and TAVUI_Term.
#include "tavui.h"

namespace tav {

TAVLIB_RESULT InitModule();
TAVLIB_RESULT TermModule();

}  // namespace tav
