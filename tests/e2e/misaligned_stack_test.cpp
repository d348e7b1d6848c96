// The exports on the stack a host may give them. 32-bit Windows promises a
// callee only a 4-byte-aligned stack, and a host built with Visual C++
// calls on one; GCC for i686 assumes 16 unless told otherwise. A thunk calls
// each export, and the main window's procedure, with the stack pointer 0,
// 4, 8 and 12 bytes off a 16-byte boundary at the call; the DLL's UBSan
// checks trap on a local placed by the wrong assumption. The x64 ABI
// promises 16 bytes at every call, so there the thunk calls as the ABI says.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "settings_dialog_driver.h"
#include "tavui.h"
#include "ui_module.h"

#ifndef _WIN64
// CallOffStack(fn, args, count, pad): pushes count arguments below the
// caller's frame rounded down to 16 bytes less pad bytes, calls fn and puts
// the stack back from the frame pointer, so a cdecl and a stdcall callee
// both return here.
extern "C" std::intptr_t CallOffStack(const void* fn, const std::intptr_t* args, int count, int pad);
asm(R"(
    .text
    .globl _CallOffStack
_CallOffStack:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    andl $-16, %esp
    subl 20(%ebp), %esp
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  call *8(%ebp)
    leal -4(%ebp), %esp
    popl %esi
    popl %ebp
    ret
)");
#endif

namespace tav::e2e {
namespace {

// The stack pointer's distance from a 16-byte boundary at the call.
#ifdef _WIN64
constexpr int kOffsets[] = {0};
#else
constexpr int kOffsets[] = {0, 4, 8, 12};
#endif

// Calls fn, which takes count pointer-sized arguments, with the stack
// pointer offset bytes off a 16-byte boundary at the call.
std::intptr_t CallAtOffset(const void* fn, std::vector<std::intptr_t> args, int offset) {
#ifdef _WIN64
    (void)offset;
    args.resize(4, 0);
    using Four = std::intptr_t (*)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);
    return reinterpret_cast<Four>(const_cast<void*>(fn))(args[0], args[1], args[2], args[3]);
#else
    const int count = static_cast<int>(args.size());
    const int pad = (-offset - 4 * count) & 15;
    return CallOffStack(fn, args.data(), count, pad);
#endif
}

template <typename F>
const void* Code(F* f) {
    return reinterpret_cast<const void*>(f);
}

std::intptr_t P(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

// Alt held for the thread, as GetKeyState sees it, for the scope.
class AltHeld {
public:
    AltHeld() {
        GetKeyboardState(saved_);
        BYTE held[256];
        GetKeyboardState(held);
        held[VK_MENU] = 0x80;
        SetKeyboardState(held);
    }
    ~AltHeld() { SetKeyboardState(saved_); }
    AltHeld(const AltHeld&) = delete;
    AltHeld& operator=(const AltHeld&) = delete;

private:
    BYTE saved_[256];
};

void CALLBACK CloseSettings(HWND, UINT, UINT_PTR, DWORD) {
    if (HWND settings = SettingsWindow()) PostMessageW(settings, WM_CLOSE, 0, 0);
}

class MisalignedStack : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(Module().Loaded()) << "cannot load " << Utf8(Module().Path());
        api_ = &Module().Exports();
        api_->Term();
        Host().Reset();
    }
    void TearDown() override {
        if (api_) api_->Term();
        PumpMessages();
    }

    std::intptr_t Call(const void* fn, std::vector<std::intptr_t> args) {
        return CallAtOffset(fn, std::move(args), GetParam());
    }
    std::intptr_t Set(TAVLIB_UI_CONFIG c, std::intptr_t a1, std::intptr_t a2, std::intptr_t a3) {
        return Call(Code(api_->SetConfig), {c, a1, a2, a3});
    }
    std::intptr_t Get(TAVLIB_UI_CONFIG c, std::intptr_t a1, const void* a2, std::intptr_t a3) {
        return Call(Code(api_->GetConfig), {c, a1, P(a2), a3});
    }
    // The main window's own procedure, called as the system calls it.
    std::intptr_t Send(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        const auto proc = reinterpret_cast<const void*>(GetWindowLongPtrW(window, GWLP_WNDPROC));
        return Call(proc, {P(window), std::intptr_t(msg), std::intptr_t(wParam), std::intptr_t(lParam)});
    }

    const UiExports* api_ = nullptr;
};

TEST_P(MisalignedStack, EveryExportAndTheMainWindowProcedureWork) {
    EXPECT_EQ(Call(Code(api_->GetVersion), {}), std::intptr_t(api_->GetVersion()));
    ASSERT_EQ(Call(Code(api_->Init), {}), OK);
    for (int slot = 0; slot < 9; ++slot)
        EXPECT_EQ(Call(Code(api_->AttachEventFunc), {slot, P(Code(RecordingHost::Slot(slot)))}), OK) << slot;

    const std::string title = ShiftJis(L"スタック TAV");
    EXPECT_EQ(Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_TITLE, P(title.c_str()), 0), OK);
    EXPECT_EQ(Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_GAME_VIEW_SIZE, 640, 480), OK);
    EXPECT_EQ(Set(TAVLIB_UI_CONFIG_MENU, TAVLIB_UI_MENU_WINDOW, TAVLIB_UI_MENU_WINDOW_VGA, 0), OK);
    EXPECT_EQ(Set(TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_VOLUME, 42, 0), OK);
    EXPECT_EQ(Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_SHOW, 0, 0), OK);
    PumpMessages();

    HWND window = nullptr;
    ASSERT_EQ(Get(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_HANDLE, &window, 0), OK);
    ASSERT_TRUE(IsWindow(window));
    wchar_t caption[32] = {};
    GetWindowTextW(window, caption, 32);
    EXPECT_EQ(std::wstring(caption), L"スタック TAV");
    std::int32_t volume = -1;
    EXPECT_EQ(Get(TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_VOLUME, &volume, 0), OK);
    EXPECT_EQ(volume, 42);
    TAVLIB_UI_RECT view{};
    EXPECT_EQ(Get(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_GAME_VIEW_RECT, &view, 0), OK);
    EXPECT_EQ(view.right - view.left, 640) << Describe(view);
    EXPECT_EQ(view.bottom - view.top, 480) << Describe(view);

    // Alt+Enter into full screen and back, and a paint, each entered on the
    // offset stack: the display-mode changes, their reports to the host and
    // the bars' painting all run below it.
    {
        AltHeld alt;
        Send(window, WM_SYSKEYDOWN, VK_RETURN, 1 | (1 << 29));
        PumpMessages();
        EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_CAPTION, 0) << "full screen";
        Send(window, WM_SYSKEYDOWN, VK_RETURN, 1 | (1 << 29));
        PumpMessages();
        EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_CAPTION, WS_CAPTION) << "framed";
    }
    InvalidateRect(window, nullptr, TRUE);
    Send(window, WM_PAINT, 0, 0);
    // Alt+S: the settings dialog is built and laid out on the offset stack,
    // then closed from its modal loop as the user closes it.
    const UINT_PTR closer = SetTimer(nullptr, 0, 200, &CloseSettings);
    {
        AltHeld alt;
        Send(window, WM_SYSKEYDOWN, 'S', 1 | (1 << 29));
    }
    KillTimer(nullptr, closer);
    EXPECT_EQ(SettingsWindow(), nullptr);
    const auto events = Host().Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "MENU FULLSCREEN 0"), events.end())
        << ::testing::PrintToString(events);

    for (int slot = 0; slot < 9; ++slot) EXPECT_EQ(Call(Code(api_->DetachEventFunc), {slot}), OK) << slot;
    EXPECT_EQ(Call(Code(api_->Term), {}), OK);
}

INSTANTIATE_TEST_SUITE_P(BytesOffA16ByteBoundary, MisalignedStack, ::testing::ValuesIn(kOffsets),
                         [](const auto& info) { return "Off" + std::to_string(info.param); });

}  // namespace
}  // namespace tav::e2e
