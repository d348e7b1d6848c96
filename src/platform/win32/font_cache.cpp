#include "platform/win32/font_cache.h"

#include <cmath>
#include <string>

#include "forms/dpi.h"
#include "platform/win32/wide_text.h"

namespace tav::win32 {

LOGFONTW LogFontFor(const forms::Font& font, int dpi) {
    LOGFONTW lf{};
    lf.lfHeight = -int(std::lround(font.SizeInPoints * float(forms::NormalizeDpi(dpi)) / 72.0f));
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

HFONT FontCache::Get(const forms::Font& font, int dpi) {
    dpi = forms::NormalizeDpi(dpi);
    for (const Entry& e : fonts_) {
        if (e.Font == font && e.Dpi == dpi) return e.Handle.get();
    }
    const LOGFONTW lf = LogFontFor(font, dpi);
    FontHandle created(CreateFontIndirectW(&lf));
    if (!created) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    fonts_.push_back({font, dpi, std::move(created)});
    return fonts_.back().Handle.get();
}

}  // namespace tav::win32
