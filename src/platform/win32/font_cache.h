#pragma once
// One HFONT per distinct model font, shared by every window that uses it and
// freed with the platform. A face the system lacks is left to the font
// mapper, which picks the system's font for the character set.
#include <windows.h>

#include <vector>

#include "forms/font.h"
#include "platform/win32/handles.h"

namespace tav::win32 {

class FontCache {
public:
    // The font at `dpi`: a point size gives more pixels on a denser display.
    HFONT Get(const forms::Font& font, int dpi);
    size_t Count() const { return fonts_.size(); }

private:
    struct Entry {
        forms::Font Font;
        int Dpi;
        FontHandle Handle;
    };
    std::vector<Entry> fonts_;
};

LOGFONTW LogFontFor(const forms::Font& font, int dpi);

}  // namespace tav::win32
