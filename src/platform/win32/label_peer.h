#pragma once
// A label: the system's STATIC class, aligned as the model says.
#include "platform/win32/window_peer.h"

namespace tav::win32 {

class LabelPeer final : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    std::optional<LRESULT> OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Update(forms::Property property) override;

protected:
    WindowSpec Describe() override;
    // A label sized to its text is at least as wide as the text in the real
    // font, which may be wider than the font the layout was measured in.
    RECT WindowRect() const override;
};

}  // namespace tav::win32
