// Text a host passes and reads back, in whatever ANSI code page the host has:
// code page 932 in the Japanese locale, UTF-8 in a host whose manifest asks
// for it (the same cases run in both). What the module returns is valid in
// that code page and the text given, or a prefix of it where it is cut.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "main_window_fixture.h"

namespace tav::e2e {
namespace {

// Wide text as the host holds it: in the process's ANSI code page.
std::string HostText(const std::wstring& w) {
    const int n = WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
    s.resize(static_cast<size_t>(n > 0 ? n - 1 : 0));
    return s;
}

// Whether the bytes are whole characters of the ANSI code page.
bool ValidHostText(const std::string& s) {
    if (s.empty()) return true;
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, s.data(), int(s.size()), nullptr, 0) > 0;
}

std::wstring WindowText(HWND w) {
    std::wstring text(size_t(GetWindowTextLengthW(w)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(w, text.data(), int(text.size()))));
    return text;
}

using HostTextTest = MainWindow;

TEST_F(HostTextTest, RunsInTheCodePageItWasMadeFor) {
    const UINT expected = std::strcmp(TAVUI_TEST_CODE_PAGE, "utf-8") == 0 ? CP_UTF8 : 932;
    EXPECT_EQ(GetACP(), expected) << "the host's ANSI code page";
}

TEST_F(HostTextTest, TheTitleShowsWhatTheHostWrote) {
    const std::wstring titles[] = {L"ゲーム「テスト」", L"ｶﾅ ①Ⅱ ～＼", L"ascii only"};
    for (const std::wstring& title : titles) {
        const std::string bytes = HostText(title);
        Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_TITLE, reinterpret_cast<intptr_t>(bytes.c_str()));
        EXPECT_EQ(WindowText(hwnd_), title);
    }
}

// The device name comes back as at most 256 bytes: a character across the
// limit is left out whole, however many bytes it has in the code page.
TEST_F(HostTextTest, TheDeviceNameIsCutAtACharacterBoundary) {
    for (size_t pad = 240; pad <= 256; ++pad) {
        const std::string name = std::string(pad, 'a') + HostText(L"あいう①ｶﾅ漢字");
        SCOPED_TRACE(pad);
        ASSERT_EQ(ui_->SetConfig(TAVLIB_UI_CONFIG_SOUND, Arg(TAVLIB_UI_SOUND_SOURCE),
                                 Arg(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE), const_cast<char*>(name.c_str())),
                  OK);
        char buf[300];
        std::memset(buf, 0x55, sizeof buf);
        ASSERT_EQ(ui_->GetConfig(TAVLIB_UI_CONFIG_SOUND, Arg(TAVLIB_UI_SOUND_SOURCE),
                                 Arg(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE), buf),
                  OK);
        const std::string back(buf);
        EXPECT_LE(back.size(), 256u);
        EXPECT_TRUE(ValidHostText(back)) << "the name read back is cut inside a character";
        EXPECT_EQ(name.compare(0, back.size(), back), 0) << "the name read back is no prefix of the one given";
        EXPECT_GE(back.size() + 4, std::min<size_t>(name.size(), 256)) << "more than one character was left out";
        EXPECT_EQ(buf[257], 0x55);
    }
}

TEST_F(HostTextTest, CapturePathsComeBackAsTheyWereWritten) {
    const std::string path = HostText(L"C:\\ゲーム\\画面キャプチャ\\ｶﾅ\\");
    for (int item : {TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH, TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH}) {
        ASSERT_EQ(ui_->SetConfig(TAVLIB_UI_CONFIG_MISC, Arg(item), const_cast<char*>(path.c_str()), nullptr), OK);
        char buf[300] = {};
        ASSERT_EQ(ui_->GetConfig(TAVLIB_UI_CONFIG_MISC, Arg(item), buf, Arg(sizeof buf)), OK);
        EXPECT_EQ(std::string(buf), path);
    }
}

}  // namespace
}  // namespace tav::e2e
