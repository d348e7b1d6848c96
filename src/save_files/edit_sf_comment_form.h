#pragma once
// The small dialog that edits the comment of one save file.
#include <string>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/list_view.h"
#include "forms/text_box.h"

namespace tav {

// One cell of a list view: the editor reads it once and writes it at most once.
struct ListCell {
    forms::ListView* View = nullptr;
    int Row = -1;
    int Column = -1;
    std::string Text() const;
    void Text(std::string text) const;
};

class EditSFCommentForm : public forms::Form {
public:
    EditSFCommentForm(forms::Platform& platform, const std::string& num, ListCell item);

    forms::Label* CommentLabel = nullptr;
    forms::TextBox* CommentTextBox = nullptr;
    forms::Button* OKButton = nullptr;
    forms::Button* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();

private:
    void Init(const std::string& num, ListCell item);
    ListCell Item;
};

}  // namespace tav
