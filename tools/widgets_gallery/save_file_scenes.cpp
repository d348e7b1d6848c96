// The save-file manager with rows and the set mark, its comment editor, and
// its two confirmations, each shown on the real Win32 platform as a user
// sees it, for one picture per run.
#include "save_file_scenes.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "forms/form.h"
#include "gallery_windows.h"
#include "module/session.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/window_peer.h"
#include "save_files/sf_manager_form.h"
#include "settings/env_config.h"

namespace {

namespace f = tav::forms;

std::string ShiftJis(const wchar_t* w) {
    const int n = WideCharToMultiByte(932, 0, w, -1, nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n > 0 ? n : 1), '\0');
    WideCharToMultiByte(932, 0, w, -1, s.data(), n, nullptr, nullptr);
    s.resize(size_t(n > 0 ? n - 1 : 0));
    return s;
}

// What a host pushes: four save files, number 2 set.
void FillSaveFiles(tav::EnvConfig& config) {
    struct Row {
        const wchar_t* Cells[5];
    };
    const Row rows[] = {
        {{L"5", L"ゆうこ", L"2009/03/07 09:15", L"ゆうこ", L"二章の途中"}},
        {{L"1", L"たろう", L"2009/03/01 20:02", L"たろう", L"最初から"}},
        {{L"2", L"たろう", L"2009/03/05 21:07", L"はなこ", L"ボス戦の前"}},
        {{L"3", L"はなこ", L"2009/03/06 18:40", L"はなこ", L""}},
    };
    for (const Row& row : rows) {
        std::string cells[5];
        const char* texts[6] = {};
        for (int c = 0; c < 5; ++c) {
            cells[c] = ShiftJis(row.Cells[c]);
            texts[c] = cells[c].c_str();
        }
        config.AddSaveFileManagerList(texts);
    }
    config.SelectSaveFile(2);
}

// The shown top-level window of this thread with this title.
HWND ShownWindow(const wchar_t* title) {
    HWND w = FindWindowW(nullptr, title);
    DWORD pid = 0;
    if (w) GetWindowThreadProcessId(w, &pid);
    return w && pid == GetCurrentProcessId() && IsWindowVisible(w) ? w : nullptr;
}

// The message box owned by `owner` on screen, if any.
HWND MessageBoxOf(HWND owner) {
    for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr))
        if (IsWindowVisible(w) && GetWindow(w, GW_OWNER) == owner) return w;
    return nullptr;
}

}  // namespace

int ShowSaveFileScene(const std::wstring& scene, const std::filesystem::path& logPath,
                      const std::filesystem::path& donePath) {
    tav::win32::Win32Platform platform;
    const std::shared_ptr<tav::Session> session = tav::Session::Make(platform);
    tav::EnvConfig& config = session->Config();
    FillSaveFiles(config);

    auto owner = std::make_unique<f::Form>(platform, "Owner");
    owner->Text("メインウインドウ");
    owner->AutoScaleFont = false;
    owner->StartPosition = f::FormStartPosition::Manual;
    owner->ClientSize({640, 560});
    owner->SetLocation({40, 20});
    owner->ShowWindow();
    auto manager = std::make_unique<tav::SFManagerForm>(session);

    // Which window the picture shows, and how the user got there from the
    // open manager: the comment editor by a double click on row 2, the
    // confirmations by 削除 and セット with row 4 selected.
    std::string name = "save-file-manager";
    std::function<HWND()> target = [&] { return HwndOf(*manager); };
    std::function<void()> act = [] {};
    std::function<void(HWND)> dismiss = [](HWND) {};
    if (scene == L"comment-editor") {
        name = "comment-editor";
        target = [] { return ShownWindow(L"コメント編集"); };
        act = [&] {
            manager->FileListView->UserSelect(1);
            manager->FileListView->UserActivate();
        };
        dismiss = [](HWND editor) { PostMessageW(editor, WM_SYSCOMMAND, SC_CLOSE, 0); };
    } else if (scene == L"delete-confirmation" || scene == L"set-confirmation") {
        const bool del = scene == L"delete-confirmation";
        name = del ? "save-file-delete-confirmation" : "save-file-set-confirmation";
        target = [&] { return MessageBoxOf(HwndOf(*manager)); };
        act = [&, del] {
            manager->FileListView->UserSelect(3);
            (del ? manager->DeleteButton : manager->SetButton)->PerformClick();
        };
        dismiss = [](HWND box) {
            if (HWND no = GetDlgItem(box, IDNO)) PostMessageW(no, BM_CLICK, 0, 0);
        };
    } else if (scene != L"save-file-manager") {
        return 2;
    }

    // The manager's modal loop (and the editor's or the box's inside it)
    // runs this: act once the manager is up, report the target once painted,
    // and close everything once the script has its picture.
    bool acted = false, reported = false, dismissed = false;
    const DWORD started = GetTickCount();
    auto poll = platform.StartTimer(100, [&] {
        const HWND shown = HwndOf(*manager);
        if (!shown || !IsWindowVisible(shown)) return;
        if (!acted) {
            acted = true;
            manager->FileListView->UserSelect(3);
            platform.PostTask(act);
            return;
        }
        const HWND t = target();
        if (!reported && t) {
            reported = true;
            RedrawWindow(t, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            GdiFlush();
            std::ofstream log(logPath, std::ios::trunc);
            WriteRect(log, name, t);
            log << "ready\n";
            return;
        }
        std::error_code ignored;
        const bool done = std::filesystem::exists(donePath, ignored) || GetTickCount() - started > 120000;
        if (!done || dismissed) return;
        dismissed = true;
        if (t && t != shown) dismiss(t);
        platform.PostTask([&] { manager->CancelButton->PerformClick(); });
    });
    manager->ShowDialog(owner.get());
    poll.reset();
    return 0;
}
