#include "platform/win32/panel_peer.h"

#include "forms/containers.h"
#include "platform/win32/system_colors.h"
#include "platform/win32/window_classes.h"

namespace tav::win32 {

WindowPeer::WindowSpec PanelPeer::Describe() {
    WindowSpec spec;
    spec.ClassName = kPanelClass;
    spec.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    spec.ExStyle = WS_EX_CONTROLPARENT;
    switch (static_cast<forms::Panel*>(Model())->Border) {
    case forms::BorderStyle3::FixedSingle: spec.Style |= WS_BORDER; break;
    case forms::BorderStyle3::Fixed3D: spec.ExStyle |= WS_EX_CLIENTEDGE; break;
    default: break;
    }
    return spec;
}

LRESULT PanelPeer::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ERASEBKGND) {
        return EraseAmbientBackground(wParam);
    }
    return WindowPeer::HandleMessage(msg, wParam, lParam);
}

}  // namespace tav::win32
