#pragma once
// The save-file manager: lists the host's save files and sends create,
// delete, import, export, set and comment requests to the host.
#include <cstdint>
#include <memory>
#include <string>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/image_list.h"
#include "forms/list_view.h"
#include "settings/save_file_row.h"

namespace tav {

class EditSFCommentForm;
class EnvConfig;

// Ascending by number (column 0 as a signed 32-bit decimal, 0 when absent).
int FileListCmp(const SaveFileRow& a, const SaveFileRow& b);

class SFManagerForm : public forms::Form {
public:
    static constexpr const char* FileFilter = "TAVセーブファイル (*.tvs)|*.tvs|すべてのファイル (*.*)|*.*";

    SFManagerForm(forms::Platform& platform, EnvConfig& config);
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
    void Init();
    uint32_t NewNumber() const;
    std::optional<int32_t> SelectedNumber() const;
    bool IsSet(int32_t number) const;
    void Message(const std::string& text, const std::string& caption, forms::MessageBoxIcon icon);
    bool Confirm(const std::string& text, const std::string& caption, forms::MessageBoxIcon icon);

    EnvConfig& config_;
    std::unique_ptr<EditSFCommentForm> _Comment;
    bool _RequestReset = false;
};

}  // namespace tav
