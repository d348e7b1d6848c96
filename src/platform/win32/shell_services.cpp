#include "platform/win32/shell_services.h"

#include <commdlg.h>
#include <mmsystem.h>
#include <objbase.h>
#include <shlobj.h>

#include <thread>
#include <vector>

#include "platform/win32/wide_text.h"

namespace tav::win32 {

namespace {

// "a|b|c|d" to the double-NUL-terminated list the common dialogs take.
std::wstring FilterList(const std::string& filter) {
    std::wstring w = Widen(filter);
    for (wchar_t& c : w)
        if (c == L'|') c = L'\0';
    w.push_back(L'\0');
    w.push_back(L'\0');
    return w;
}

int CALLBACK BrowseCallback(HWND hwnd, UINT msg, LPARAM, LPARAM data) {
    if (msg == BFFM_INITIALIZED && data) SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

}  // namespace

std::optional<std::string> ShowFileDialog(HWND owner, bool save, const std::string& title, const std::string& filter,
                                          int index) {
    const std::wstring wtitle = Widen(title);
    const std::wstring wfilter = FilterList(filter);
    std::vector<wchar_t> file(32768, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = wfilter.c_str();
    ofn.nFilterIndex = DWORD(index);
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = DWORD(file.size());
    ofn.lpstrTitle = wtitle.c_str();
    ofn.lpstrDefExt = L"tvs";
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    const BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (!ok || file[0] == L'\0') return std::nullopt;
    return Narrow(file.data());
}

void BrowseForFolderOnThread(std::string description, std::string initial,
                             std::function<void(std::optional<std::string>)> done) {
    std::thread([description = std::move(description), initial = std::move(initial), done = std::move(done)] {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        const std::wstring wdesc = Widen(description);
        const std::wstring winit = Widen(initial);
        BROWSEINFOW bi{};
        bi.lpszTitle = wdesc.c_str();
        bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
        bi.lpfn = BrowseCallback;
        bi.lParam = winit.empty() ? 0 : reinterpret_cast<LPARAM>(winit.c_str());
        std::optional<std::string> result;
        if (PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi)) {
            wchar_t path[MAX_PATH] = {};
            if (SHGetPathFromIDListW(pidl, path)) result = Narrow(path);
            CoTaskMemFree(pidl);
        }
        done(std::move(result));
        if (SUCCEEDED(com)) CoUninitialize();
    }).detach();
}

std::string DocumentsFolderAnsi() {
    PIDLIST_ABSOLUTE pidl = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, &pidl)) || !pidl) return {};
    char buf[MAX_PATH] = {};
    const BOOL ok = SHGetPathFromIDListA(pidl, buf);
    CoTaskMemFree(pidl);
    return ok ? std::string(buf) : std::string();
}

std::string ExecutableFolder() {
    std::vector<wchar_t> buf(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), DWORD(buf.size()));
    std::wstring path(buf.data(), n);
    const size_t slash = path.find_last_of(L"\\/");
    return Narrow(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash));
}

forms::Point CursorPosition() {
    POINT p{};
    GetCursorPos(&p);
    return {int(p.x), int(p.y)};
}

uint32_t JoystickCount() { return joyGetNumDevs(); }

bool JoystickCaps(uint32_t id, forms::JoyCaps& caps) {
    JOYCAPSA c{};
    if (joyGetDevCapsA(id, &c, sizeof c) != JOYERR_NOERROR) return false;
    caps = {c.wXmin, c.wXmax, c.wYmin, c.wYmax, c.wZmin, c.wZmax, c.wRmin, c.wRmax,
            c.wUmin, c.wUmax, c.wVmin, c.wVmax, c.wNumButtons, c.wCaps};
    return true;
}

bool JoystickPosition(uint32_t id, forms::JoyInfo& info) {
    JOYINFOEX j{};
    j.dwSize = sizeof j;
    j.dwFlags = JOY_RETURNALL;
    if (joyGetPosEx(id, &j) != JOYERR_NOERROR) return false;
    info = {j.dwXpos, j.dwYpos, j.dwZpos, j.dwRpos, j.dwUpos, j.dwVpos, j.dwButtons, j.dwButtonNumber, j.dwPOV};
    return true;
}

}  // namespace tav::win32
