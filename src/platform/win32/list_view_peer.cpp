#include "platform/win32/list_view_peer.h"

#include <algorithm>
#include <cwchar>

#include "platform/win32/image_list_builder.h"
#include "platform/win32/notify_header.h"
#include "platform/win32/wide_text.h"

namespace tav::win32 {

WindowPeer::WindowSpec ListViewPeer::Describe() {
    WindowSpec spec;
    spec.ClassName = WC_LISTVIEWW;
    spec.SystemClass = true;
    // The list shares its image list: this peer owns it.
    spec.Style = WS_CHILD | LVS_REPORT | LVS_OWNERDATA | LVS_SHAREIMAGELISTS |
                 (List().MultiSelect ? 0 : LVS_SINGLESEL) | (List().HideSelection ? 0 : LVS_SHOWSELALWAYS) |
                 (List().HeaderClickable ? 0 : LVS_NOSORTHEADER) | (Model()->TabStop ? WS_TABSTOP : 0);
    spec.ExStyle = WS_EX_CLIENTEDGE;
    return spec;
}

void ListViewPeer::Initialize() {
    DWORD ex = LVS_EX_DOUBLEBUFFER;
    if (List().FullRowSelect) ex |= LVS_EX_FULLROWSELECT;
    if (List().GridLines) ex |= LVS_EX_GRIDLINES;
    SendMessageW(Hwnd(), LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
    ApplyColors();
    ApplyImages();
    epoch_ = List().RowsEpoch();
    ApplyColumns();
    ApplyRows();
}

// The scheme's window colours, as the system gives them now: a list keeps
// the ones of its making through a change of the scheme on some systems.
void ListViewPeer::ApplyColors() {
    SendMessageW(Hwnd(), LVM_SETBKCOLOR, 0, LPARAM(GetSysColor(COLOR_WINDOW)));
    SendMessageW(Hwnd(), LVM_SETTEXTCOLOR, 0, LPARAM(GetSysColor(COLOR_WINDOWTEXT)));
}

void ListViewPeer::ApplyImages() {
    if (!List().SmallImages) return;
    // The list holds the new one before the old one goes.
    ImageListHandle images = BuildImageList(*List().SmallImages, GetSysColor(COLOR_WINDOW));
    SendMessageW(Hwnd(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images.get()));
    images_ = std::move(images);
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
    const size_t count = List().Items().size();
    if (List().RowsEpoch() != epoch_) {
        // Rows went away: the list starts over as a new one would (no
        // selection, no focus, scrolled to the top).
        epoch_ = List().RowsEpoch();
        if (rows_ > 0) SendMessageW(Hwnd(), LVM_DELETEALLITEMS, 0, 0);
        rows_ = 0;
    }
    if (count != rows_) {
        // Rows appended keep the place the user scrolled to.
        SendMessageW(Hwnd(), LVM_SETITEMCOUNT, WPARAM(count), rows_ > 0 ? LVSICF_NOSCROLL : 0);
        rows_ = count;
    } else if (count > 0) {
        // Texts or images changed in place: the rows shown ask again.
        InvalidateRect(Hwnd(), nullptr, FALSE);
    }
    ApplySelection();
}

void ListViewPeer::ApplySelection() {
    const int want = List().SelectedIndex();
    const HWND list = Hwnd();
    auto setState = [list](int row, UINT state) {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = state;
        SendMessageW(list, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&item));
    };
    if (List().MultiSelect) {
        setState(-1, 0);
    } else {
        // Only the rows that hold the state lose it: clearing every row
        // would notify once per row.
        const int selected = int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
        const int focused = int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED));
        if (selected >= 0 && selected != want) setState(selected, 0);
        if (focused >= 0 && focused != want && focused != selected) setState(focused, 0);
        if (want >= 0 && selected == want && focused == want) {
            SendMessageW(list, LVM_ENSUREVISIBLE, WPARAM(want), FALSE);
            return;
        }
    }
    if (want < 0) return;
    setState(want, LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageW(list, LVM_ENSUREVISIBLE, WPARAM(want), FALSE);
}

void ListViewPeer::GiveCell(NMLVDISPINFOW& info) const {
    LVITEMW& item = info.item;
    const auto& rows = List().Items();
    if (item.iItem < 0 || size_t(item.iItem) >= rows.size()) return;
    const forms::ListViewItem& row = rows[size_t(item.iItem)];
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const size_t column = size_t(item.iSubItem);
        const std::wstring text =
            item.iSubItem >= 0 && column < row.SubItems.size() ? Widen(row.SubItems[column]) : std::wstring();
        const size_t n = std::min(text.size(), size_t(item.cchTextMax - 1));
        std::wmemcpy(item.pszText, text.data(), n);
        item.pszText[n] = L'\0';
    }
    // A row without an image shows none (image 0 is the first image, not "none").
    if ((item.mask & LVIF_IMAGE) && item.iSubItem == 0)
        item.iImage = row.ImageIndex >= 0 ? row.ImageIndex : I_IMAGENONE;
}

LRESULT ListViewPeer::FindRow(const NMLVFINDITEMW& find) const {
    const LVFINDINFOW& info = find.lvfi;
    if (!(info.flags & (LVFI_STRING | LVFI_PARTIAL)) || !info.psz) return -1;
    const auto& rows = List().Items();
    const int count = int(rows.size());
    if (count == 0) return -1;
    const std::wstring wanted = info.psz;
    const bool partial = (info.flags & LVFI_PARTIAL) != 0;
    // As the list searches its own rows: from the start row to the end, then
    // (when asked to wrap) from the top, case ignored.
    const bool wrap = (info.flags & LVFI_WRAP) != 0;
    int start = std::max(0, find.iStart);
    if (start >= count) {
        if (!wrap) return -1;
        start = 0;
    }
    const int span = wrap ? count : count - start;
    for (int k = 0; k < span; ++k) {
        const int i = (start + k) % count;
        const auto& subs = rows[size_t(i)].SubItems;
        const std::wstring text = subs.empty() ? std::wstring() : Widen(subs[0]);
        const bool match =
            partial ? text.size() >= wanted.size() && _wcsnicmp(text.c_str(), wanted.c_str(), wanted.size()) == 0
                    : _wcsicmp(text.c_str(), wanted.c_str()) == 0;
        if (match) return i;
    }
    return -1;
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
    case forms::Property::Image: ApplyImages(); break;
    default: WindowPeer::Update(property); break;
    }
}

LRESULT ListViewPeer::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SYSCOLORCHANGE && Model()) {
        // The list takes the new scheme first; its colours and images follow.
        const LRESULT r = Default(msg, wParam, lParam);
        ApplyColors();
        ApplyImages();
        InvalidateRect(Hwnd(), nullptr, TRUE);
        return r;
    }
    return WindowPeer::HandleMessage(msg, wParam, lParam);
}

std::optional<LRESULT> ListViewPeer::OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_NOTIFY) return WindowPeer::OnReflected(msg, wParam, lParam);
    switch (NotifyHeader(lParam).code) {
    case LVN_GETDISPINFOW: GiveCell(*reinterpret_cast<NMLVDISPINFOW*>(lParam)); return 0;
    case LVN_ODFINDITEMW: return FindRow(*reinterpret_cast<const NMLVFINDITEMW*>(lParam));
    case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        const bool selectionChanged =
            (change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED);
        if (!updating_ && selectionChanged)
            List().UserSelect(int(SendMessageW(Hwnd(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)));
        return 0;
    }
    case LVN_ODSTATECHANGED: {
        const auto* change = reinterpret_cast<const NMLVODSTATECHANGE*>(lParam);
        if (!updating_ && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED))
            List().UserSelect(int(SendMessageW(Hwnd(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)));
        return 0;
    }
    case LVN_ITEMACTIVATE: List().UserActivate(); return 0;
    default: return std::nullopt;
    }
}

}  // namespace tav::win32
