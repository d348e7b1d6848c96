// The save-file manager's list in its real window: what a refresh costs the
// list (messages it receives, counted, not timed) and what it shows after.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "module/session.h"
#include "save_files/sf_manager_form.h"
#include "settings/env_config.h"
#include "win32_test_support.h"

namespace tav::testing {
namespace {

// Counts the messages sent to one window while it lives.
class SentMessageCounter {
public:
    explicit SentMessageCounter(HWND target) {
        target_ = target;
        count_ = 0;
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId());
    }
    ~SentMessageCounter() { UnhookWindowsHookEx(hook_); }
    SentMessageCounter(const SentMessageCounter&) = delete;
    SentMessageCounter& operator=(const SentMessageCounter&) = delete;
    int Count() const { return count_; }

private:
    // A thread hook has no context argument; one counter runs at a time.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->hwnd == target_) ++count_;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND target_ = nullptr;
    static inline int count_ = 0;
    HHOOK hook_;
};

class SaveFileList : public Win32Test {
protected:
    // The host's rows 1..n in a shuffled order; `set` is marked.
    void Fill(int n, int set) {
        std::vector<int> numbers(static_cast<size_t>(n));
        std::iota(numbers.begin(), numbers.end(), 1);
        std::shuffle(numbers.begin(), numbers.end(), random);
        config.ClearSaveFileManagerList();
        for (int number : numbers) {
            const std::string text = std::to_string(number);
            const char* row[] = {text.c_str(), "a", "2009/03/05", "b", "c"};
            config.AddSaveFileManagerList(row);
        }
        config.SelectSaveFile(uint32_t(set));
    }
    std::wstring Cell(int row, int column) {
        wchar_t text[64] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    int Image(int row) {
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        return item.iImage;
    }
    void Open() {
        manager = std::make_unique<SFManagerForm>(session);
        manager->ShowWindow();
        list = HwndOf(*manager->FileListView);
        Settle();
    }
    // Messages the list receives while the manager rebuilds it from the model.
    int RefreshMessages() {
        SentMessageCounter counter(list);
        manager->UpdateFileList();
        return counter.Count();
    }

    std::mt19937 random{42};
    const std::shared_ptr<Session> session = Session::Make(platform);
    EnvConfig& config = session->Config();
    std::unique_ptr<SFManagerForm> manager;
    HWND list = nullptr;
};

TEST_F(SaveFileList, RefreshCostsTheListAFewMessagesPerRowAtMost) {
    Fill(10, 3);
    Open();
    ASSERT_TRUE(list);
    for (int rows : {100, 400}) {
        Fill(rows, 3);
        const int messages = RefreshMessages();
        EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), rows);
        // A row by row rebuild for every added row costs thousands per row.
        EXPECT_LE(messages, 20 + 4 * rows) << rows << " rows";
    }
}

TEST_F(SaveFileList, RefreshShowsTheRowsInOrderMarksTheSetOneAndSelectsNone) {
    Fill(12, 5);
    Open();
    manager->FileListView->UserSelect(7);
    Settle();
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), 7);
    Fill(12, 9);
    manager->UpdateFileList();
    Settle();
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(Cell(row, 0), std::to_wstring(row + 1));
        EXPECT_EQ(Cell(row, 2), L"2009/03/05");
        // Only the set row shows the marker; the others no image at all.
        EXPECT_EQ(Image(row), row + 1 == 9 ? 0 : I_IMAGENONE) << row;
    }
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), -1);
    EXPECT_EQ(manager->FileListView->SelectedIndex(), -1);
}

TEST_F(SaveFileList, TypedNumbersFindTheirRowAfterTheFocusedOne) {
    Fill(12, 0);
    Open();
    // The list asks its owner for the row; the start is the row after the
    // one given (or that row itself: both give the same answers here).
    struct Case {
        const wchar_t* Text;
        UINT Flags;
        int After;
        int Found;
    } cases[] = {
        {L"1", LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP, 1, 9},   // "10", the first after "2"
        {L"1", LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP, 12, 0},  // past the end: from the top
        {L"1", LVFI_STRING | LVFI_PARTIAL, 12, -1},             // no wrapping asked
        {L"12", LVFI_STRING, -1, 11},
        {L"13", LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP, -1, -1},
    };
    for (const Case& c : cases) {
        LVFINDINFOW find{};
        find.flags = c.Flags;
        find.psz = c.Text;
        EXPECT_EQ(SendMessageW(list, LVM_FINDITEMW, WPARAM(c.After), reinterpret_cast<LPARAM>(&find)), c.Found)
            << c.Text << " after " << c.After;
    }
}

}  // namespace
}  // namespace tav::testing
