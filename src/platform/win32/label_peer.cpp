#include "platform/win32/label_peer.h"

#include "forms/label.h"
#include "platform/win32/win32_platform.h"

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

RECT LabelPeer::WindowRect() const {
    RECT r = WindowPeer::WindowRect();
    const auto* label = static_cast<const forms::Label*>(Model());
    if (!label->AutoSize || label->TextAlign != forms::ContentAlignment::TopLeft || label->Text().empty()) return r;
    // A label sized to its text is at least as wide as the text in the
    // window's own font; a label of fixed size wraps its text inside its
    // bounds.
    const int width = SingleLineTextWidth();
    if (width > r.right - r.left) r.right = r.left + width;
    return r;
}

void LabelPeer::Update(forms::Property property) {
    WindowPeer::Update(property);
    // The width follows the text and the font.
    if ((property == forms::Property::Text || property == forms::Property::Font) && Model())
        WindowPeer::Update(forms::Property::Bounds);
}

std::optional<LRESULT> LabelPeer::OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && HIWORD(wParam) == STN_CLICKED) {
        Model()->PerformClick();
        return 0;
    }
    return WindowPeer::OnReflected(msg, wParam, lParam);
}

}  // namespace tav::win32
