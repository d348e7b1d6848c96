#pragma once
// The object a screen reader talks to for a window that draws itself (the
// menu bar, the strips, the assignment buttons): the names, roles and states
// of the window and of the parts it draws, from the peer and its control;
// what the system knows of any window (its place in the window tree, its
// parent, its focus) from the system's own object for the window.
#include <windows.h>
#include <oleacc.h>

#include "platform/win32/com_ptr.h"

namespace tav::win32 {

class WindowPeer;

// Posted by the object to its window to run a default action there, out of
// the screen reader's call: wParam is the part's index + 1, 0 for the window.
UINT AccessibleActionMessage();

// A new object for the peer's window. It refers to the peer weakly: once the
// window or its control is gone, every call fails as disconnected.
ComPtr<IAccessible> CreateAccessibleObject(WindowPeer& peer);

}  // namespace tav::win32
