#include "save_files/edit_sf_comment_form.h"

#include "forms/row_controls.h"
#include "save_files/edit_sf_comment_layout.h"

namespace tav {

using namespace forms;

std::string ListCell::Text() const {
    if (!View || Row < 0 || Row >= int(View->Items().size())) return {};
    const auto& subs = View->Items()[size_t(Row)].SubItems;
    return Column >= 0 && Column < int(subs.size()) ? subs[size_t(Column)] : std::string();
}

void ListCell::Text(std::string text) const {
    if (View) View->SetSubItem(Row, Column, std::move(text));
}

EditSFCommentForm::EditSFCommentForm(Platform& platform, const std::string& num, ListCell item)
    : Form(platform, "EditSFCommentForm") {
    MakeModuleDialog(std::string(EditSFCommentTitle), FormBorderStyle::FixedSingle,
                     {EditSFCommentClientWidth, EditSFCommentClientHeight});
    AutoScroll = true;
    const RowControls<EditSFCommentLayout> rows(*this);
    rows.Bind<"CommentLabel">(CommentLabel);
    rows.Bind<"CommentTextBox">(CommentTextBox);
    rows.Bind<"OKButton">(OKButton);
    rows.Bind<"CancelButton">(CancelButton);
    Connect(OKButton->Click, *this, &EditSFCommentForm::OKButton_Click);
    Connect(CancelButton->Click, *this, &EditSFCommentForm::CancelButton_Click);
    Init(num, item);
}

void EditSFCommentForm::Init(const std::string& num, ListCell item) {
    Item = item;
    CommentLabel->Text("No." + num + " のコメントを入力してください");
    CommentTextBox->Text(Item.Text());
}

void EditSFCommentForm::OKButton_Click() {
    Item.Text(CommentTextBox->Text());
    CloseWith(forms::DialogResult::OK);
}

void EditSFCommentForm::CancelButton_Click() { CloseWith(forms::DialogResult::Cancel); }

}  // namespace tav
