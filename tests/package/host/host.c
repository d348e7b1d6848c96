/* A host linked against ui.dll through the installed import library: the
 * seven functions by their linked names, a round of the lifecycle, the game
 * view of the default picture. Exit code 0 when everything answered as the
 * header's documentation says. */
#include <stdint.h>
#include <stdio.h>

#include <tavui.h>

#define A(v) ((void*)(intptr_t)(v))

static int windowEvents;

static TAVLIB_RESULT TAVUI_CALL OnWindow(TAVLIB_UI_EVENT kind, void* a1, void* a2, void* a3, void* a4) {
    (void)a1;
    (void)a2;
    (void)a3;
    (void)a4;
    if (kind == TAVLIB_UI_EVENT_WINDOW) ++windowEvents;
    return TAVLIB_RESULT_OK;
}

static int failures;

static void Check(int ok, const char* what) {
    if (!ok) {
        ++failures;
        printf("package host: FAILED %s\n", what);
    }
}

int main(void) {
    void* handle = NULL;
    TAVLIB_UI_RECT view = {0, 0, 0, 0};

    Check(TAVUI_GetVersion() == 1, "TAVUI_GetVersion is 1");
    Check(TAVUI_AttachEventFunc((TAVLIB_UI_EVENT)9, OnWindow) == TAVLIB_RESULT_ERROR, "slot 9 refused");
    Check(TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_WINDOW, OnWindow) == TAVLIB_RESULT_OK, "attach slot 3");
    Check(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, A(TAVLIB_UI_WINDOW_HANDLE), &handle, NULL) == TAVLIB_RESULT_ERROR,
          "reads refused before TAVUI_Init");
    Check(TAVUI_Init() == TAVLIB_RESULT_OK, "TAVUI_Init");
    Check(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, A(TAVLIB_UI_WINDOW_HANDLE), &handle, NULL) == TAVLIB_RESULT_OK &&
              handle != NULL,
          "window handle");
    Check(TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, A(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), A(640), A(400)) ==
              TAVLIB_RESULT_OK,
          "game view size");
    Check(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, A(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &view, NULL) == TAVLIB_RESULT_OK,
          "game view read");
    Check(view.left == 0 && view.top == 24 && view.right == 640 && view.bottom == 424, "game view (0, 24, 640, 424)");
    Check(TAVUI_Term() == TAVLIB_RESULT_OK, "TAVUI_Term");
    Check(TAVUI_DetachEventFunc(TAVLIB_UI_EVENT_WINDOW) == TAVLIB_RESULT_OK, "detach slot 3");
    printf("package host: interface %u, %d window events, %s\n", TAVUI_GetVersion(), windowEvents,
           failures ? "FAILED" : "ok");
    return failures ? 1 : 0;
}
