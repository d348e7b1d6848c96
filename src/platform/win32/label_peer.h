#pragma once
// A label: the system's STATIC class, aligned as the model says.
#include "platform/win32/window_peer.h"

namespace tav::win32 {

class LabelPeer final : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    std::optional<LRESULT> OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    WindowSpec Describe() override;
};

}  // namespace tav::win32
