// ui.dll as a host sees it: loaded from the test executable's folder, its
// seven functions bound by name, and the import and export tables of the
// mapped image.
#pragma once

#include <windows.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "tavui.h"

namespace tav::e2e {

// The exports a host binds, in the order of the public header.
inline constexpr const char* kExportNames[] = {
    "TAVUI_GetVersion",      "TAVUI_Init",      "TAVUI_Term",      "TAVUI_AttachEventFunc",
    "TAVUI_DetachEventFunc", "TAVUI_GetConfig", "TAVUI_SetConfig",
};

// The DLLs every Windows installation carries; ui.dll may import nothing else
// (the C++ runtime is linked into it).
inline constexpr const char* kSystemDlls[] = {
    "kernel32.dll", "msvcrt.dll",   "advapi32.dll", "user32.dll",  "gdi32.dll",
    "comctl32.dll", "comdlg32.dll", "shell32.dll",  "shlwapi.dll", "ole32.dll",
    "oleaut32.dll", "uxtheme.dll",  "winmm.dll",    "imm32.dll",   "oleacc.dll",
};

// The seven functions with the types of the public header.
struct UiExports {
    decltype(&TAVUI_GetVersion) GetVersion = nullptr;
    decltype(&TAVUI_Init) Init = nullptr;
    decltype(&TAVUI_Term) Term = nullptr;
    decltype(&TAVUI_AttachEventFunc) AttachEventFunc = nullptr;
    decltype(&TAVUI_DetachEventFunc) DetachEventFunc = nullptr;
    decltype(&TAVUI_GetConfig) GetConfig = nullptr;
    decltype(&TAVUI_SetConfig) SetConfig = nullptr;

    bool Complete() const {
        return GetVersion && Init && Term && AttachEventFunc && DetachEventFunc && GetConfig && SetConfig;
    }
};

// A number or a truth value travels as the bit pattern of an untyped argument.
inline void* Arg(std::intptr_t value) { return reinterpret_cast<void*>(value); }

inline std::wstring ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// For messages: a path in UTF-8.
inline std::string Utf8(const std::wstring& w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// DLL names in import tables come in any case.
inline std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Reads the data directories of a module mapped by the loader, where every
// RVA is an offset from the module's base.
class MappedImage {
public:
    explicit MappedImage(HMODULE module) : base_(reinterpret_cast<const BYTE*>(module)) {}

    template <typename T>
    const T* At(DWORD rva) const {
        return reinterpret_cast<const T*>(base_ + rva);
    }

    const IMAGE_DATA_DIRECTORY& Directory(int index) const {
        auto dos = At<IMAGE_DOS_HEADER>(0);
        auto nt = At<IMAGE_NT_HEADERS>(static_cast<DWORD>(dos->e_lfanew));
        return nt->OptionalHeader.DataDirectory[index];
    }

    // Names of the DLLs in the import table and the delay-load table.
    std::vector<std::string> ImportedDlls() const {
        std::vector<std::string> names;
        const auto& imports = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
        if (imports.VirtualAddress != 0) {
            for (auto d = At<IMAGE_IMPORT_DESCRIPTOR>(imports.VirtualAddress); d->Name != 0; ++d)
                names.emplace_back(At<char>(d->Name));
        }
        const auto& delayed = Directory(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT);
        if (delayed.VirtualAddress != 0) {
            for (auto d = At<IMAGE_DELAYLOAD_DESCRIPTOR>(delayed.VirtualAddress); d->DllNameRVA != 0; ++d)
                names.emplace_back(At<char>(d->DllNameRVA));
        }
        return names;
    }

    // One load-time import by name, its slot in the import address table and
    // the address the loader bound it to.
    struct BoundImport {
        std::string Dll;
        std::string Name;
        const void* Slot;
        const void* Address;
    };

    std::vector<BoundImport> BoundImports() const {
        std::vector<BoundImport> bound;
        const auto& imports = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
        if (imports.VirtualAddress == 0) return bound;
        for (auto d = At<IMAGE_IMPORT_DESCRIPTOR>(imports.VirtualAddress); d->Name != 0; ++d) {
            const DWORD names = d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk;
            auto address = At<IMAGE_THUNK_DATA>(d->FirstThunk);
            for (auto t = At<IMAGE_THUNK_DATA>(names); t->u1.AddressOfData != 0; ++t, ++address) {
                if (IMAGE_SNAP_BY_ORDINAL(t->u1.Ordinal)) continue;
                bound.push_back({At<char>(d->Name), At<IMAGE_IMPORT_BY_NAME>(DWORD(t->u1.AddressOfData))->Name, address,
                                 reinterpret_cast<const void*>(address->u1.Function)});
            }
        }
        return bound;
    }

    // Functions imported by name from one DLL (any case), load-time imports only.
    std::vector<std::string> ImportedFunctions(const std::string& dll) const {
        std::vector<std::string> names;
        for (const BoundImport& i : BoundImports())
            if (Lower(i.Dll) == Lower(dll)) names.push_back(i.Name);
        return names;
    }

    // The import slots that the module's code jumps through: the stubs an
    // import library adds for a name the code calls (jmp [slot], FF 25, whose
    // operand is the slot's address on x86 and its distance from the next
    // instruction on x64).
    std::vector<const void*> JumpedThroughSlots() const {
        std::vector<const void*> slots;
        auto dos = At<IMAGE_DOS_HEADER>(0);
        auto nt = At<IMAGE_NT_HEADERS>(static_cast<DWORD>(dos->e_lfanew));
        auto section = IMAGE_FIRST_SECTION(nt);
        for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
            if (!(section->Characteristics & IMAGE_SCN_MEM_EXECUTE)) continue;
            const BYTE* code = At<BYTE>(section->VirtualAddress);
            for (DWORD at = 0; at + 6 <= section->Misc.VirtualSize; ++at) {
                if (code[at] != 0xFF || code[at + 1] != 0x25) continue;
                std::int32_t operand;
                std::memcpy(&operand, code + at + 2, sizeof operand);
#ifdef _WIN64
                slots.push_back(code + at + 6 + operand);
#else
                slots.push_back(
                    reinterpret_cast<const void*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(operand))));
#endif
            }
        }
        return slots;
    }

    // Names of the export table, in its (sorted) order.
    std::vector<std::string> ExportedNames() const {
        std::vector<std::string> names;
        const auto& exports = Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
        if (exports.VirtualAddress == 0) return names;
        auto dir = At<IMAGE_EXPORT_DIRECTORY>(exports.VirtualAddress);
        auto rvas = At<DWORD>(dir->AddressOfNames);
        for (DWORD i = 0; i < dir->NumberOfNames; ++i) names.emplace_back(At<char>(rvas[i]));
        return names;
    }

    // Exports reachable by ordinal only carry no name; a host cannot bind them.
    DWORD ExportedFunctionCount() const {
        const auto& exports = Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
        if (exports.VirtualAddress == 0) return 0;
        return At<IMAGE_EXPORT_DIRECTORY>(exports.VirtualAddress)->NumberOfFunctions;
    }

private:
    const BYTE* base_;
};

// ui.dll loaded as a host loads it: by full path from the folder of the
// running executable, so no other copy on the search path is picked up.
class UiModule {
public:
    UiModule() : path_(ExecutableFolder() + L"ui.dll") {
        module_.reset(LoadLibraryW(path_.c_str()));
        if (!module_) {
            load_error_ = GetLastError();
            return;
        }
        Bind(exports_.GetVersion, kExportNames[0]);
        Bind(exports_.Init, kExportNames[1]);
        Bind(exports_.Term, kExportNames[2]);
        Bind(exports_.AttachEventFunc, kExportNames[3]);
        Bind(exports_.DetachEventFunc, kExportNames[4]);
        Bind(exports_.GetConfig, kExportNames[5]);
        Bind(exports_.SetConfig, kExportNames[6]);
    }

    bool Loaded() const { return module_ != nullptr; }
    DWORD LoadError() const { return load_error_; }
    const std::wstring& Path() const { return path_; }
    HMODULE Handle() const { return module_.get(); }
    const UiExports& Exports() const { return exports_; }
    MappedImage Image() const { return MappedImage(module_.get()); }

    // An export seen through a function type of the caller's choice, as a C
    // host declares it; null when there is no such export.
    template <typename F>
    F Function(const char* name) const {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_.get(), name)));
    }

private:
    struct FreeLibraryDeleter {
        void operator()(HMODULE m) const { FreeLibrary(m); }
    };

    template <typename F>
    void Bind(F& slot, const char* name) {
        slot = Function<F>(name);
    }

    std::wstring path_;
    std::unique_ptr<std::remove_pointer_t<HMODULE>, FreeLibraryDeleter> module_;
    DWORD load_error_ = 0;
    UiExports exports_;
};

// A copy of ui.dll under another name, for a test that must see it mapped
// and unmapped: the other tests of this executable keep the module itself
// loaded, and a LoadLibrary of a loaded module only counts a reference,
// without attaching or detaching anything.
class ModuleCopy {
public:
    explicit ModuleCopy(const wchar_t* stem) {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        path_ = std::wstring(folder) + stem + std::to_wstring(GetCurrentProcessId()) + L".dll";
        copied_ = CopyFileW((ExecutableFolder() + L"ui.dll").c_str(), path_.c_str(), FALSE) != 0;
    }
    ~ModuleCopy() {
        if (copied_) DeleteFileW(path_.c_str());
    }
    ModuleCopy(const ModuleCopy&) = delete;
    ModuleCopy& operator=(const ModuleCopy&) = delete;

    bool Copied() const { return copied_; }
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
    bool copied_ = false;
};

// Runs the messages a real host loop would dispatch before the next call.
inline void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace tav::e2e
