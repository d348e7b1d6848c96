/*
 * demo_host - a small host for ui.dll.
 *
 * Loads ui.dll from its own folder, logs every event the module raises with
 * its arguments decoded, accepts every request, pushes a plausible state,
 * shows the main window and draws a test picture into the game view.
 *
 *   demo_host.exe [--exit-after MS] [--log FILE] [--show-parts]
 *
 * --show-parts shows what the module otherwise hides: the drive tool bar,
 * the CAPS and KANA indicators, the save-file manager's menu item (with two
 * save files), the refresh-frequency menu and the sound page's details.
 *
 * Plain C on purpose: a host written in C needs nothing but tavui.h.
 */
#include <windows.h>

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "tavui.h"

/* ---- The seven exports ------------------------------------------------- */

typedef unsigned int(TAVUI_CALL* GetVersionFn)(void);
/* TAVUI_CALL is part of every one of these types: a pointer called with another calling convention
   than the export was built with would corrupt the call, so a new signature needs it too. */
typedef TAVLIB_RESULT(TAVUI_CALL* InitFn)(void);
typedef TAVLIB_RESULT(TAVUI_CALL* TermFn)(void);
/* The callback is registered per event and there is no room for a user pointer. That is why the
   SLOT macro further down makes one function for each event number instead of sharing one. */
typedef TAVLIB_RESULT(TAVUI_CALL* AttachFn)(TAVLIB_UI_EVENT, TAVLIB_UI_EVENT_FUNC);
typedef TAVLIB_RESULT(TAVUI_CALL* DetachFn)(TAVLIB_UI_EVENT);
/* TAVUI_GetConfig and TAVUI_SetConfig share this signature. What the three pointers hold depends
   on the selector: a small number cast to a pointer, text, an array of strings or, when reading,
   the address that receives the answer. */
typedef TAVLIB_RESULT(TAVUI_CALL* ConfigFn)(TAVLIB_UI_CONFIG, void*, void*, void*);

/* Filled by Bind and all null until then, so nothing may go through it before Bind has returned
   nonzero. The pointers lead into the loaded DLL and are dead once FreeLibrary has run. */
static struct {
    GetVersionFn GetVersion;
    InitFn Init;
    TermFn Term;
    AttachFn AttachEventFunc;
    DetachFn DetachEventFunc;
    ConfigFn GetConfig;
    ConfigFn SetConfig;
} ui;

/* ---- Output ------------------------------------------------------------ */

static FILE* out;

/* One line per call, flushed at once so that a script reading the log (or a
 * killed process) loses nothing. */
static void Say(const char* format, ...) {
    va_list ap;
    /* Output is optional: when neither a log file nor a console could be opened, each call simply
       does nothing, so callers need no test of their own. */
    if (!out) return;
    va_start(ap, format);
    vfprintf(out, format, ap);
    va_end(ap);
    /* The line end is added here, so the format strings carry none. */
    fputc('\n', out);
    fflush(out);
}

/* Module text arrives in the thread's ANSI code page (Shift-JIS on a
 * Japanese system); the console and the log file get UTF-8. The result lives
 * in one of a few rotating buffers, enough for one line's arguments. */
static const char* Utf8(const char* ansi) {
    /* Four buffers let up to four results stand in one Say call; a fifth conversion overwrites the
       first. The result must not be kept beyond the line being logged. */
    static char buffers[4][1024];
    static int next;
    wchar_t wide[1024];
    char* utf8 = buffers[next];
    next = (next + 1) % 4;
    if (!ansi) return "(null)";
    /* With a length of -1 the terminator is converted too. Text that does not fit in 1024 units
       makes the call return 0, and the result is then an empty string, not a shortened one. The
       same holds for the UTF-8 step below. */
    if (!MultiByteToWideChar(CP_THREAD_ACP, 0, ansi, -1, wide, 1024)) wide[0] = 0;
    wide[1023] = 0;
    if (!WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, 1024, NULL, NULL)) utf8[0] = 0;
    utf8[1023] = 0;
    return utf8;
}

/* Host text is kept as UTF-16 literals here and handed over in code page
 * 932, as a Japanese game's own data would be. */
#define MAX_TEXTS 64
/* Owns every string that Sjis has allocated; entries 0 to textCount - 1 are in use. The demo's own
   texts take 11 entries in PushState and 6 more in PushSaveFiles, well under the 64. */
static char* texts[MAX_TEXTS];
static int textCount;

/* Returns text that stays valid until FreeTexts runs; the caller must not free it. A full table, a
   failed conversion or a failed allocation gives the literal "", which is never entered in the
   table and so never reaches free. */
static const char* Sjis(const wchar_t* wide) {
    int n;
    char* s;
    if (textCount == MAX_TEXTS) return "";
    /* The first call only measures. Because the length is given as -1, n counts the terminator as
       well, so n bytes are exactly enough for the second call. */
    n = WideCharToMultiByte(932, 0, wide, -1, NULL, 0, NULL, NULL);
    if (n <= 0) return "";
    s = (char*)malloc((size_t)n);
    if (!s) return "";
    WideCharToMultiByte(932, 0, wide, -1, s, n, NULL, NULL);
    texts[textCount++] = s;
    return s;
}

/* Every pointer Sjis has returned is dangling after this, so it belongs after the last write that
   hands one over. It leaves the count at 0, and Sjis can be used again afterwards. */
static void FreeTexts(void) {
    while (textCount > 0) free(texts[--textCount]);
}

/* ---- Names ------------------------------------------------------------- */

static const char* MenuName(intptr_t c) {
    /* Matching on the constants keeps this independent of their numeric order, unlike the table
       lookups further down. An unknown value gives "?", so the log line still appears. */
    switch (c) {
    case TAVLIB_UI_MENU_FULLSCREEN: return "FULLSCREEN";
    case TAVLIB_UI_MENU_WINDOW: return "WINDOW";
    case TAVLIB_UI_MENU_FRAME: return "FRAME";
    case TAVLIB_UI_MENU_QUICKSAVE: return "QUICKSAVE";
    case TAVLIB_UI_MENU_QUICKLOAD: return "QUICKLOAD";
    case TAVLIB_UI_MENU_MOUSE: return "MOUSE";
    case TAVLIB_UI_MENU_PAUSE: return "PAUSE";
    case TAVLIB_UI_MENU_RESET: return "RESET";
    case TAVLIB_UI_MENU_EXIT: return "EXIT";
    default: return "?";
    }
}

/* The factors are the usual widths of these modes over the demo's 640-pixel picture: 800 / 640 =
   1.25 and 1024 / 640 = 1.6. */
static const char* WindowTypeName(intptr_t t) {
    switch (t) {
    case TAVLIB_UI_MENU_WINDOW_VGA: return "VGA (1.0)";
    case TAVLIB_UI_MENU_WINDOW_SVGA: return "SVGA (1.25)";
    case TAVLIB_UI_MENU_WINDOW_XGA: return "XGA (1.6)";
    default: return "?";
    }
}

static const char* FrameTypeName(intptr_t t) {
    switch (t) {
    case TAVLIB_UI_MENU_FRAME_AUTO: return "AUTO";
    case TAVLIB_UI_MENU_FRAME_LOW: return "LOW";
    case TAVLIB_UI_MENU_FRAME_MIDDLE: return "MIDDLE";
    case TAVLIB_UI_MENU_FRAME_HIGH: return "HIGH";
    default: return "?";
    }
}

static const char* StatusTypeName(intptr_t t) {
    switch (t) {
    case TAVLIB_UI_STATUS_TYPE_CAPS: return "CAPS";
    case TAVLIB_UI_STATUS_TYPE_KANA: return "KANA";
    case TAVLIB_UI_STATUS_TYPE_PAUSE: return "PAUSE";
    default: return "?";
    }
}

static const char* ConfigName(intptr_t c) {
    /* Indexed by the selector's value, so the names must stand in the order in which tavui.h
       numbers TAVLIB_UI_CONFIG. A new entry also needs the bound of 12 below raised, or it is
       logged as "?". */
    static const char* names[] = {"WINDOW",   "MENU",   "DRIVE", "STATUS", "SOUND",    "TENKEY",
                                  "KEYBOARD", "JOYPAD", "MISC",  "SYSTEM", "GRAPHICS", "SAVE_FILE_MANAGER"};
    return c >= 0 && c < 12 ? names[c] : "?";
}

static const char* ButtonName(unsigned b) {
    static const char* names[] = {"UP", "DOWN", "LEFT", "RIGHT", "1", "2", "3", "4", "5", "6", "7", "8"};
    /* The index is unsigned, so this single comparison also turns away what would be a negative
       number. The four directions come first, which puts the button named "1" at index 4. */
    return b < 12 ? names[b] : "?";
}

static const char* MiscName(intptr_t m) {
    static const char* names[] = {"QUICKSAVE",
                                  "QUICKSAVE_CLEAR",
                                  "SCREEN_CAPTURE_KEY",
                                  "SCREEN_CAPTURE_TYPE",
                                  "SCREEN_CAPTURE_PNG",
                                  "SCREEN_CAPTURE_JPEG",
                                  "SCREEN_CAPTURE_PATH",
                                  "MOVIE_CAPTURE_KEY",
                                  "MOVIE_CAPTURE_PATH",
                                  "PRINT_SCREEN",
                                  "MOVIE_CAPTURE_RESIZE",
                                  "MOVIE_CAPTURE_WIDTH",
                                  "MOVIE_CAPTURE_HEIGHT",
                                  "HIDE_QUICKSAVE"};
    /* The bound repeats the table's length by hand: 14 names, valid indexes 0 to 13. Table and
       bound have to change together. */
    return m >= 0 && m < 14 ? names[m] : "?";
}

static const char* SaveFileName(intptr_t s) {
    static const char* names[] = {"CLEAR_LIST", "ADD_LIST", "COMMENT", "CREATE", "DELETE",
                                  "IMPORT",     "EXPORT",   "SET",     "DISABLE"};
    /* Nine names, indexes 0 to 8, again in the order of the header's numbering. */
    return s >= 0 && s < 9 ? names[s] : "?";
}

/* "pad 1 button UP" from the packed word: pad high, button low. */
static const char* PadButton(intptr_t packed) {
    /* Two buffers, so two results can stand in one log line; a third call reuses the first. */
    static char buffers[2][48];
    static int next;
    char* s = buffers[next];
    /* Worked example: 0x00010004 gives pad 1 and button index 4, logged as "pad 1 button 1".
       PushState builds its words in the same layout. */
    unsigned pad = ((unsigned)packed >> 16) & 0xFFFFu;
    unsigned button = (unsigned)packed & 0xFFFFu;
    next = (next + 1) % 2;
    snprintf(s, 48, "pad %u button %s", pad, ButtonName(button));
    return s;
}

/* "Ctrl+Alt+vk 0x2C" from a hotkey word. */
static const char* Hotkey(intptr_t word) {
    /* There is a single buffer, so only one hotkey can appear in a log line. */
    static char s[64];
    unsigned w = (unsigned)word;
    if (w == 0) return "none";
    /* The low byte is the virtual key and the bits above it are the modifiers. The word 0x27A,
       which is 0x200 with VK_F11 (0x7A), comes out as "Ctrl+vk 0x7A". */
    snprintf(s, sizeof s, "%s%s%svk 0x%02X", (w & 0x200) ? "Ctrl+" : "", (w & 0x100) ? "Shift+" : "",
             (w & 0x400) ? "Alt+" : "", w & 0xFFu);
    return s;
}

/* ---- What a host does with its state ----------------------------------- */

#define WM_DEMO_WRITE_STATUS (WM_APP + 0x2A0)

/* Set once, after TAVUI_Init has succeeded, and null before that. It is not cleared when the
   window goes away, so code that runs late has to check that the window still exists. */
static HWND mainWindow;
/* The host's own idea of the two locks, CAPS on and KANA off at the start. PushState sends these
   values to the module and OnStatus flips them on each request. */
static int hostCaps = 1, hostKana;

/* Asks the module for its window and returns null when it refuses or has none to give. The answer
   is written through the second pointer argument. */
static HWND MainWindowHandle(void) {
    HWND hwnd = NULL;
    if (ui.GetConfig(TAVLIB_UI_CONFIG_WINDOW, (void*)(intptr_t)TAVLIB_UI_WINDOW_HANDLE, &hwnd, NULL) !=
        TAVLIB_RESULT_OK)
        return NULL;
    return hwnd;
}

/* Goes straight to the module. For CAPS and KANA it must not be called from inside the request's
   own callback; OnStatus posts a message for that reason. */
static void SetStatus(TAVLIB_UI_STATUS_TYPE type, int on) {
    ui.SetConfig(TAVLIB_UI_CONFIG_STATUS, (void*)(intptr_t)type,
                 (void*)(intptr_t)(on ? TAVLIB_UI_STATUS_ACTIVE : TAVLIB_UI_STATUS_INACTIVE), NULL);
}

/* ---- The game's input -------------------------------------------------- */

/* The main window hands no key on: the game reads the keyboard itself, once
 * a frame, while the main window is in front and the engine runs (while a
 * module dialog, question or the menu bar is open the module has asked for a
 * pause, and the keys belong to the module). The demo logs what it reads. */
static int enginePaused;
/* The keys seen at the previous tick, one bit for each entry of kGameKeys. It is kept only to tell
   whether anything has changed. */
static unsigned gameKeys;
static const struct {
    int Key;
    const char* Name;
} kGameKeys[] = {{VK_UP, "up"}, {VK_DOWN, "down"}, {VK_LEFT, "left"},  {VK_RIGHT, "right"},
                 {'Z', "Z"},    {'X', "X"},        {VK_SPACE, "space"}};

static void CALLBACK GameInputTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD time) {
    /* Starting from 0 means that a pause or a switch to another window reads as all keys released.
       A key held at that moment is therefore logged as "none" and logged again when the game gets
       its input back. */
    unsigned now = 0, i;
    char line[128] = "";
    (void)hwnd, (void)message, (void)id, (void)time;
    /* This check is needed because GetAsyncKeyState reports the keyboard whichever window has it.
       The timer also ticks inside modal loops on this thread, so the pause flag is what keeps keys
       typed into a module dialog out of the game's log. */
    if (!enginePaused && mainWindow && GetForegroundWindow() == mainWindow)
        for (i = 0; i < sizeof kGameKeys / sizeof kGameKeys[0]; ++i)
            if (GetAsyncKeyState(kGameKeys[i].Key) & 0x8000) now |= 1u << i;
    /* About 60 ticks arrive in a second; only a change produces a line, so holding a key down does
       not flood the log. */
    if (now == gameKeys) return;
    gameKeys = now;
    /* With up and Z held, bits 0 and 4 are set (0x11) and the line reads " up Z". All seven names
       with their blanks come to 29 characters, which fits the 128 of the buffer; longer lists must
       keep to that. */
    for (i = 0; i < sizeof kGameKeys / sizeof kGameKeys[0]; ++i)
        if (now & (1u << i)) {
            strcat(line, " ");
            strcat(line, kGameKeys[i].Name);
        }
    Say("host: game input%s", now ? line : " none");
}

/* ---- The test picture -------------------------------------------------- */

static int pictureWidth = 640, pictureHeight = 400;

/* Sets the alignment on every call, so x means the left edge or the centre as the caller asks,
   whatever the previous text used. */
static void TextAt(HDC dc, int x, int y, UINT align, const wchar_t* text) {
    SetTextAlign(dc, align);
    TextOutW(dc, x, y, text, (int)wcslen(text));
}

static void Corner(HDC dc, int x, int y, COLORREF colour) {
    RECT r;
    HBRUSH brush = CreateSolidBrush(colour);
    /* FillRect leaves out the right and bottom edges, so this paints exactly 24 by 24 pixels.
       DrawPicture relies on that size when it places the right-hand and lower squares at w - 24
       and h - 24. */
    SetRect(&r, x, y, x + 24, y + 24);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

/* A grid every 40 pixels of the view, labelled with its offsets, the
 * picture size and the view rectangle in the middle, a coloured square in
 * each corner and a white border on the view's edges, so that a screenshot
 * shows where the rectangle lies against the bars. */
static void DrawPicture(HWND hwnd) {
    TAVLIB_UI_RECT view;
    RECT client, r;
    HDC windowDc, dc;
    HBITMAP bitmap, oldBitmap;
    HPEN gridPen, edgePen, oldPen;
    HFONT font, smallFont, oldFont;
    HBRUSH background;
    int w, h, x, y;
    wchar_t line[128];

    /* The size event can arrive while the window is still hidden or not there at all; there is
       nothing to paint on then. */
    if (!hwnd || !IsWindowVisible(hwnd)) return;
    if (ui.GetConfig(TAVLIB_UI_CONFIG_WINDOW, (void*)(intptr_t)TAVLIB_UI_WINDOW_GAME_VIEW_RECT, &view, NULL) !=
        TAVLIB_RESULT_OK)
        return;
    w = view.right - view.left;
    h = view.bottom - view.top;
    /* A window made very small can leave no view, and a bitmap of no size would be useless. */
    if (w <= 0 || h <= 0) return;
    GetClientRect(hwnd, &client);

    /* The paint cycle is already over when this runs, since the module handled WM_PAINT first, so
       the drawing goes through a plain window DC and not BeginPaint. DCX_CLIPCHILDREN keeps the
       picture from being drawn over child windows. */
    windowDc = GetDCEx(hwnd, NULL, DCX_CACHE | DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS);
    if (!windowDc) return;
    dc = CreateCompatibleDC(windowDc);
    /* Made to match the window's DC and not the memory DC: a fresh memory DC holds a one-pixel
       monochrome bitmap, and a bitmap compatible with that would have no colours. */
    bitmap = CreateCompatibleBitmap(windowDc, w, h);
    /* The previous object is remembered here, as for the pen and font below, because a DC has to
       get its original objects back before the ones made here can be deleted. */
    oldBitmap = (HBITMAP)SelectObject(dc, bitmap);

    background = CreateSolidBrush(RGB(16, 24, 48));
    SetRect(&r, 0, 0, w, h);
    FillRect(dc, &r, background);
    DeleteObject(background);

    smallFont = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS UI Gothic");
    font = CreateFontW(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, L"MS UI Gothic");
    SetBkMode(dc, TRANSPARENT);

    gridPen = CreatePen(PS_SOLID, 1, RGB(60, 90, 140));
    oldPen = (HPEN)SelectObject(dc, gridPen);
    oldFont = (HFONT)SelectObject(dc, smallFont);
    SetTextColor(dc, RGB(150, 180, 220));
    /* Starts at 40 because the left edge gets the border instead. A view 640 wide gets 15 lines,
       at 40 to 600; one 400 high gets 9, at 40 to 360. The labels begin 28 pixels in, clear of the
       24-pixel corner squares. */
    for (x = 40; x < w; x += 40) {
        MoveToEx(dc, x, 0, NULL);
        LineTo(dc, x, h);
        swprintf(line, 128, L"%d", x);
        TextAt(dc, x + 2, 28, TA_LEFT | TA_TOP, line);
    }
    for (y = 40; y < h; y += 40) {
        MoveToEx(dc, 0, y, NULL);
        LineTo(dc, w, y);
        swprintf(line, 128, L"%d", y);
        TextAt(dc, 28, y + 1, TA_LEFT | TA_TOP, line);
    }

    edgePen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    SelectObject(dc, edgePen);
    /* Rectangle fills its inside with the current brush; without the null brush it would wipe out
       the grid just drawn. */
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    /* Rectangle leaves out the right and bottom coordinates, so with a one-pixel pen the border
       lies on column w - 1 and row h - 1, the last ones inside the view. The corner squares are
       drawn afterwards and cover its ends. */
    Rectangle(dc, 0, 0, w, h);

    Corner(dc, 0, 0, RGB(255, 0, 0));
    Corner(dc, w - 24, 0, RGB(0, 200, 0));
    Corner(dc, 0, h - 24, RGB(0, 90, 255));
    Corner(dc, w - 24, h - 24, RGB(255, 220, 0));

    SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 255, 255));
    TextAt(dc, w / 2, h / 2 - 40, TA_CENTER | TA_TOP, L"テスト画像 (demo host)");
    swprintf(line, 128, L"picture %d x %d", pictureWidth, pictureHeight);
    TextAt(dc, w / 2, h / 2 - 16, TA_CENTER | TA_TOP, line);
    swprintf(line, 128, L"view (%d, %d) - (%d, %d)  %d x %d", view.left, view.top, view.right, view.bottom, w, h);
    TextAt(dc, w / 2, h / 2 + 4, TA_CENTER | TA_TOP, line);
    swprintf(line, 128, L"client %ld x %ld", (long)client.right, (long)client.bottom);
    TextAt(dc, w / 2, h / 2 + 24, TA_CENTER | TA_TOP, line);

    /* Everything so far was drawn off screen with the view's corner as origin. One copy moves it
       to its place in the client area, so the unfinished picture is never seen. */
    BitBlt(windowDc, view.left, view.top, w, h, dc, 0, 0, SRCCOPY);

    /* The order matters from here on: first the original objects go back into the memory DC, then
       the ones made here are deleted, then the DC itself. A GDI object still selected into a DC
       cannot be properly deleted. */
    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(smallFont);
    DeleteObject(gridPen);
    DeleteObject(edgePen);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(hwnd, windowDc);
}

/* The main window belongs to the module; the host only paints over the game
 * view after the module has painted, and takes its own deferred writes. */
static WNDPROC moduleProc;

/* Runs in front of the module's window procedure for every message to the main window. All but the
   demo's own message go on to the module, and its result is returned unchanged. */
static LRESULT CALLBACK MainWindowHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result;
    /* Posted by OnStatus: wParam is the indicator and lParam its new state. The module does not
       see this message. */
    if (message == WM_DEMO_WRITE_STATUS) {
        SetStatus((TAVLIB_UI_STATUS_TYPE)wParam, (int)lParam);
        Say("host: status %s written back as %d", StatusTypeName((intptr_t)wParam), (int)lParam);
        return 0;
    }
    /* The module goes first because its painting would otherwise cover the picture.
       CallWindowProcW is used since the value GetWindowLongPtrW or SetWindowLongPtrW returns may
       be a handle to a procedure and not a plain function pointer. */
    result = CallWindowProcW(moduleProc, hwnd, message, wParam, lParam);
    if (message == WM_PAINT) DrawPicture(hwnd);
    return result;
}

static void Subclass(HWND hwnd) {
    /* Keeps the former procedure for MainWindowHook to call. Doing this twice on the same window
       would store the hook as its own predecessor and make it call itself without end. */
    moduleProc = (WNDPROC)SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)MainWindowHook);
}

/* Puts the module's procedure back only if the window still exists and the hook is still the
   outermost one. If something has subclassed the window after the demo, restoring here would cut
   that out of the chain, so the hook then stays. It must run before TAVUI_Term and FreeLibrary,
   because DrawPicture calls into the DLL. */
static void Unsubclass(HWND hwnd) {
    if (moduleProc && IsWindow(hwnd) && (WNDPROC)GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == MainWindowHook)
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)moduleProc);
}

/* ---- Callbacks --------------------------------------------------------- */

static TAVLIB_RESULT OnMenu(intptr_t a1, intptr_t a2) {
    /* Every request is accepted, whatever it is: the function always ends in TAVLIB_RESULT_OK.
       Apart from PAUSE, a request is only logged. */
    switch (a1) {
    case TAVLIB_UI_MENU_WINDOW: Say("MENU WINDOW %s", WindowTypeName(a2)); break;
    case TAVLIB_UI_MENU_FRAME: Say("MENU FRAME %s", FrameTypeName(a2)); break;
    case TAVLIB_UI_MENU_QUICKSAVE:
    case TAVLIB_UI_MENU_QUICKLOAD: Say("MENU %s slot %d", MenuName(a1), (int)a2); break;
    case TAVLIB_UI_MENU_MOUSE: Say("MENU MOUSE %s", a2 ? "capture" : "release"); break;
    case TAVLIB_UI_MENU_PAUSE:
        Say("MENU PAUSE %s", a2 ? "pause" : "resume");
        /* The engine has stopped (or restarted) and says so. */
        enginePaused = a2 != 0;
        /* Written back at once, within the callback, unlike CAPS and KANA. enginePaused is set
           just before, so the next tick of GameInputTimer already follows the new state. */
        SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, a2 != 0);
        break;
    default: Say("MENU %s %ld", MenuName(a1), (long)a2); break;
    }
    return TAVLIB_RESULT_OK;
}

/* CAPS and KANA: the engine toggles its lock and reports the new state on its
 * next frame, after the module has toggled its own flag for the accepted
 * request; an immediate write would be inverted by that toggle. */
static TAVLIB_RESULT OnStatus(intptr_t type) {
    int state;
    /* Flips the host's own flag and takes the result in one step. With CAPS on, a request sets
       hostCaps to 0, logs "off" and posts 0; the next request brings 1. */
    if (type == TAVLIB_UI_STATUS_TYPE_CAPS) state = hostCaps = !hostCaps;
    else if (type == TAVLIB_UI_STATUS_TYPE_KANA) state = hostKana = !hostKana;
    else {
        Say("STATUS %s", StatusTypeName(type));
        return TAVLIB_RESULT_OK;
    }
    Say("STATUS %s -> %s", StatusTypeName(type), state ? "on" : "off");
    /* Posting, not sending, is what defers the write: the message is handled only after this
       callback has returned and a message loop runs again, and MainWindowHook then calls
       SetStatus. Without a main window the write is left out. */
    if (mainWindow) PostMessageW(mainWindow, WM_DEMO_WRITE_STATUS, (WPARAM)type, (LPARAM)state);
    return TAVLIB_RESULT_OK;
}

/* Decodes one changed setting for the log and changes nothing in the host. The selector decides
   what the other three arguments mean, and in a few cases one of them is a pointer to text, so a
   cast to a string must stay within the item that carries it. */
static void OnConfig(intptr_t sel, intptr_t item, intptr_t a3, intptr_t a4) {
    const char* name = ConfigName(sel);
    switch (sel) {
    case TAVLIB_UI_CONFIG_SOUND:
        if (item == TAVLIB_UI_SOUND_SOURCE) {
            /* Only for this source is the fourth argument text, the device's name; for the others
               it is a number. */
            if (a3 == TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE)
                Say("CONFIG SOUND SOURCE MIDI_DEVICE \"%s\"", Utf8((const char*)a4));
            else
                Say("CONFIG SOUND SOURCE %s %ld",
                    a3 == TAVLIB_UI_SOUND_SOURCE_BEEP   ? "BEEP"
                    : a3 == TAVLIB_UI_SOUND_SOURCE_FM   ? "FM"
                    : a3 == TAVLIB_UI_SOUND_SOURCE_MIDI ? "MIDI"
                                                        : "?",
                    (long)a4);
        } else {
            Say("CONFIG SOUND %s %ld",
                item == TAVLIB_UI_SOUND_QUALITY   ? "QUALITY"
                : item == TAVLIB_UI_SOUND_FDDSEEK ? "FDDSEEK"
                : item == TAVLIB_UI_SOUND_VOLUME  ? "VOLUME"
                                                  : "?",
                (long)a3);
        }
        break;
    case TAVLIB_UI_CONFIG_TENKEY: Say("CONFIG TENKEY key %ld code 0x%02lX", (long)item, (unsigned long)a3); break;
    case TAVLIB_UI_CONFIG_KEYBOARD:
        /* The third argument is the packed pad and button word. The fourth is printed in
           hexadecimal after "=" for SUCC and after "value" for the rest. */
        Say("CONFIG KEYBOARD %s %s %s 0x%lX",
            item == TAVLIB_UI_KEYBOARD_ASSIGN_OPTION1   ? "OPTION1"
            : item == TAVLIB_UI_KEYBOARD_ASSIGN_OPTION2 ? "OPTION2"
            : item == TAVLIB_UI_KEYBOARD_SUCC           ? "SUCC"
                                                        : "?",
            PadButton(a3), item == TAVLIB_UI_KEYBOARD_SUCC ? "=" : "value", (unsigned long)a4);
        break;
    case TAVLIB_UI_CONFIG_JOYPAD:
        if (item == TAVLIB_UI_JOYPAD_ENABLE) Say("CONFIG JOYPAD ENABLE %ld", (long)a3);
        else
            Say("CONFIG JOYPAD %s %s 0x%lX",
                item == TAVLIB_UI_JOYPAD_ASSIGN_OPTION1   ? "OPTION1"
                : item == TAVLIB_UI_JOYPAD_ASSIGN_OPTION2 ? "OPTION2"
                : item == TAVLIB_UI_JOYPAD_SUCC           ? "SUCC"
                                                          : "?",
                PadButton(a3), (unsigned long)a4);
        break;
    case TAVLIB_UI_CONFIG_MISC:
        /* The two path items carry text in the third argument and the two key items a hotkey word;
           the remaining items carry a plain number. Printing a path through the last branch would
           log an address. */
        if (item == TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH || item == TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH)
            Say("CONFIG MISC %s \"%s\"", MiscName(item), Utf8((const char*)a3));
        else if (item == TAVLIB_UI_MISC_SCREEN_CAPTURE_KEY || item == TAVLIB_UI_MISC_MOVIE_CAPTURE_KEY)
            Say("CONFIG MISC %s %s", MiscName(item), Hotkey(a3));
        else Say("CONFIG MISC %s %ld", MiscName(item), (long)a3);
        break;
    case TAVLIB_UI_CONFIG_SYSTEM:
        Say("CONFIG SYSTEM %s %ld",
            item == TAVLIB_UI_SYSTEM_BACKGROUND_RUN    ? "BACKGROUND_RUN"
            : item == TAVLIB_UI_SYSTEM_RESET_FD_SELECT ? "RESET_FD_SELECT"
                                                       : "?",
            (long)a3);
        break;
    case TAVLIB_UI_CONFIG_GRAPHICS:
        Say("CONFIG GRAPHICS %s %ld",
            item == TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE            ? "FULLSCREEN_MODE"
            : item == TAVLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY ? "DIRECTDRAW_SYSTEM_MEMORY"
                                                                  : "?",
            (long)a3);
        break;
    default: Say("CONFIG %s %ld %ld %ld", name, (long)item, (long)a3, (long)a4); break;
    }
}

/* The argument order is not the same for all commands: EXPORT has the path second and the number
   third, while COMMENT and IMPORT have the number second and the text third. The other commands
   are logged with the number alone. */
static void OnSaveFile(intptr_t cmd, intptr_t a2, intptr_t a3) {
    switch (cmd) {
    case TAVLIB_UI_SAVE_FILE_COMMENT:
        Say("SAVE_FILE COMMENT number %lu \"%s\"", (unsigned long)a2, Utf8((const char*)a3));
        break;
    case TAVLIB_UI_SAVE_FILE_IMPORT:
        Say("SAVE_FILE IMPORT number %lu from \"%s\"", (unsigned long)a2, Utf8((const char*)a3));
        break;
    case TAVLIB_UI_SAVE_FILE_EXPORT:
        Say("SAVE_FILE EXPORT to \"%s\" number %lu", Utf8((const char*)a2), (unsigned long)a3);
        break;
    default: Say("SAVE_FILE %s number %lu", SaveFileName(cmd), (unsigned long)a2); break;
    }
}

/* Slot 0 also receives CAPS/KANA (kind 2), slot 4 the sound-change notice
 * (kind 7): dispatch on the kind, note the slot. */
static TAVLIB_RESULT Handle(int slot, TAVLIB_UI_EVENT kind, void* p1, void* p2, void* p3, void* p4) {
    intptr_t a1 = (intptr_t)p1, a2 = (intptr_t)p2, a3 = (intptr_t)p3, a4 = (intptr_t)p4;
    /* The slot through which a kind should arrive: 0 for STATUS, 4 for SOUND_CHANGED and the
       kind's own number for the rest. A mismatch is only noted; the event is handled all the same. */
    int expected = kind == TAVLIB_UI_EVENT_STATUS ? 0 : kind == TAVLIB_UI_EVENT_SOUND_CHANGED ? 4 : (int)kind;
    if (slot != expected) Say("(slot %d called for event kind %d)", slot, (int)kind);
    switch (kind) {
    case TAVLIB_UI_EVENT_MENU: return OnMenu(a1, a2);
    case TAVLIB_UI_EVENT_DRIVE:
        /* The module counts drives from 0 and the log from 1, so 0 is shown as drive 1. The index
           is narrowed to int first: a -1 that arrives as 0xFFFFFFFF in a 64-bit pointer would
           otherwise be handled as 4294967295. */
        Say("DRIVE SELECT drive %ld index %ld", (long)a2 + 1, (long)(int)a3);
        return TAVLIB_RESULT_OK;
    case TAVLIB_UI_EVENT_STATUS: return OnStatus(a1);
    case TAVLIB_UI_EVENT_WINDOW: {
        /* Where the client area lies on the screen, for scripts that click. */
        HWND hwnd = MainWindowHandle();
        POINT origin = {0, 0};
        RECT client = {0, 0, 0, 0};
        if (hwnd) {
            ClientToScreen(hwnd, &origin);
            GetClientRect(hwnd, &client);
        }
        if (a1 == TAVLIB_UI_WINDOW_SIZE_CHANGED) {
            TAVLIB_UI_RECT v;
            if (ui.GetConfig(TAVLIB_UI_CONFIG_WINDOW, (void*)(intptr_t)TAVLIB_UI_WINDOW_GAME_VIEW_RECT, &v, NULL) ==
                TAVLIB_RESULT_OK)
                Say("WINDOW SIZE_CHANGED client (%ld, %ld) %ld x %ld view (%d, %d) - (%d, %d)", (long)origin.x,
                    (long)origin.y, (long)client.right, (long)client.bottom, v.left, v.top, v.right, v.bottom);
            else Say("WINDOW SIZE_CHANGED");
            if (hwnd) {
                /* Draws at once for the new view. The invalidation that follows, without erasing,
                   brings a WM_PAINT in which the module repaints its own parts and the hook draws
                   the picture again on top. */
                DrawPicture(hwnd);
                InvalidateRect(hwnd, NULL, FALSE);
            }
        } else {
            Say("WINDOW MOVE client (%ld, %ld) %ld x %ld", (long)origin.x, (long)origin.y, (long)client.right,
                (long)client.bottom);
        }
        return TAVLIB_RESULT_OK;
    }
    case TAVLIB_UI_EVENT_CONFIG: OnConfig(a1, a2, a3, a4); return TAVLIB_RESULT_OK;
    case TAVLIB_UI_EVENT_MOVIE_VIDEO_CONFIG: Say("MOVIE_VIDEO_CONFIG dialog %p", p1); return TAVLIB_RESULT_OK;
    case TAVLIB_UI_EVENT_MOVIE_SOUND_CONFIG: Say("MOVIE_SOUND_CONFIG dialog %p", p1); return TAVLIB_RESULT_OK;
    case TAVLIB_UI_EVENT_SOUND_CHANGED:
        /* The first argument is a set of bits, so both words can appear in one line, or neither. */
        Say("SOUND_CHANGED%s%s dialog %p", (a1 & TAVLIB_UI_SOUND_CHANGED_QUALITY) ? " QUALITY" : "",
            (a1 & TAVLIB_UI_SOUND_CHANGED_MIDI) ? " MIDI" : "", p2);
        return TAVLIB_RESULT_OK;
    case TAVLIB_UI_EVENT_SAVE_FILE: OnSaveFile(a1, a2, a3); return TAVLIB_RESULT_OK;
    default:
        Say("EVENT %d %ld %ld %ld %ld", (int)kind, (long)a1, (long)a2, (long)a3, (long)a4);
        return TAVLIB_RESULT_OK;
    }
}

/* Each expansion is a callback that adds its own number to the arguments and passes them to
   Handle. The module gives a callback no hint of which registration it came from, so the number
   has to be built into the function. */
#define SLOT(n)                                                                                          \
    static TAVLIB_RESULT TAVUI_CALL Slot##n(TAVLIB_UI_EVENT k, void* a1, void* a2, void* a3, void* a4) { \
        return Handle(n, k, a1, a2, a3, a4);                                                             \
    }
/* Slots 0 to 8 match the event numbers that WinMain attaches them to. A further event needs
   another line here, an entry in the array below and a higher bound in the attach and detach
   loops. */
SLOT(0)
SLOT(1)
SLOT(2)
SLOT(3)
SLOT(4)
SLOT(5)
SLOT(6)
SLOT(7)
SLOT(8)
static const TAVLIB_UI_EVENT_FUNC slots[9] = {Slot0, Slot1, Slot2, Slot3, Slot4, Slot5, Slot6, Slot7, Slot8};

/* ---- The host's state --------------------------------------------------- */

#define A(v) ((void*)(intptr_t)(v))

/* A refused setting is logged by name and the rest of the state is still sent, so one failure does
   not stop the start-up. */
static void Write(const char* what, TAVLIB_UI_CONFIG c, void* a1, void* a2, void* a3) {
    if (ui.SetConfig(c, a1, a2, a3) != TAVLIB_RESULT_OK) Say("host: writing %s failed", what);
}

/* Sends the whole starting state while the window is still hidden. It needs a successful
   TAVUI_Init first. The string arrays are local and end with this function, and the texts made by
   Sjis last until WinMain calls FreeTexts. */
static void PushState(void) {
    /* Quick-save stamps, seconds since 1970 (UTC). */
    static const long long stamps[3] = {1236254829LL, 1262304000LL, 1700000000LL};
    /* Each of these lists ends with a null entry in place of a count, so each array is one longer
       than the number of texts in it. */
    const char *drive1[3], *drive2[3], *modes[5], *midi[3];
    int i;

    drive1[0] = Sjis(L"ゲームディスク A");
    drive1[1] = Sjis(L"ゲームディスク B");
    drive1[2] = NULL;
    drive2[0] = Sjis(L"ユーザーディスク");
    drive2[1] = Sjis(L"シナリオディスク 2");
    drive2[2] = NULL;
    /* Plain ASCII is the same in code page 932, so these need no conversion and no entry in the
       text table. */
    modes[0] = "640 x 400";
    modes[1] = "640 x 480";
    modes[2] = "800 x 600";
    modes[3] = "1024 x 768";
    modes[4] = NULL;
    midi[0] = Sjis(L"MIDI マッパー");
    midi[1] = Sjis(L"ソフトウェア シンセサイザ");
    midi[2] = NULL;

    Write("title", TAVLIB_UI_CONFIG_WINDOW, A(TAVLIB_UI_WINDOW_TITLE), (void*)Sjis(L"デモ ホスト"), NULL);
    Write("picture size", TAVLIB_UI_CONFIG_WINDOW, A(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), A(pictureWidth),
          A(pictureHeight));
    Write("window check", TAVLIB_UI_CONFIG_MENU, A(TAVLIB_UI_MENU_WINDOW), A(TAVLIB_UI_MENU_WINDOW_VGA), NULL);
    Write("frame check", TAVLIB_UI_CONFIG_MENU, A(TAVLIB_UI_MENU_FRAME), A(TAVLIB_UI_MENU_FRAME_AUTO), NULL);
    Write("mouse item", TAVLIB_UI_CONFIG_MENU, A(TAVLIB_UI_MENU_MOUSE), A(1), NULL);

    /* Drives are numbered from 0 here, so A(1) is drive 2. The lists go in before the selections
       below, which are indexes into them: index 0 is the first disk of each drive. */
    Write("drive 1 list", TAVLIB_UI_CONFIG_DRIVE, A(TAVLIB_UI_DRIVE_SET_LIST), A(0), (void*)drive1);
    Write("drive 2 list", TAVLIB_UI_CONFIG_DRIVE, A(TAVLIB_UI_DRIVE_SET_LIST), A(1), (void*)drive2);
    Write("drive 1 label", TAVLIB_UI_CONFIG_DRIVE, A(TAVLIB_UI_DRIVE_SET_LABEL), A(0), (void*)Sjis(L"ドライブ1"));
    Write("drive 2 label", TAVLIB_UI_CONFIG_DRIVE, A(TAVLIB_UI_DRIVE_SET_LABEL), A(1), (void*)Sjis(L"ドライブ2"));
    Write("drive 1 select", TAVLIB_UI_CONFIG_DRIVE, A(TAVLIB_UI_DRIVE_SELECT), A(0), A(0));
    Write("drive 2 select", TAVLIB_UI_CONFIG_DRIVE, A(TAVLIB_UI_DRIVE_SELECT), A(1), A(0));
    Write("drive 1 lamp", TAVLIB_UI_CONFIG_DRIVE, A(TAVLIB_UI_DRIVE_SET_STATUS), A(0), A(TAVLIB_UI_DRIVESTATUS_READ));
    Write("drive 2 lamp", TAVLIB_UI_CONFIG_DRIVE, A(TAVLIB_UI_DRIVE_SET_STATUS), A(1),
          A(TAVLIB_UI_DRIVESTATUS_INACTIVE));

    Write("quick save", TAVLIB_UI_CONFIG_MISC, A(TAVLIB_UI_MISC_QUICKSAVE), A(1), NULL);
    /* What is handed over is the address of the stamp and not its value, because a 64-bit number
       does not fit in a 32-bit pointer argument. The array is static, so the addresses stay valid
       after this function returns. */
    for (i = 0; i < 3; ++i)
        Write("quick-save stamp", TAVLIB_UI_CONFIG_MENU, A(TAVLIB_UI_MENU_QUICKSAVE), A(i), (void*)&stamps[i]);

    SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, 0);
    SetStatus(TAVLIB_UI_STATUS_TYPE_CAPS, hostCaps);
    SetStatus(TAVLIB_UI_STATUS_TYPE_KANA, hostKana);

    /* The list precedes the choice that follows it; mode 0 is its first entry, "640 x 400". */
    Write("full-screen modes", TAVLIB_UI_CONFIG_GRAPHICS, A(TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST), (void*)modes,
          NULL);
    Write("full-screen mode", TAVLIB_UI_CONFIG_GRAPHICS, A(TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE), A(0), NULL);
    Write("system memory", TAVLIB_UI_CONFIG_GRAPHICS, A(TAVLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY), A(0), NULL);

    Write("sound quality", TAVLIB_UI_CONFIG_SOUND, A(TAVLIB_UI_SOUND_QUALITY), A(TAVLIB_UI_SOUND_QUALITY_HIGH), NULL);
    Write("volume", TAVLIB_UI_CONFIG_SOUND, A(TAVLIB_UI_SOUND_VOLUME), A(80), NULL);
    Write("floppy seek", TAVLIB_UI_CONFIG_SOUND, A(TAVLIB_UI_SOUND_FDDSEEK), A(1), NULL);
    Write("beep", TAVLIB_UI_CONFIG_SOUND, A(TAVLIB_UI_SOUND_SOURCE), A(TAVLIB_UI_SOUND_SOURCE_BEEP), A(1));
    Write("FM", TAVLIB_UI_CONFIG_SOUND, A(TAVLIB_UI_SOUND_SOURCE), A(TAVLIB_UI_SOUND_SOURCE_FM), A(1));
    Write("MIDI", TAVLIB_UI_CONFIG_SOUND, A(TAVLIB_UI_SOUND_SOURCE), A(TAVLIB_UI_SOUND_SOURCE_MIDI), A(0));
    /* Again the list comes before the selection. The device is chosen by its name and not by an
       index, so the next write passes the very string that stands first in the list. */
    Write("MIDI devices", TAVLIB_UI_CONFIG_SOUND, A(TAVLIB_UI_SOUND_SOURCE), A(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST),
          (void*)midi);
    Write("MIDI device", TAVLIB_UI_CONFIG_SOUND, A(TAVLIB_UI_SOUND_SOURCE), A(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE),
          (void*)midi[0]);

    Write("background run", TAVLIB_UI_CONFIG_SYSTEM, A(TAVLIB_UI_SYSTEM_BACKGROUND_RUN), A(0), NULL);
    Write("reset selects", TAVLIB_UI_CONFIG_SYSTEM, A(TAVLIB_UI_SYSTEM_RESET_FD_SELECT), A(1), NULL);
    Write("joypad", TAVLIB_UI_CONFIG_JOYPAD, A(TAVLIB_UI_JOYPAD_ENABLE), A(1), NULL);
    Write("joypads", TAVLIB_UI_CONFIG_JOYPAD, A(TAVLIB_UI_JOYPAD_NUM), A(2), NULL);
    Write("joypad buttons", TAVLIB_UI_CONFIG_JOYPAD, A(TAVLIB_UI_JOYPAD_BUTTONS), A(8), NULL);
    /* Pad 0: the cursor keys; button 1 on Z with rapid fire. */
    Write("key up", TAVLIB_UI_CONFIG_KEYBOARD, A(TAVLIB_UI_KEYBOARD_ASSIGN_OPTION1),
          A((0 << 16) | TAVLIB_UI_JOYPAD_BUTTON_UP), A(VK_UP));
    /* The word has the pad in its high half and the button in the low half, as PadButton reads it.
       Zero shifted by 16 is still zero and only spells out that pad 0 is meant; pad 1 would add
       0x10000. */
    Write("key down", TAVLIB_UI_CONFIG_KEYBOARD, A(TAVLIB_UI_KEYBOARD_ASSIGN_OPTION1),
          A((0 << 16) | TAVLIB_UI_JOYPAD_BUTTON_DOWN), A(VK_DOWN));
    Write("key 1", TAVLIB_UI_CONFIG_KEYBOARD, A(TAVLIB_UI_KEYBOARD_ASSIGN_OPTION1),
          A((0 << 16) | TAVLIB_UI_JOYPAD_BUTTON_1), A('Z'));
    Write("rapid 1", TAVLIB_UI_CONFIG_KEYBOARD, A(TAVLIB_UI_KEYBOARD_SUCC), A((0 << 16) | TAVLIB_UI_JOYPAD_BUTTON_1),
          A(1));

    /* 0x200 is the Ctrl bit, so this is Ctrl+F11, the word 0x27A. The movie key below is Ctrl+F12,
       0x27B. */
    Write("screen key", TAVLIB_UI_CONFIG_MISC, A(TAVLIB_UI_MISC_SCREEN_CAPTURE_KEY), A(0x200 | VK_F11), NULL);
    Write("screen type", TAVLIB_UI_CONFIG_MISC, A(TAVLIB_UI_MISC_SCREEN_CAPTURE_TYPE), A(TAVLIB_UI_GRP_PNG), NULL);
    Write("png level", TAVLIB_UI_CONFIG_MISC, A(TAVLIB_UI_MISC_SCREEN_CAPTURE_PNG), A(6), NULL);
    Write("jpeg quality", TAVLIB_UI_CONFIG_MISC, A(TAVLIB_UI_MISC_SCREEN_CAPTURE_JPEG), A(90), NULL);
    Write("screen path", TAVLIB_UI_CONFIG_MISC, A(TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH), (void*)Sjis(L"C:\\デモ\\画面\\"),
          NULL);
    Write("movie key", TAVLIB_UI_CONFIG_MISC, A(TAVLIB_UI_MISC_MOVIE_CAPTURE_KEY), A(0x200 | VK_F12), NULL);
    Write("movie path", TAVLIB_UI_CONFIG_MISC, A(TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH), (void*)Sjis(L"C:\\デモ\\動画\\"),
          NULL);
    Write("movie width", TAVLIB_UI_CONFIG_MISC, A(TAVLIB_UI_MISC_MOVIE_CAPTURE_WIDTH), A(640), NULL);
    Write("movie height", TAVLIB_UI_CONFIG_MISC, A(TAVLIB_UI_MISC_MOVIE_CAPTURE_HEIGHT), A(400), NULL);
}

/* The save files the manager lists: number 1 is in use. */
static void PushSaveFiles(void) {
    /* A save file is passed as an array of exactly five strings, without the closing null that the
       lists in PushState have. */
    const char* first[5];
    const char* second[5];
    first[0] = "1";
    first[1] = Sjis(L"ユーザー");
    /* The same moment as the first quick-save stamp in PushState, nine hours ahead of UTC:
       1236254829 is 12:07:09 into its UTC day. */
    first[2] = "2009/03/05 21:07:09";
    first[3] = Sjis(L"ユーザー");
    first[4] = Sjis(L"はじめから");
    second[0] = "2";
    second[1] = Sjis(L"ユーザー");
    second[2] = "2010/01/01 09:00:00";
    second[3] = Sjis(L"ユーザー");
    second[4] = Sjis(L"第二章");
    /* Emptied first, because the two writes that follow each add one entry to whatever is there. */
    Write("save files", TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, A(TAVLIB_UI_SAVE_FILE_CLEAR_LIST), NULL, NULL);
    Write("save file 1", TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, A(TAVLIB_UI_SAVE_FILE_ADD_LIST), (void*)first, NULL);
    Write("save file 2", TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, A(TAVLIB_UI_SAVE_FILE_ADD_LIST), (void*)second, NULL);
    /* Here the number is an integer, while in the record itself it is the text "1". */
    Write("save file in use", TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, A(TAVLIB_UI_SAVE_FILE_SET), A(1), NULL);
}

/* ---- Start and stop ---------------------------------------------------- */

static VOID CALLBACK ExitTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD time) {
    (void)hwnd;
    (void)message;
    (void)time;
    /* A timer set with SetTimer repeats until it is killed. It has no window, so the id passed to
       this callback is the only thing that identifies it. */
    KillTimer(NULL, id);
    Say("host: --exit-after elapsed, quitting");
    /* Makes GetMessageW in WinMain return 0, so the program ends through the same clean-up as any
       other exit. */
    PostQuitMessage(0);
}

/* A GUI program started from a console has no standard output of its own on
 * Windows; borrow the parent's console then. Under Wine the Unix output is
 * already there. */
static void OpenOutput(const wchar_t* logPath) {
    HANDLE h;
    if (logPath) {
        /* A log file that cannot be opened is not an error: the code goes on to the console or
           standard output as if no file had been named. */
        out = _wfopen(logPath, L"w");
        if (out) return;
    }
    h = GetStdHandle(STD_OUTPUT_HANDLE);
    /* The console is borrowed only when there is no usable output handle. When output has been
       redirected to a file or pipe, the handle is valid and the redirection is kept. */
    if ((h == NULL || h == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS))
        out = freopen("CONOUT$", "w", stdout);
    else out = stdout;
}

/* Looks up all seven functions before judging, so after a failure some fields may be set and
   others null. The table is then not to be used, and WinMain unloads the DLL. */
static int Bind(HMODULE dll) {
    /* Through void (*)(void): a cast between unrelated function types. */
#define BIND(field, type, name) (ui.field = (type)(void (*)(void))GetProcAddress(dll, name))
    BIND(GetVersion, GetVersionFn, "TAVUI_GetVersion");
    BIND(Init, InitFn, "TAVUI_Init");
    BIND(Term, TermFn, "TAVUI_Term");
    BIND(AttachEventFunc, AttachFn, "TAVUI_AttachEventFunc");
    BIND(DetachEventFunc, DetachFn, "TAVUI_DetachEventFunc");
    BIND(GetConfig, ConfigFn, "TAVUI_GetConfig");
    BIND(SetConfig, ConfigFn, "TAVUI_SetConfig");
#undef BIND
    /* A name that GetProcAddress did not find has left a null pointer, which makes the whole
       result 0. */
    return ui.GetVersion && ui.Init && ui.Term && ui.AttachEventFunc && ui.DetachEventFunc && ui.GetConfig &&
           ui.SetConfig;
}

/* Builds the full path from the program's own, so the DLL is taken from that folder and neither
   the current directory nor the search path has a say. Returns null when the path cannot be had or
   the load fails. */
static HMODULE LoadUi(void) {
    wchar_t path[MAX_PATH + 16];
    DWORD n = GetModuleFileNameW(NULL, path, MAX_PATH);
    wchar_t* slash;
    /* A result equal to the buffer size means that the path was cut off, and its folder could not
       be relied on. */
    if (n == 0 || n >= MAX_PATH) return NULL;
    slash = wcsrchr(path, L'\\');
    /* Overwrites the file name after the last backslash. At worst that backslash is at index 258,
       and "ui.dll" with its terminator then ends at 265, inside the 276 characters of the buffer. */
    wcscpy(slash ? slash + 1 : path, L"ui.dll");
    return LoadLibraryW(path);
}

/* Splits the UTF-16 command line in place: blanks separate, double quotes
 * group; enough for the options and a file path. */
static int SplitArgs(wchar_t* line, wchar_t** argv, int max) {
    /* Returns the number of arguments and fills argv with pointers into the line itself, so the
       line must outlive them. Arguments beyond max are dropped. */
    int argc = 0;
    while (*line && argc < max) {
        wchar_t* to;
        int quoted = 0;
        while (*line == L' ' || *line == L'\t') ++line;
        if (!*line) break;
        /* The argument is written back over its own source. Quotes are skipped and not copied, so
           the write position can only fall behind the read position and never passes it. */
        argv[argc++] = to = line;
        while (*line && (quoted || (*line != L' ' && *line != L'\t'))) {
            /* A quote may open or close anywhere in a word, and a backslash before it has no
               special meaning. The input --log "a b.txt" gives the two arguments --log and a
               b.txt, and a bare pair of quotes gives an empty one. */
            if (*line == L'"') quoted = !quoted;
            else *to++ = *line;
            ++line;
        }
        /* The separator must be stepped over before the terminator is written. In an argument
           without quotes both positions are the same, and writing the zero first would look like
           the end of the line and lose all that follows. */
        if (*line) ++line;
        *to = 0;
    }
    return argc;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    /* Static because argv and logPath point into it, and also because it starts out zeroed: the
       copy below fills at most 4095 characters, so the last one stays the terminator. */
    static wchar_t line[4096];
    wchar_t* argv[32];
    int argc, i;
    const wchar_t* logPath = NULL;
    /* -1 stands for no time limit, so 0 remains a usable value and quits as soon as the timer can
       fire. */
    long exitAfter = -1;
    int showParts = 0;
    HMODULE dll;
    MSG msg;
    BOOL got;
    (void)instance;
    (void)previous;
    (void)commandLine;
    (void)show;

    /* Taken from the system as UTF-16 because the command line passed to WinMain is in the ANSI
       code page and could lose characters of a log path. Unlike that one it begins with the
       program's name, so the options start at index 1. */
    wcsncpy(line, GetCommandLineW(), 4095);
    argc = SplitArgs(line, argv, 32);
    for (i = 1; i < argc; ++i) {
        /* An option that lacks its value at the end of the line matches none of the branches and
           is ignored, as is anything unknown. */
        if (wcscmp(argv[i], L"--exit-after") == 0 && i + 1 < argc) exitAfter = wcstol(argv[++i], NULL, 10);
        else if (wcscmp(argv[i], L"--log") == 0 && i + 1 < argc) logPath = argv[++i];
        else if (wcscmp(argv[i], L"--show-parts") == 0) showParts = 1;
    }
    OpenOutput(logPath);

    dll = LoadUi();
    if (!dll) {
        Say("host: cannot load ui.dll next to the executable (error %lu)", (unsigned long)GetLastError());
        return 1;
    }
    if (!Bind(dll)) {
        Say("host: ui.dll lacks one of the seven functions");
        FreeLibrary(dll);
        return 1;
    }
    Say("host: ui.dll interface version %u, ANSI code page %u", ui.GetVersion(), GetACP());

    /* Attached before TAVUI_Init, so events that the module raises while it starts are logged too. */
    for (i = 0; i < 9; ++i) ui.AttachEventFunc((TAVLIB_UI_EVENT)i, slots[i]);
    if (ui.Init() != TAVLIB_RESULT_OK) {
        Say("host: TAVUI_Init failed");
        FreeLibrary(dll);
        return 1;
    }
    mainWindow = MainWindowHandle();
    /* Hooked before any state is written, so the picture is there from the first WM_PAINT after
       the window is shown. */
    if (mainWindow) Subclass(mainWindow);

    PushState();
    if (showParts) {
        PushSaveFiles();
        Write("parts shown", TAVLIB_UI_CONFIG_WINDOW, A(TAVLIB_UI_WINDOW_SHOW_PARTS), A(TAVLIB_UI_PART_ALL), NULL);
    }
    /* Shown only after the whole state is in place, so the window does not appear with empty lists
       first. */
    Write("show", TAVLIB_UI_CONFIG_WINDOW, A(TAVLIB_UI_WINDOW_SHOW), NULL, NULL);
    /* The last write that uses these texts is behind us; nothing below calls Sjis. */
    FreeTexts();
    {
        POINT origin = {0, 0};
        RECT client = {0, 0, 0, 0};
        ClientToScreen(mainWindow, &origin);
        GetClientRect(mainWindow, &client);
        Say("host: main window %p shown, client (%ld, %ld) %ld x %ld", (void*)mainWindow, (long)origin.x,
            (long)origin.y, (long)client.right, (long)client.bottom);
    }
    /* Without a window the system chooses the timer's id itself and ignores the 0 given here. The
       callback runs from DispatchMessageW, so it needs a running message loop. */
    if (exitAfter >= 0) SetTimer(NULL, 0, (UINT)exitAfter, ExitTimer);
    /* One frame of the emulated machine, about 60 a second. */
    SetTimer(NULL, 0, 16, GameInputTimer);

    /* GetMessageW has three outcomes: 0 for WM_QUIT, -1 for an error and any other value for a
       message. Testing only for nonzero would keep looping on the error. */
    while ((got = GetMessageW(&msg, NULL, 0, 0)) != 0) {
        if (got == -1) break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    Say("host: message loop ended");

    /* The module may already have dropped the window (exit confirmed); the
     * subclass goes with the window either way. */
    if (mainWindow) Unsubclass(mainWindow);
    /* The callbacks stay attached during this call, so events raised while the module shuts down
       still reach the log. */
    ui.Term();
    Say("host: TAVUI_Term done");
    /* Has to come before FreeLibrary, since the function being called is inside the DLL. */
    for (i = 0; i < 9; ++i) ui.DetachEventFunc((TAVLIB_UI_EVENT)i);
    FreeLibrary(dll);
    /* Closed last because the steps above still log. Standard output, also when it was reopened on
       the console, is left for the C runtime to close. */
    if (out && out != stdout) fclose(out);
    return 0;
}
