#pragma once
// One HFONT per distinct model font, shared by every window that uses it and
// freed with the platform. A face the system lacks is left to the font
// mapper, which picks the system's font for the character set.
#include <windows.h>

#include <utility>
#include <vector>

#include "forms/font.h"
#include "platform/win32/handles.h"

namespace tav::win32 {

class FontCache {
public:
    HFONT Get(const forms::Font& font);
    size_t Count() const { return fonts_.size(); }

private:
    std::vector<std::pair<forms::Font, FontHandle>> fonts_;
};

LOGFONTW LogFontFor(const forms::Font& font);

}  // namespace tav::win32
