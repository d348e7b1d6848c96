#include "save_files/sf_manager_form.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "forms/dpi.h"
#include "forms/message_box.h"
#include "module/session.h"
#include "save_files/edit_sf_comment_form.h"
#include "settings/env_config.h"

namespace tav {

using namespace forms;

namespace {

int32_t NumberOf(const SaveFileRow& row) { return ParseSaveFileNumber(row[0]).value_or(0); }

// The set-row marker: a small right-pointing triangle in a 16 x 16 cell,
// scaled with the cell to the DPI as the row's text is.
Image SelectorImage(int dpi) {
    const int side = ScaleForDpi(16, dpi);
    Image img;
    img.Width = side;
    img.Height = side;
    img.Pixels.assign(size_t(side) * size_t(side), 0x00000000u);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The pixel of the 96-DPI cell this one shows.
            const int u = x * 16 / side;
            const int v = y * 16 / side;
            const int half = 11 - u;
            if (u >= 4 && u <= 11 && v >= 8 - half && v <= 7 + half) img.Pixels[size_t(y * side + x)] = 0xFF0050C8u;
        }
    return img;
}

ImageList SelectorImageList(int dpi) {
    ImageList list;
    list.ImageSize = {ScaleForDpi(16, dpi), ScaleForDpi(16, dpi)};
    list.Keys = {"Selector"};
    list.Images = {SelectorImage(dpi)};
    return list;
}

Button& AddButton(Form& form, const char* name, const char* text, Rect bounds, int tab) {
    auto& b = form.Add<Button>(name);
    b.Text(text);
    b.Bounds(bounds);
    b.TabIndex = tab;
    return b;
}

std::string Unsigned(int32_t number) { return std::to_string(uint32_t(number)); }

// The host's answer; the dialog's own closing tells whether to go on.
Raised RaiseSaveFile(const Session& session, TAVLIB_UI_SAVE_FILE command, const EventArg& a2, const EventArg& a3 = {}) {
    return session.Raise(TAVLIB_UI_EVENT_SAVE_FILE, EventArg::Number(command), a2, a3);
}

}  // namespace

int FileListCmp(const SaveFileRow& a, const SaveFileRow& b) {
    const int32_t x = NumberOf(a), y = NumberOf(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

SFManagerForm::SFManagerForm(std::shared_ptr<Session> session)
    : Form(session->Platform(), "SFManagerForm"), session_(std::move(session)), config_(session_->Config()) {
    MakeModuleDialog("セーブファイルマネージャ", FormBorderStyle::FixedSingle, {484, 464});
    AutoScroll = true;

    CreateButton = &AddButton(*this, "CreateButton", "新規作成", {12, 12, 75, 23}, 0);
    DeleteButton = &AddButton(*this, "DeleteButton", "削除", {93, 12, 75, 23}, 1);
    ImportButton = &AddButton(*this, "ImportButton", "インポート", {316, 12, 75, 23}, 2);
    ExportButton = &AddButton(*this, "ExportButton", "エクスポート", {397, 12, 75, 23}, 3);
    FileListView = &Add<ListView>("FileListView");
    FileListView->Bounds({12, 41, 460, 382});
    FileListView->TabIndex = 4;
    // No label stands before the list: screen readers call it by what it holds.
    FileListView->AccessibleName = "セーブファイル";
    FileListView->FullRowSelect = true;
    FileListView->MultiSelect = false;
    for (auto [text, width] :
         {std::pair{"No.", 43}, {"作成者", 100}, {"最終更新日時", 110}, {"最終更新者", 100}, {"コメント", 77}})
        FileListView->AddColumn({text, width});
    SetButton = &AddButton(*this, "SetButton", "セット", {316, 429, 75, 23}, 5);
    CancelButton = &AddButton(*this, "CancelButton", "キャンセル", {397, 429, 75, 23}, 6);

    FileImageList = SelectorImageList(Dpi());
    FileListView->SmallImages = &FileImageList;
    DpiChanged += [this] {
        FileImageList = SelectorImageList(Dpi());
        FileListView->SmallImagesChanged();
    };

    CreateButton->Click += [this] { CreateButton_Click(); };
    DeleteButton->Click += [this] { DeleteButton_Click(); };
    ImportButton->Click += [this] { ImportButton_Click(); };
    ExportButton->Click += [this] { ExportButton_Click(); };
    SetButton->Click += [this] { SetButton_Click(); };
    CancelButton->Click += [this] { CancelButton_Click(); };
    FileListView->ItemActivate += [this] { FileListView_DoubleClick(); };
    Init();
}

SFManagerForm::~SFManagerForm() = default;

void SFManagerForm::Init() {
    _RequestReset = false;
    // Closed from outside (the main window going away) while the comment
    // editor is open: the editor goes first, its loop inside this one's.
    FormClosed += [this] {
        closed_ = true;
        if (_Comment) _Comment->CloseWith(forms::DialogResult::Cancel);
    };
    UpdateFileList();
}

void SFManagerForm::UpdateFileList() {
    FileListView->ClearItems();
    auto& list = config_.SaveFileManagerList();
    // The order of FileListCmp, with each number parsed once rather than at
    // every comparison; the model's list keeps that order.
    // A row without a number sorts as 0 and is never the set one.
    std::vector<std::pair<std::optional<int32_t>, size_t>> order;
    order.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) order.emplace_back(ParseSaveFileNumber(list[i][SaveFileNumberColumn]), i);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first.value_or(0) < b.first.value_or(0); });
    std::vector<SaveFileRow> sorted;
    sorted.reserve(list.size());
    for (const auto& [number, i] : order) sorted.push_back(std::move(list[i]));
    list = std::move(sorted);
    // One change for all rows: the list's window takes them in one go.
    std::vector<ListViewItem> rows;
    rows.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        ListViewItem item;
        item.SubItems.reserve(list[i].size());
        for (const auto& col : list[i]) item.SubItems.push_back(col.value_or(""));
        item.ImageIndex = IsSet(order[i].first) ? 0 : -1;
        rows.push_back(std::move(item));
    }
    FileListView->AddItems(std::move(rows));
}

bool SFManagerForm::IsSet(std::optional<int32_t> number) const {
    // 0xFFFFFFFF is the model's "nothing set", not the number -1.
    const uint32_t set = config_.SelectSaveFile();
    return number && set != 0xFFFFFFFFu && uint32_t(*number) == set;
}

uint32_t SFManagerForm::NewNumber() const {
    const auto& list = config_.SaveFileManagerList();
    if (list.empty()) return 1;
    // Unsigned arithmetic: the highest number plus one wraps instead of overflowing.
    return uint32_t(NumberOf(list.back())) + 1u;
}

std::optional<SFManagerForm::Selection> SFManagerForm::Selected() const {
    const int row = FileListView->SelectedIndex();
    if (row < 0) return std::nullopt;
    return Selection{row, ParseSaveFileNumber(FileListView->Items()[size_t(row)].SubItems.at(SaveFileNumberColumn))};
}

void SFManagerForm::Message(const std::string& text, const std::string& caption, MessageBoxIcon icon) {
    ShowMessageBox(GetFormPlatform(), this, text, caption, MessageBoxButtons::OK, icon);
}

bool SFManagerForm::Confirm(const std::string& text, const std::string& caption, MessageBoxIcon icon) {
    return ShowMessageBox(GetFormPlatform(), this, text, caption, MessageBoxButtons::YesNo, icon) ==
           forms::DialogResult::Yes;
}

void SFManagerForm::CreateButton_Click() {
    const uint32_t number = NewNumber();
    const Raised r = RaiseSaveFile(*session_, TAVLIB_UI_SAVE_FILE_CREATE, EventArg::Unsigned(number));
    if (!r.Attached() || Closed()) return;
    if (Accepted(r.Answer)) UpdateFileList();
    else Message("新規作成できません", "新規作成", MessageBoxIcon::Error);
}

void SFManagerForm::DeleteButton_Click() {
    const auto sel = Selected();
    if (!sel) return Message("削除するセーブデータを選択してください", "削除", MessageBoxIcon::Information);
    if (IsSet(sel->Number))
        return Message("セットされているセーブデータは削除できません", "削除", MessageBoxIcon::Error);
    if (!sel->Number) return Message("削除できません", "削除", MessageBoxIcon::Error);
    const int32_t number = *sel->Number;
    if (!Confirm("No." + Unsigned(number) + " を削除します。\nよろしいですか?", "削除", MessageBoxIcon::Warning) ||
        Closed())
        return;
    const Raised r = RaiseSaveFile(*session_, TAVLIB_UI_SAVE_FILE_DELETE, EventArg::Unsigned(uint32_t(number)));
    if (!r.Attached() || Closed()) return;
    if (Accepted(r.Answer)) UpdateFileList();
    else Message("削除できません", "削除", MessageBoxIcon::Error);
}

void SFManagerForm::ImportButton_Click() {
    const auto path = GetFormPlatform().ShowOpenFileDialog(this, "インポート", FileFilter, 1);
    if (!path || path->empty() || Closed()) return;
    const uint32_t number = NewNumber();
    const Raised r =
        RaiseSaveFile(*session_, TAVLIB_UI_SAVE_FILE_IMPORT, EventArg::Unsigned(number), EventArg::Text(*path));
    if (!r.Attached() || Closed()) return;
    if (Accepted(r.Answer)) UpdateFileList();
    else Message("インポートできません", "インポート", MessageBoxIcon::Error);
}

void SFManagerForm::ExportButton_Click() {
    const auto sel = Selected();
    if (!sel)
        return Message("エクスポートするセーブデータを選択してください", "エクスポート", MessageBoxIcon::Information);
    if (IsSet(sel->Number))
        return Message("セットされているセーブデータはエクスポートできません", "エクスポート", MessageBoxIcon::Error);
    if (!sel->Number) return Message("エクスポートできません", "エクスポート", MessageBoxIcon::Error);
    const int32_t number = *sel->Number;
    const auto path = GetFormPlatform().ShowSaveFileDialog(this, "エクスポート", FileFilter, 1);
    if (!path || path->empty() || Closed()) return;
    const Raised r = RaiseSaveFile(*session_, TAVLIB_UI_SAVE_FILE_EXPORT, EventArg::Text(*path),
                                   EventArg::Unsigned(uint32_t(number)));
    if (!r.Attached() || Closed()) return;
    if (!Accepted(r.Answer)) Message("エクスポートできません", "エクスポート", MessageBoxIcon::Error);
}

void SFManagerForm::SetButton_Click() {
    const auto sel = Selected();
    if (!sel) return Message("セットするセーブデータを選択してください", "セット", MessageBoxIcon::Information);
    if (IsSet(sel->Number)) return Message("すでにセットされています", "セット", MessageBoxIcon::Information);
    if (!sel->Number) return Message("セットできません", "セット", MessageBoxIcon::Error);
    const int32_t number = *sel->Number;
    if (!Confirm("No." + Unsigned(number) + " をセットしてタイトルに戻ります。\nよろしいですか?", "セット",
                 MessageBoxIcon::Question) ||
        Closed())
        return;
    const Raised r = RaiseSaveFile(*session_, TAVLIB_UI_SAVE_FILE_SET, EventArg::Unsigned(uint32_t(number)));
    if (!r.Attached() || Closed()) return;
    if (Accepted(r.Answer)) {
        _RequestReset = true;
        CloseWith(forms::DialogResult::OK);
    } else {
        Message("セットできません", "セット", MessageBoxIcon::Error);
    }
}

void SFManagerForm::CancelButton_Click() { CloseWith(forms::DialogResult::Cancel); }

void SFManagerForm::FileListView_DoubleClick() {
    const auto sel = Selected();
    if (!sel || _Comment) return;
    if (!sel->Number) return Message("コメントを変更できません", "コメント変更", MessageBoxIcon::Error);
    const ListCell cell{FileListView, sel->Row, int(SaveFileCommentColumn)};
    const std::string before = cell.Text();
    const std::string shown = FileListView->Items()[size_t(sel->Row)].SubItems.at(SaveFileNumberColumn);
    _Comment = std::make_unique<EditSFCommentForm>(GetFormPlatform(), shown, cell);
    _Comment->ShowDialog(this);
    _Comment.reset();
    if (Closed()) return;
    const std::string after = cell.Text();
    if (after == before) return;
    const uint32_t number = uint32_t(*sel->Number);
    const std::string ansi = session_->Codec().ToAnsi(after);
    const Raised r =
        RaiseSaveFile(*session_, TAVLIB_UI_SAVE_FILE_COMMENT, EventArg::Unsigned(number), EventArg::Text(after));
    if (!r.Attached()) return cell.Text(before);
    if (Closed()) return;
    if (!Accepted(r.Answer)) {
        cell.Text(before);
        Message("コメントを変更できません", "コメント変更", MessageBoxIcon::Error);
        return;
    }
    // The row shown is the model's row at the same place, unless the host
    // refilled the list meanwhile; with two rows of one number this keeps
    // the comment on the row that was edited.
    auto& list = config_.SaveFileManagerList();
    const size_t row = size_t(sel->Row);
    if (row < list.size() && ParseSaveFileNumber(list[row][SaveFileNumberColumn]) == sel->Number)
        list[row][SaveFileCommentColumn] = session_->Codec().FromAnsi(ansi.c_str());
    else config_.SaveFileComment(number, ansi.c_str());
}

}  // namespace tav
