#include "platform/win32/strip_peer.h"

#include <windowsx.h>

#include <algorithm>

#include "forms/dpi.h"
#include "forms/form.h"
#include "platform/win32/combo_box_peer.h"
#include "platform/win32/image_list_builder.h"
#include "platform/win32/system_colors.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/window_classes.h"

namespace tav::win32 {

StripPeer::~StripPeer() { ForgetCombos(); }

bool StripPeer::IsStatus() const { return Model() && Model()->Kind() == forms::ControlKind::StatusStrip; }

WindowPeer::WindowSpec StripPeer::Describe() {
    WindowSpec spec;
    spec.ClassName = IsStatus() ? kStatusStripClass : kToolStripClass;
    // Strips are no tab stops: the keyboard reaches them only when the
    // program moves the focus there.
    spec.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return spec;
}

void StripPeer::Initialize() { EnsureCombos(); }

void StripPeer::OnDetached() { ForgetCombos(); }

void StripPeer::ForgetCombos() {
    for (auto& weak : combos_) {
        if (auto combo = weak.lock()) combo->ForgetStrip();
    }
    combos_.clear();
}

void StripPeer::EnsureCombos() {
    for (auto& item : Strip().Items()) {
        if (item->Kind() != forms::ToolStripItemKind::ComboBox) continue;
        auto& combo = static_cast<forms::ToolStripComboBox&>(*item);
        const bool known = std::any_of(combos_.begin(), combos_.end(), [&](const auto& weak) {
            auto p = weak.lock();
            return p && &p->Item() == &combo;
        });
        if (known) continue;
        auto peer = std::make_shared<ToolComboPeer>(Platform(), combo, *this);
        peer->Create();
        combos_.push_back(peer);
        // The list's own changes (entries, selection) now reach its window.
        combo.List.AttachPeer(std::make_unique<PeerHandle>(std::move(peer)));
    }
}

std::vector<StripPeer::ItemBox> StripPeer::Layout() const {
    if (!Model()) return {};
    RECT client{};
    GetClientRect(Hwnd(), &client);
    const int dpi = Dpi();
    if (!layout_ || !EqualRect(&layout_->Client, &client) || layout_->Dpi != dpi)
        layout_ = CachedLayout{client, dpi, MakeLayout(client, dpi)};
    return layout_->Boxes;
}

std::vector<StripPeer::ItemBox> StripPeer::MakeLayout(RECT client, int dpi) const {
    std::vector<ItemBox> boxes;
    const int width = client.right;
    const bool status = IsStatus();
    // The items' figures are at 96 DPI; the images come at the window's.
    const auto px = [dpi](int v) { return forms::ScaleForDpi(v, dpi); };
    const int padLeft = px(status ? forms::StatusStripPadLeft : forms::ToolStripPadLeft);
    const int padRight = px(status ? forms::StatusStripPadRight : forms::ToolStripPadRight);
    const forms::ImageList* images = Strip().Images;
    const int imageWidth = images ? images->ImageSize.Width : px(16);
    // Each row an equal part of the height; a row break starts the next.
    const int rows = std::max(1, Strip().Rows());
    const int height = client.bottom / rows;

    WindowDc dc(Hwnd());
    SelectScope font(dc.get(), FontFor(Strip().Font()));
    auto contentWidth = [&](const forms::ToolStripItem& item) {
        const std::wstring text = Widen(item.Text());
        RECT r{0, 0, 0, 0};
        if (!item.ImageOnly) DrawTextW(dc.get(), text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
        return forms::StripItemWidth(item, dpi, imageWidth, r.right);
    };

    std::vector<forms::ToolStripItem*> shown;
    std::vector<int> widths;
    int fixed = 0;
    int springs = 0;
    for (auto& item : Strip().Items()) {
        if (!item->Visible()) continue;
        shown.push_back(item.get());
        widths.push_back(item->Spring ? 0 : contentWidth(*item));
        fixed += px(item->Margin.Left) + px(item->Margin.Right) + widths.back();
        if (item->Spring) ++springs;
    }
    // Spring items share what the others leave, so the rest stand at the right end.
    const int spare = std::max(0, width - padLeft - padRight - fixed);
    int springIndex = 0;
    int x = padLeft;
    int top = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        forms::ToolStripItem* item = shown[i];
        if (rows > 1 && item->RowBreak && i > 0) {
            x = padLeft;
            top += height;
        }
        int w = widths[i];
        if (item->Spring) {
            w = spare / springs + (springIndex < spare % springs ? 1 : 0);
            ++springIndex;
        }
        x += px(item->Margin.Left);
        const int room = height - px(item->Margin.Top) - px(item->Margin.Bottom);
        const int h = item->Size.Height > 0 ? std::min(px(item->Size.Height), std::max(room, 0)) : std::max(room, 0);
        const int y = top + px(item->Margin.Top) + (room - h) / 2;
        boxes.push_back({item, RECT{x, y, x + w, y + h}});
        x += w + px(item->Margin.Right);
    }
    return boxes;
}

RECT StripPeer::ItemRect(const forms::ToolStripItem& item) const {
    for (const ItemBox& box : Layout()) {
        if (box.Item == &item) return box.Rect;
    }
    return RECT{};
}

void StripPeer::Relayout() {
    layout_.reset();
    EnsureCombos();
    for (auto& weak : combos_) {
        if (auto combo = weak.lock()) combo->Relayout();
        if (!Model()) return;
    }
    InvalidateRect(Hwnd(), nullptr, TRUE);
}

void StripPeer::Update(forms::Property property) {
    layout_.reset();
    if (!HasWindow() || !Model()) return;
    switch (property) {
    case forms::Property::Items:
    case forms::Property::Order:
    case forms::Property::Image:
    case forms::Property::Font:
        Relayout();
        // A list the model gave the focus to (the item's Focus) takes it.
        if (Model() && Strip().Focused()) FocusStripOrList();
        break;
    case forms::Property::Focus: FocusStripOrList(); break;
    case forms::Property::Bounds:
        WindowPeer::Update(property);
        if (Model()) Relayout();
        break;
    default: WindowPeer::Update(property); break;
    }
}

void StripPeer::FocusStripOrList() {
    // Either one of its lists or the strip itself, away from the lists.
    HWND target = Hwnd();
    for (auto& weak : combos_) {
        auto combo = weak.lock();
        if (combo && combo->Item().Focused() && combo->HasWindow()) target = combo->Hwnd();
    }
    if (GetFocus() != target) SetFocus(target);
}

void StripPeer::Paint(HDC dc) {
    const StripPaintScope paint(dc, Hwnd(), Strip(), FontFor(Strip().Font()));
    for (const ItemBox& box : Layout()) {
        const forms::ToolStripItem& item = *box.Item;
        const auto px = [dpi = Dpi()](int v) { return forms::ScaleForDpi(v, dpi); };
        RECT inner{box.Rect.left + px(item.ItemPadding.Left), box.Rect.top + px(item.ItemPadding.Top),
                   box.Rect.right - px(item.ItemPadding.Right), box.Rect.bottom - px(item.ItemPadding.Bottom)};
        if (item.BackColor != forms::SystemColor::None) FillRect(dc, &box.Rect, SysBrush(item.BackColor));
        switch (item.Kind()) {
        case forms::ToolStripItemKind::Separator: {
            const int mid = (box.Rect.left + box.Rect.right) / 2 - 1;
            RECT line{mid, box.Rect.top, mid + 2, box.Rect.bottom};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
            break;
        }
        case forms::ToolStripItemKind::ComboBox: break;
        default:
            if (item.ImageOnly) {
                const forms::ImageList* images = Strip().Images;
                const int index = item.ImageIndex();
                if (images && index >= 0 && size_t(index) < images->Images.size()) {
                    const forms::Image& image = images->Images[size_t(index)];
                    const int x = inner.left + (inner.right - inner.left - image.Width) / 2;
                    const int y = inner.top + (inner.bottom - inner.top - image.Height) / 2;
                    const forms::SystemColor back =
                        item.BackColor != forms::SystemColor::None ? item.BackColor : StripBackColor(Strip());
                    DrawImageOver(dc, image, x, y, ColorRef(back));
                }
            } else {
                const std::wstring text = Widen(item.Text());
                SetTextColor(dc, GetSysColor(item.Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
                InflateRect(&inner, -px(forms::StripTextMargin), 0);
                DrawTextW(dc, text.c_str(), int(text.size()), &inner,
                          DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (item.Spring ? DT_LEFT : DT_CENTER));
            }
            break;
        }
    }
}

LRESULT StripPeer::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (const auto painted = StripPaintMessage(Hwnd(), msg, [this](HDC dc) { Paint(dc); })) return *painted;
    switch (msg) {
    case WM_SIZE: Relayout(); return 0;
    case WM_LBUTTONDOWN: {
        const int hit = HitTest({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        pressed_ = hit >= 0 ? Layout()[size_t(hit)].Item : nullptr;
        if (pressed_) SetCapture(Hwnd());
        return 0;
    }
    case WM_LBUTTONUP: {
        forms::ToolStripItem* pressed = std::exchange(pressed_, nullptr);
        if (GetCapture() == Hwnd()) ReleaseCapture();
        const int hit = HitTest({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (pressed && hit >= 0 && Layout()[size_t(hit)].Item == pressed) pressed->PerformClick();
        return 0;
    }
    case WM_CAPTURECHANGED: pressed_ = nullptr; break;
    default: break;
    }
    return WindowPeer::HandleMessage(msg, wParam, lParam);
}

}  // namespace tav::win32
