/* A host linked by the Visual C++-style linker against ui.lib, without any C
 * runtime: proof that ui.lib resolves the undecorated exports of ui.dll.
 * The entry point's return value is the process exit code. */
#include <tavui.h>

int HostMain(void) {
    if (TAVUI_GetVersion() != 1) return 1;
    if (TAVUI_AttachEventFunc((TAVLIB_UI_EVENT)9, 0) != TAVLIB_RESULT_ERROR) return 2;
    if (TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, 0, 0, 0) != TAVLIB_RESULT_ERROR) return 3;
    if (TAVUI_Term() != TAVLIB_RESULT_OK) return 4;
    return 0;
}
