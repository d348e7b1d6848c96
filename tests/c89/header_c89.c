/* Compiled with -std=c89 -pedantic-errors: the public header stays plain C. */
#include "tavui.h"

typedef char tavui_enum_is_32bit[sizeof(TAVLIB_UI_EVENT) == 4 ? 1 : -1];
typedef char tavui_rect_is_16_bytes[sizeof(TAVLIB_UI_RECT) == 16 ? 1 : -1];

static TAVLIB_RESULT TAVUI_CALL on_event(TAVLIB_UI_EVENT Event, void* Arg1, void* Arg2, void* Arg3, void* Arg4) {
    (void)Event;
    (void)Arg1;
    (void)Arg2;
    (void)Arg3;
    (void)Arg4;
    return TAVLIB_RESULT_OK;
}

TAVLIB_UI_EVENT_FUNC tavui_c89_callback(void);
TAVLIB_UI_EVENT_FUNC tavui_c89_callback(void) { return on_event; }
