#pragma once
// The window classes this module registers for the windows it paints itself.
// The system's control classes (BUTTON, EDIT, ...) are used for the rest.

namespace tav::win32 {

inline constexpr const wchar_t* kFormClass = L"TavForm";
// Forms that show the module's icon: the class carries it, so the frame
// gets it as it is made, without a message per window.
inline constexpr const wchar_t* kIconFormClass = L"TavIconForm";
inline constexpr const wchar_t* kPanelClass = L"TavPanel";
inline constexpr const wchar_t* kTabPageClass = L"TavTabPage";
// The menu bar also answers TB_BUTTONCOUNT, TB_GETBUTTON, TB_GETBUTTONTEXTW
// and TB_GETITEMRECT for its shown top-level items, as a tool bar would.
inline constexpr const wchar_t* kMenuStripClass = L"TavMenuStrip";
inline constexpr const wchar_t* kToolStripClass = L"TavToolStrip";
inline constexpr const wchar_t* kStatusStripClass = L"TavStatusStrip";
inline constexpr const wchar_t* kMessageSinkClass = L"TavMessageSink";

inline constexpr const wchar_t* kOwnClasses[] = {
    kFormClass, kIconFormClass, kPanelClass, kTabPageClass, kMenuStripClass, kToolStripClass, kStatusStripClass,
};

}  // namespace tav::win32
