#pragma once
// A single-line text box: the system's EDIT class. What the user types
// reaches the model as UserSetText; with the editing shortcuts off, the
// clipboard and undo commands do nothing.
#include "platform/win32/window_peer.h"

namespace tav::win32 {

class TextBoxPeer final : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    std::optional<LRESULT> OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    WindowSpec Describe() override;
    void Initialize() override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool ShortcutsOff() const;
    int LineHeight() const;
    void CentreLine(RECT& client);
    void PaintPadding();

    int padTop_ = 0;
    int padBottom_ = 0;
};

}  // namespace tav::win32
