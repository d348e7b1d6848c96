#include "platform/win32/list_view_peer.h"

#include "platform/win32/image_list_builder.h"
#include "platform/win32/wide_text.h"

namespace tav::win32 {

WindowPeer::WindowSpec ListViewPeer::Describe() {
    WindowSpec spec;
    spec.ClassName = WC_LISTVIEWW;
    spec.SystemClass = true;
    // The list shares its image list: this peer owns it.
    spec.Style = WS_CHILD | LVS_REPORT | LVS_SHAREIMAGELISTS | (List().MultiSelect ? 0 : LVS_SINGLESEL) |
                 (List().HideSelection ? 0 : LVS_SHOWSELALWAYS) | (List().HeaderClickable ? 0 : LVS_NOSORTHEADER) |
                 (Model()->TabStop ? WS_TABSTOP : 0);
    spec.ExStyle = WS_EX_CLIENTEDGE;
    return spec;
}

void ListViewPeer::Initialize() {
    DWORD ex = LVS_EX_DOUBLEBUFFER;
    if (List().FullRowSelect) ex |= LVS_EX_FULLROWSELECT;
    if (List().GridLines) ex |= LVS_EX_GRIDLINES;
    SendMessageW(Hwnd(), LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
    if (List().SmallImages) {
        images_ = BuildImageList(*List().SmallImages);
        SendMessageW(Hwnd(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_.get()));
    }
    ApplyColumns();
    ApplyRows();
}

void ListViewPeer::ApplyColumns() {
    const auto& columns = List().Columns();
    for (size_t i = columns_; i-- > 0;) SendMessageW(Hwnd(), LVM_DELETECOLUMN, WPARAM(i), 0);
    for (size_t i = 0; i < columns.size(); ++i) {
        std::wstring text = Widen(columns[i].Text);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = text.data();
        column.cx = columns[i].Width;
        column.iSubItem = int(i);
        SendMessageW(Hwnd(), LVM_INSERTCOLUMNW, WPARAM(i), reinterpret_cast<LPARAM>(&column));
    }
    columns_ = columns.size();
}

void ListViewPeer::ApplyRows() {
    SendMessageW(Hwnd(), LVM_DELETEALLITEMS, 0, 0);
    const auto& rows = List().Items();
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& subs = rows[r].SubItems;
        std::wstring first = subs.empty() ? std::wstring() : Widen(subs[0]);
        LVITEMW item{};
        // A row without an image says so: left out, the list gives it image 0.
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = int(r);
        item.pszText = first.data();
        item.iImage = rows[r].ImageIndex >= 0 ? rows[r].ImageIndex : I_IMAGENONE;
        SendMessageW(Hwnd(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (size_t c = 1; c < subs.size() && c < columns_; ++c) {
            std::wstring text = Widen(subs[c]);
            LVITEMW sub{};
            sub.iSubItem = int(c);
            sub.pszText = text.data();
            SendMessageW(Hwnd(), LVM_SETITEMTEXTW, WPARAM(r), reinterpret_cast<LPARAM>(&sub));
        }
    }
    ApplySelection();
}

void ListViewPeer::ApplySelection() {
    const int want = List().SelectedIndex();
    LVITEMW clear{};
    clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(Hwnd(), LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&clear));
    if (want < 0) return;
    LVITEMW set{};
    set.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    set.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(Hwnd(), LVM_SETITEMSTATE, WPARAM(want), reinterpret_cast<LPARAM>(&set));
    SendMessageW(Hwnd(), LVM_ENSUREVISIBLE, WPARAM(want), FALSE);
}

void ListViewPeer::Update(forms::Property property) {
    if (!HasWindow() || !Model()) return;
    UpdatingScope updating(*this);
    switch (property) {
    case forms::Property::Items:
        if (columns_ != List().Columns().size()) ApplyColumns();
        ApplyRows();
        break;
    case forms::Property::SelectedIndex: ApplySelection(); break;
    default: WindowPeer::Update(property); break;
    }
}

std::optional<LRESULT> ListViewPeer::OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_NOTIFY) return WindowPeer::OnReflected(msg, wParam, lParam);
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        const bool selectionChanged = (change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED);
        if (!updating_ && selectionChanged)
            List().UserSelect(int(SendMessageW(Hwnd(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)));
        return 0;
    }
    if (hdr->code == LVN_ITEMACTIVATE) {
        List().UserActivate();
        return 0;
    }
    return std::nullopt;
}

}  // namespace tav::win32
