// Modal dialogs and message boxes on the real platform: who is enabled and
// active while they run, the order of the activation notifications around
// them, and where the dialog appears.
#include "win32_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../e2e/message_box_answerer.h"
#include "forms/button.h"
#include "forms/message_box.h"
#include "forms/timer.h"

namespace tav::testing {
namespace {

using namespace tav::forms;

// The activation notifications of some forms, in the order they came.
class ActivationLog {
public:
    void Watch(Form& form) {
        const std::string name = form.Name();
        form.Activated += [this, name] { Lines.push_back(name + " Activated"); };
        form.Deactivate += [this, name] { Lines.push_back(name + " Deactivate"); };
        form.FormClosing += [this, name](FormClosingEventArgs&) { Lines.push_back(name + " FormClosing"); };
        form.FormClosed += [this, name] { Lines.push_back(name + " FormClosed"); };
    }
    std::vector<std::string> Lines;
};

class ModalTest : public Win32Test {
protected:
    void SetUp() override {
        owner = MakeForm("Owner", {500, 400});
        owner->ShowWindow();
        ASSERT_TRUE(PumpUntil([&] { return owner->IsActive(); }));
        log.Watch(*owner);
    }

    // A dialog that the timer closes once it is up, as a user's click would.
    std::unique_ptr<Form> MakeDialog() {
        auto dialog = std::make_unique<Form>(platform, "Dialog");
        dialog->Text("ダイアログ");
        dialog->ClientSize({200, 120});
        dialog->StartPosition = FormStartPosition::CenterParent;
        auto& ok = dialog->Add<Button>("OKButton");
        ok.Text("OK");
        ok.Bounds({60, 80, 75, 23});
        ok.Click += [d = dialog.get()] { d->CloseWith(DialogResult::OK); };
        log.Watch(*dialog);
        return dialog;
    }

    std::unique_ptr<Form> owner;
    ActivationLog log;
};

TEST_F(ModalTest, DialogDisablesItsOwnerAndGivesTheActivationBackBeforeReturning) {
    auto dialog = MakeDialog();
    struct Seen {
        bool OwnerEnabled = true;
        bool DialogActive = false;
        HWND DialogOwner = nullptr;
        RECT DialogRect{};
    } seen;
    Timer closer(platform);
    closer.Interval = 50;
    closer.Tick += [&] {
        const HWND d = HwndOf(*dialog);
        if (!d || !IsWindowVisible(d)) return;
        closer.Stop();
        seen.OwnerEnabled = IsWindowEnabled(HwndOf(*owner)) != FALSE;
        seen.DialogActive = GetActiveWindow() == d;
        seen.DialogOwner = GetWindow(d, GW_OWNER);
        GetWindowRect(d, &seen.DialogRect);
        SendMessageW(HwndOf(*dialog->Find("OKButton")), BM_CLICK, 0, 0);
    };
    closer.Start();

    const DialogResult result = dialog->ShowDialog(owner.get());
    log.Lines.push_back("ShowDialog returned");

    EXPECT_EQ(result, DialogResult::OK);
    EXPECT_FALSE(seen.OwnerEnabled);
    EXPECT_TRUE(seen.DialogActive);
    EXPECT_EQ(seen.DialogOwner, HwndOf(*owner));
    // Centred on the owner, where the model placed it.
    const Rect o = owner->Bounds();
    const RECT& d = seen.DialogRect;
    EXPECT_EQ(d.left, o.X + (o.Width - (d.right - d.left)) / 2);
    EXPECT_EQ(d.top, o.Y + (o.Height - (d.bottom - d.top)) / 2);
    EXPECT_EQ(d.left, dialog->Location().X);
    EXPECT_EQ(d.top, dialog->Location().Y);
    // Back to the owner before ShowDialog returned, after the dialog closed.
    EXPECT_TRUE(IsWindowEnabled(HwndOf(*owner)));
    EXPECT_EQ(GetActiveWindow(), HwndOf(*owner));
    EXPECT_FALSE(IsWindowVisible(HwndOf(*dialog)));
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"Owner Deactivate", "Dialog Activated", "Dialog FormClosing",
                                                   "Dialog FormClosed", "Dialog Deactivate", "Owner Activated",
                                                   "ShowDialog returned"}));
}

TEST_F(ModalTest, QuitMessageInsideTheLoopEndsItAndReachesTheOuterLoop) {
    auto dialog = MakeDialog();
    Timer quitter(platform);
    quitter.Interval = 50;
    quitter.Tick += [&] {
        quitter.Stop();
        PostQuitMessage(7);
    };
    quitter.Start();
    dialog->ShowDialog(owner.get());

    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(IsWindowVisible(HwndOf(*dialog)));
    EXPECT_TRUE(IsWindowEnabled(HwndOf(*owner)));
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    // Nothing can refuse the program's end: no FormClosing; what the dialog
    // does once closed (FormClosed) happens once, after its loop.
    EXPECT_EQ(std::count(log.Lines.begin(), log.Lines.end(), "Dialog FormClosed"), 1)
        << ::testing::PrintToString(log.Lines);
    EXPECT_EQ(std::count(log.Lines.begin(), log.Lines.end(), "Dialog FormClosing"), 0);
}

struct BoxCase {
    const char* Name;
    MessageBoxButtons Buttons;
    MessageBoxIcon Icon;
    bool Owned;
    int Press;
    DialogResult Expected;
    std::vector<int> ButtonIds;
};

const BoxCase kBoxes[] = {
    {"ResetYes", MessageBoxButtons::YesNo, MessageBoxIcon::Question, false, IDYES, DialogResult::Yes, {IDYES, IDNO}},
    {"ExitNo", MessageBoxButtons::YesNo, MessageBoxIcon::Question, false, IDNO, DialogResult::No, {IDYES, IDNO}},
    {"OwnedOk", MessageBoxButtons::OK, MessageBoxIcon::Error, true, IDOK, DialogResult::OK, {IDOK}},
    {"OwnedCancel",
     MessageBoxButtons::OKCancel,
     MessageBoxIcon::Warning,
     true,
     IDCANCEL,
     DialogResult::Cancel,
     {IDOK, IDCANCEL}},
};

class MessageBoxTest : public ModalTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTest, AnswerIsMappedAndTheActiveWindowGetsItBack) {
    const BoxCase& c = GetParam();
    e2e::MessageBoxAnswerer answerer({c.Press});
    ASSERT_TRUE(answerer.Hooked());
    const DialogResult answer = ShowMessageBox(platform, c.Owned ? owner.get() : nullptr, "リセットを行いますか？",
                                               "リセット", c.Buttons, c.Icon);
    log.Lines.push_back("returned");

    EXPECT_EQ(answer, c.Expected);
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    const auto& box = answerer.Boxes()[0];
    EXPECT_EQ(box.Text, L"リセットを行いますか？");
    EXPECT_EQ(box.Caption, L"リセット");
    EXPECT_EQ(box.Owner, c.Owned ? HwndOf(*owner) : nullptr);
    EXPECT_EQ(box.Buttons, c.ButtonIds);
    EXPECT_EQ(box.QuestionIcon, c.Icon == MessageBoxIcon::Question);
    EXPECT_EQ(GetActiveWindow(), HwndOf(*owner));
    EXPECT_TRUE(IsWindowEnabled(HwndOf(*owner)));
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"Owner Deactivate", "Owner Activated", "returned"}));
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxTest, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace tav::testing
