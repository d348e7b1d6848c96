#pragma once
// A list view in details mode: the common control WC_LISTVIEW with report
// view, columns, rows of texts and one selection.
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
    WindowSpec Describe() override;
    void Initialize() override;

private:
    forms::ListView& List() const { return *static_cast<forms::ListView*>(Model()); }
    void ApplyColumns();
    void ApplyRows();
    void ApplySelection();

    ImageListHandle images_;
    size_t columns_ = 0;
};

}  // namespace tav::win32
