#pragma once
// A list view in details mode: the common control WC_LISTVIEW with report
// view, columns, rows of texts and one selection. The window is a virtual
// (owner-data) list over the model's rows: it asks for the texts of the rows
// it paints, so filling it costs the same for ten rows as for ten thousand.
#include "forms/list_view.h"
#include "platform/win32/handles.h"
#include "platform/win32/window_peer.h"

namespace tav::win32 {

class ListViewPeer final : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Update(forms::Property property) override;
    std::optional<LRESULT> OnReflected(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    WindowSpec Describe() override;
    void Initialize() override;

private:
    forms::ListView& List() const { return *static_cast<forms::ListView*>(Model()); }
    void ApplyColors();
    void ApplyImages();
    void ApplyColumns();
    void ApplyRows();
    void ApplySelection();
    void GiveCell(NMLVDISPINFOW& info) const;
    // The row whose first column starts with (or is) the text asked for.
    LRESULT FindRow(const NMLVFINDITEMW& find) const;

    ImageListHandle images_;
    size_t columns_ = 0;
    size_t rows_ = 0;     // the row count the window has
    uint64_t epoch_ = 0;  // the model's RowsEpoch() it was given
};

}  // namespace tav::win32
