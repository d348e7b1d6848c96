#pragma once
// Tool strips and status strips: windows of our own that lay out and paint
// their items (text labels, image-only lamps, separators); the drop-down
// lists are system COMBOBOX windows on top, made and placed by this peer.
#include <memory>
#include <optional>
#include <vector>

#include "forms/tool_strip.h"
#include "platform/win32/handles.h"
#include "platform/win32/strip_layout.h"
#include "platform/win32/window_peer.h"

namespace tav::win32 {

class ToolComboPeer;

class StripPeer final : public WindowPeer {
public:
    StripPeer(Win32Platform& platform, forms::ToolStrip& strip) : WindowPeer(platform, strip) {}
    ~StripPeer() override;
    void Update(forms::Property property) override;

    using ItemBox = StripItemBox<forms::ToolStripItem>;
    // The shown items, left to right; hidden items take no place.
    std::vector<ItemBox> Layout() const;
    // Where an item stands; empty when it is hidden or not on this strip.
    RECT ItemRect(const forms::ToolStripItem& item) const;

    // Screen readers see the shown items (strip_accessible.cpp).
    int AccessiblePartCount() const override;
    forms::AccessibleDescription AccessiblePart(int index) const override;
    RECT AccessiblePartRect(int index) const override;
    void AccessibleDefaultAction(int index) override;

protected:
    WindowSpec Describe() override;
    void Initialize() override;
    void OnDetached() override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    forms::ToolStrip& Strip() const { return *static_cast<forms::ToolStrip*>(Model()); }
    bool IsStatus() const;
    void EnsureCombos();
    void Relayout();
    void Paint(HDC dc);
    void FocusStripOrList();
    int HitTest(POINT pt) const { return BoxAt(Layout(), pt); }
    void ForgetCombos();

    std::vector<std::weak_ptr<ToolComboPeer>> combos_;
    forms::ToolStripItem* pressed_ = nullptr;
    // The last layout, for the client size and DPI it was made at: each
    // list asks for its place and every paint and hit test for all of them,
    // and measuring the texts again each time would cost a device context
    // and a text extent per item. Any change of the model drops it.
    struct CachedLayout {
        RECT Client{};
        int Dpi = 0;
        std::vector<ItemBox> Boxes;
    };
    mutable std::optional<CachedLayout> layout_;
    std::vector<ItemBox> MakeLayout(RECT client, int dpi) const;
};

}  // namespace tav::win32
