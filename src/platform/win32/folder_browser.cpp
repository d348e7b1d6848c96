// The shell's folder browser, on a thread of its own so that the settings
// dialog stays responsive under it. The thread holds a reference on this
// module: a host that ends the module and frees the DLL while the browser is
// open leaves it mapped until the browser has closed and the thread is out
// of its code.
#include <shlobj.h>

#include <memory>

#include "platform/win32/message_sink.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"

namespace tav::win32 {
namespace {

int CALLBACK BrowseCallback(HWND hwnd, UINT msg, LPARAM, LPARAM initial) {
    if (msg == BFFM_INITIALIZED && initial) SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, initial);
    return 0;
}

// What the browser's thread owns. What it finds goes back through the
// sink's inbox to the user-interface thread, and nowhere once the sink went.
struct FolderBrowse {
    std::shared_ptr<TaskInbox> Inbox;
    std::wstring Title, Start;
    std::function<void(std::string)> Chosen;
    HMODULE Pin = nullptr;
};

void Browse(const FolderBrowse& job) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    BROWSEINFOW bi{};
    bi.lpszTitle = job.Title.c_str();
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
    bi.lpfn = BrowseCallback;
    bi.lParam = job.Start.empty() ? 0 : reinterpret_cast<LPARAM>(job.Start.c_str());
    if (LPITEMIDLIST items = SHBrowseForFolderW(&bi)) {
        std::vector<wchar_t> path(MAX_PATH, L'\0');
        const BOOL ok = SHGetPathFromIDListW(items, path.data());
        CoTaskMemFree(items);
        if (ok) job.Inbox->Post([chosen = job.Chosen, folder = Narrow(path.data())] { chosen(folder); });
    }
    if (SUCCEEDED(com)) CoUninitialize();
}

DWORD WINAPI BrowseThread(void* param) {
    HMODULE pin = nullptr;
    {
        const std::unique_ptr<FolderBrowse> job(static_cast<FolderBrowse*>(param));
        pin = job->Pin;
        Browse(*job);
    }
    // The job is gone while the code it ran is still mapped; this may drop
    // the module's last reference, so the thread ends inside the system.
    FreeLibraryAndExitThread(pin, 0);
}

}  // namespace

void Win32Platform::BrowseForFolder(const std::string& description, const std::string& initial,
                                    std::function<void(std::string)> chosen) {
    auto job = std::make_unique<FolderBrowse>(
        FolderBrowse{sink_->Inbox(), Widen(description), Widen(initial), std::move(chosen), nullptr});
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&BrowseThread),
                            &job->Pin))
        return;
    HANDLE thread = CreateThread(nullptr, 0, &BrowseThread, job.get(), 0, nullptr);
    if (!thread) {
        FreeLibrary(job->Pin);
        return;
    }
    // The thread owns the job from here on.
    static_cast<void>(job.release());
    CloseHandle(thread);
}

}  // namespace tav::win32
