/*
 * tavui.h - the C interface of the user-interface module ui.dll.
 *
 * Plain C (C89 and C++). Every enumeration is 32 bits wide; every untyped
 * argument is pointer-sized. Text is NUL-terminated in the ANSI code page.
 * The comments here are reminders; docs/host-interface.md (in the package:
 * share/doc/tavui/host-interface.md) is the full reference: arguments,
 * results, buffer sizes, event order, threads and re-entrancy.
 *
 * R = accepted by TAVUI_GetConfig, W = by TAVUI_SetConfig, E = raised as an
 * event (for a setting: reported by TAVLIB_UI_EVENT_CONFIG). A code without R or W makes that function return ERROR.
 */
#ifndef TAVUI_H
#define TAVUI_H

#if defined(_WIN32)
#define TAVUI_CALL __cdecl
#else
#define TAVUI_CALL
#endif

#if defined(_WIN32) && defined(TAVUI_BUILDING_DLL)
#define TAVUI_API __declspec(dllexport)
#else
#define TAVUI_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Forces a signed 32-bit representation for every enumeration below, so
 * that any 32-bit value a caller passes is a valid value of the type. */
#define TAVUI_ENUM_32BIT(prefix) prefix##_FORCE_32BIT = 0x7FFFFFFF, prefix##_FORCE_SIGNED = -0x7FFFFFFF - 1

/* Result of every export but TAVUI_GetVersion, and of every callback. */
typedef enum TAVLIB_RESULT {
    TAVLIB_RESULT_OK = 0,    /* done or accepted; a callback answers 0 to accept */
    TAVLIB_RESULT_ERROR = 1, /* refused, nothing changed; any nonzero callback answer refuses */
    TAVUI_ENUM_32BIT(TAVLIB_RESULT)
} TAVLIB_RESULT;

/* Event kinds: the first argument of a callback. Kinds 2 and 7 come to the
 * callbacks of slots 0 and 4; slots 2 and 7 are never called. See "Events". */
typedef enum TAVLIB_UI_EVENT {
    TAVLIB_UI_EVENT_MENU = 0,               /* slot 0: arg1 a TAVLIB_UI_MENU command, arg2 its value */
    TAVLIB_UI_EVENT_DRIVE = 1,              /* slot 1: arg1 TAVLIB_UI_DRIVE_SELECT, arg2 drive, arg3 index */
    TAVLIB_UI_EVENT_STATUS = 2,             /* comes to slot 0: arg1 CAPS or KANA clicked */
    TAVLIB_UI_EVENT_WINDOW = 3,             /* slot 3: arg1 a TAVLIB_UI_WINDOW_EVENT; re-read the view */
    TAVLIB_UI_EVENT_CONFIG = 4,             /* slot 4: arg1..arg4 as the TAVUI_SetConfig call */
    TAVLIB_UI_EVENT_MOVIE_VIDEO_CONFIG = 5, /* slot 5: arg1 settings dialog HWND */
    TAVLIB_UI_EVENT_MOVIE_SOUND_CONFIG = 6, /* slot 6: arg1 settings dialog HWND */
    TAVLIB_UI_EVENT_SOUND_CHANGED = 7,      /* comes to slot 4: arg1 flags, arg2 dialog HWND */
    TAVLIB_UI_EVENT_SAVE_FILE = 8,          /* slot 8: arg1 a TAVLIB_UI_SAVE_FILE command */
    TAVUI_ENUM_32BIT(TAVLIB_UI_EVENT)
} TAVLIB_UI_EVENT;

/* Selectors of TAVUI_GetConfig and TAVUI_SetConfig, arg1 of event 4. */
typedef enum TAVLIB_UI_CONFIG {
    TAVLIB_UI_CONFIG_WINDOW = 0,             /* R W: TAVLIB_UI_WINDOW items */
    TAVLIB_UI_CONFIG_MENU = 1,               /* R W: TAVLIB_UI_MENU items, the commands of event 0 */
    TAVLIB_UI_CONFIG_DRIVE = 2,              /* W: TAVLIB_UI_DRIVE items (event 1), Arg2 drive 0 or 1 */
    TAVLIB_UI_CONFIG_STATUS = 3,             /* W: Arg1 a TAVLIB_UI_STATUS_TYPE, Arg2 a TAVLIB_UI_STATUS */
    TAVLIB_UI_CONFIG_SOUND = 4,              /* R W E: TAVLIB_UI_SOUND items */
    TAVLIB_UI_CONFIG_TENKEY = 5,             /* R W E: Arg1 digit key 0-9, Arg2 virtual-key code or cell */
    TAVLIB_UI_CONFIG_KEYBOARD = 6,           /* R W E: Arg2 packed pad<<16|button, Arg3 value or cell */
    TAVLIB_UI_CONFIG_JOYPAD = 7,             /* R W E: TAVLIB_UI_JOYPAD items */
    TAVLIB_UI_CONFIG_MISC = 8,               /* R W E: TAVLIB_UI_MISC items */
    TAVLIB_UI_CONFIG_SYSTEM = 9,             /* R W E: TAVLIB_UI_SYSTEM items */
    TAVLIB_UI_CONFIG_GRAPHICS = 10,          /* R W E: TAVLIB_UI_GRAPHICS items */
    TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER = 11, /* W: TAVLIB_UI_SAVE_FILE items (event 8) */
    TAVUI_ENUM_32BIT(TAVLIB_UI_CONFIG)
} TAVLIB_UI_CONFIG;

/* Window items (selector 0). See "Selector 0" in the document. */
typedef enum TAVLIB_UI_WINDOW {
    TAVLIB_UI_WINDOW_HANDLE = 0,         /* R: Arg2 -> pointer-sized cell, the main HWND */
    TAVLIB_UI_WINDOW_HIDE = 1,           /* W: hide the main window */
    TAVLIB_UI_WINDOW_SHOW = 2,           /* W: show it (created hidden) */
    TAVLIB_UI_WINDOW_GAME_VIEW_SIZE = 3, /* W: Arg2 width, Arg3 height; ERROR if <= 0 */
    TAVLIB_UI_WINDOW_GAME_VIEW_RECT = 4, /* R: Arg2 -> TAVLIB_UI_RECT, where to draw */
    TAVLIB_UI_WINDOW_TITLE = 5,          /* W: Arg2 text; ERROR if null */
    TAVLIB_UI_WINDOW_SHOW_PARTS = 6,     /* R W: Arg2 TAVLIB_UI_PART_* bits shown; R: Arg2 -> 32-bit cell */
    TAVUI_ENUM_32BIT(TAVLIB_UI_WINDOW)
} TAVLIB_UI_WINDOW;

/* Window event commands (arg1 of TAVLIB_UI_EVENT_WINDOW). */
typedef enum TAVLIB_UI_WINDOW_EVENT {
    TAVLIB_UI_WINDOW_MOVE = 0,         /* the main window moved */
    TAVLIB_UI_WINDOW_SIZE_CHANGED = 1, /* its client area changed size */
    TAVUI_ENUM_32BIT(TAVLIB_UI_WINDOW_EVENT)
} TAVLIB_UI_WINDOW_EVENT;

/* Menu items and commands (selector 1, event 0). Codes 3 and 4 are unused.
 * See "Event 0" and "Selector 1" in the document. */
typedef enum TAVLIB_UI_MENU {
    TAVLIB_UI_MENU_FULLSCREEN = 0, /* R W E: full-screen mark; E asks to enter */
    TAVLIB_UI_MENU_WINDOW = 1,     /* R W E: Arg2 a TAVLIB_UI_MENU_WINDOW_TYPE */
    TAVLIB_UI_MENU_FRAME = 2,      /* R W E: Arg2 a TAVLIB_UI_MENU_FRAME_TYPE */
    TAVLIB_UI_MENU_QUICKSAVE = 5,  /* W E: Arg2 slot 0-9, Arg3 -> 64-bit time or null */
    TAVLIB_UI_MENU_QUICKLOAD = 6,  /* W E: as QUICKSAVE; E asks to load the slot */
    TAVLIB_UI_MENU_MOUSE = 7,      /* W E: W Arg2 shows the item; E arg2 1 capture, 0 release */
    TAVLIB_UI_MENU_PAUSE = 8,      /* E: arg2 1 pause, 0 resume; answer 0 when done */
    TAVLIB_UI_MENU_RESET = 9,      /* E: reset the emulated machine */
    TAVLIB_UI_MENU_EXIT = 10,      /* E: the user confirmed leaving; WM_QUIT follows */
    TAVUI_ENUM_32BIT(TAVLIB_UI_MENU)
} TAVLIB_UI_MENU;

/* Drive items and commands (selector 2, event 1). Arg2 is the drive:
 * 0 = drive 1, 1 = drive 2; another drive number is ignored (still OK). */
typedef enum TAVLIB_UI_DRIVE {
    TAVLIB_UI_DRIVE_SELECT = 0,     /* W E: W Arg3 index to select; E the user chose arg3 */
    TAVLIB_UI_DRIVE_SET_LIST = 1,   /* W: Arg3 NULL-ended list of titles, appended */
    TAVLIB_UI_DRIVE_ADD_LIST = 2,   /* W: Arg3 one title, appended */
    TAVLIB_UI_DRIVE_SET_STATUS = 3, /* W: Arg3 a TAVLIB_UI_DRIVESTATUS lamp */
    TAVLIB_UI_DRIVE_SET_LABEL = 4,  /* W: Arg3 label text */
    TAVLIB_UI_DRIVE_SWAP = 5,       /* W: drive 2 before drive 1 on the tool bar */
    TAVUI_ENUM_32BIT(TAVLIB_UI_DRIVE)
} TAVLIB_UI_DRIVE;

/* Sound items (selector 4); read destinations are 32-bit cells. */
typedef enum TAVLIB_UI_SOUND {
    TAVLIB_UI_SOUND_QUALITY = 0, /* R W E: Arg2 a TAVLIB_UI_SOUND_QUALITY_VALUE */
    TAVLIB_UI_SOUND_SOURCE = 1,  /* R W E: Arg2 a TAVLIB_UI_SOUND_SOURCE_ITEM, Arg3 value or cell */
    TAVLIB_UI_SOUND_FDDSEEK = 2, /* R W E: Arg2 floppy-seek sound on */
    TAVLIB_UI_SOUND_VOLUME = 3,  /* R W E: Arg2 volume in percent, 0-100 on the slider */
    TAVUI_ENUM_32BIT(TAVLIB_UI_SOUND)
} TAVLIB_UI_SOUND;

/* Sound-source sub-items (third level under TAVLIB_UI_SOUND_SOURCE). */
typedef enum TAVLIB_UI_SOUND_SOURCE_ITEM {
    TAVLIB_UI_SOUND_SOURCE_BEEP = 0,             /* R W E: Arg3 beep source on */
    TAVLIB_UI_SOUND_SOURCE_FM = 1,               /* R W E: Arg3 FM source on */
    TAVLIB_UI_SOUND_SOURCE_MIDI = 2,             /* R W E: Arg3 MIDI source on */
    TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST = 3, /* W: Arg3 NULL-ended list of devices */
    TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE = 4,      /* R W E: Arg3 name; R needs 257 bytes */
    TAVLIB_UI_SOUND_SOURCE_DISABLE_BEEP = 5,     /* W: hide the beep source for good */
    TAVUI_ENUM_32BIT(TAVLIB_UI_SOUND_SOURCE_ITEM)
} TAVLIB_UI_SOUND_SOURCE_ITEM;

/* Keyboard items (selector 6). A pad outside 0-3 or a button outside 0-11
 * reads 0 and writes nothing (still OK). */
typedef enum TAVLIB_UI_KEYBOARD {
    TAVLIB_UI_KEYBOARD_ASSIGN_OPTION1 = 0, /* R W E: virtual-key code of the pad button */
    TAVLIB_UI_KEYBOARD_ASSIGN_OPTION2 = 1, /* R W E: second word, 0 for a key */
    TAVLIB_UI_KEYBOARD_SUCC = 2,           /* R W E: rapid fire of the pad button */
    TAVUI_ENUM_32BIT(TAVLIB_UI_KEYBOARD)
} TAVLIB_UI_KEYBOARD;

/* Joypad items (selector 7); packed = pad << 16 | TAVLIB_UI_JOYPAD_BUTTON. */
typedef enum TAVLIB_UI_JOYPAD {
    TAVLIB_UI_JOYPAD_ENABLE = 0,         /* R W E: Arg2 use game controllers */
    TAVLIB_UI_JOYPAD_ASSIGN_OPTION1 = 1, /* R W E: Arg2 packed, Arg3 joystick number from 0 */
    TAVLIB_UI_JOYPAD_ASSIGN_OPTION2 = 2, /* R W E: Arg2 packed, Arg3 source code: axis, hat, button */
    TAVLIB_UI_JOYPAD_NUM = 3,            /* R W: Arg2 number of pads (default 1) */
    TAVLIB_UI_JOYPAD_BUTTONS = 4,        /* R W: Arg2 buttons per pad (default 2) */
    TAVLIB_UI_JOYPAD_SUCC = 5,           /* R W E: Arg2 packed, Arg3 rapid fire */
    TAVUI_ENUM_32BIT(TAVLIB_UI_JOYPAD)
} TAVLIB_UI_JOYPAD;

/* Miscellaneous items (selector 8); Arg2 value or destination cell. */
typedef enum TAVLIB_UI_MISC {
    TAVLIB_UI_MISC_QUICKSAVE = 0,             /* R W E: quick save on; W shows the quick menus */
    TAVLIB_UI_MISC_QUICKSAVE_CLEAR = 1,       /* E: erase all quick saves */
    TAVLIB_UI_MISC_SCREEN_CAPTURE_KEY = 2,    /* R W E: hotkey word, 0 none */
    TAVLIB_UI_MISC_SCREEN_CAPTURE_TYPE = 3,   /* R W E: a TAVLIB_UI_GRP_TYPE */
    TAVLIB_UI_MISC_SCREEN_CAPTURE_PNG = 4,    /* R W E: PNG level, at most 9 */
    TAVLIB_UI_MISC_SCREEN_CAPTURE_JPEG = 5,   /* R W E: JPEG quality, at most 100 */
    TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH = 6,   /* R W E: folder; R: Arg2 buffer, Arg3 size */
    TAVLIB_UI_MISC_MOVIE_CAPTURE_KEY = 7,     /* R W E: hotkey word, 0 none */
    TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH = 8,    /* R W E: folder; R: Arg2 buffer, Arg3 size */
    TAVLIB_UI_MISC_PRINT_SCREEN = 9,          /* W: pass a PrintScreen press to the dialog */
    TAVLIB_UI_MISC_MOVIE_CAPTURE_RESIZE = 10, /* R W E: resize movie frames */
    TAVLIB_UI_MISC_MOVIE_CAPTURE_WIDTH = 11,  /* R W E: movie frame width */
    TAVLIB_UI_MISC_MOVIE_CAPTURE_HEIGHT = 12, /* R W E: movie frame height */
    TAVLIB_UI_MISC_HIDE_QUICKSAVE = 13,       /* W: disable the dialog's quick-save settings for good */
    TAVUI_ENUM_32BIT(TAVLIB_UI_MISC)
} TAVLIB_UI_MISC;

/* System items (selector 9). */
typedef enum TAVLIB_UI_SYSTEM {
    TAVLIB_UI_SYSTEM_BACKGROUND_RUN = 0,  /* R W E: keep running while inactive */
    TAVLIB_UI_SYSTEM_RESET_FD_SELECT = 1, /* R W E: reset returns the floppy selection */
    TAVUI_ENUM_32BIT(TAVLIB_UI_SYSTEM)
} TAVLIB_UI_SYSTEM;

/* Graphics items (selector 10). */
typedef enum TAVLIB_UI_GRAPHICS {
    TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST = 0,     /* W: Arg2 NULL-ended list of modes */
    TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE = 1,          /* R W E: Arg2 index into that list */
    TAVLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY = 2, /* R W E: DirectDraw in system memory */
    TAVUI_ENUM_32BIT(TAVLIB_UI_GRAPHICS)
} TAVLIB_UI_GRAPHICS;

/* Save-file items and commands (selector 11, event 8). */
typedef enum TAVLIB_UI_SAVE_FILE {
    TAVLIB_UI_SAVE_FILE_CLEAR_LIST = 0, /* W: empty the save-file list */
    TAVLIB_UI_SAVE_FILE_ADD_LIST = 1,   /* W: Arg2 array of up to 5 texts, one row */
    TAVLIB_UI_SAVE_FILE_COMMENT = 2,    /* E: arg2 number, arg3 new comment */
    TAVLIB_UI_SAVE_FILE_CREATE = 3,     /* E: arg2 the new number */
    TAVLIB_UI_SAVE_FILE_DELETE = 4,     /* E: arg2 number */
    TAVLIB_UI_SAVE_FILE_IMPORT = 5,     /* E: arg2 new number, arg3 path */
    TAVLIB_UI_SAVE_FILE_EXPORT = 6,     /* E: arg2 path, arg3 number */
    TAVLIB_UI_SAVE_FILE_SET = 7,        /* W E: W Arg2 number in use; E the user sets arg2 */
    TAVLIB_UI_SAVE_FILE_DISABLE = 8,    /* W: hide the manager's menu item */
    TAVUI_ENUM_32BIT(TAVLIB_UI_SAVE_FILE)
} TAVLIB_UI_SAVE_FILE;

/* Flags in arg1 of TAVLIB_UI_EVENT_SOUND_CHANGED: restart the sound output. */
#define TAVLIB_UI_SOUND_CHANGED_QUALITY 0x00000001u /* the quality changed */
#define TAVLIB_UI_SOUND_CHANGED_MIDI 0x00000002u    /* MIDI on/off or device */

/* Parts the module keeps hidden until the host shows them: the bits of
 * TAVLIB_UI_WINDOW_SHOW_PARTS. A write shows the parts whose bits are set
 * and hides the others; ERROR, nothing changed, for any other bit. */
#define TAVLIB_UI_PART_DRIVE_TOOL 0x00000001u        /* the drive tool bar, below the menu bar */
#define TAVLIB_UI_PART_LOCK_STATUS 0x00000002u       /* CAPS and KANA indicators on the status bar */
#define TAVLIB_UI_PART_SAVE_FILE_MANAGER 0x00000004u /* the save-file manager's menu item */
#define TAVLIB_UI_PART_FRAME_MENU 0x00000008u        /* the refresh-frequency submenu */
#define TAVLIB_UI_PART_SOUND_DETAILS 0x00000010u     /* quality, sources, MIDI, FM mixer, floppy seek */
#define TAVLIB_UI_PART_ALL 0x0000001Fu               /* every part above */

/* Framed window sizes: the picture size times the scale. */
typedef enum TAVLIB_UI_MENU_WINDOW_TYPE {
    TAVLIB_UI_MENU_WINDOW_VGA = 0,  /* scale 1.0 */
    TAVLIB_UI_MENU_WINDOW_SVGA = 1, /* scale 1.25 */
    TAVLIB_UI_MENU_WINDOW_XGA = 2,  /* scale 1.6 */
    TAVUI_ENUM_32BIT(TAVLIB_UI_MENU_WINDOW_TYPE)
} TAVLIB_UI_MENU_WINDOW_TYPE;

/* Screen refresh frequency marks. */
typedef enum TAVLIB_UI_MENU_FRAME_TYPE {
    TAVLIB_UI_MENU_FRAME_AUTO = 0,   /* automatic; the host picks every rate itself */
    TAVLIB_UI_MENU_FRAME_LOW = 1,    /* low */
    TAVLIB_UI_MENU_FRAME_MIDDLE = 2, /* middle */
    TAVLIB_UI_MENU_FRAME_HIGH = 3,   /* high */
    TAVUI_ENUM_32BIT(TAVLIB_UI_MENU_FRAME_TYPE)
} TAVLIB_UI_MENU_FRAME_TYPE;

/* Drive lamps (TAVLIB_UI_DRIVE_SET_STATUS); above 2 is ignored. */
typedef enum TAVLIB_UI_DRIVESTATUS {
    TAVLIB_UI_DRIVESTATUS_INACTIVE = 0, /* dark lamp */
    TAVLIB_UI_DRIVESTATUS_READ = 1,     /* green lamp */
    TAVLIB_UI_DRIVESTATUS_WRITE = 2,    /* red lamp */
    TAVUI_ENUM_32BIT(TAVLIB_UI_DRIVESTATUS)
} TAVLIB_UI_DRIVESTATUS;

/* Status-bar indicators (selector 3, event 2). */
typedef enum TAVLIB_UI_STATUS_TYPE {
    TAVLIB_UI_STATUS_TYPE_CAPS = 0,  /* CAPS indicator */
    TAVLIB_UI_STATUS_TYPE_KANA = 1,  /* KANA indicator */
    TAVLIB_UI_STATUS_TYPE_PAUSE = 2, /* PAUSE lamp, steers the pause protocol */
    TAVUI_ENUM_32BIT(TAVLIB_UI_STATUS_TYPE)
} TAVLIB_UI_STATUS_TYPE;

/* Indicator states. */
typedef enum TAVLIB_UI_STATUS {
    TAVLIB_UI_STATUS_INACTIVE = 0, /* off, dark lamp */
    TAVLIB_UI_STATUS_ACTIVE = 1,   /* on, red lamp */
    TAVUI_ENUM_32BIT(TAVLIB_UI_STATUS)
} TAVLIB_UI_STATUS;

/* Sound quality; a write of 4 or more is ignored. */
typedef enum TAVLIB_UI_SOUND_QUALITY_VALUE {
    TAVLIB_UI_SOUND_QUALITY_NONE = 0,   /* no sound */
    TAVLIB_UI_SOUND_QUALITY_LOW = 1,    /* low */
    TAVLIB_UI_SOUND_QUALITY_MIDDLE = 2, /* middle */
    TAVLIB_UI_SOUND_QUALITY_HIGH = 3,   /* high (default) */
    TAVUI_ENUM_32BIT(TAVLIB_UI_SOUND_QUALITY_VALUE)
} TAVLIB_UI_SOUND_QUALITY_VALUE;

/* Buttons of a virtual pad: the low 16 bits of a packed argument. */
typedef enum TAVLIB_UI_JOYPAD_BUTTON {
    TAVLIB_UI_JOYPAD_BUTTON_UP = 0,    /* direction up */
    TAVLIB_UI_JOYPAD_BUTTON_DOWN = 1,  /* direction down */
    TAVLIB_UI_JOYPAD_BUTTON_LEFT = 2,  /* direction left */
    TAVLIB_UI_JOYPAD_BUTTON_RIGHT = 3, /* direction right */
    TAVLIB_UI_JOYPAD_BUTTON_1 = 4,     /* button 1: II on pads 1-2, A on 3-4 */
    TAVLIB_UI_JOYPAD_BUTTON_2 = 5,     /* button 2: I on pads 1-2, B on 3-4 */
    TAVLIB_UI_JOYPAD_BUTTON_3 = 6,     /* button 3: not on the dialog */
    TAVLIB_UI_JOYPAD_BUTTON_4 = 7,     /* button 4: not on the dialog */
    TAVLIB_UI_JOYPAD_BUTTON_5 = 8,     /* button 5: RUN on pads 1-2 */
    TAVLIB_UI_JOYPAD_BUTTON_6 = 9,     /* button 6: not on the dialog */
    TAVLIB_UI_JOYPAD_BUTTON_7 = 10,    /* button 7: SELECT */
    TAVLIB_UI_JOYPAD_BUTTON_8 = 11,    /* button 8: RUN on pads 3-4 */
    TAVUI_ENUM_32BIT(TAVLIB_UI_JOYPAD_BUTTON)
} TAVLIB_UI_JOYPAD_BUTTON;

/* Still-image file types (TAVLIB_UI_MISC_SCREEN_CAPTURE_TYPE). */
typedef enum TAVLIB_UI_GRP_TYPE {
    TAVLIB_UI_GRP_BMP = 0,  /* still image as BMP */
    TAVLIB_UI_GRP_PNG = 1,  /* as PNG */
    TAVLIB_UI_GRP_JPEG = 2, /* as JPEG */
    TAVUI_ENUM_32BIT(TAVLIB_UI_GRP_TYPE)
} TAVLIB_UI_GRP_TYPE;

/* The game view rectangle: the layout of a Windows RECT, client coordinates,
 * right and bottom exclusive. */
typedef struct TAVLIB_UI_RECT {
    int left;
    int top;
    int right;
    int bottom;
} TAVLIB_UI_RECT;

/* A host callback: event kind and four pointer-sized arguments; an argument
 * not used is 0. Texts passed in an event live until the callback returns.
 * The callback may call TAVUI_GetConfig / TAVUI_SetConfig, and even
 * TAVUI_Term, before it returns. */
typedef TAVLIB_RESULT(TAVUI_CALL* TAVLIB_UI_EVENT_FUNC)(TAVLIB_UI_EVENT Event, void* Arg1, void* Arg2, void* Arg3,
                                                        void* Arg4);

/* Call everything on the thread that called TAVUI_Init and runs the
 * message loop. See "Loading and lifecycle" in the document. */

/* The interface version, 1; works in every state. */
TAVUI_API unsigned int TAVUI_CALL TAVUI_GetVersion(void);
/* Creates the settings and the hidden main window; ERROR while one is held. */
TAVUI_API TAVLIB_RESULT TAVUI_CALL TAVUI_Init(void);
/* Destroys the main window and the settings; always OK. Callbacks stay. */
TAVUI_API TAVLIB_RESULT TAVUI_CALL TAVUI_Term(void);
/* Puts Func into slot Event (0-8); ERROR for another slot or a null Func. */
TAVUI_API TAVLIB_RESULT TAVUI_CALL TAVUI_AttachEventFunc(TAVLIB_UI_EVENT Event, TAVLIB_UI_EVENT_FUNC Func);
/* Empties slot Event (0-8); ERROR for another slot. */
TAVUI_API TAVLIB_RESULT TAVUI_CALL TAVUI_DetachEventFunc(TAVLIB_UI_EVENT Event);
/* Reads an item into the host's cell or buffer; ERROR when not running, for
 * a code without R, or a null destination. */
TAVUI_API TAVLIB_RESULT TAVUI_CALL TAVUI_GetConfig(TAVLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3);
/* Writes an item; texts and lists are copied at once; not reported back
 * (only moves and resizes of the main window come as TAVLIB_UI_EVENT_WINDOW).
 * ERROR when not running or for a code without W. */
TAVUI_API TAVLIB_RESULT TAVUI_CALL TAVUI_SetConfig(TAVLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3);

#ifdef __cplusplus
}
#endif

#endif /* TAVUI_H */
