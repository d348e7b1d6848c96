#include "platform/win32/track_bar_peer.h"

#include <algorithm>

#include "forms/combo_box.h"
#include "forms/dpi.h"

namespace tav::win32 {
namespace {
forms::TrackBar& Bar(forms::Control* c) { return *static_cast<forms::TrackBar*>(c); }

// What the tick marks need beside the thumb, at 96 DPI: the gap to the
// channel's edge and the marks themselves.
constexpr int kTickRoom = 6;
}  // namespace

WindowPeer::WindowSpec TrackBarPeer::Describe() {
    WindowSpec spec;
    spec.ClassName = TRACKBAR_CLASSW;
    spec.SystemClass = true;
    spec.Style = WS_CHILD | TBS_HORZ | TBS_AUTOTICKS | TBS_FIXEDLENGTH |
                 (Bar(Model()).TicksTopLeft ? TBS_TOP : TBS_BOTTOM) | (Model()->TabStop ? WS_TABSTOP : 0);
    return spec;
}

void TrackBarPeer::Initialize() {
    classThumb_ = int(SendMessageW(Hwnd(), TBM_GETTHUMBLENGTH, 0, 0));
    FitThumb();
    ApplyValue();
}

// The class's thumb is as long as a bar of the usual height wants; in a
// lower bar it covers the row of ticks. Shortened, it leaves that row free.
void TrackBarPeer::FitThumb() {
    RECT client{};
    GetClientRect(Hwnd(), &client);
    const int room = forms::ScaleForDpi(kTickRoom, Dpi());
    const int length = std::clamp(int(client.bottom) - room, room, std::max(room, classThumb_));
    SendMessageW(Hwnd(), TBM_SETTHUMBLENGTH, WPARAM(length), 0);
}

LRESULT TrackBarPeer::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = WindowPeer::HandleMessage(msg, wParam, lParam);
    if (msg == WM_SIZE && Model()) FitThumb();
    return r;
}

void TrackBarPeer::ApplyValue() {
    const forms::TrackBar& bar = Bar(Model());
    const Shown want{bar.Minimum(), bar.Maximum(), bar.TickFrequency, bar.SmallChange, bar.LargeChange, bar.Value()};
    const bool all = !shown_;
    const Shown now = shown_.value_or(Shown{});
    if (all || now.Minimum != want.Minimum) SendMessageW(Hwnd(), TBM_SETRANGEMIN, FALSE, want.Minimum);
    if (all || now.Maximum != want.Maximum) SendMessageW(Hwnd(), TBM_SETRANGEMAX, FALSE, want.Maximum);
    if (all || now.TickFrequency != want.TickFrequency)
        SendMessageW(Hwnd(), TBM_SETTICFREQ, WPARAM(want.TickFrequency), 0);
    if (all || now.SmallChange != want.SmallChange) SendMessageW(Hwnd(), TBM_SETLINESIZE, 0, want.SmallChange);
    if (all || now.LargeChange != want.LargeChange) SendMessageW(Hwnd(), TBM_SETPAGESIZE, 0, want.LargeChange);
    // A new range redraws with the position, which the class may have moved into it.
    const bool range = all || now.Minimum != want.Minimum || now.Maximum != want.Maximum;
    if (range || now.Value != want.Value) SendMessageW(Hwnd(), TBM_SETPOS, TRUE, want.Value);
    shown_ = want;
}

void TrackBarPeer::Update(forms::Property property) {
    if (!HasWindow() || !Model()) return;
    if (property == forms::Property::Value) {
        UpdatingScope updating(*this);
        ApplyValue();
        return;
    }
    WindowPeer::Update(property);
}

std::optional<LRESULT> TrackBarPeer::OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_HSCROLL || msg == WM_VSCROLL) {
        // The end of a drag and the final thumb position repeat a value the
        // tracking already gave.
        const WORD code = LOWORD(wParam);
        if (!updating_ && code != TB_ENDTRACK && code != TB_THUMBPOSITION) {
            const int position = int(SendMessageW(Hwnd(), TBM_GETPOS, 0, 0));
            // The window shows it already: the model's change is not sent back.
            if (shown_) shown_->Value = position;
            Bar(Model()).UserScroll(position);
        }
        return 0;
    }
    return WindowPeer::OnReflected(msg, wParam, lParam);
}

}  // namespace tav::win32
