#pragma once
// The save-file manager: lists the host's save files and sends create,
// delete, import, export, set and comment requests to the host.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/image_list.h"
#include "forms/list_view.h"
#include "settings/save_file_row.h"

namespace tav {

class EditSFCommentForm;
class EnvConfig;
class Session;

// Ascending by number (column 0 as a signed 32-bit decimal, 0 when absent).
int FileListCmp(const SaveFileRow& a, const SaveFileRow& b);

class SFManagerForm : public forms::Form {
public:
    static constexpr const char* FileFilter = "TAVセーブファイル (*.tvs)|*.tvs|すべてのファイル (*.*)|*.*";

    // Lists the session's save files and sends the requests to its host.
    explicit SFManagerForm(std::shared_ptr<Session> session);
    ~SFManagerForm() override;

    bool RequestReset() const { return _RequestReset; }

    forms::Button* CreateButton = nullptr;
    forms::Button* DeleteButton = nullptr;
    forms::Button* ImportButton = nullptr;
    forms::Button* ExportButton = nullptr;
    forms::ListView* FileListView = nullptr;
    forms::Button* SetButton = nullptr;
    forms::Button* CancelButton = nullptr;
    forms::ImageList FileImageList;

    void CreateButton_Click();
    void DeleteButton_Click();
    void ImportButton_Click();
    void ExportButton_Click();
    void SetButton_Click();
    void CancelButton_Click();
    void FileListView_DoubleClick();
    void UpdateFileList();

private:
    // The selected row: its position and its number, none when column 0
    // holds no decimal number (such a row cannot be addressed at the host).
    struct Selection {
        int Row = -1;
        std::optional<int32_t> Number;
    };
    void Init();
    void SFManagerForm_FormClosed();
    uint32_t NewNumber() const;
    std::optional<Selection> Selected() const;
    bool IsSet(std::optional<int32_t> number) const;
    // The dialog was closed while a host call or the comment editor ran
    // (the module was ended from inside): the operation stops there.
    bool Closed() const { return closed_; }
    void Message(const std::string& text, const std::string& caption, forms::MessageBoxIcon icon);
    bool Confirm(const std::string& text, const std::string& caption, forms::MessageBoxIcon icon);

    std::shared_ptr<Session> session_;
    EnvConfig& config_;
    std::unique_ptr<EditSFCommentForm> _Comment;
    bool _RequestReset = false;
    bool closed_ = false;
};

}  // namespace tav
