#include "platform/win32/font_cache.h"

#include <cmath>
#include <string>

#include "platform/win32/wide_text.h"

namespace tav::win32 {

LOGFONTW LogFontFor(const forms::Font& font) {
    LOGFONTW lf{};
    int dpi = 96;
    {
        WindowDc screen(nullptr);
        if (screen.get()) dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    }
    lf.lfHeight = -int(std::lround(font.SizeInPoints * float(dpi) / 72.0f));
    lf.lfWeight = font.Style == forms::FontStyle::Bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = BYTE(font.CharSet);
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = Widen(font.Name);
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return lf;
}

HFONT FontCache::Get(const forms::Font& font) {
    for (auto& [key, handle] : fonts_) {
        if (key == font) return handle.get();
    }
    const LOGFONTW lf = LogFontFor(font);
    FontHandle created(CreateFontIndirectW(&lf));
    if (!created) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    fonts_.emplace_back(font, std::move(created));
    return fonts_.back().second.get();
}

}  // namespace tav::win32
