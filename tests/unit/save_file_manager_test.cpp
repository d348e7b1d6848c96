// The save-file manager and its comment editor, with a host that keeps
// its save files and refills the model from inside its callback.
#include <gtest/gtest.h>

#include <map>

#include "host_text.h"
#include "module_fixture.h"
#include "save_files/edit_sf_comment_form.h"
#include "save_files/sf_manager_form.h"

namespace tav_test {
namespace {

using tav::SFManagerForm;
using tav::forms::DialogResult;
using tav::forms::MessageBoxIcon;
using Log = std::vector<std::string>;

class SaveFiles : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        Answer([this](const EventRecord& r) { return Serve(r); });
    }
    // The host: numbers → comment; it pushes the whole list back on change.
    TAVLIB_RESULT Serve(const EventRecord& r) {
        if (r.Kind != TAVLIB_UI_EVENT_SAVE_FILE) return TAVLIB_RESULT_OK;
        if (refuse) return TAVLIB_RESULT_ERROR;
        switch (r.Arg[0]) {
        case TAVLIB_UI_SAVE_FILE_CREATE:
        case TAVLIB_UI_SAVE_FILE_IMPORT: files[std::to_string(uint32_t(r.Arg[1]))] = ""; break;
        case TAVLIB_UI_SAVE_FILE_DELETE: files.erase(std::to_string(uint32_t(r.Arg[1]))); break;
        default: return TAVLIB_RESULT_OK;
        }
        Push();
        return TAVLIB_RESULT_OK;
    }
    void Push() {
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_CLEAR_LIST), nullptr, nullptr);
        for (auto& [num, comment] : files) {
            // The host speaks Shift-JIS.
            const std::string creator = tav_test::HostText().ToAnsi("作成者"),
                              updater = tav_test::HostText().ToAnsi("更新者");
            const std::string sjisComment = tav_test::HostText().ToAnsi(comment);
            const char* row[] = {num.c_str(), creator.c_str(), "2009/03/05", updater.c_str(), sjisComment.c_str()};
            TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_ADD_LIST), row, nullptr);
        }
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_SET), V(set), nullptr);
    }
    std::unique_ptr<SFManagerForm> Open() {
        auto m = std::make_unique<SFManagerForm>(Session());
        ClearEvents();
        return m;
    }
    std::vector<std::string> Numbers(SFManagerForm& m) {
        std::vector<std::string> out;
        for (auto& item : m.FileListView->Items()) out.push_back(item.SubItems.at(0));
        return out;
    }
    std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (auto& b : platform.MessageBoxes()) out.push_back(b.Text);
        return out;
    }
    std::map<std::string, std::string> files;
    intptr_t set = 0;
    bool refuse = false;
};

// One control of a dialog as the user sees it: where, what it says, when Tab
// reaches it.
struct Placed {
    const char* Name;
    tav::forms::ControlKind Kind;
    tav::forms::Rect Bounds;
    const char* Text;
    int TabIndex;
};

void ExpectPlaced(tav::forms::Form& dialog, const std::vector<Placed>& controls) {
    for (const Placed& p : controls) {
        SCOPED_TRACE(p.Name);
        tav::forms::Control* c = dialog.Find(p.Name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Parent(), &dialog);
        EXPECT_EQ(c->Kind(), p.Kind);
        EXPECT_EQ(c->Bounds(), p.Bounds);
        EXPECT_EQ(c->Text(), p.Text);
        EXPECT_EQ(c->TabIndex, p.TabIndex);
        EXPECT_TRUE(c->Visible());
    }
    EXPECT_EQ(dialog.Controls().size(), controls.size());
}

TEST_F(SaveFiles, TheManagerAndTheEditorAreLaidOutAsDocumented) {
    using K = tav::forms::ControlKind;
    auto m = Open();
    EXPECT_EQ(m->Text(), "セーブファイルマネージャ");
    EXPECT_EQ(m->ClientSize(), (tav::forms::Size{484, 464}));
    EXPECT_EQ(m->BorderStyle(), tav::forms::FormBorderStyle::FixedSingle);
    ExpectPlaced(*m, {
                         {"CreateButton", K::Button, {12, 12, 75, 23}, "新規作成", 0},
                         {"DeleteButton", K::Button, {93, 12, 75, 23}, "削除", 1},
                         {"ImportButton", K::Button, {316, 12, 75, 23}, "インポート", 2},
                         {"ExportButton", K::Button, {397, 12, 75, 23}, "エクスポート", 3},
                         {"FileListView", K::ListView, {12, 41, 460, 382}, "", 4},
                         {"SetButton", K::Button, {316, 429, 75, 23}, "セット", 5},
                         {"CancelButton", K::Button, {397, 429, 75, 23}, "キャンセル", 6},
                     });
    std::vector<std::pair<std::string, int>> columns;
    for (const auto& c : m->FileListView->Columns()) columns.emplace_back(c.Text, c.Width);
    EXPECT_EQ(columns,
              (std::vector<std::pair<std::string, int>>{
                  {"No.", 43}, {"作成者", 100}, {"最終更新日時", 110}, {"最終更新者", 100}, {"コメント", 77}}));
    EXPECT_FALSE(m->FileListView->MultiSelect);
    EXPECT_TRUE(m->FileListView->FullRowSelect);

    tav::forms::ListView list("List");
    list.AddItems({tav::forms::ListViewItem{{"12", "", "", "", "前の"}}});
    tav::EditSFCommentForm editor(platform, "12", {&list, 0, 4});
    EXPECT_EQ(editor.Text(), "コメント編集");
    EXPECT_EQ(editor.ClientSize(), (tav::forms::Size{344, 100}));
    EXPECT_EQ(editor.BorderStyle(), tav::forms::FormBorderStyle::FixedSingle);
    ExpectPlaced(editor, {
                             {"CommentLabel", K::Label, {12, 14, 122, 12}, "No.12 のコメントを入力してください", 0},
                             {"CommentTextBox", K::TextBox, {12, 37, 320, 19}, "前の", 1},
                             {"OKButton", K::Button, {176, 65, 75, 23}, "OK", 2},
                             {"CancelButton", K::Button, {257, 65, 75, 23}, "キャンセル", 3},
                         });
    // Sized to its text: the longer text it is given widens it.
    EXPECT_TRUE(editor.CommentLabel->AutoSize);
}

TEST_F(SaveFiles, EmptyListCreatesNumberOneAndRefusesSelections) {
    auto m = Open();
    EXPECT_EQ(m->FileListView->Columns().size(), 5u);
    m->DeleteButton->PerformClick();
    m->ExportButton->PerformClick();
    m->SetButton->PerformClick();
    EXPECT_EQ(Boxes(), (Log{"削除するセーブデータを選択してください", "エクスポートするセーブデータを選択してください",
                            "セットするセーブデータを選択してください"}));
    EXPECT_TRUE(Events().empty());
    m->CreateButton->PerformClick();
    EXPECT_EQ(Events(), (Log{"EVENT8 3 1 0 0"}));
    EXPECT_EQ(Numbers(*m), (Log{"1"}));
}

TEST_F(SaveFiles, SortedByNumberAndCreateTakesTheNextOne) {
    files = {{"5", ""}, {"1", ""}, {"2", ""}};
    Push();
    // The model holds them in any order; the manager sorts the model itself.
    auto m = Open();
    EXPECT_EQ(Numbers(*m), (Log{"1", "2", "5"}));
    EXPECT_EQ(*Config().SaveFileManagerList().front()[0], "1");
    m->CreateButton->PerformClick();
    EXPECT_EQ(Events(), (Log{"EVENT8 3 6 0 0"}));
    EXPECT_EQ(Numbers(*m), (Log{"1", "2", "5", "6"}));
}

TEST_F(SaveFiles, NewNumberWrapsInsteadOfOverflowing) {
    files = {{"2147483647", ""}};
    Push();
    auto m = Open();
    m->CreateButton->PerformClick();
    ASSERT_EQ(TheHost().Log.size(), 1u);
    EXPECT_EQ(uint32_t(TheHost().Log[0].Arg[1]), 0x80000000u);
}

TEST_F(SaveFiles, SetRowIsMarkedAndProtected) {
    files = {{"1", ""}, {"2", ""}};
    set = 2;
    Push();
    auto m = Open();
    EXPECT_EQ(m->FileListView->Items()[0].ImageIndex, -1);
    EXPECT_EQ(m->FileListView->Items()[1].ImageIndex, 0);
    m->FileListView->UserSelect(1);
    m->DeleteButton->PerformClick();
    m->ExportButton->PerformClick();
    m->SetButton->PerformClick();
    EXPECT_EQ(Boxes(), (Log{"セットされているセーブデータは削除できません",
                            "セットされているセーブデータはエクスポートできません", "すでにセットされています"}));
    EXPECT_EQ(platform.MessageBoxes()[0].Icon, MessageBoxIcon::Error);
    EXPECT_EQ(platform.MessageBoxes()[2].Icon, MessageBoxIcon::Information);
    EXPECT_TRUE(Events().empty());
    // After the host clears the list nothing is set.
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_CLEAR_LIST), nullptr, nullptr);
    const char* row[] = {"2", nullptr};
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_ADD_LIST), row, nullptr);
    m->UpdateFileList();
    EXPECT_EQ(m->FileListView->Items()[0].ImageIndex, -1);
}

TEST_F(SaveFiles, DeleteAsksFirstAndWritesTheNumberUnsigned) {
    files = {{"007", ""}, {"9", ""}};
    Push();
    auto m = Open();
    m->FileListView->UserSelect(0);
    EXPECT_EQ(m->FileListView->Items()[0].SubItems[0], "007");
    platform.QueueAnswer(DialogResult::No);
    m->DeleteButton->PerformClick();
    EXPECT_TRUE(Events().empty());
    platform.QueueAnswer(DialogResult::Yes);
    m->DeleteButton->PerformClick();
    EXPECT_EQ(platform.MessageBoxes().back().Text, "No.7 を削除します。\nよろしいですか?");
    EXPECT_EQ(platform.MessageBoxes().back().Icon, MessageBoxIcon::Warning);
    EXPECT_EQ(Events(), (Log{"EVENT8 4 7 0 0"}));
}

TEST_F(SaveFiles, ImportAndExportThroughFileDialogs) {
    files = {{"3", ""}};
    Push();
    auto m = Open();
    platform.QueueFileAnswer(std::nullopt);
    m->ImportButton->PerformClick();
    EXPECT_TRUE(Events().empty());
    platform.QueueFileAnswer("C:\\セーブ\\a.tvs");
    m->ImportButton->PerformClick();
    ASSERT_EQ(TheHost().Log.size(), 1u);
    EXPECT_EQ(TheHost().Log[0].Arg[0], uintptr_t(TAVLIB_UI_SAVE_FILE_IMPORT));
    EXPECT_EQ(TheHost().Log[0].Arg[1], 4u);
    EXPECT_EQ(TheHost().Texts.back(), "C:\\\x83\x5a\x81\x5b\x83\x75\\a.tvs");
    const auto& dialog = platform.FileDialogs().back();
    EXPECT_EQ(dialog.Title, "インポート");
    EXPECT_EQ(dialog.Filter, "TAVセーブファイル (*.tvs)|*.tvs|すべてのファイル (*.*)|*.*");
    EXPECT_EQ(dialog.FilterIndex, 1);
    EXPECT_EQ(dialog.Owner, m.get());
    // Export: path first, then the number; the list is not rebuilt.
    ClearEvents();
    m->FileListView->UserSelect(0);
    platform.QueueFileAnswer("out.tvs");
    m->ExportButton->PerformClick();
    ASSERT_EQ(TheHost().Log.size(), 1u);
    EXPECT_EQ(TheHost().Log[0].Arg[0], uintptr_t(TAVLIB_UI_SAVE_FILE_EXPORT));
    EXPECT_EQ(TheHost().Log[0].Arg[2], 3u);
    EXPECT_EQ(m->FileListView->SelectedIndex(), 0);
    EXPECT_TRUE(platform.FileDialogs().back().Save);
}

TEST_F(SaveFiles, FailuresShowTheirMessages) {
    files = {{"1", ""}, {"2", ""}};
    Push();
    auto m = Open();
    refuse = true;
    m->CreateButton->PerformClick();
    m->FileListView->UserSelect(1);
    platform.QueueAnswer(DialogResult::Yes);
    m->DeleteButton->PerformClick();
    platform.QueueFileAnswer("x");
    m->ImportButton->PerformClick();
    platform.QueueFileAnswer("y");
    m->ExportButton->PerformClick();
    platform.QueueAnswer(DialogResult::Yes);
    m->SetButton->PerformClick();
    const Log expected{"新規作成できません",     "No.2 を削除します。\nよろしいですか?",
                       "削除できません",         "インポートできません",
                       "エクスポートできません", "No.2 をセットしてタイトルに戻ります。\nよろしいですか?",
                       "セットできません"};
    EXPECT_EQ(Boxes(), expected);
    EXPECT_FALSE(m->RequestReset());
    EXPECT_EQ(Numbers(*m), (Log{"1", "2"}));
}

TEST_F(SaveFiles, CommentEditing) {
    files = {{"12", "古い"}};
    Push();
    auto m = Open();
    m->FileListView->UserSelect(0);
    std::string label, shownText;
    std::string typed = "新しい";
    bool ok = true;
    platform.RegisterDialogDriver("EditSFCommentForm", [&](tav::forms::Form& f) {
        auto& e = static_cast<tav::EditSFCommentForm&>(f);
        label = e.CommentLabel->Text();
        shownText = e.CommentTextBox->Text();
        e.CommentTextBox->UserSetText(typed);
        (ok ? e.OKButton : e.CancelButton)->PerformClick();
    });
    m->FileListView->UserActivate();
    EXPECT_EQ(label, "No.12 のコメントを入力してください");
    EXPECT_EQ(shownText, "古い");
    ASSERT_EQ(TheHost().Log.size(), 1u);
    EXPECT_EQ(TheHost().Log[0].Arg[0], uintptr_t(TAVLIB_UI_SAVE_FILE_COMMENT));
    EXPECT_EQ(TheHost().Log[0].Arg[1], 12u);
    EXPECT_EQ(TheHost().Texts.back(), "\x90\x56\x82\xb5\x82\xa2");
    EXPECT_EQ(*Config().SaveFileManagerList()[0][4], "新しい");
    // Cancel, or OK with the same text: no call.
    ClearEvents();
    ok = false;
    m->FileListView->UserActivate();
    ok = true;
    typed = "新しい";
    m->FileListView->UserActivate();
    EXPECT_TRUE(Events().empty());
    // Refused: the old text comes back, with a message.
    refuse = true;
    typed = "";
    m->FileListView->UserActivate();
    EXPECT_EQ(m->FileListView->Items()[0].SubItems[4], "新しい");
    EXPECT_EQ(Boxes().back(), "コメントを変更できません");
    // No callback: the old text comes back without a message.
    TAVUI_DetachEventFunc(TAVLIB_UI_EVENT_SAVE_FILE);
    const size_t boxes = platform.MessageBoxes().size();
    m->FileListView->UserActivate();
    EXPECT_EQ(m->FileListView->Items()[0].SubItems[4], "新しい");
    EXPECT_EQ(platform.MessageBoxes().size(), boxes);
}

TEST_F(SaveFiles, SetFromTheMenuEndsWithResumeThenReset) {
    ShowActive();
    files = {{"1", ""}, {"2", ""}};
    set = 1;
    Push();
    ClearEvents();
    platform.RegisterDialogDriver("SFManagerForm", [&](tav::forms::Form& f) {
        auto& m = static_cast<SFManagerForm&>(f);
        m.FileListView->UserSelect(1);
        platform.QueueAnswer(DialogResult::Yes);
        m.SetButton->PerformClick();
    });
    Main().SaveFileManagerMenuItem_Click();
    EXPECT_EQ(Events(), (Log{"MENU PAUSE 1", "EVENT8 7 2 0 0", "MENU PAUSE 0", "MENU RESET 0"}));
    EXPECT_FALSE(Main().Manager);
}

// ---- Rows a careless host sends ----

class SaveFilesBadRows : public SaveFiles {
protected:
    void Add(std::vector<const char*> cells) {
        cells.push_back(nullptr);
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_ADD_LIST), cells.data(), nullptr);
    }
    void SetNumber(intptr_t n) {
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_SET), V(n), nullptr);
    }
};

TEST_F(SaveFilesBadRows, MissingColumnsShowEmptyAndTheEditorStartsEmpty) {
    const std::string creator = tav_test::HostText().ToAnsi("作成者");
    Add({"4"});
    Add({"2", creator.c_str()});
    auto m = Open();
    ASSERT_EQ(m->FileListView->Items().size(), 2u);
    EXPECT_EQ(m->FileListView->Items()[0].SubItems, (Log{"2", "作成者", "", "", ""}));
    EXPECT_EQ(m->FileListView->Items()[1].SubItems, (Log{"4", "", "", "", ""}));
    std::string shown = "?";
    platform.RegisterDialogDriver("EditSFCommentForm", [&](tav::forms::Form& f) {
        shown = static_cast<tav::EditSFCommentForm&>(f).CommentTextBox->Text();
    });
    m->FileListView->UserSelect(1);
    m->FileListView->UserActivate();
    EXPECT_EQ(shown, "");
    EXPECT_TRUE(Events().empty()) << "closed without a change";
}

TEST_F(SaveFilesBadRows, RowsWithoutANumberAreNeverSentToTheHost) {
    // "x1", "" (skipped by the model: no number at all), "1e3", " 7".
    Add({"x1", "a"});
    Add({"1e3"});
    Add({" 7"});
    Add({"3"});
    auto m = Open();
    ASSERT_EQ(m->FileListView->Items().size(), 4u);
    // They sort as 0, before 3, and keep the host's order among themselves.
    EXPECT_EQ(Numbers(*m), (Log{"x1", "1e3", " 7", "3"}));
    platform.RegisterDialogDriver("EditSFCommentForm", [&](tav::forms::Form& f) {
        auto& e = static_cast<tav::EditSFCommentForm&>(f);
        e.CommentTextBox->UserSetText("new");
        e.OKButton->PerformClick();
    });
    m->FileListView->UserSelect(0);
    platform.QueueAnswer(DialogResult::Yes);
    m->DeleteButton->PerformClick();
    platform.QueueFileAnswer("out.tvs");
    m->ExportButton->PerformClick();
    platform.QueueAnswer(DialogResult::Yes);
    m->SetButton->PerformClick();
    m->FileListView->UserActivate();
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Boxes(),
              (Log{"削除できません", "エクスポートできません", "セットできません", "コメントを変更できません"}));
    EXPECT_TRUE(platform.FileDialogs().empty()) << "no file dialog for a row that cannot be exported";
    EXPECT_EQ(m->FileListView->Items()[0].SubItems[4], "");
    // Create still takes one more than the last number.
    m->CreateButton->PerformClick();
    EXPECT_EQ(Events(), (Log{"EVENT8 3 4 0 0"}));
}

TEST_F(SaveFilesBadRows, ClearedListMarksNoRowNumberedMinusOne) {
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_CLEAR_LIST), nullptr, nullptr);
    Add({"-1"});
    Add({"0"});
    auto m = Open();
    // The model's "nothing set" after a clear is 0xFFFFFFFF, which is not the save number -1.
    ASSERT_EQ(Config().SelectSaveFile(), 0xFFFFFFFFu);
    EXPECT_EQ(m->FileListView->Items()[0].ImageIndex, -1);
    m->FileListView->UserSelect(0);
    platform.QueueAnswer(DialogResult::Yes);
    m->DeleteButton->PerformClick();
    EXPECT_EQ(Events(), (Log{"EVENT8 4 4294967295 0 0"}));
}

TEST_F(SaveFilesBadRows, DuplicateNumbersAreAllMarkedAndTheCommentStaysOnTheEditedRow) {
    Add({"3", "a", "", "", "one"});
    Add({"3", "b", "", "", "two"});
    SetNumber(3);
    auto m = Open();
    EXPECT_EQ(m->FileListView->Items()[0].ImageIndex, 0);
    EXPECT_EQ(m->FileListView->Items()[1].ImageIndex, 0);
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_SET), V(9), nullptr);
    m->UpdateFileList();
    platform.RegisterDialogDriver("EditSFCommentForm", [&](tav::forms::Form& f) {
        auto& e = static_cast<tav::EditSFCommentForm&>(f);
        e.CommentTextBox->UserSetText("changed");
        e.OKButton->PerformClick();
    });
    m->FileListView->UserSelect(1);
    m->FileListView->UserActivate();
    ASSERT_EQ(TheHost().Log.size(), 1u);
    EXPECT_EQ(TheHost().Log[0].Arg[0], uintptr_t(TAVLIB_UI_SAVE_FILE_COMMENT));
    EXPECT_EQ(TheHost().Log[0].Arg[1], 3u);
    EXPECT_EQ(TheHost().Texts, Log{"changed"});
    EXPECT_EQ(*Config().SaveFileManagerList()[0][4], "one");
    EXPECT_EQ(*Config().SaveFileManagerList()[1][4], "changed");
    m->UpdateFileList();
    EXPECT_EQ(m->FileListView->Items()[1].SubItems[4], "changed");
}

TEST_F(SaveFilesBadRows, TenThousandRowsInAnyOrder) {
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_CLEAR_LIST), nullptr, nullptr);
    for (int i = 0; i < 10000; ++i) {
        const std::string n = std::to_string((i * 7919) % 10000 + 1);
        Add({n.c_str(), "a", "b", "c", "d"});
    }
    SetNumber(5000);
    auto m = Open();
    const auto& items = m->FileListView->Items();
    ASSERT_EQ(items.size(), 10000u);
    EXPECT_EQ(items.front().SubItems[0], "1");
    EXPECT_EQ(items.back().SubItems[0], "10000");
    EXPECT_EQ(items[4999].ImageIndex, 0);
    m->CreateButton->PerformClick();
    EXPECT_EQ(Events(), (Log{"EVENT8 3 10001 0 0"}));
}

TEST_F(SaveFilesBadRows, BrokenShiftJisShowsSomethingAndAnUnchangedCommentSendsNothing) {
    // A lead byte at the end, a lead byte before an ASCII byte, a lone trail byte.
    Add({"1", "\x82",
         "\x82"
         "A",
         "\xfd", "\x83\x5a\x82"});
    auto m = Open();
    ASSERT_EQ(m->FileListView->Items().size(), 1u);
    // Each cell decodes to text that encodes back without growing wild.
    for (const std::string& cell : m->FileListView->Items()[0].SubItems)
        EXPECT_LT(tav_test::HostText().ToAnsi(cell).size(), 16u);
    std::string shown;
    platform.RegisterDialogDriver("EditSFCommentForm", [&](tav::forms::Form& f) {
        auto& e = static_cast<tav::EditSFCommentForm&>(f);
        shown = e.CommentTextBox->Text();
        e.OKButton->PerformClick();
    });
    m->FileListView->UserSelect(0);
    m->FileListView->UserActivate();
    EXPECT_FALSE(shown.empty());
    EXPECT_TRUE(Events().empty());
}

}  // namespace
}  // namespace tav_test
