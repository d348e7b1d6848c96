#include "save_files/edit_sf_comment_form.h"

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
    MakeModuleDialog("コメント編集", FormBorderStyle::FixedSingle, {344, 100});
    AutoScroll = true;

    CommentLabel = &Add<Label>("CommentLabel");
    CommentLabel->Bounds({12, 14, 122, 12});
    CommentLabel->Text("コメントを入力してください");
    CommentLabel->TabIndex = 0;
    CommentTextBox = &Add<TextBox>("CommentTextBox");
    CommentTextBox->Bounds({12, 37, 320, 19});
    CommentTextBox->TabIndex = 1;
    OKButton = &Add<Button>("OKButton");
    OKButton->Bounds({176, 65, 75, 23});
    OKButton->Text("OK");
    OKButton->TabIndex = 2;
    CancelButton = &Add<Button>("CancelButton");
    CancelButton->Bounds({257, 65, 75, 23});
    CancelButton->Text("キャンセル");
    CancelButton->TabIndex = 3;
    OKButton->Click += [this] { OKButton_Click(); };
    CancelButton->Click += [this] { CancelButton_Click(); };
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
