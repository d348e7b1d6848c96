#include "save_files/sf_manager_form.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "forms/dpi.h"
#include "forms/message_box.h"
#include "forms/row_controls.h"
#include "module/session.h"
#include "save_files/edit_sf_comment_form.h"
#include "save_files/sf_manager_layout.h"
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
    // Under a high-contrast scheme the mark is drawn as the rows' text is.
    list.SchemeColor = SystemColor::WindowText;
    return list;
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
    MakeModuleDialog(std::string(SFManagerTitle), FormBorderStyle::FixedSingle,
                     {SFManagerClientWidth, SFManagerClientHeight});
    AutoScroll = true;
    const RowControls<SFManagerLayout> rows(*this);
    rows.Bind<"CreateButton">(CreateButton);
    rows.Bind<"DeleteButton">(DeleteButton);
    rows.Bind<"ImportButton">(ImportButton);
    rows.Bind<"ExportButton">(ExportButton);
    rows.Bind<"FileListView">(FileListView);
    rows.Bind<"SetButton">(SetButton);
    rows.Bind<"CancelButton">(CancelButton);
    // No label stands before the list: screen readers call it by what it holds.
    FileListView->AccessibleName = "セーブファイル";
    FileListView->FullRowSelect = true;
    FileListView->MultiSelect = false;
    for (const SFManagerColumn& column : SFManagerColumns)
        FileListView->AddColumn({std::string(column.Text), column.Width});

    FileImageList = SelectorImageList(Dpi());
    FileListView->SmallImages = &FileImageList;
    DpiChanged += [this] {
        FileImageList = SelectorImageList(Dpi());
        FileListView->SmallImagesChanged();
    };

    using F = SFManagerForm;
    Connect(CreateButton->Click, *this, &F::CreateButton_Click);
    Connect(DeleteButton->Click, *this, &F::DeleteButton_Click);
    Connect(ImportButton->Click, *this, &F::ImportButton_Click);
    Connect(ExportButton->Click, *this, &F::ExportButton_Click);
    Connect(SetButton->Click, *this, &F::SetButton_Click);
    Connect(CancelButton->Click, *this, &F::CancelButton_Click);
    Connect(FileListView->ItemActivate, *this, &F::FileListView_DoubleClick);
    Init();
}

SFManagerForm::~SFManagerForm() = default;

void SFManagerForm::Init() {
    _RequestReset = false;
    Connect(FormClosed, *this, &SFManagerForm::SFManagerForm_FormClosed);
    UpdateFileList();
}

// Closed from outside (the main window going away) while the comment
// editor is open: the editor goes first, its loop inside this one's.
void SFManagerForm::SFManagerForm_FormClosed() {
    closed_ = true;
    if (_Comment) _Comment->CloseWith(forms::DialogResult::Cancel);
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
