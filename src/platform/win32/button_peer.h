#pragma once
// Push buttons, check boxes, radio buttons and group boxes: the system's
// BUTTON class. The model decides every state: check boxes and radio buttons
// are the non-automatic styles, and a click only asks the model.
#include "platform/win32/window_peer.h"

namespace tav::win32 {

class ButtonPeer final : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Update(forms::Property property) override;
    std::optional<LRESULT> OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    WindowSpec Describe() override;
    void Initialize() override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    RECT WindowRect() const override;

private:
    void ApplyChecked();
    bool Checked() const;

    // Set while the system button handles a left-button release inside it:
    // the BN_CLICKED it sends then is a mouse click, not a key press.
    std::optional<POINT> mouseUp_;
    // The mark the window shows; a new window shows none.
    bool shownChecked_ = false;
};

}  // namespace tav::win32
