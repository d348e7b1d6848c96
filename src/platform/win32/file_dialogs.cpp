// The system's open and save dialogs.
#include "platform/win32/win32_platform.h"

#include <commdlg.h>

#include "platform/win32/wide_text.h"

namespace tav::win32 {

namespace {

// "name|pattern|name|pattern" as the dialogs want it: NUL-separated, two NULs at the end.
std::wstring DialogFilter(const std::string& filter) {
    std::wstring w = Widen(filter);
    std::replace(w.begin(), w.end(), L'|', L'\0');
    w.push_back(L'\0');
    w.push_back(L'\0');
    return w;
}

// The extension of the filter's pattern at `index` (from 1) when it names one.
std::wstring FilterExtension(const std::string& filter, int index) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    const size_t at = size_t(std::max(index, 1) - 1) * 2 + 1;
    if (at >= parts.size()) return {};
    const std::string& pattern = parts[at];
    const size_t dot = pattern.rfind("*.");
    if (dot == std::string::npos || pattern.find(';') != std::string::npos) return {};
    const std::string ext = pattern.substr(dot + 2);
    if (ext.empty() || ext.find('*') != std::string::npos) return {};
    return Widen(ext);
}

}  // namespace

std::optional<std::string> Win32Platform::FileDialog(forms::Form* owner, const std::string& title,
                                                     const std::string& filter, int filterIndex, bool save) {
    forms::DispatchScope scope(*this);
    const HWND ownerWindow = owner ? reinterpret_cast<HWND>(owner->Handle()) : nullptr;
    const std::wstring filterText = DialogFilter(filter);
    const std::wstring titleText = Widen(title);
    const std::wstring defaultExt = FilterExtension(filter, filterIndex);
    std::vector<wchar_t> path(32768, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = ownerWindow;
    ofn.lpstrFilter = filterText.c_str();
    ofn.nFilterIndex = DWORD(std::max(filterIndex, 1));
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = DWORD(path.size());
    ofn.lpstrTitle = titleText.empty() ? nullptr : titleText.c_str();
    ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    BOOL ok = FALSE;
    {
        ActivationContext::Scope active(styles_);
        ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    }
    if (!ok) return std::nullopt;
    return Narrow(path.data());
}

std::optional<std::string> Win32Platform::ShowOpenFileDialog(forms::Form* owner, const std::string& title,
                                                             const std::string& filter, int filterIndex) {
    return FileDialog(owner, title, filter, filterIndex, false);
}

std::optional<std::string> Win32Platform::ShowSaveFileDialog(forms::Form* owner, const std::string& title,
                                                             const std::string& filter, int filterIndex) {
    return FileDialog(owner, title, filter, filterIndex, true);
}

}  // namespace tav::win32
