// Sizes the layouts need from the system: a frame around a client area, the
// DPI, the dialog font's scale and the width of a text.
#include "platform/win32/win32_platform.h"

#include <cmath>

#include "platform/win32/dpi_api.h"
#include "platform/win32/wide_text.h"

namespace tav::win32 {

forms::Size Win32Platform::WindowSizeForClient(forms::Size client, forms::FormBorderStyle style, int dpi) {
    // The frame adds the same to any client size; asking the system costs
    // display queries to the window server, so each style asks once per DPI.
    dpi = forms::NormalizeDpi(dpi);
    auto known = std::find_if(frames_.begin(), frames_.end(),
                              [&](const FrameSize& f) { return f.Style == style && f.Dpi == dpi; });
    if (known == frames_.end()) {
        const FrameStyle frame = FrameStyleFor(style, false, false);
        RECT r{0, 0, 0, 0};
        // At the system DPI the system's own metrics, as ever; on a display
        // of another DPI (per-display awareness) the frame at that DPI.
        if (dpi == SystemDpi()) AdjustWindowRectEx(&r, frame.Style, FALSE, frame.ExStyle);
        else AdjustWindowRectForDpi(r, frame.Style, frame.ExStyle, dpi);
        known = frames_.insert(frames_.end(), FrameSize{style, dpi, {r.right - r.left, r.bottom - r.top}});
    }
    return {client.Width + known->Adds.Width, client.Height + known->Adds.Height};
}

int Win32Platform::SystemDpi() {
    // Fixed for the life of the process (a new one comes with a new sign-in).
    if (!systemDpi_) systemDpi_ = win32::SystemDpi();
    return systemDpi_;
}

const Win32Platform::FontScale& Win32Platform::MeasureDialogFont(int dpi) {
    dpi = forms::NormalizeDpi(dpi);
    for (const FontScale& s : scales_) {
        if (s.Dpi == dpi) return s;
    }
    FontScale& scale = scales_.emplace_back(FontScale{dpi, 1.0, 1.0});
    WindowDc screen(nullptr);
    SelectScope font(screen.get(), fonts_.Get(forms::Font{}, dpi));
    TEXTMETRICW tm{};
    if (!GetTextMetricsW(screen.get(), &tm)) return scale;
    // As the toolkit's font scaling measures: the average width of the
    // letters for a proportional font (the flag's name says the opposite),
    // the metric's average otherwise; the full cell height.
    double width = tm.tmAveCharWidth;
    if (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) {
        static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        SIZE size{};
        if (GetTextExtentPoint32W(screen.get(), kLetters, 52, &size)) width = std::round(double(size.cx) / 52.0);
    }
    if (width > 0) scale.X = width / 6.0;
    if (tm.tmHeight > 0) scale.Y = double(tm.tmHeight) / 12.0;
    return scale;
}

int Win32Platform::TextWidth(const forms::Font& font, std::string_view utf8, int dpi) {
    const std::wstring text = Widen(utf8);
    WindowDc screen(nullptr);
    SelectScope selected(screen.get(), fonts_.Get(font, dpi));
    RECT r{0, 0, 0, 0};
    DrawTextW(screen.get(), text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left;
}

double Win32Platform::FontScaleX(int dpi) { return MeasureDialogFont(dpi).X; }
double Win32Platform::FontScaleY(int dpi) { return MeasureDialogFont(dpi).Y; }

}  // namespace tav::win32
