#include "text/ansi_text.h"

namespace tav::text {

// Shift-JIS (code page 932) lead bytes.
bool IsAnsiLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

}  // namespace tav::text
