// The save-file manager and its comment editor in real windows, on the
// module's own main window, driven by real mouse and keyboard input. The
// host here keeps its save files in a map and refills the module's list
// from inside its callback, as a host must; what the dialog shows is read
// back from the list view window, whichever way the peer fills it.
#include "win32_test_support.h"
#include "window_driving.h"

#include <commctrl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../e2e/input.h"
#include "../e2e/known_case.h"
#include "../e2e/message_box_answerer.h"
#include "../e2e/reader_process.h"
#include "../e2e/recording_host.h"
#include "file_dialog_answerer.h"
#include "host/module_holder.h"
#include "main_window/main_form.h"
#include "platform/win32/wide_text.h"
#include "save_files/edit_sf_comment_form.h"
#include "save_files/sf_manager_form.h"
#include "screen_pixels.h"
#include "settings/env_config.h"
#include "tavui.h"

namespace tav::testing {
namespace {

using e2e::MessageBoxAnswerer;
using e2e::RecordingHost;
using Log = std::vector<std::string>;
using Rows = std::vector<std::vector<std::wstring>>;

void* V(intptr_t v) { return reinterpret_cast<void*>(v); }

std::string ShiftJis(const std::wstring& w) {
    const int n = WideCharToMultiByte(932, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n > 0 ? n : 1), '\0');
    WideCharToMultiByte(932, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
    s.resize(size_t(n > 0 ? n - 1 : 0));
    return s;
}

std::wstring FromShiftJis(const char* s) {
    const int n = MultiByteToWideChar(932, 0, s, -1, nullptr, 0);
    std::wstring w(size_t(n > 0 ? n : 1), L'\0');
    MultiByteToWideChar(932, 0, s, -1, w.data(), n);
    w.resize(size_t(n > 0 ? n - 1 : 0));
    return w;
}

// --- The list view, read back from its window ---

std::wstring CellText(HWND list, int row, int column) {
    wchar_t buffer[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&item));
    return buffer;
}

Rows ListRows(HWND list) {
    Rows rows;
    const int n = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < n; ++r) {
        std::vector<std::wstring> row;
        for (int c = 0; c < 5; ++c) row.push_back(CellText(list, r, c));
        rows.push_back(row);
    }
    return rows;
}

// The rows that show the set marker (image 0 of the small-image list).
std::vector<int> MarkedRows(HWND list) {
    std::vector<int> marked;
    const int n = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < n; ++r) {
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = r;
        item.iImage = -1;
        SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&item));
        if (item.iImage == 0) marked.push_back(r);
    }
    return marked;
}

int SelectedRow(HWND list) { return int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); }

POINT RowCentre(HWND list, int row) {
    RECT r{};
    r.left = LVIR_LABEL;
    SendMessageW(list, LVM_GETITEMRECT, WPARAM(row), LPARAM(&r));
    return {r.left + 12, (r.top + r.bottom) / 2};
}

// A window of this process with the given title, shown.
HWND ShownWindow(const wchar_t* title) {
    HWND w = FindWindowW(nullptr, title);
    DWORD pid = 0;
    if (w) GetWindowThreadProcessId(w, &pid);
    return w && pid == GetCurrentProcessId() && IsWindowVisible(w) ? w : nullptr;
}

HWND ChildWithText(HWND parent, const std::wstring& text) {
    for (HWND c : ChildrenInOrder(parent))
        if (TextOf(c) == text) return c;
    return nullptr;
}

// Clicks a window's centre from the user's thread.
void ClickFromUser(HWND hwnd) { PostClick(hwnd, ClientCentre(hwnd)); }

// The focused window of the thread that runs `window`.
HWND FocusBeside(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// A key pressed and released on that focused window, from the user's thread.
void KeyFromUser(HWND window, WORD vk) {
    if (HWND focus = FocusBeside(window)) {
        PostStroke(vk, false, focus);
        PostStroke(vk, true, focus);
    }
}

// Runs the user's steps on a thread of its own while this thread is held in
// a modal loop. A step that gave up leaves a dialog open, which would hold
// this thread for ever: whatever of these windows is still shown then is
// closed by its close box, and message boxes by their No, Cancel or OK.
class UserThread {
public:
    UserThread(e2e::UserScript& script, std::vector<const wchar_t*> dialogs)
        : thread_([this, &script, dialogs] {
              script.RunSteps();
              finished_ = true;
              for (int i = 0; i < 20 && !joined_; ++i) {
                  bool open = false;
                  for (const wchar_t* title : dialogs) {
                      if (HWND w = FindWindowW(nullptr, title); w && IsWindowVisible(w)) {
                          open = true;
                          if (!script.Failure().empty()) PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
                      }
                  }
                  if (!open || script.Failure().empty()) break;
                  e2e::CloseModalWindows();
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
              }
          }) {}
    ~UserThread() { Join(); }
    UserThread(const UserThread&) = delete;
    UserThread& operator=(const UserThread&) = delete;
    bool Finished() const { return finished_; }
    void Join() {
        joined_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    std::atomic<bool> finished_{false};
    std::atomic<bool> joined_{false};
    std::thread thread_;
};

// A fault that leaves a dialog, a message box or a menu open would hold the
// test thread in its modal loop for good. After some seconds without the
// test ending, this closes them, so that the test fails instead of hanging
// the run.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              for (int tick = 0; !stop_; ++tick) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  if (tick < 150 || tick % 10 != 0) continue;
                  std::fprintf(stderr, "watchdog: the test is stuck; closing its modal windows\n");
                  e2e::CloseModalWindows();
              }
          }) {}
    ~Watchdog() {
        stop_ = true;
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class SaveFileManagerWindow : public Win32Test {
protected:
    void SetUp() override {
        watchdog = std::make_unique<Watchdog>();
        UI.UsePlatform(&platform);
        Host().Reset();
        for (int s = 0; s < 9; ++s) TAVUI_AttachEventFunc(TAVLIB_UI_EVENT(s), RecordingHost::Slot(s));
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        Host().Answer = [this](const RecordingHost::Record& r) { return Serve(r); };
        files = {{1, L"はじめ"}, {2, L"二番"}, {5, L"最後"}};
        set = 2;
        Push();
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_SHOW), nullptr, nullptr);
        ASSERT_TRUE(PumpUntil([] { return UI.Main && UI.Main->IsActive(); }));
        Host().Log.clear();
    }
    void TearDown() override {
        manager.reset();
        TAVUI_Term();
        for (int s = 0; s < 9; ++s) TAVUI_DetachEventFunc(TAVLIB_UI_EVENT(s));
        UI.UsePlatform(nullptr);
        Host().Reset();
        Settle();
        watchdog.reset();
    }

    static RecordingHost& Host() { return RecordingHost::Get(); }

    // The host: it keeps its files and pushes the whole list back from
    // inside the callback whenever it changed.
    TAVLIB_RESULT Serve(const RecordingHost::Record& r) {
        if (r.Kind != TAVLIB_UI_EVENT_SAVE_FILE) return TAVLIB_RESULT_OK;
        const auto command = int(r.Arg[0]);
        if (command == TAVLIB_UI_SAVE_FILE_COMMENT || command == TAVLIB_UI_SAVE_FILE_IMPORT)
            texts.push_back(FromShiftJis(reinterpret_cast<const char*>(r.Arg[2])));
        if (command == TAVLIB_UI_SAVE_FILE_EXPORT)
            texts.push_back(FromShiftJis(reinterpret_cast<const char*>(r.Arg[1])));
        if (refuse) return TAVLIB_RESULT_ERROR;
        switch (command) {
        case TAVLIB_UI_SAVE_FILE_CREATE:
        case TAVLIB_UI_SAVE_FILE_IMPORT: files[uint32_t(r.Arg[1])] = L""; break;
        case TAVLIB_UI_SAVE_FILE_DELETE: files.erase(uint32_t(r.Arg[1])); break;
        case TAVLIB_UI_SAVE_FILE_SET: set = uint32_t(r.Arg[1]); return TAVLIB_RESULT_OK;
        default: return TAVLIB_RESULT_OK;
        }
        Push();
        return TAVLIB_RESULT_OK;
    }
    void Push() {
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_CLEAR_LIST), nullptr, nullptr);
        for (auto& [number, comment] : files) {
            const std::string num = std::to_string(number), who = ShiftJis(L"作成者"), when = "2009/03/05 21:07",
                              last = ShiftJis(L"更新者"), text = ShiftJis(comment);
            const char* row[] = {num.c_str(), who.c_str(), when.c_str(), last.c_str(), text.c_str(), nullptr};
            TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_ADD_LIST), row, nullptr);
        }
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_SET), V(intptr_t(set)), nullptr);
    }

    // The manager on the module's main window, shown without a modal loop
    // of its own so that the test thread drives it step by step.
    void OpenOnMain() {
        manager = std::make_unique<SFManagerForm>(UI.Current);
        manager->Owner(UI.Main.get());
        manager->ShowWindow();
        dialog = HwndOf(*manager);
        list = HwndOf(*manager->FileListView);
        ASSERT_TRUE(dialog && list);
        ASSERT_TRUE(Activate(dialog));
        Settle();
    }
    HWND Button(const std::wstring& text) const { return ChildWithText(dialog, text); }
    // Clicks a button of the manager with these answers queued for the
    // message boxes, until `boxes` of them have come and gone; returns them.
    std::vector<MessageBoxAnswerer::Box> Press(const std::wstring& button, std::initializer_list<int> answers,
                                               size_t boxes) {
        MessageBoxAnswerer answerer(answers);
        EXPECT_TRUE(ClickAndWait(Button(button), [&] { return answerer.Boxes().size() >= boxes; }));
        Settle();
        return answerer.Boxes();
    }
    std::vector<std::string> SaveFileEvents() const {
        std::vector<std::string> out;
        for (const std::string& e : Host().Events())
            if (e.rfind("EVENT8", 0) == 0) out.push_back(e);
        return out;
    }
    std::vector<std::wstring> Numbers() const {
        std::vector<std::wstring> out;
        for (auto& row : ListRows(list)) out.push_back(row[0]);
        return out;
    }
    // Selects a row as the program does, and waits until the window shows
    // it. (A click on a row is given in the tests of the set and of the
    // comment; here the buttons are what is tested. Wine now and then loses
    // the release of a click on a list view, which then waits in its drag
    // detection for good.)
    ::testing::AssertionResult SelectRow(int row) {
        manager->FileListView->SelectedIndex(row);
        Settle();
        if (SelectedRow(list) == row) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window shows row " << SelectedRow(list) << " selected";
    }

    std::map<uint32_t, std::wstring> files;
    uint32_t set = 0;
    bool refuse = false;
    std::vector<std::wstring> texts;
    std::unique_ptr<Watchdog> watchdog;
    std::unique_ptr<SFManagerForm> manager;
    HWND dialog = nullptr;
    HWND list = nullptr;
};

// The set mark as the screen shows it, as tall as the row's digits at every
// DPI: a triangle 7 pixels wide and 14 high at 96 DPI, scaled as the text.
TEST_F(SaveFileManagerWindow, TheSetMarkIsScaledWithTheDpi) {
    ASSERT_NO_FATAL_FAILURE(OpenOnMain());
    ASSERT_EQ(MarkedRows(list), std::vector<int>{1});
    manager->FileListView->SelectedIndex(-1);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    Settle();
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, 1, LPARAM(&row));
    const ClientPixels px(list);
    const COLORREF mark = RGB(0x00, 0x50, 0xC8);
    RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = row.top; y < row.bottom; ++y)
        for (int x = row.left; x < std::min<LONG>(row.right, px.Width()); ++x)
            if (px.At(x, y) == mark)
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                       std::max<LONG>(box.bottom, y + 1)};
    const int dpi = platform.SystemDpi();
    std::printf("at %d DPI the mark %s in the row %s\n", dpi, RectName(box).c_str(), RectName(row).c_str());
    ASSERT_LT(box.left, box.right) << "no mark in the set row; found " << px.ColoursIn(row);
    EXPECT_NEAR(box.bottom - box.top, MulDiv(14, dpi, 96), 1) << RectName(box);
    EXPECT_NEAR(box.right - box.left, MulDiv(7, dpi, 96), 1) << RectName(box);
}

TEST_F(SaveFileManagerWindow, ListShowsTheRowsSortedWithTheSetMarkAndTheButtons) {
    ASSERT_NO_FATAL_FAILURE(OpenOnMain());
    EXPECT_EQ(TextOf(dialog), L"セーブファイルマネージャ");
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), HwndOf(*UI.Main));
    // No icon in the title bar: none of its own, and a dialog frame, for
    // which the system draws none in its place.
    EXPECT_EQ(SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_TRUE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    EXPECT_EQ(ClassOf(list), L"SysListView32");
    const DWORD style = StyleOf(list);
    EXPECT_EQ(style & LVS_TYPEMASK, DWORD(LVS_REPORT));
    EXPECT_TRUE(style & LVS_SINGLESEL);
    EXPECT_TRUE(style & LVS_SHOWSELALWAYS);
    EXPECT_TRUE(style & LVS_NOSORTHEADER);
    const DWORD ex = DWORD(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    EXPECT_TRUE(ex & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(ex & LVS_EX_GRIDLINES);
    EXPECT_EQ(ListRows(list), (Rows{{L"1", L"作成者", L"2009/03/05 21:07", L"更新者", L"はじめ"},
                                    {L"2", L"作成者", L"2009/03/05 21:07", L"更新者", L"二番"},
                                    {L"5", L"作成者", L"2009/03/05 21:07", L"更新者", L"最後"}}));
    EXPECT_EQ(MarkedRows(list), std::vector<int>{1});
    // The columns are scaled with the rest of the layout: the host's date
    // and time fit their column in the dialog's font.
    const int widths[] = {43, 100, 110, 100, 77};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, WPARAM(c), 0), int(widths[c] * platform.FontScaleX()));
    {
        win32::WindowDc dc(list);
        win32::SelectScope font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
        SIZE size{};
        const std::wstring date = L"2009/03/05 21:07";
        GetTextExtentPoint32W(dc.get(), date.c_str(), int(date.size()), &size);
        EXPECT_LT(size.cx + 12, SendMessageW(list, LVM_GETCOLUMNWIDTH, 2, 0));
    }
    for (const wchar_t* text : {L"新規作成", L"削除", L"インポート", L"エクスポート", L"セット", L"キャンセル"})
        EXPECT_NE(Button(text), nullptr) << win32::Narrow(text);
    // No button is the default one.
    for (HWND c : ChildrenInOrder(dialog))
        if (ClassOf(c) == L"Button") {
            EXPECT_FALSE(StyleOf(c) & BS_DEFPUSHBUTTON) << win32::Narrow(TextOf(c));
        }
}

void ExpectBox(const std::vector<MessageBoxAnswerer::Box>& boxes, size_t index, const std::wstring& text,
               const std::wstring& caption, std::vector<int> buttons, LPCWSTR icon) {
    ASSERT_GT(boxes.size(), index);
    const auto& box = boxes[index];
    EXPECT_EQ(box.Text, text);
    EXPECT_EQ(box.Caption, caption);
    EXPECT_EQ(box.Buttons, buttons);
    EXPECT_EQ(box.Icon, icon);
}

struct Refusal {
    const char* Label;
    const wchar_t* Button;
    int Row;  // -1: nothing selected
    const wchar_t* Text;
    const wchar_t* Caption;
    LPCWSTR Icon;
};

// Refusals the dialog decides itself: a message, no host call.
const Refusal kRefusals[] = {
    {"DeleteWithoutSelection", L"削除", -1, L"削除するセーブデータを選択してください", L"削除", IDI_INFORMATION},
    {"ExportWithoutSelection", L"エクスポート", -1, L"エクスポートするセーブデータを選択してください", L"エクスポート",
     IDI_INFORMATION},
    {"SetWithoutSelection", L"セット", -1, L"セットするセーブデータを選択してください", L"セット", IDI_INFORMATION},
    {"DeleteTheSetOne", L"削除", 1, L"セットされているセーブデータは削除できません", L"削除", IDI_ERROR},
    {"ExportTheSetOne", L"エクスポート", 1, L"セットされているセーブデータはエクスポートできません", L"エクスポート",
     IDI_ERROR},
    {"SetTheSetOne", L"セット", 1, L"すでにセットされています", L"セット", IDI_INFORMATION},
};

class SaveFileRefusals : public SaveFileManagerWindow, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SaveFileRefusals, ShowTheirMessageAndCallNobody) {
    const Refusal& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenOnMain());
    if (c.Row >= 0) {
        ASSERT_TRUE(SelectRow(c.Row));
    }
    const auto boxes = Press(c.Button, {IDOK}, 1);
    ASSERT_EQ(boxes.size(), 1u);
    ExpectBox(boxes, 0, c.Text, c.Caption, {IDOK}, c.Icon);
    EXPECT_EQ(boxes[0].Owner, dialog);
    EXPECT_TRUE(SaveFileEvents().empty());
    EXPECT_TRUE(IsWindowVisible(dialog));
}

INSTANTIATE_TEST_SUITE_P(All, SaveFileRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(SaveFileManagerWindow, CreateAndDeleteRefillTheListFromTheHostOrShowTheirFailure) {
    ASSERT_NO_FATAL_FAILURE(OpenOnMain());
    // Accepted: the host refills the list inside its callback; the rows follow.
    ASSERT_TRUE(ClickAndWait(Button(L"新規作成"), [&] { return !SaveFileEvents().empty(); }));
    Settle();
    EXPECT_EQ(SaveFileEvents(), Log{"EVENT8 3 6 0 0"});
    EXPECT_EQ(Numbers(), (std::vector<std::wstring>{L"1", L"2", L"5", L"6"}));
    EXPECT_EQ(MarkedRows(list), std::vector<int>{1});

    // Delete: No asks nothing of the host; Yes deletes.
    ASSERT_TRUE(SelectRow(3));
    Host().Log.clear();
    ExpectBox(Press(L"削除", {IDNO}, 1), 0, L"No.6 を削除します。\nよろしいですか?", L"削除", {IDYES, IDNO},
              IDI_WARNING);
    EXPECT_TRUE(SaveFileEvents().empty());
    Press(L"削除", {IDYES}, 1);
    EXPECT_EQ(SaveFileEvents(), Log{"EVENT8 4 6 0 0"});
    EXPECT_EQ(Numbers(), (std::vector<std::wstring>{L"1", L"2", L"5"}));

    // Refused: the error message, the rows as they were.
    refuse = true;
    Host().Log.clear();
    ExpectBox(Press(L"新規作成", {IDOK}, 1), 0, L"新規作成できません", L"新規作成", {IDOK}, IDI_ERROR);
    ASSERT_TRUE(SelectRow(0));
    ExpectBox(Press(L"削除", {IDYES, IDOK}, 2), 1, L"削除できません", L"削除", {IDOK}, IDI_ERROR);
    EXPECT_EQ(SaveFileEvents(), (Log{"EVENT8 3 6 0 0", "EVENT8 4 1 0 0"}));
    EXPECT_EQ(Numbers(), (std::vector<std::wstring>{L"1", L"2", L"5"}));
    EXPECT_TRUE(IsWindowVisible(dialog));
}

TEST_F(SaveFileManagerWindow, ImportAndExportGoThroughTheFileDialogs) {
    ASSERT_NO_FATAL_FAILURE(OpenOnMain());
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring source = std::wstring(temp) + L"セーブ入力.tvs";
    const HANDLE file = CreateFileW(source.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    const std::vector<std::wstring> types{L"TAVセーブファイル (*.tvs)", L"すべてのファイル (*.*)"};
    {
        // Cancelled: nothing; then a file: the host gets the next number and the path.
        FileDialogAnswer answer(std::vector<std::wstring>{L"", source});
        ASSERT_TRUE(ClickAndWait(Button(L"インポート"), [&] { return answer.Dialogs().size() == 1; }));
        Settle();
        EXPECT_TRUE(SaveFileEvents().empty());
        ASSERT_TRUE(ClickAndWait(Button(L"インポート"), [&] { return !SaveFileEvents().empty(); }));
        Settle();
        ASSERT_EQ(answer.Dialogs().size(), 2u);
        for (const auto& d : answer.Dialogs()) {
            EXPECT_EQ(d.Caption, L"インポート");
            EXPECT_EQ(d.Owner, dialog);
            EXPECT_EQ(d.Types, types);
            EXPECT_EQ(d.Selected, 0);
        }
    }
    ASSERT_EQ(SaveFileEvents().size(), 1u);
    EXPECT_EQ(SaveFileEvents()[0].substr(0, 11), "EVENT8 5 6 ");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], source);
    EXPECT_EQ(Numbers(), (std::vector<std::wstring>{L"1", L"2", L"5", L"6"}));

    // Export of row 3 (number 5): path first, then the number; the list stays.
    ASSERT_TRUE(SelectRow(2));
    Host().Log.clear();
    const std::wstring target = std::wstring(temp) + L"書き出し";
    {
        FileDialogAnswer answer(target);
        ASSERT_TRUE(ClickAndWait(Button(L"エクスポート"), [&] { return !SaveFileEvents().empty(); }));
        Settle();
        ASSERT_EQ(answer.Dialogs().size(), 1u);
        EXPECT_EQ(answer.Dialogs()[0].Caption, L"エクスポート");
        EXPECT_EQ(answer.Dialogs()[0].Types, types);
    }
    ASSERT_EQ(Host().Log.size(), 1u);
    EXPECT_EQ(Host().Log[0].Arg[0], uintptr_t(TAVLIB_UI_SAVE_FILE_EXPORT));
    EXPECT_EQ(Host().Log[0].Arg[2], 5u);
    EXPECT_EQ(texts.back(), target + L".tvs");
    EXPECT_EQ(SelectedRow(list), 2);
    EXPECT_EQ(Numbers(), (std::vector<std::wstring>{L"1", L"2", L"5", L"6"}));
    DeleteFileW(source.c_str());
}

struct CommentCase {
    const char* Label;
    const wchar_t* Typed;
    // How the editor is left: its OK or キャンセル button, or the close box.
    enum { OK, Cancel, CloseBox } Leave;
    bool Refuse;
    const wchar_t* Shown;  // the cell afterwards
    size_t Calls;
};

const CommentCase kComments[] = {
    {"OkSendsTheNewText", L"新しい説明", CommentCase::OK, false, L"新しい説明", 1},
    {"OkWithTheSameTextSendsNothing", L"最後", CommentCase::OK, false, L"最後", 0},
    {"CancelKeepsTheOldText", L"捨てる", CommentCase::Cancel, false, L"最後", 0},
    {"CloseBoxKeepsTheOldText", L"捨てる", CommentCase::CloseBox, false, L"最後", 0},
    {"RefusedChangeGetsTheOldTextBack", L"拒否される", CommentCase::OK, true, L"最後", 1},
};

class SaveFileComments : public SaveFileManagerWindow, public ::testing::WithParamInterface<CommentCase> {};

TEST_P(SaveFileComments, DoubleClickOpensTheEditorOnTheRow) {
    const CommentCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenOnMain());
    ASSERT_TRUE(SelectRow(2));
    refuse = c.Refuse;
    MessageBoxAnswerer answers({IDOK});
    // The user in the editor, on a thread of its own while the editor's
    // modal loop runs on this one.
    std::wstring label, before;
    HWND owner = nullptr;
    e2e::UserScript user;
    std::atomic<HWND> editor{nullptr};
    user.WaitFor([&] { return (editor = ShownWindow(L"コメント編集")) != nullptr; }, 3000, "the comment editor")
        .Then([&] {
            label = TextOf(ChildWithText(editor, L"No.5 のコメントを入力してください"));
            owner = GetWindow(editor, GW_OWNER);
            const HWND box = FindWindowExW(editor, nullptr, L"Edit", nullptr);
            before = TextOf(box);
            // The text as the user types it: select all, then the new text.
            SendMessageW(box, EM_SETSEL, 0, -1);
            SendMessageW(box, EM_REPLACESEL, TRUE, LPARAM(c.Typed));
            return true;
        })
        .Then([&] {
            if (c.Leave == CommentCase::CloseBox) PostMessageW(editor, WM_SYSCOMMAND, SC_CLOSE, 0);
            else ClickFromUser(ChildWithText(editor, c.Leave == CommentCase::OK ? L"OK" : L"キャンセル"));
            return true;
        })
        .WaitFor([&] { return !IsWindow(editor) || !IsWindowVisible(editor); }, 3000, "the editor to close");
    UserThread hand(user, {L"コメント編集"});
    PostDoubleClick(list, RowCentre(list, 2));
    PumpUntil([&] { return hand.Finished(); }, 5000);
    hand.Join();
    Settle();
    ASSERT_TRUE(user.Failure().empty()) << user.Failure();
    EXPECT_EQ(label, L"No.5 のコメントを入力してください");
    EXPECT_EQ(before, L"最後");
    EXPECT_EQ(owner, dialog);
    EXPECT_EQ(CellText(list, 2, 4), c.Shown);
    ASSERT_EQ(SaveFileEvents().size(), c.Calls);
    if (c.Calls) {
        EXPECT_EQ(Host().Log.back().Arg[1], 5u);
        EXPECT_EQ(texts.back(), c.Typed);
    }
    if (c.Refuse) {
        ASSERT_EQ(answers.Boxes().size(), 1u);
        EXPECT_EQ(answers.Boxes()[0].Text, L"コメントを変更できません");
        EXPECT_EQ(answers.Boxes()[0].Caption, L"コメント変更");
        EXPECT_EQ(answers.Boxes()[0].Icon, IDI_ERROR);
    } else {
        EXPECT_TRUE(answers.Boxes().empty()) << win32::Narrow(answers.Boxes().front().Text);
    }
}

INSTANTIATE_TEST_SUITE_P(All, SaveFileComments, ::testing::ValuesIn(kComments),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(SaveFileManagerWindow, KeyboardAloneWalksTheButtonsAndTheListWithoutDefaultOrCancelButton) {
    ASSERT_NO_FATAL_FAILURE(OpenOnMain());
    manager->CreateButton->Focus();
    Settle();
    ASSERT_EQ(GetFocus(), Button(L"新規作成"));
    // Tab goes round in the layout's order; Shift+Tab comes back.
    const std::vector<HWND> order{Button(L"削除"),   Button(L"インポート"), Button(L"エクスポート"), list,
                                  Button(L"セット"), Button(L"キャンセル"), Button(L"新規作成")};
    for (HWND next : order) {
        Type(Chord({VK_TAB}));
        EXPECT_EQ(GetFocus(), next) << "focus on " << win32::Narrow(TextOf(GetFocus()));
    }
    Type(Chord({VK_SHIFT, VK_TAB}));
    EXPECT_EQ(GetFocus(), Button(L"キャンセル"));
    Type(Chord({VK_SHIFT, VK_TAB}));
    Type(Chord({VK_SHIFT, VK_TAB}));
    ASSERT_EQ(GetFocus(), list);
    // The focus shows once the keyboard is used.
    EXPECT_FALSE(SendMessageW(dialog, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);

    // The arrows move the selection, in the window and in the model.
    Type(Chord({VK_DOWN}));
    const int first = SelectedRow(list);
    EXPECT_GE(first, 0);
    Type(Chord({VK_DOWN}));
    EXPECT_EQ(SelectedRow(list), first + 1);
    EXPECT_EQ(manager->FileListView->SelectedIndex(), first + 1);
    Type(Chord({VK_HOME}));
    EXPECT_EQ(SelectedRow(list), 0);
    EXPECT_EQ(manager->FileListView->SelectedIndex(), 0);
    Type(Chord({VK_END}));
    EXPECT_EQ(manager->FileListView->SelectedIndex(), 2);

    // Esc closes nothing; Enter on a button pushes nothing.
    Type(Chord({VK_ESCAPE}));
    EXPECT_TRUE(IsWindowVisible(dialog));
    Type(Chord({VK_TAB}));
    ASSERT_EQ(GetFocus(), Button(L"セット"));
    Type(Chord({VK_RETURN}));
    Type(Chord({VK_ESCAPE}));
    EXPECT_TRUE(IsWindowVisible(dialog));

    // Space pushes the focused button: セット on row 5 asks, No leaves it.
    {
        MessageBoxAnswerer answers({IDNO});
        Type(Chord({VK_SPACE}));
        PumpUntil([&] { return !answers.Boxes().empty(); }, 1000);
        Settle();
        ASSERT_EQ(answers.Boxes().size(), 1u);
        EXPECT_EQ(answers.Boxes()[0].Text, L"No.5 をセットしてタイトルに戻ります。\nよろしいですか?");
        EXPECT_EQ(answers.Boxes()[0].Icon, IDI_QUESTION);
    }
    // Shift+Tab back to the list, Up to number 2, then Tab to 削除 and Space:
    // the set one is refused.
    Type(Chord({VK_SHIFT, VK_TAB}));
    ASSERT_EQ(GetFocus(), list);
    Type(Chord({VK_UP}));
    Type(Chord({VK_UP}));
    Type(Chord({VK_UP}));
    Type(Chord({VK_DOWN}));
    EXPECT_EQ(manager->FileListView->SelectedIndex(), 1);
    for (int i = 0; i < 3; ++i) Type(Chord({VK_SHIFT, VK_TAB}));
    ASSERT_EQ(GetFocus(), Button(L"削除"));
    {
        MessageBoxAnswerer answers({IDOK});
        Type(Chord({VK_SPACE}));
        PumpUntil([&] { return !answers.Boxes().empty(); }, 1000);
        Settle();
        ASSERT_EQ(answers.Boxes().size(), 1u);
        EXPECT_EQ(answers.Boxes()[0].Text, L"セットされているセーブデータは削除できません");
    }
    // Space on 新規作成 creates number 6.
    Type(Chord({VK_SHIFT, VK_TAB}));
    ASSERT_EQ(GetFocus(), Button(L"新規作成"));
    Type(Chord({VK_SPACE}));
    PumpUntil([&] { return !SaveFileEvents().empty(); }, 1000);
    EXPECT_EQ(SaveFileEvents(), Log{"EVENT8 3 6 0 0"});
    EXPECT_EQ(Numbers(), (std::vector<std::wstring>{L"1", L"2", L"5", L"6"}));
}

// The comment editor by keyboard alone: Enter on the row opens it, the text
// is typed into the box that has the focus, Tab reaches OK, Space pushes it.
TEST_F(SaveFileManagerWindow, CommentEditorByKeyboardAlone) {
    ASSERT_NO_FATAL_FAILURE(OpenOnMain());
    manager->FileListView->Focus();
    manager->FileListView->SelectedIndex(0);
    Settle();
    ASSERT_EQ(GetFocus(), list);
    e2e::UserScript user;
    std::atomic<HWND> editor{nullptr};
    std::wstring focusedAtOpening, focusedAfterTab, typed;
    user.WaitFor([&] { return (editor = ShownWindow(L"コメント編集")) != nullptr; }, 3000, "the comment editor")
        // The editor's focus: the box, its text selected for replacing.
        .WaitFor([&] { return FocusBeside(editor) == FindWindowExW(editor, nullptr, L"Edit", nullptr); }, 3000,
                 "the focus on the editor's box")
        .Then([&] {
            focusedAtOpening = ClassOf(FocusBeside(editor));
            return true;
        });
    // Each key, then what it does: End puts the caret after the text, the
    // letters add theirs.
    auto box = [&] { return FindWindowExW(editor, nullptr, L"Edit", nullptr); };
    const struct {
        WORD Key;
        std::function<bool()> Done;
        const char* What;
    } keys[] = {
        {VK_END,
         [&] {
             DWORD from = 0, to = 0;
             SendMessageW(box(), EM_GETSEL, WPARAM(&from), LPARAM(&to));
             return from == 3 && to == 3;
         },
         "End to put the caret after the text"},
        {'X', [&] { return (typed = TextOf(box())) == L"はじめx"; }, "the typed x"},
        {'Y', [&] { return (typed = TextOf(box())) == L"はじめxy"; }, "the typed y"},
    };
    for (const auto& k : keys)
        user.Then([&] {
                KeyFromUser(editor, k.Key);
                return true;
            })
            .WaitFor(k.Done, 3000, k.What);
    user.Then([&] {
            KeyFromUser(editor, VK_TAB);
            return true;
        })
        .WaitFor([&] { return ClassOf(FocusBeside(editor)) != L"Edit"; }, 3000, "Tab to leave the box")
        .Then([&] {
            focusedAfterTab = TextOf(FocusBeside(editor));
            KeyFromUser(editor, VK_SPACE);
            return true;
        })
        .WaitFor([&] { return !IsWindow(editor) || !IsWindowVisible(editor); }, 3000, "the editor to close");
    UserThread hand(user, {L"コメント編集"});
    Type(Chord({VK_RETURN}));
    PumpUntil([&] { return hand.Finished(); }, 8000);
    hand.Join();
    Settle();
    ASSERT_TRUE(user.Failure().empty()) << user.Failure() << "; the box shows " << win32::Narrow(typed);
    EXPECT_EQ(focusedAtOpening, L"Edit");
    EXPECT_EQ(focusedAfterTab, L"OK");
    EXPECT_EQ(CellText(list, 0, 4), L"はじめxy");
    ASSERT_EQ(SaveFileEvents().size(), 1u);
    EXPECT_EQ(texts.back(), L"はじめxy");
}

// A screen reader in another process, of either bitness, reads the manager
// and its comment editor: every focusable control named.
TEST_F(SaveFileManagerWindow, AReaderInAnotherProcessFindsEveryFocusableControlNamed) {
    ASSERT_NO_FATAL_FAILURE(OpenOnMain());
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // A plain report list of the test's own, whose header shows whether this
    // Wine reads a standard header (Windows reads its columns by their texts).
    HWND plain =
        CreateWindowExW(WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    HWND plainList = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 200, 100, plain,
                                     nullptr, nullptr, nullptr);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 80;
    column.pszText = const_cast<wchar_t*>(L"見本");
    SendMessageW(plainList, LVM_INSERTCOLUMNW, 0, LPARAM(&column));
    ShowWindow(plain, SW_SHOWNOACTIVATE);
    Settle();
    auto check = [&](const e2e::ReaderOutput& out, const std::string& where) {
        bool headersRead = false;
        for (const e2e::ReadElement& e : out.Elements)
            if (GetParent(e.Hwnd) == plainList && !e.Name.empty()) headersRead = true;
        std::set<std::wstring> unread;
        if (!headersRead) unread.insert(WC_HEADERW);
        const e2e::Focusables f = e2e::CountFocusables(out, plain, unread);
        if (f.LeftToWine)
            e2e::Known(
                "this Wine reads a standard list header without a name or columns (a plain one of the "
                "test's own reads the same); Windows reads its columns by their texts");
        std::string nameless;
        for (const std::string& n : f.Nameless) nameless += "\n  " + n;
        EXPECT_TRUE(f.Nameless.empty()) << f.Nameless.size() << " nameless in " << where << nameless;
        std::printf("%s: %zu elements, %zu focusable, %zu nameless, %zu left to Wine\n", where.c_str(),
                    out.Elements.size(), f.Count, f.Nameless.size(), f.LeftToWine);
    };
    for (int bits : {32, 64}) {
        e2e::ReaderRun run(bits, e2e::ReadArgs());
        ASSERT_TRUE(run.Started());
        ASSERT_EQ(run.PumpUntilEnded(), std::optional<DWORD>(0u));
        check(run.Output(), "the save-file manager, read by a " + std::to_string(bits) + "-bit reader");
    }
    // The comment editor, opened on the first row, read while its loop runs.
    manager->FileListView->Focus();
    manager->FileListView->SelectedIndex(0);
    Settle();
    e2e::UserScript user;
    std::atomic<HWND> editor{nullptr};
    e2e::ReaderOutput read;
    user.WaitFor([&] { return (editor = ShownWindow(L"コメント編集")) != nullptr; }, 10000, "the comment editor")
        .Then([&] {
            e2e::ReaderRun run(32, e2e::ReadArgs());
            if (run.WaitUntilEnded(40000) != std::optional<DWORD>(0u)) return user.Fail("the reader did not read");
            read = run.Output();
            ClickFromUser(ChildWithText(editor, L"キャンセル"));
            return true;
        })
        .WaitFor([&] { return !IsWindow(editor) || !IsWindowVisible(editor); }, 10000, "the editor to close");
    UserThread hand(user, {L"コメント編集"});
    Type(Chord({VK_RETURN}));
    // The reader's calls come in through this thread: it pumps for longer
    // than the user's thread waits for the reader.
    PumpUntil([&] { return hand.Finished(); }, 70000);
    hand.Join();
    Settle();
    ASSERT_TRUE(user.Failure().empty()) << user.Failure();
    check(read, "the comment editor over the manager, read by a 32-bit reader");
    DestroyWindow(plain);
    if (SUCCEEDED(com)) CoUninitialize();
}

// Rows a careless host sends, as the window shows them.
TEST_F(SaveFileManagerWindow, RowsWithMissingColumnsAndBrokenTextShowAsEmptyOrReplaced) {
    files.clear();
    Push();
    const char* shortRow[] = {"7", nullptr};
    const char* brokenRow[] = {"8",
                               "\x82",
                               "\x82"
                               "A",
                               "\xfd",
                               "\x83\x5a\x82",
                               nullptr};
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_ADD_LIST), shortRow, nullptr);
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_ADD_LIST), brokenRow, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenOnMain());
    const Rows rows = ListRows(list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::wstring>{L"7", L"", L"", L"", L""}));
    EXPECT_EQ(rows[1][0], L"8");
    // The broken comment keeps its good character.
    EXPECT_EQ(rows[1][4].substr(0, 1), L"セ");
    EXPECT_TRUE(MarkedRows(list).empty());
}

// From the main window's (hidden) menu command: the pause bracket, a set
// confirmed with Yes closes the manager, and the main window asks for the
// reset after it has closed.
TEST_F(SaveFileManagerWindow, SuccessfulSetClosesTheManagerAndTheMainWindowAsksForTheReset) {
    MessageBoxAnswerer answers({IDYES});
    e2e::UserScript user;
    HWND shown = nullptr;
    std::vector<int> marked;
    user.WaitFor([&] { return (shown = ShownWindow(L"セーブファイルマネージャ")) != nullptr; }, 3000, "the manager")
        .Then([&] {
            const HWND l = FindWindowExW(shown, nullptr, L"SysListView32", nullptr);
            marked = MarkedRows(l);
            PostClick(l, RowCentre(l, 2));
            return true;
        })
        .WaitFor([&] { return SelectedRow(FindWindowExW(shown, nullptr, L"SysListView32", nullptr)) == 2; }, 2000,
                 "row 3 selected")
        .Then([&] {
            ClickFromUser(ChildWithText(shown, L"セット"));
            return true;
        })
        .WaitFor([&] { return !IsWindow(shown) || !IsWindowVisible(shown); }, 3000, "the manager to close");
    UserThread hand(user, {L"セーブファイルマネージャ"});
    UI.Main->SaveFileManagerMenuItem->PerformClick();
    hand.Join();
    Settle();
    ASSERT_TRUE(user.Failure().empty()) << user.Failure();
    EXPECT_EQ(marked, std::vector<int>{1});
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].Text, L"No.5 をセットしてタイトルに戻ります。\nよろしいですか?");
    EXPECT_EQ(answers.Boxes()[0].Caption, L"セット");
    EXPECT_EQ(answers.Boxes()[0].Buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(answers.Boxes()[0].Icon, IDI_QUESTION);
    EXPECT_EQ(Host().Events(), (Log{"MENU PAUSE 1", "EVENT8 7 5 0 0", "MENU PAUSE 0", "MENU RESET 0"}));
    EXPECT_FALSE(UI.Main->Manager);
    EXPECT_TRUE(UI.Main->IsActive());
}

}  // namespace
}  // namespace tav::testing
