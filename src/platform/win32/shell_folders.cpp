// The folders the capture settings start from: the user's documents and the
// host's own.
#include "platform/win32/win32_platform.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <vector>

#include "platform/win32/wide_text.h"

namespace tav::win32 {

std::string Win32Platform::DocumentsFolderAnsi() {
    LPITEMIDLIST items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, &items)) || !items) return {};
    char path[MAX_PATH] = {};
    const BOOL ok = SHGetPathFromIDListA(items, path);
    CoTaskMemFree(items);
    if (!ok) return {};
    PathAddBackslashA(path);
    return path;
}

std::string Win32Platform::ExecutableFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) return {};
        if (n < path.size()) break;
        path.resize(path.size() * 2);
    }
    std::wstring folder(path.data());
    const size_t slash = folder.find_last_of(L"\\/");
    if (slash != std::wstring::npos) folder.resize(slash);
    return Narrow(folder);
}

}  // namespace tav::win32
