// The version resource of ui.dll, read back as Explorer and installers read
// it: the numbers match TAVUI_GetVersion, both string tables are there.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavui.h"
#include "ui_module.h"

namespace tav::e2e {
namespace {

class VersionResource : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = ExecutableFolder() + L"ui.dll";
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path_.c_str(), &ignored);
        ASSERT_NE(size, 0u) << "no version resource in " << Utf8(path_) << " (error " << GetLastError() << ")";
        data_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path_.c_str(), 0, size, data_.data()));
    }

    // A string of one language block, or nullopt-like empty with found=false.
    bool String(const wchar_t* block, const wchar_t* name, std::wstring& value) {
        const std::wstring key = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
        void* p = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), key.c_str(), &p, &length) || !p) return false;
        value = static_cast<const wchar_t*>(p);
        return true;
    }

    std::wstring path_;
    std::vector<unsigned char> data_;
};

TEST_F(VersionResource, NumbersMatchTheInterfaceVersion) {
    HMODULE dll = LoadLibraryW(path_.c_str());
    ASSERT_NE(dll, nullptr);
    const auto getVersion = reinterpret_cast<decltype(&TAVUI_GetVersion)>(
        reinterpret_cast<void (*)()>(GetProcAddress(dll, "TAVUI_GetVersion")));
    ASSERT_NE(getVersion, nullptr);
    const unsigned interfaceVersion = getVersion();
    FreeLibrary(dll);

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(data_.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), interfaceVersion);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));

    // The version strings spell the same four numbers.
    const std::wstring numbers =
        std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(fixed->dwFileVersionMS)) +
        L"." + std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." + std::to_wstring(LOWORD(fixed->dwFileVersionLS));
    for (const wchar_t* block : {L"040904B0", L"041104B0"}) {
        for (const wchar_t* name : {L"FileVersion", L"ProductVersion"}) {
            std::wstring value;
            ASSERT_TRUE(String(block, name, value)) << Utf8(block) << " " << Utf8(name);
            EXPECT_EQ(value, numbers) << Utf8(block) << " " << Utf8(name);
        }
    }
}

TEST_F(VersionResource, EnglishAndJapaneseStringTables) {
    struct Translation {
        WORD Language, CodePage;
    };
    Translation* t = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&t), &length));
    ASSERT_EQ(length, 2 * sizeof(Translation));
    EXPECT_EQ(t[0].Language, 0x0409);
    EXPECT_EQ(t[1].Language, 0x0411);
    EXPECT_EQ(t[0].CodePage, 1200);
    EXPECT_EQ(t[1].CodePage, 1200);

    struct Expected {
        const wchar_t* Block;
        const wchar_t* Name;
        const wchar_t* Value;
    };
    const Expected cases[] = {
        {L"040904B0", L"FileDescription", L"TAV user-interface module"},
        {L"040904B0", L"ProductName", L"TAV user interface"},
        {L"040904B0", L"OriginalFilename", L"ui.dll"},
        {L"041104B0", L"FileDescription",
         L"TAV \u30e6\u30fc\u30b6\u30fc\u30a4\u30f3\u30bf\u30fc\u30d5\u30a7\u30a4\u30b9 "
         L"\u30e2\u30b8\u30e5\u30fc\u30eb"},
        {L"041104B0", L"ProductName", L"TAV \u30e6\u30fc\u30b6\u30fc\u30a4\u30f3\u30bf\u30fc\u30d5\u30a7\u30a4\u30b9"},
        {L"041104B0", L"OriginalFilename", L"ui.dll"},
    };
    for (const Expected& c : cases) {
        std::wstring value;
        ASSERT_TRUE(String(c.Block, c.Name, value)) << Utf8(c.Block) << " " << Utf8(c.Name);
        EXPECT_EQ(value, c.Value) << Utf8(c.Block) << " " << Utf8(c.Name) << ": " << Utf8(value);
    }
}

}  // namespace
}  // namespace tav::e2e
