#include "platform/win32/label_peer.h"

#include "forms/label.h"

namespace tav::win32 {

WindowPeer::WindowSpec LabelPeer::Describe() {
    WindowSpec spec;
    spec.ClassName = WC_STATICW;
    spec.SystemClass = true;
    // SS_NOTIFY: a click on the label reaches the model as one.
    spec.Style = WS_CHILD | SS_NOTIFY;
    switch (static_cast<forms::Label*>(Model())->TextAlign) {
    case forms::ContentAlignment::TopRight: spec.Style |= SS_RIGHT; break;
    case forms::ContentAlignment::MiddleLeft: spec.Style |= SS_LEFT | SS_CENTERIMAGE; break;
    case forms::ContentAlignment::MiddleCenter: spec.Style |= SS_CENTER | SS_CENTERIMAGE; break;
    default: spec.Style |= SS_LEFT; break;
    }
    return spec;
}

std::optional<LRESULT> LabelPeer::OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && HIWORD(wParam) == STN_CLICKED) {
        Model()->PerformClick();
        return 0;
    }
    return WindowPeer::OnReflected(msg, wParam, lParam);
}

}  // namespace tav::win32
