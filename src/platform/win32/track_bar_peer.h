#pragma once
// A track bar: the common control TRACKBAR_CLASS; the user's moves reach the
// model as UserScroll.
#include <optional>

#include "platform/win32/window_peer.h"

namespace tav::win32 {

class TrackBarPeer final : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Update(forms::Property property) override;
    std::optional<LRESULT> OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    WindowSpec Describe() override;
    void Initialize() override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyValue();
    void FitThumb();

    int classThumb_ = 0;  // the class's own thumb length at this size
    // What the window shows: only what differs from the model is sent.
    struct Shown {
        int Minimum = 0, Maximum = 0, TickFrequency = 0, SmallChange = 0, LargeChange = 0, Value = 0;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};

}  // namespace tav::win32
