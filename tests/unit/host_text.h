#pragma once
// The codec the unit tests convert host text with: the headless platform's
// code page 932, the one tests/unit/main.cpp hands the module.
#include "platform/headless/headless_platform.h"
#include "text/ansi_text.h"

namespace tav_test {

inline tav::text::Codec HostText() { return tav::text::Codec(&tav::headless::AnsiCodec()); }

}  // namespace tav_test
