#include <windows.h>

#include "text/ansi_text.h"

namespace tav::text {

// Lead bytes of the thread's ANSI code page, the one ToAnsi encodes with.
bool IsAnsiLeadByte(unsigned char byte) { return IsDBCSLeadByteEx(CP_THREAD_ACP, byte) != FALSE; }

}  // namespace tav::text
