#include "platform/win32/combo_box_peer.h"

#include "forms/form.h"
#include "platform/win32/strip_peer.h"
#include "platform/win32/wide_text.h"

namespace tav::win32 {

WindowPeer::WindowSpec ComboBoxPeer::Describe() {
    WindowSpec spec;
    spec.ClassName = WC_COMBOBOXW;
    spec.SystemClass = true;
    spec.Style = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | (Model()->TabStop ? WS_TABSTOP : 0) |
                 (List().IntegralHeight ? 0 : CBS_NOINTEGRALHEIGHT);
    return spec;
}

RECT ComboBoxPeer::WindowRect() const {
    RECT r = WindowPeer::WindowRect();
    r.bottom += List().DropDownHeight;
    return r;
}

void ComboBoxPeer::Initialize() {
    if (List().IntegralHeight) SendMessageW(Hwnd(), CB_SETMINVISIBLE, WPARAM(List().MaxDropDownItems), 0);
    ApplyItems();
    ApplySelection();
}

void ComboBoxPeer::ApplyItems() {
    const auto& items = List().Items();
    if (epoch_ == List().ItemsEpoch() && shown_ == items.size()) return;
    if (epoch_ != List().ItemsEpoch() || shown_ > items.size()) {
        SendMessageW(Hwnd(), CB_RESETCONTENT, 0, 0);
        epoch_ = List().ItemsEpoch();
        shown_ = 0;
        shownSelection_ = -1;
    }
    // Only the entries the window lacks: appending one costs one message.
    if (items.size() - shown_ > 1) SendMessageW(Hwnd(), CB_INITSTORAGE, items.size() - shown_, 0);
    for (size_t i = shown_; i < items.size(); ++i) {
        const std::wstring text = Widen(items[i]);
        SendMessageW(Hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    shown_ = items.size();
    ApplySelection();
}

void ComboBoxPeer::ApplySelection() {
    const int want = List().SelectedIndex();
    if (shownSelection_ == want) return;
    SendMessageW(Hwnd(), CB_SETCURSEL, WPARAM(want), 0);
    shownSelection_ = want;
}

void ComboBoxPeer::Update(forms::Property property) {
    if (!HasWindow() || !Model()) return;
    UpdatingScope updating(*this);
    switch (property) {
    case forms::Property::Items: ApplyItems(); break;
    case forms::Property::SelectedIndex: ApplySelection(); break;
    default: WindowPeer::Update(property); break;
    }
}

std::optional<LRESULT> ComboBoxPeer::OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
        if (!updating_) {
            // The window shows it already: the model's change is not sent back.
            shownSelection_ = int(SendMessageW(Hwnd(), CB_GETCURSEL, 0, 0));
            UserSelect(shownSelection_);
        }
        return 0;
    }
    return WindowPeer::OnReflected(msg, wParam, lParam);
}

WindowPeer::WindowSpec ToolComboPeer::Describe() {
    // No tab stop: activating the window must not hand the keyboard to a list.
    WindowSpec spec = ComboBoxPeer::Describe();
    spec.Style &= ~DWORD(WS_TABSTOP);
    return spec;
}

HWND ToolComboPeer::ParentWindow() const { return strip_ ? strip_->Hwnd() : nullptr; }

RECT ToolComboPeer::WindowRect() const {
    RECT r = strip_ ? strip_->ItemRect(item_) : RECT{};
    r.bottom += List().DropDownHeight;
    return r;
}

bool ToolComboPeer::WantsVisible() const {
    if (!strip_ || !item_.Visible() || !List().Visible()) return false;
    const RECT r = strip_->ItemRect(item_);
    return r.right > r.left;
}

bool ToolComboPeer::WantsEnabled() const { return item_.Enabled() && List().Enabled(); }

forms::Font ToolComboPeer::WindowFont() const {
    forms::Font font = item_.Owner() ? item_.Owner()->Font() : forms::Font{};
    font.CharSet = item_.CharSet;
    return font;
}

void ToolComboPeer::Relayout() {
    if (!HasWindow() || !Model() || !strip_) return;
    UpdatingScope updating(*this);
    ApplyBounds();
    ApplyVisible();
    ApplyEnabled();
    ApplyItems();
}

void ToolComboPeer::Update(forms::Property property) {
    if (!HasWindow() || !Model() || !strip_) return;
    ComboBoxPeer::Update(property);
}

bool ToolComboPeer::OnKeyDown(int keyData) { return item_.DispatchKeyDown(keyData); }

void ToolComboPeer::OnKeyUp(int keyData) { item_.DispatchKeyUp(keyData); }

void ToolComboPeer::OnGotFocus() {
    item_.NotifyFocusChanged(true);
    forms::ToolStrip* strip = item_.Owner();
    if (!strip) return;
    if (forms::Form* form = strip->FindForm()) form->SetFocusedControl(strip, true);
}

LRESULT ToolComboPeer::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KILLFOCUS) item_.NotifyFocusChanged(false);
    return ComboBoxPeer::HandleMessage(msg, wParam, lParam);
}

}  // namespace tav::win32
