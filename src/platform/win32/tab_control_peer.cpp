#include "platform/win32/tab_control_peer.h"

#include "platform/win32/notify_header.h"
#include "platform/win32/system_colors.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_classes.h"

namespace tav::win32 {

WindowPeer::WindowSpec TabControlPeer::Describe() {
    WindowSpec spec;
    spec.ClassName = WC_TABCONTROLW;
    spec.SystemClass = true;
    // The pages lie above it in the window order; it must not paint over them.
    spec.Style = WS_CHILD | WS_CLIPSIBLINGS | (Model()->TabStop ? WS_TABSTOP : 0);
    return spec;
}

void TabControlPeer::Initialize() {
    ApplyTabs();
    ApplySelection();
}

RECT TabControlPeer::PageRect() const {
    RECT r{};
    GetClientRect(Hwnd(), &r);
    SendMessageW(Hwnd(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(Hwnd(), GetParent(Hwnd()), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void TabControlPeer::ApplyTabs() {
    std::vector<std::wstring> want;
    want.reserve(size_t(Tabs().PageCount()));
    for (int i = 0; i < Tabs().PageCount(); ++i) want.push_back(Widen(Tabs().Page(i)->Text()));
    // The tabs the window already has in front stay; only the rest change,
    // so adding pages one by one costs one message each.
    size_t keep = 0;
    while (keep < want.size() && keep < tabs_.size() && want[keep] == tabs_[keep]) ++keep;
    for (size_t i = tabs_.size(); i-- > keep;) SendMessageW(Hwnd(), TCM_DELETEITEM, WPARAM(i), 0);
    for (size_t i = keep; i < want.size(); ++i) {
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = want[i].data();
        SendMessageW(Hwnd(), TCM_INSERTITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&tab));
    }
    tabs_ = std::move(want);
}

void TabControlPeer::ApplySelection() {
    const int want = Tabs().SelectedIndex();
    if (int(SendMessageW(Hwnd(), TCM_GETCURSEL, 0, 0)) != want) SendMessageW(Hwnd(), TCM_SETCURSEL, WPARAM(want), 0);
    PlacePages();
}

void TabControlPeer::PlacePages() {
    for (int i = 0; i < Tabs().PageCount(); ++i) {
        if (WindowPeer* page = Of(*Tabs().Page(i))) page->Update(forms::Property::Bounds);
    }
}

void TabControlPeer::Update(forms::Property property) {
    if (!HasWindow() || !Model()) return;
    UpdatingScope updating(*this);
    switch (property) {
    case forms::Property::Items:
        ApplyTabs();
        ApplySelection();
        break;
    case forms::Property::SelectedIndex: ApplySelection(); break;
    case forms::Property::Bounds:
        WindowPeer::Update(property);
        PlacePages();
        break;
    default: WindowPeer::Update(property); break;
    }
}

std::optional<LRESULT> TabControlPeer::OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NOTIFY) {
        if (NotifyHeader(lParam).code == TCN_SELCHANGE) {
            if (!updating_) Tabs().SelectedIndex(int(SendMessageW(Hwnd(), TCM_GETCURSEL, 0, 0)));
            return 0;
        }
        return std::nullopt;
    }
    return WindowPeer::OnReflected(msg, wParam, lParam);
}

TabControlPeer* TabPagePeer::TabPeer() const {
    forms::Control* tab = Model() ? Model()->Parent() : nullptr;
    return tab ? dynamic_cast<TabControlPeer*>(Of(*tab)) : nullptr;
}

WindowPeer::WindowSpec TabPagePeer::Describe() {
    WindowSpec spec;
    spec.ClassName = kTabPageClass;
    spec.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    spec.ExStyle = WS_EX_CONTROLPARENT;
    return spec;
}

HWND TabPagePeer::ParentWindow() const {
    TabControlPeer* tab = TabPeer();
    return tab ? GetParent(tab->Hwnd()) : nullptr;
}

RECT TabPagePeer::WindowRect() const {
    TabControlPeer* tab = TabPeer();
    return tab ? tab->PageRect() : RECT{};
}

void TabPagePeer::PlaceInTabOrder() {
    // Right above its tab control in the window order, so the page is seen
    // and its controls follow the tab strip when Tab moves through them.
    if (TabControlPeer* tab = TabPeer()) {
        const HWND above = GetWindow(tab->Hwnd(), GW_HWNDPREV);
        SetWindowPos(Hwnd(), above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void TabPagePeer::Update(forms::Property property) {
    if (!HasWindow() || !Model()) return;
    if (property == forms::Property::Bounds) {
        // The tab control decides where a page goes and whether it shows.
        UpdatingScope updating(*this);
        ApplyBounds();
        ApplyVisible();
        return;
    }
    if (property == forms::Property::Text) {
        if (TabControlPeer* tab = TabPeer()) tab->Update(forms::Property::Items);
        return;
    }
    if (property == forms::Property::Order) return;
    WindowPeer::Update(property);
}

LRESULT TabPagePeer::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ERASEBKGND) {
        return EraseAmbientBackground(wParam);
    }
    return WindowPeer::HandleMessage(msg, wParam, lParam);
}

}  // namespace tav::win32
