// The seven exported functions (filled in with the module holder).
#include "host/tavui.h"

extern "C" {

unsigned int TAVUI_CALL TAVUI_GetVersion(void) { return 1; }
TAVLIB_RESULT TAVUI_CALL TAVUI_Init(void) { return TAVLIB_RESULT_ERROR; }
TAVLIB_RESULT TAVUI_CALL TAVUI_Term(void) { return TAVLIB_RESULT_OK; }
TAVLIB_RESULT TAVUI_CALL TAVUI_AttachEventFunc(TAVLIB_UI_EVENT, TAVLIB_UI_EVENT_FUNC) { return TAVLIB_RESULT_ERROR; }
TAVLIB_RESULT TAVUI_CALL TAVUI_DetachEventFunc(TAVLIB_UI_EVENT) { return TAVLIB_RESULT_ERROR; }
TAVLIB_RESULT TAVUI_CALL TAVUI_GetConfig(TAVLIB_UI_CONFIG, void*, void*, void*) { return TAVLIB_RESULT_ERROR; }
TAVLIB_RESULT TAVUI_CALL TAVUI_SetConfig(TAVLIB_UI_CONFIG, void*, void*, void*) { return TAVLIB_RESULT_ERROR; }
}
