// What a peer sends to its own window when the user changes it: the read
// of what the user did, and nothing back, since the window shows it already.
// What the program changes is sent once, and a value the window already
// shows not at all. Each case records the messages sent to the control's
// window directly from the handler of one trigger message (nested ones are
// the class's own work), as a message-sequence test does.
#include "win32_test_support.h"

#include <commctrl.h>

#include <cctype>
#include <functional>
#include <vector>

#include "forms/button.h"
#include "forms/combo_box.h"
#include "forms/text_box.h"
#include "platform/win32/wide_text.h"
#include "widgets/hotkey_button.h"

namespace tav::testing {
namespace {

using namespace tav::forms;

// Records, on this thread, the messages sent to `control` directly from the
// handler of the first `trigger` message sent to `to`; without a trigger,
// those the code under test sends itself.
class SentMessages {
public:
    SentMessages(HWND control, HWND to, UINT trigger, WORD notification = 0)
        : control_(control), to_(to), trigger_(trigger), notification_(notification) {
        Hook();
    }
    explicit SentMessages(HWND control) : control_(control), to_(nullptr), trigger_(0), inTrigger_(-1) {
        triggered_ = true;
        topLevel_ = true;
        Hook();
    }
    void Hook() {
        Current() = this;
        call_.reset(SetWindowsHookExW(WH_CALLWNDPROC, &Call, nullptr, GetCurrentThreadId()));
        ret_.reset(SetWindowsHookExW(WH_CALLWNDPROCRET, &Return, nullptr, GetCurrentThreadId()));
    }
    ~SentMessages() { Current() = nullptr; }
    SentMessages(const SentMessages&) = delete;
    SentMessages& operator=(const SentMessages&) = delete;
    bool Hooked() const { return call_ && ret_; }
    bool Triggered() const { return triggered_; }
    const std::vector<UINT>& Messages() const { return messages_; }

private:
    static SentMessages*& Current() {
        static SentMessages* current = nullptr;
        return current;
    }
    static LRESULT CALLBACK Call(int code, WPARAM wParam, LPARAM lParam) {
        const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (SentMessages* s = Current(); s && code == HC_ACTION) {
            if (s->inTrigger_ < 0 && !s->triggered_ && m->hwnd == s->to_ && m->message == s->trigger_ &&
                (!s->notification_ || HIWORD(m->wParam) == s->notification_)) {
                s->inTrigger_ = s->depth_;
                s->triggered_ = true;
            } else if (m->hwnd == s->control_ &&
                       ((s->inTrigger_ >= 0 && s->depth_ == s->inTrigger_ + 1) || (s->topLevel_ && s->depth_ == 0))) {
                s->messages_.push_back(m->message);
            }
            ++s->depth_;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK Return(int code, WPARAM wParam, LPARAM lParam) {
        if (SentMessages* s = Current(); s && code == HC_ACTION) {
            --s->depth_;
            if (s->depth_ == s->inTrigger_) s->inTrigger_ = -1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HWND control_, to_;
    UINT trigger_;
    WORD notification_ = 0;  // of a WM_COMMAND trigger; 0 any
    win32::HookHandle call_, ret_;
    int depth_ = 0;
    int inTrigger_ = -1;
    bool triggered_ = false;
    bool topLevel_ = false;
    std::vector<UINT> messages_;
};

struct Path {
    const char* Name;
    // Makes the control on the form and returns it.
    std::function<Control&(Form&)> Make;
    // Where the trigger goes: the control itself or its parent (a notification).
    bool ToParent;
    UINT Trigger;
    WORD Notification;  // of a WM_COMMAND trigger
    // The user's action, sent to the control's window.
    std::function<void(HWND)> Act;
    std::vector<UINT> Expected;  // sent to the control's window from the trigger's handler
    std::function<void(Control&)> Check;
};

const Path kPaths[] = {
    {"slider moved with an arrow key",
     [](Form& f) -> Control& {
         auto& bar = f.Add<TrackBar>("SoundVolumeTrackBar");
         bar.SetRange(0, 100);
         bar.TickFrequency = 10;
         bar.Value(30);
         return bar;
     },
     true,
     WM_HSCROLL,
     0,
     [](HWND h) { SendMessageW(h, WM_KEYDOWN, VK_RIGHT, 0); },
     // The position it moved to, read once.
     {TBM_GETPOS},
     [](Control& c) { EXPECT_EQ(static_cast<TrackBar&>(c).Value(), 31); }},
    {"slider's thumb dragged",
     [](Form& f) -> Control& {
         auto& bar = f.Add<TrackBar>("SoundVolumeTrackBar");
         bar.SetRange(0, 100);
         return bar;
     },
     true,
     WM_HSCROLL,
     0,
     [](HWND h) {
         SendMessageW(h, TBM_SETPOS, TRUE, 55);
         SendMessageW(GetParent(h), WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 55), LPARAM(h));
     },
     {TBM_GETPOS},
     [](Control& c) { EXPECT_EQ(static_cast<TrackBar&>(c).Value(), 55); }},
    {"check box clicked",
     [](Form& f) -> Control& { return f.Add<CheckBox>("QuickSaveCheckBox"); },
     true,
     WM_COMMAND,
     BN_CLICKED,
     [](HWND h) { SendMessageW(h, BM_CLICK, 0, 0); },
     // Whether the class's own toggle checked it.
     {BM_GETCHECK},
     [](Control& c) {
         EXPECT_TRUE(static_cast<CheckBox&>(c).Checked());
         EXPECT_EQ(SendMessageW(HwndOf(c), BM_GETCHECK, 0, 0), BST_CHECKED);
     }},
    {"combo box entry chosen",
     [](Form& f) -> Control& {
         auto& combo = f.Add<ComboBox>("FullScreenModeComboBox");
         for (const char* item : {"640x480", "800x600", "1024x768"}) combo.AddItem(item);
         return combo;
     },
     true,
     WM_COMMAND,
     CBN_SELCHANGE,
     [](HWND h) {
         SendMessageW(h, CB_SETCURSEL, 2, 0);
         SendMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELCHANGE), LPARAM(h));
     },
     {CB_GETCURSEL},
     [](Control& c) { EXPECT_EQ(static_cast<ComboBox&>(c).SelectedIndex(), 2); }},
    {"text box typed in",
     [](Form& f) -> Control& {
         auto& box = f.Add<TextBox>("MovieCaptureWidthTextBox");
         box.Text("64");
         return box;
     },
     true,
     WM_COMMAND,
     EN_CHANGE,
     [](HWND h) {
         SendMessageW(h, EM_SETSEL, 2, 2);
         SendMessageW(h, WM_CHAR, L'0', 0);
     },
     // The text it now holds, read once.
     {WM_GETTEXTLENGTH, WM_GETTEXT},
     [](Control& c) { EXPECT_EQ(c.Text(), "640"); }},
    {"hotkey box given a key",
     [](Form& f) -> Control& { return f.Add<HotkeyButton>("ScreenCaptureHotkey"); },
     false,
     WM_KEYDOWN,
     0,
     [](HWND h) { SendMessageW(h, WM_KEYDOWN, 'A', 0); },
     // The box shows what the model made of the key: its text, once.
     {WM_SETTEXT},
     [](Control& c) { EXPECT_EQ(TextOf(HwndOf(c)), win32::Widen(c.Text())); }},
};

class PeerInput : public Win32Test, public ::testing::WithParamInterface<Path> {};

TEST_P(PeerInput, SendsNothingBackToTheWindowItCameFrom) {
    const Path& path = GetParam();
    auto form = MakeForm("Messages");
    Control& control = path.Make(*form);
    control.Bounds({10, 10, 200, 30});
    form->ShowWindow();
    Settle();
    const HWND hwnd = HwndOf(control);
    ASSERT_TRUE(hwnd);
    SetFocus(hwnd);
    {
        SentMessages sent(hwnd, path.ToParent ? GetParent(hwnd) : hwnd, path.Trigger, path.Notification);
        ASSERT_TRUE(sent.Hooked());
        path.Act(hwnd);
        ASSERT_TRUE(sent.Triggered()) << "the action never reached the peer";
        EXPECT_EQ(sent.Messages(), path.Expected);
    }
    path.Check(control);
}

INSTANTIATE_TEST_SUITE_P(Paths, PeerInput, ::testing::ValuesIn(kPaths), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.Name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

// The program's change: one message for what differs, none for the same value.
TEST_F(Win32Test, APeerSendsTheProgramsChangeOnceAndTheSameValueNotAtAll) {
    auto form = MakeForm("Messages");
    auto& bar = form->Add<TrackBar>("SoundVolumeTrackBar");
    bar.Bounds({10, 10, 200, 30});
    bar.SetRange(0, 100);
    auto& box = form->Add<TextBox>("ScreenCapturePathTextBox");
    box.Bounds({10, 50, 200, 20});
    auto& check = form->Add<CheckBox>("EnableQuickSaveCheckBox");
    check.Bounds({10, 80, 200, 20});
    form->ShowWindow();
    Settle();
    struct Case {
        const char* What;
        HWND Window;
        std::function<void()> Change;
        std::vector<UINT> Expected;
    };
    const std::vector<Case> cases = {
        {"a new position", HwndOf(bar), [&] { bar.Value(40); }, {TBM_SETPOS}},
        {"the same position", HwndOf(bar), [&] { bar.Value(40); }, {}},
        {"a new range", HwndOf(bar), [&] { bar.SetRange(0, 50); }, {TBM_SETRANGEMAX, TBM_SETPOS}},
        {"a new text", HwndOf(box), [&] { box.Text("C:\\shots"); }, {WM_SETTEXT}},
        {"the same text", HwndOf(box), [&] { box.Text("C:\\shots"); }, {}},
        {"a new mark", HwndOf(check), [&] { check.Checked(true); }, {BM_SETCHECK}},
        {"the same mark", HwndOf(check), [&] { check.Checked(true); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SentMessages sent(c.Window);
        ASSERT_TRUE(sent.Hooked());
        c.Change();
        EXPECT_EQ(sent.Messages(), c.Expected);
    }
    EXPECT_EQ(SendMessageW(HwndOf(bar), TBM_GETPOS, 0, 0), 40);
    EXPECT_EQ(TextOf(HwndOf(box)), L"C:\\shots");
    EXPECT_EQ(SendMessageW(HwndOf(check), BM_GETCHECK, 0, 0), BST_CHECKED);
}

}  // namespace
}  // namespace tav::testing
