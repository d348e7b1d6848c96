// The OS services of the real platform: frame sizes, font scaling, timers,
// tasks from other threads, posted messages, key state, local time, folders
// and file dialogs.
#include "file_dialog_answerer.h"
#include "win32_test_support.h"

#include <cwctype>

#include <atomic>
#include <thread>
#include <vector>

#include "forms/button.h"
#include "platform/win32/wide_text.h"

namespace tav::testing {
namespace {

using namespace tav::forms;

struct FrameCase {
    const char* Name;
    FormBorderStyle Style;
    Size Client;
};

const FrameCase kFrames[] = {
    {"FixedDialog", FormBorderStyle::FixedDialog, {640, 446}},
    {"FixedSingle", FormBorderStyle::FixedSingle, {300, 200}},
    {"Sizable", FormBorderStyle::Sizable, {320, 240}},
    {"None", FormBorderStyle::None, {1024, 768}},
};

class FrameTest : public Win32Test, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameTest, OuterSizeForAClientSizeIsWhatTheRealWindowHas) {
    const FrameCase& c = GetParam();
    auto form = MakeForm(c.Name);
    form->BorderStyle(c.Style);
    form->ClientSize(c.Client);
    form->ShowWindow();
    const HWND hwnd = HwndOf(*form);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, c.Client.Width);
    EXPECT_EQ(client.bottom, c.Client.Height);
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    const Size computed = platform.WindowSizeForClient(c.Client, c.Style);
    EXPECT_EQ(outer.right - outer.left, computed.Width);
    EXPECT_EQ(outer.bottom - outer.top, computed.Height);
    if (c.Style == FormBorderStyle::None) {
        EXPECT_EQ(computed, c.Client);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameTest, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Win32Test, ControlsAreTheCommonControlsSixClasses) {
    // The manifest linked into the module asks for the visual-style classes.
    ASSERT_TRUE(platform.VisualStyles().Valid());
    auto form = MakeForm("Styles");
    auto& button = form->Add<Button>("OKButton");
    button.Bounds({10, 10, 80, 24});
    form->ShowWindow();
    // The button's window procedure is the side-by-side comctl32 6.0's, not
    // user32's own button.
    HMODULE owner = nullptr;
    ASSERT_TRUE(
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(GetClassLongPtrW(HwndOf(button), GCLP_WNDPROC)), &owner));
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(owner, path, MAX_PATH);
    std::wstring lower = path;
    for (wchar_t& c : lower) c = wchar_t(towlower(c));
    EXPECT_NE(lower.find(L"common-controls_6595b64144ccf1df_6.0."), std::wstring::npos) << win32::Narrow(path);
    EXPECT_NE(lower.find(L"comctl32.dll"), std::wstring::npos) << win32::Narrow(path);
}

TEST_F(Win32Test, DialogLayoutIsScaledByTheMeasuredDialogFont) {
    // The 6 x 12 base measured on "MS UI Gothic" 9 pt, Shift-JIS.
    win32::WindowDc screen(nullptr);
    win32::SelectScope font(screen.get(), platform.Fonts().Get(Font{}, platform.SystemDpi()));
    TEXTMETRICW tm{};
    GetTextMetricsW(screen.get(), &tm);
    EXPECT_DOUBLE_EQ(platform.FontScaleY(), tm.tmHeight / 12.0);
    EXPECT_GT(platform.FontScaleX(), 0.5);
    EXPECT_LT(platform.FontScaleX(), 3.0);

    auto form = std::make_unique<Form>(platform, "Scaled");
    form->ClientSize({300, 120});
    auto& button = form->Add<Button>("OKButton");
    button.Bounds({60, 48, 75, 24});
    form->ShowWindow();
    const double sx = platform.FontScaleX();
    const double sy = platform.FontScaleY();
    const RECT r = RectInParent(HwndOf(button));
    EXPECT_EQ(r.left, int(60 * sx));
    EXPECT_EQ(r.top, int(48 * sy));
    EXPECT_EQ(r.right - r.left, int(75 * sx));
    RECT client{};
    GetClientRect(HwndOf(*form), &client);
    EXPECT_EQ(client.right, int(300 * sx));
    EXPECT_EQ(client.bottom, int(120 * sy));
}

TEST_F(Win32Test, TimerTicksOnThisThreadUntilItsHandleGoes) {
    const DWORD thread = GetCurrentThreadId();
    int ticks = 0;
    bool onThisThread = true;
    auto timer = platform.StartTimer(15, [&] {
        ++ticks;
        onThisThread = onThisThread && GetCurrentThreadId() == thread;
        EXPECT_GT(platform.DispatchDepth(), 0);
    });
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));
    EXPECT_TRUE(onThisThread);
    timer.reset();
    const int stopped = ticks;
    Pump(80);
    EXPECT_EQ(ticks, stopped);
}

TEST_F(Win32Test, TaskPostedFromAnotherThreadRunsOnThisOneInOrder) {
    const DWORD thread = GetCurrentThreadId();
    std::vector<int> ran;
    std::atomic<bool> wrongThread{false};
    std::thread poster([&] {
        for (int i = 0; i < 5; ++i) {
            platform.PostTask([&, i] {
                if (GetCurrentThreadId() != thread) wrongThread = true;
                ran.push_back(i);
            });
        }
    });
    poster.join();
    ASSERT_TRUE(PumpUntil([&] { return ran.size() == 5; }));
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(wrongThread);
}

TEST_F(Win32Test, PostedMessagesReachTheWindowAndTheQuitMessageTheThread) {
    auto form = MakeForm("Main");
    form->ShowWindow();
    const HWND hwnd = HwndOf(*form);
    platform.PostMessageTo(*form, tav::forms::PostedMessage::Debug);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, hwnd, 0x8064, 0x8064, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, hwnd);

    // The quit message is the thread's: it survives the window.
    platform.PostMessageTo(*form, tav::forms::PostedMessage::Quit);
    form.reset();
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
}

TEST_F(Win32Test, KeyStateFollowsTheInput) {
    auto form = MakeForm("Keys");
    struct Seen {
        int Key = 0;
        bool Right = false;
        bool Left = false;
    };
    std::vector<Seen> seen;
    form->KeyDown += [&](KeyEventArgs& e) {
        seen.push_back({e.KeyCode(), platform.IsKeyDown(Keys::RControlKey), platform.IsKeyDown(Keys::LControlKey)});
    };
    form->ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return form->IsActive(); }));
    SetForegroundWindow(HwndOf(*form));
    SetFocus(HwndOf(*form));
    Settle();
    // While the key's own message is handled, its state is down.
    SendKey(VK_RCONTROL, false);
    SendKey(VK_RCONTROL, true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Key, Keys::ControlKey);
    EXPECT_TRUE(seen[0].Right);
    EXPECT_FALSE(seen[0].Left);
    EXPECT_FALSE(platform.IsKeyDown(Keys::RControlKey));
}

TEST_F(Win32Test, LocalTimeAgreesWithTheSystemsTimeZoneRules) {
    // 2009-03-05 12:07:09 UTC, converted by the system's own path.
    const int64_t stamp = 1236254829;
    ULARGE_INTEGER ticks{};
    ticks.QuadPart = (uint64_t(stamp) + 11644473600ull) * 10000000ull;
    FILETIME utc{ticks.LowPart, ticks.HighPart};
    SYSTEMTIME utcTime{};
    SYSTEMTIME local{};
    FileTimeToSystemTime(&utc, &utcTime);
    SystemTimeToTzSpecificLocalTime(nullptr, &utcTime, &local);

    const auto t = platform.ToLocalTime(stamp);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->Year, local.wYear);
    EXPECT_EQ(t->Month, local.wMonth);
    EXPECT_EQ(t->Day, local.wDay);
    EXPECT_EQ(t->Hour, local.wHour);
    EXPECT_EQ(t->Minute, local.wMinute);
    EXPECT_EQ(t->Second, local.wSecond);
    EXPECT_FALSE(platform.ToLocalTime(-1).has_value());
}

TEST_F(Win32Test, ScreenWorkingAreaAndCursorAreTheSystems) {
    const Size screen = platform.PrimaryScreenSize();
    EXPECT_EQ(screen.Width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(screen.Height, GetSystemMetrics(SM_CYSCREEN));
    const Rect work = platform.WorkingArea();
    EXPECT_GE(work.X, 0);
    EXPECT_LE(work.Right(), screen.Width);
    EXPECT_LE(work.Bottom(), screen.Height);
    SetCursorPos(123, 234);
    EXPECT_EQ(platform.CursorPosition(), (Point{123, 234}));

    // One hide and one show, counted by the system.
    platform.ShowCursor(false);
    const int hidden = ::ShowCursor(TRUE) - 1;
    ::ShowCursor(FALSE);
    platform.ShowCursor(true);
    const int shown = ::ShowCursor(TRUE) - 1;
    ::ShowCursor(FALSE);
    EXPECT_EQ(shown, hidden + 1);
}

TEST_F(Win32Test, FoldersAreTheUsersDocumentsAndTheProgramsOwn) {
    const std::string documents = platform.DocumentsFolderAnsi();
    ASSERT_FALSE(documents.empty());
    EXPECT_EQ(documents.back(), '\\');
    EXPECT_NE(GetFileAttributesA(documents.c_str()), INVALID_FILE_ATTRIBUTES);
    const std::string folder = platform.ExecutableFolder();
    EXPECT_NE(GetFileAttributesW(win32::Widen(folder + "\\component_tests.exe").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Win32Test, FileDialogsReturnTheChosenPathOrNothing) {
    auto owner = MakeForm("SFManagerForm");
    owner->ShowWindow();
    const std::string filter = "TAVセーブファイル (*.tvs)|*.tvs|すべてのファイル (*.*)|*.*";
    {
        FileDialogAnswer cancel(L"");
        EXPECT_FALSE(platform.ShowOpenFileDialog(owner.get(), "インポート", filter, 1).has_value());
        EXPECT_EQ(cancel.Caption, L"インポート");
        EXPECT_EQ(cancel.Owner, HwndOf(*owner));
    }
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring target = std::wstring(temp) + L"セーブ";
    {
        FileDialogAnswer save(target);
        const auto path = platform.ShowSaveFileDialog(owner.get(), "エクスポート", filter, 1);
        // A dialog that returned nothing though a name was typed is a fault.
        ASSERT_TRUE(path.has_value()) << "the save dialog returned no path for the typed name; the dialog "
                                      << (save.Caption.empty() ? "was never seen" : "was seen and answered");
        // The chosen filter's extension is added to a name without one.
        EXPECT_EQ(win32::Widen(*path), target + L".tvs");
    }
    EXPECT_TRUE(IsWindowEnabled(HwndOf(*owner)));
}

}  // namespace
}  // namespace tav::testing
