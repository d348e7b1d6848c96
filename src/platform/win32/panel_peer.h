#pragma once
// A panel: a window of our own that holds controls, with the model's border.
#include "platform/win32/window_peer.h"

namespace tav::win32 {

class PanelPeer final : public WindowPeer {
public:
    using WindowPeer::WindowPeer;

protected:
    WindowSpec Describe() override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace tav::win32
