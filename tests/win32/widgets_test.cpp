// The hotkey box, the still-image options dialog and the assignment buttons
// in real windows on the Win32 platform, driven by the keyboard and mouse
// messages those windows would get and read back from the windows.
#include "win32_test_support.h"
#include "window_driving.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "forms/button.h"
#include "forms/combo_box.h"
#include "forms/containers.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/text_box.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide_text.h"
#include "settings_dialog/assignment_button_groups.h"
#include "settings_dialog/assignment_buttons.h"
#include "widgets/hotkey_button.h"
#include "widgets/ss_config_form.h"

namespace tav::testing {
namespace {

namespace f = tav::forms;

// Records the key messages that reach one window, as the loop retrieves them.
class KeyMessageLog {
public:
    // The hook procedure is a plain callback with no user data, so the object is reached through
    // the static current_, which is set before the hook is installed. That allows one live log at
    // a time: a second one would take over current_, and its destructor would leave the first
    // without a target.
    explicit KeyMessageLog(HWND target) : target_(target) {
        current_ = this;
        // A null module is right here because the hook covers a single thread of this process and
        // its procedure lies in the same program.
        hook_.reset(SetWindowsHookExW(WH_GETMESSAGE, &KeyMessageLog::Proc, nullptr, GetCurrentThreadId()));
    }
    ~KeyMessageLog() {
        // The hook is removed before the pointer it uses is cleared, so no message can arrive for
        // a log that is half gone.
        hook_.reset();
        current_ = nullptr;
    }
    // A copy would share the single current_ pointer, and destroying either object would end the
    // recording for both.
    KeyMessageLog(const KeyMessageLog&) = delete;
    KeyMessageLog& operator=(const KeyMessageLog&) = delete;

    // Message and key must match as a pair: a WM_KEYUP of F5 does not count when WM_KEYDOWN of F5
    // is asked for.
    bool Saw(UINT message, WPARAM key) const {
        return std::find(seen_.begin(), seen_.end(), std::make_pair(message, key)) != seen_.end();
    }
    // "0100:11 0104:21 ...": message and key code, as they came.
    std::string Dump() const {
        std::string out;
        // Even two full 32-bit values need only 8 + 1 + 8 + 1 characters and the terminator, 19 in
        // all, so no item is cut short.
        char item[24];
        for (const auto& [message, key] : seen_) {
            snprintf(item, sizeof item, "%04X:%02X ", unsigned(message), unsigned(key));
            out += item;
        }
        return out;
    }

private:
    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam) {
        // The hook also runs for messages that are merely peeked at with PM_NOREMOVE. Counting
        // removals alone keeps one keystroke from being logged twice.
        if (code == HC_ACTION && wParam == PM_REMOVE && current_) {
            const MSG& m = *reinterpret_cast<const MSG*>(lParam);
            // The range takes in the WM_SYSKEY messages and the character messages as well as
            // plain key-down and key-up. Messages for other windows of the thread are left out.
            if (m.hwnd == current_->target_ && m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST)
                current_->seen_.emplace_back(m.message, m.wParam);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Shared by all instances because Proc is static; null whenever no log exists, which Proc
    // checks before it records.
    static inline KeyMessageLog* current_ = nullptr;
    HWND target_;
    std::vector<std::pair<UINT, WPARAM>> seen_;
    win32::HookHandle hook_;
};

// Text on the clipboard, for as long as the object lives.
class ClipboardText {
public:
    // The constructor reports failure through Placed() alone: if the clipboard cannot be opened,
    // or the memory cannot be allocated, locked or handed over, placed_ stays false and the
    // destructor leaves the clipboard as it is.
    explicit ClipboardText(HWND owner, const std::wstring& text) {
        if (!OpenClipboard(owner)) return;
        // Emptying makes the owner window the clipboard's owner and drops the other formats, so
        // that a paste can find no text but this one.
        EmptyClipboard();
        // CF_UNICODETEXT is null-terminated, so the terminator is counted too: 7 characters give
        // (7 + 1) * 2 = 16 bytes.
        const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        // The clipboard accepts memory only from GlobalAlloc with GMEM_MOVEABLE, which is why the
        // block has to be locked to get a pointer for the copy.
        if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            if (void* p = GlobalLock(mem)) {
                std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(p));
                GlobalUnlock(mem);
                // The clipboard owns the memory once it took it.
                placed_ = SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
            }
            // Reached with placed_ false when the lock failed or the clipboard refused the block;
            // the memory is then still ours to free. Freeing it after a success would pull it from
            // under the clipboard.
            if (!placed_) GlobalFree(mem);
        }
        CloseClipboard();
    }
    ~ClipboardText() {
        // Only a text that was really placed is removed again.
        if (placed_ && OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
    // A copy would empty the clipboard when it dies, while the original still counts on its text.
    ClipboardText(const ClipboardText&) = delete;
    ClipboardText& operator=(const ClipboardText&) = delete;
    bool Placed() const { return placed_; }

private:
    bool placed_ = false;
};

// The pixels of a window's client area as they are on screen, read from its DC.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;  // 0xRRGGBB
    // Pixels are stored row by row from the top, so in a picture 10 wide the point (3, 2) is
    // element 2 * 10 + 3 = 23. A point outside gives 0xFF000000, which can never equal a captured
    // pixel because Capture clears the top byte.
    uint32_t At(int x, int y) const {
        return x >= 0 && y >= 0 && x < Width && y < Height ? Pixels[size_t(y) * size_t(Width) + size_t(x)]
                                                           : 0xFF000000u;
    }
    // Counts the distinct colours by sorting a copy and dropping repeats, so the picture itself
    // keeps its order: the pixels {white, black, white} give 2.
    size_t Colours() const {
        std::vector<uint32_t> sorted = Pixels;
        std::sort(sorted.begin(), sorted.end());
        return size_t(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
    }
    // Two pictures are equal when width, height and each pixel agree; one differing pixel is
    // enough to make them unequal.
    friend bool operator==(const Picture&, const Picture&) = default;
};

// Copies the window's pixels into a bitmap whose memory can be read directly. Nothing is asked to
// repaint, so the result is what was last drawn; callers let pending paint messages run first if
// they want the current state.
Picture Capture(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    // A client rectangle starts at (0, 0), so its right and bottom edges are the width and height.
    Picture pic{r.right, r.bottom, {}};
    win32::WindowDc source(hwnd);
    win32::MemoryDc memory(CreateCompatibleDC(source.get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pic.Width;
    // A negative height asks for a top-down bitmap. With a positive one the rows would run from
    // the bottom up and At would read the picture upside down.
    info.bmiHeader.biHeight = -pic.Height;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel is one uint32_t and rows need no padding, which lets the whole bitmap be
    // copied below as one run of Width * Height values.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    win32::BitmapHandle bitmap(CreateDIBSection(source.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return pic;
    {
        win32::SelectScope selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, pic.Width, pic.Height, source.get(), 0, 0, SRCCOPY);
        // GDI may hold drawing calls back in a batch. The flush makes sure the copy has been
        // carried out before the bits are read through the pointer.
        GdiFlush();
    }
    const auto* p = static_cast<const uint32_t*>(bits);
    pic.Pixels.assign(p, p + size_t(pic.Width) * size_t(pic.Height));
    // The fourth byte of a BI_RGB pixel has no defined meaning. Left in, it could make pictures
    // differ that look the same.
    for (uint32_t& px : pic.Pixels) px &= 0x00FFFFFFu;
    return pic;
}

// ===================== Hotkey capture box =====================

class HotkeyBoxWindow : public Win32Test {
protected:
    // Puts the box and a second field on a form, in that tab order, and ends with the keyboard
    // focus in the box's EDIT, where typed keys will go. A failed ASSERT here keeps the test body
    // from running with null windows or without the focus.
    void SetUp() override {
        host = MakeForm("HotkeyHost", {320, 90});
        box = &host->Add<HotkeyButton>("ScreenCaptureHotkey");
        box->Bounds({12, 12, 180, 20});
        box->TabIndex = 0;
        after = &host->Add<f::TextBox>("After");
        after->Bounds({12, 48, 180, 20});
        after->TabIndex = 1;
        host->ShowWindow();
        edit = HwndOf(*box);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(Activate(HwndOf(*host)));
        box->Focus();
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == edit; }));
    }

    // The word and the text agree, in the model and in the EDIT.
    void ExpectShows(uint32_t word, const std::wstring& text) {
        // Three views are compared: the model's word, the text in the real window and the model's
        // own text. A change that reaches only the model or only the window fails here.
        EXPECT_EQ(box->Hotkey(), word);
        EXPECT_EQ(TextOf(edit), text);
        EXPECT_EQ(TextOf(edit), win32::Widen(box->Text()));
    }

    // The form owns its controls; box and after point into it and are valid as long as it lives.
    std::unique_ptr<f::Form> host;
    HotkeyButton* box = nullptr;
    f::TextBox* after = nullptr;
    HWND edit = nullptr;
};

TEST_F(HotkeyBoxWindow, IsAnEditableEditWithoutInputMethod) {
    EXPECT_EQ(ClassOf(edit), L"Edit");
    // The box is not read-only, so what keeps foreign text out has to be its own handling of
    // messages. The editing tests below depend on that.
    EXPECT_FALSE(StyleOf(edit) & ES_READONLY);
    EXPECT_EQ(TextOf(edit), L"なし");
    // No input method may compose text into the box.
    HIMC context = ImmGetContext(edit);
    EXPECT_EQ(context, nullptr);
    // A context is obtained only when the expectation above has failed; it is still given back so
    // that the failure leaks nothing into later tests.
    if (context) ImmReleaseContext(edit, context);
}

struct KeyCase {
    const char* Label;
    // The clearing cases start from a shortcut other than 0, since with 0 they would pass even if
    // the keys did nothing.
    uint32_t Before;  // the word shown when the keys come
    // The strokes in the order they are made; the second value of a stroke is true for a release.
    std::vector<Stroke> Keys;
    // The low byte is the virtual-key code and the next byte holds the modifiers: 1 for Shift, 2
    // for Ctrl, 4 for Alt. Ctrl + Shift + F5 is therefore (2 + 1) << 8 | 0x74 = 0x0374, and Alt +
    // Page Up is 4 << 8 | 0x21 = 0x0421.
    uint32_t Word;
    const wchar_t* Text;
    // The message that carried the last key other than a modifier.
    UINT KeyMessage;
    // Where no other key is typed, as in CtrlReleasedAloneClears, this is the modifier itself.
    WORD Key;
};

// Alt combinations arrive as WM_SYSKEYDOWN, the others as WM_KEYDOWN, so both paths are covered.
// In the case with the released Shift only Ctrl is still down when Num 1 comes, so the result is
// 0x0200 | 0x61 = 0x0261, without the Shift bit.
const KeyCase kKeyCases[] = {
    {"CtrlShiftF5", 0, Chord({VK_CONTROL, VK_SHIFT, VK_F5}), 0x0374, L"Ctrl + Shift + F5", WM_KEYDOWN, VK_F5},
    {"AltPageUp", 0, Chord({VK_MENU, VK_PRIOR}), 0x0421, L"Alt + Page Up", WM_SYSKEYDOWN, VK_PRIOR},
    {"CtrlShiftMinusOfTheJisKeyboard", 0, Chord({VK_CONTROL, VK_SHIFT, VK_OEM_MINUS}), 0x03BD, L"Ctrl + Shift + -",
     WM_KEYDOWN, VK_OEM_MINUS},
    {"LetterIsAKeyNotACharacter", 0x0374, Chord({'Q'}), 0x0051, L"Q", WM_KEYDOWN, 'Q'},
    {"CtrlReleasedAloneClears", 0x0374, Chord({VK_CONTROL}), 0, L"なし", WM_KEYDOWN, VK_CONTROL},
    {"ReleasedShiftAbandonsThenNumPad",
     0,
     {{VK_CONTROL, false},
      {VK_SHIFT, false},
      {VK_SHIFT, true},
      {VK_NUMPAD1, false},
      {VK_NUMPAD1, true},
      {VK_CONTROL, true}},
     0x0261,
     L"Ctrl + Num 1",
     WM_KEYDOWN,
     VK_NUMPAD1},
    {"CtrlBackspaceClears", 0x0421, Chord({VK_CONTROL, VK_BACK}), 0, L"なし", WM_KEYDOWN, VK_BACK},
    {"ShiftEscapeClears", 0x0421, Chord({VK_SHIFT, VK_ESCAPE}), 0, L"なし", WM_KEYDOWN, VK_ESCAPE},
    {"DeleteClears", 0x0421, Chord({VK_DELETE}), 0, L"なし", WM_KEYDOWN, VK_DELETE},
};

class HotkeyKeys : public HotkeyBoxWindow, public ::testing::WithParamInterface<KeyCase> {};

// Starts from a known word, types the strokes as real input and checks the result twice: once as
// soon as it appears and again after all messages are handled.
TEST_P(HotkeyKeys, TypedShortcutGivesTheWordAndTheText) {
    const KeyCase& c = GetParam();
    box->Hotkey(c.Before);
    // Created after the starting word is set and before the typing, so that it holds the messages
    // of this case alone.
    KeyMessageLog log(edit);
    Type(c.Keys);
    EXPECT_TRUE(PumpUntil([&] { return box->Hotkey() == c.Word; })) << std::hex << box->Hotkey();
    // The expected word can already be there at the key-down, with the releases still queued. Once
    // they are handled the shortcut must still stand, although releasing Ctrl on its own is a way
    // to clear the box.
    Settle();
    ExpectShows(c.Word, c.Text);
    // Shows that the key came by the intended message. Without this check a result could be right
    // although the Alt case, say, never went through WM_SYSKEYDOWN.
    EXPECT_TRUE(log.Saw(c.KeyMessage, c.Key)) << log.Dump();
    EXPECT_EQ(GetFocus(), edit);
}

// The label becomes part of the test's name, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shortcuts, HotkeyKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(HotkeyBoxWindow, TabMovesTheFocusAndIsNotCaptured) {
    // With a shortcut already shown, both a captured Tab and a cleared box would be noticed.
    box->Hotkey(0x0374);
    Type(Chord({VK_TAB}));
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == HwndOf(*after); }));
    EXPECT_TRUE(after->Focused());
    ExpectShows(0x0374, L"Ctrl + Shift + F5");
}

// Everything an EDIT would put into its text by itself: none of it stays.
struct EditCase {
    const char* Label;
    // Receives the box's EDIT. Cases that type keys ignore it, because keystrokes go to whichever
    // window has the focus.
    std::function<void(HWND)> Act;
    // What the box may show afterwards: the shortcut it had, or (for a key
    // combination) that combination captured as a shortcut.
    uint32_t CapturedWord = 0;
    // Null means that no capture is acceptable and the old shortcut must still be shown.
    const wchar_t* CapturedText = nullptr;
};

// Cut, clear and replace work on the selection. With nothing selected they would change nothing in
// an ordinary EDIT, and the cases would prove nothing.
void SelectAll(HWND edit) { SendMessageW(edit, EM_SETSEL, 0, -1); }

// The message cases go straight to the window procedure, as a menu or another program could send
// them; the last three reach the same editing commands by their keyboard shortcuts.
const EditCase kEditCases[] = {
    {"PasteMessage", [](HWND e) { SendMessageW(e, WM_PASTE, 0, 0); }},
    {"CutMessage",
     [](HWND e) {
         SelectAll(e);
         SendMessageW(e, WM_CUT, 0, 0);
     }},
    {"ClearMessage",
     [](HWND e) {
         SelectAll(e);
         SendMessageW(e, WM_CLEAR, 0, 0);
     }},
    {"ReplaceThenUndo",
     [](HWND e) {
         SelectAll(e);
         // TRUE makes the replacement undoable, so that the two undo messages after it would have
         // something to act on if the text had got in.
         SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"abc"));
         SendMessageW(e, WM_UNDO, 0, 0);
         // EDIT controls take undo under two messages, so both are tried.
         SendMessageW(e, EM_UNDO, 0, 0);
     }},
    {"PostedCharacters",
     [](HWND e) {
         // A plain letter, a kana, the control character that Ctrl + V produces, and a space. They
         // are posted without any key-down, so they test the character path apart from the key
         // capture.
         for (wchar_t ch : {L'a', L'あ', L'\x16', L' '}) PostMessageW(e, WM_CHAR, ch, 1);
         Settle();
     }},
    {"CtrlV",
     [](HWND) {
         Type(Chord({VK_CONTROL, 'V'}));
     },
     0x0256, L"Ctrl + V"},
    {"ShiftInsert",
     [](HWND) {
         Type(Chord({VK_SHIFT, VK_INSERT}));
     },
     0x012D, L"Shift + Insert"},
    {"CtrlZ",
     [](HWND) {
         Type(Chord({VK_CONTROL, 'Z'}));
     },
     0x025A, L"Ctrl + Z"},
};

class HotkeyEditing : public HotkeyBoxWindow, public ::testing::WithParamInterface<EditCase> {};

// The editing attempt may end in one of two ways for a key combination and in one way for a
// message. After Ctrl + V both 0x0256 with "Ctrl + V" and the untouched 0x0374 pass, while an
// empty box or a mix of word and text fails.
TEST_P(HotkeyEditing, ClipboardUndoAndCharactersLeaveTheShortcut) {
    const EditCase& c = GetParam();
    // The text appears in no shortcut, so finding part of it in the box can only mean a paste. The
    // object lives to the end of the test, which keeps the text available for all the attempts.
    ClipboardText clip(HwndOf(*host), L"貼り付けた文字");
    ASSERT_TRUE(clip.Placed());
    box->Hotkey(0x0374);
    c.Act(edit);
    Settle();
    const std::wstring text = TextOf(edit);
    EXPECT_EQ(text.find(L"貼り付け"), std::wstring::npos) << ::testing::PrintToString(text);
    // The expected text is chosen by the word the box now holds, so a captured word with the old
    // text, or the reverse, is still a failure.
    if (c.CapturedText && box->Hotkey() == c.CapturedWord) {
        ExpectShows(c.CapturedWord, c.CapturedText);
    } else {
        ExpectShows(0x0374, L"Ctrl + Shift + F5");
    }
}

INSTANTIATE_TEST_SUITE_P(Editing, HotkeyEditing, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.Label); });

// ===================== Still-image options dialog =====================

class StillImageDialog : public Win32Test {
protected:
    // The owner is shown and active before the dialog exists on screen, so that centring,
    // disabling and reactivating it can be observed. The dialog is only built here; each Open
    // shows it.
    void SetUp() override {
        owner = MakeForm("Owner", {480, 400});
        owner->ShowWindow();
        ASSERT_TRUE(Activate(HwndOf(*owner)));
        dialog = std::make_unique<SSConfigForm>(platform);
    }

    // Shows the dialog modally on the owner; `user` runs inside its modal
    // loop once the dialog is the active window and must close it. If it
    // does not (a failed assertion), the dialog is cancelled.
    f::DialogResult Open(std::function<void(HWND)> user) {
        // The task has to be posted before ShowDialog, because that call returns only after the
        // dialog is closed; the modal loop is what runs the task. The callback is captured by copy
        // since it is called later than this statement.
        platform.PostTask([this, user] {
            const bool active = PumpUntil([&] {
                const HWND d = HwndOf(*dialog);
                return d && IsWindowVisible(d) && GetActiveWindow() == d;
            });
            EXPECT_TRUE(active) << "the dialog never became the active window";
            if (active) user(HwndOf(*dialog));
            // A failed ASSERT inside the callback leaves only the callback, not this task. Without
            // this way out the modal loop would go on and the test run would hang instead of
            // reporting a failure.
            if (dialog->Visible()) {
                ADD_FAILURE() << "the dialog was left open";
                dialog->CancelButton->PerformClick();
            }
        });
        return dialog->ShowDialog(owner.get());
    }

    // A click on OK or Cancel, then the loop runs until the dialog is hidden.
    void ClickAndWaitForClose(f::Button& button) {
        EXPECT_TRUE(ClickAndWait(HwndOf(button), [&] { return !dialog->Visible(); }));
    }

    // The order is that of the TAVLIB_UI_GRP_TYPE values, which the tests cast to an index into
    // this array. Reordering it would make them click and check the wrong button.
    std::array<f::RadioButton*, 3> Radios() const {
        return {dialog->BmpRadioButton, dialog->PngRadioButton, dialog->JpegRadioButton};
    }

    // Checks all three, so a second button left checked fails as well as a missing check. The
    // state comes from the windows, not from the model.
    void ExpectCheckedRadio(int index) {
        const auto radios = Radios();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(SendMessageW(HwndOf(*radios[size_t(i)]), BM_GETCHECK, 0, 0),
                      i == index ? BST_CHECKED : BST_UNCHECKED)
                << "radio " << i;
        }
    }

    // Declared before the dialog and therefore destroyed after it, so the owner outlives the
    // window it owns.
    std::unique_ptr<f::Form> owner;
    std::unique_ptr<SSConfigForm> dialog;
};

struct FormatCase {
    const char* Label;
    TAVLIB_UI_GRP_TYPE Before;
    TAVLIB_UI_GRP_TYPE Chosen;
};

// Before and Chosen differ in each row, so the click always has something to change.
const FormatCase kFormatCases[] = {
    {"Bmp", TAVLIB_UI_GRP_PNG, TAVLIB_UI_GRP_BMP},
    {"Jpeg", TAVLIB_UI_GRP_PNG, TAVLIB_UI_GRP_JPEG},
    {"Png", TAVLIB_UI_GRP_BMP, TAVLIB_UI_GRP_PNG},
};

class StillImageFormats : public StillImageDialog, public ::testing::WithParamInterface<FormatCase> {};

// Opens the dialog twice: the first time to choose and confirm, the second to see that the stored
// value, not a leftover state of the controls, decides what is checked.
TEST_P(StillImageFormats, ClickedFormatConfirmedByOkIsShownAtTheNextOpening) {
    const FormatCase& c = GetParam();
    dialog->GrpType(c.Before);
    Open([&](HWND) {
        ExpectCheckedRadio(int(c.Before));
        HWND radio = HwndOf(*Radios()[size_t(c.Chosen)]);
        EXPECT_TRUE(ClickAndWait(radio, [&] { return SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
        ExpectCheckedRadio(int(c.Chosen));
        // Only OK stores.
        EXPECT_EQ(dialog->GrpType(), c.Before);
        ClickAndWaitForClose(*dialog->OKButton);
    });
    EXPECT_EQ(dialog->GrpType(), c.Chosen);

    Open([&](HWND) {
        ExpectCheckedRadio(int(c.Chosen));
        ClickAndWaitForClose(*dialog->CancelButton);
    });
    EXPECT_EQ(dialog->GrpType(), c.Chosen);
}

INSTANTIATE_TEST_SUITE_P(Formats, StillImageFormats, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.Label); });

// The dialog opens with the focus in its first group, the radio buttons, on
// the one that is checked, as a Windows radio group is entered.
class StillImageOpeningFocus : public StillImageDialog, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(StillImageOpeningFocus, IsOnTheCheckedRadioButton) {
    const FormatCase& c = GetParam();
    // Only Chosen is used here, as the value stored before opening; Before plays no part.
    dialog->GrpType(c.Chosen);
    Open([&](HWND) {
        const HWND checked = HwndOf(*Radios()[size_t(c.Chosen)]);
        // The focus may arrive after the dialog has become active, so it is waited for instead of
        // being read once.
        EXPECT_TRUE(PumpUntil([&] { return GetFocus() == checked; })) << "focus on " << GetDlgCtrlID(GetFocus());
        ClickAndWaitForClose(*dialog->CancelButton);
    });
}

INSTANTIATE_TEST_SUITE_P(Formats, StillImageOpeningFocus, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.Label); });

enum class Closing { OK, Cancel, CloseBox };

struct ClosingCase {
    const char* Label;
    Closing How;
    // Cancelling expects 6 and 80, the values a new dialog starts with; OK expects 2 and 35, the
    // positions the test moves the bars to.
    int Png;  // stored afterwards
    int Jpeg;
};

const ClosingCase kClosingCases[] = {
    {"OkKeepsTheMoves", Closing::OK, 2, 35},
    {"CancelRevertsTheMoves", Closing::Cancel, 6, 80},
    {"CloseBoxRevertsTheMoves", Closing::CloseBox, 6, 80},
};

class StillImageTrackBars : public StillImageDialog, public ::testing::WithParamInterface<ClosingCase> {};

// Moves both bars, one by message and one by keyboard, checks that labels follow while the stored
// values do not, closes the dialog in the given way and opens it again to compare controls and
// store.
TEST_P(StillImageTrackBars, MovedTrackBarsAreStoredOnlyByOk) {
    const ClosingCase& c = GetParam();
    Open([&](HWND d) {
        const HWND pngBar = HwndOf(*dialog->PngCmpLvTrackBar);
        const HWND jpegBar = HwndOf(*dialog->JpegQuoTrackBar);
        // The PNG level as a drag of the thumb reports it to the parent.
        SendMessageW(pngBar, TBM_SETPOS, TRUE, 2);
        // TBM_SETPOS moves the thumb without telling the parent, so the notification is sent by
        // hand: the code in the low word, the position 2 in the high word, and the bar's window in
        // lParam.
        SendMessageW(GetParent(pngBar), WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 2), reinterpret_cast<LPARAM>(pngBar));
        EXPECT_EQ(TextOf(HwndOf(*dialog->PngCmpLvValLabel)), L"2");
        // The JPEG quality with the keyboard on the focused track bar:
        // Home to 0, three pages of 10, five steps of 1.
        dialog->JpegQuoTrackBar->Focus();
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == jpegBar; }));
        // Home makes the result independent of where the bar stood, here 80.
        Type(Chord({VK_HOME}));
        for (int i = 0; i < 3; ++i) Type(Chord({VK_NEXT}));
        for (int i = 0; i < 5; ++i) Type(Chord({VK_RIGHT}));
        EXPECT_TRUE(PumpUntil([&] { return SendMessageW(jpegBar, TBM_GETPOS, 0, 0) == 35; }));
        // The label is updated by the handling of the scroll message, so it is waited for
        // separately from the position of the bar.
        EXPECT_TRUE(PumpUntil([&] { return TextOf(HwndOf(*dialog->JpegQuoValLabel)) == L"35 %"; }))
            << ::testing::PrintToString(TextOf(HwndOf(*dialog->JpegQuoValLabel)));
        // Moving changes only the controls.
        EXPECT_EQ(dialog->PngCompLevel(), 6);
        EXPECT_EQ(dialog->JpegQuality(), 80);
        switch (c.How) {
        case Closing::OK: ClickAndWaitForClose(*dialog->OKButton); break;
        case Closing::Cancel: ClickAndWaitForClose(*dialog->CancelButton); break;
        case Closing::CloseBox:
            // Posted as the system command a click on the close box produces, so that it is taken
            // up by the message loop that the next line runs.
            PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0);
            EXPECT_TRUE(PumpUntil([&] { return !dialog->Visible(); }));
            break;
        }
    });
    EXPECT_EQ(dialog->PngCompLevel(), c.Png);
    EXPECT_EQ(dialog->JpegQuality(), c.Jpeg);

    // After a cancel the bars were last left at 2 and 35, so finding 6 and 80 here shows that
    // opening loads the controls from the stored values.
    Open([&](HWND) {
        EXPECT_EQ(SendMessageW(HwndOf(*dialog->PngCmpLvTrackBar), TBM_GETPOS, 0, 0), c.Png);
        EXPECT_EQ(SendMessageW(HwndOf(*dialog->JpegQuoTrackBar), TBM_GETPOS, 0, 0), c.Jpeg);
        EXPECT_EQ(TextOf(HwndOf(*dialog->PngCmpLvValLabel)), std::to_wstring(c.Png));
        EXPECT_EQ(TextOf(HwndOf(*dialog->JpegQuoValLabel)), std::to_wstring(c.Jpeg) + L" %");
        ClickAndWaitForClose(*dialog->CancelButton);
    });
}

INSTANTIATE_TEST_SUITE_P(Closings, StillImageTrackBars, ::testing::ValuesIn(kClosingCases),
                         [](const auto& info) { return std::string(info.param.Label); });

// The dialog's controls at the 6 x 12 base, positions relative to the parent.
struct Placed {
    const char* Name;
    // The parent decides both the expected window hierarchy and the origin of X and Y.
    const char* Parent;  // null: the dialog
    int X, Y, Width, Height;
    const wchar_t* Class;
    // Compared as a mask, so further styles are allowed. BS_PUSHBUTTON and SS_LEFT are zero and
    // add no demand of their own.
    DWORD Style;  // bits the window must have
    const wchar_t* Text;
    // Sized to its text: the width is the text's in the real font (the
    // table's width is that of the font the layout was made with).
    bool SizedToText = false;
};

const Placed kLayout[] = {
    {"ImageFormatGroupBox", nullptr, 12, 12, 260, 201, L"Button", BS_GROUPBOX, L"画像形式"},
    {"BmpRadioButton", "ImageFormatGroupBox", 19, 27, 47, 16, L"Button", BS_RADIOBUTTON, L"BMP", true},
    {"PngRadioButton", "ImageFormatGroupBox", 19, 49, 46, 16, L"Button", BS_RADIOBUTTON, L"PNG", true},
    {"PngGroupBox", "ImageFormatGroupBox", 19, 50, 222, 62, L"Button", BS_GROUPBOX, L""},
    {"PngCmpLvLabel", "PngGroupBox", 25, 26, 58, 12, L"Static", SS_LEFT, L"圧縮レベル", true},
    {"PngCmpLvTrackBar", "PngGroupBox", 89, 22, 80, 20, L"msctls_trackbar32", TBS_AUTOTICKS | WS_TABSTOP, L""},
    {"PngCmpLvValLabel", "PngGroupBox", 170, 26, 23, 12, L"Static", SS_RIGHT, L"6"},
    {"JpegRadioButton", "ImageFormatGroupBox", 19, 119, 52, 16, L"Button", BS_RADIOBUTTON, L"JPEG", true},
    {"JpegGroupBox", "ImageFormatGroupBox", 19, 120, 222, 62, L"Button", BS_GROUPBOX, L""},
    {"JpegQuoLabel", "JpegGroupBox", 30, 26, 53, 12, L"Static", SS_LEFT, L"画像品質", true},
    {"JpegQuoTrackBar", "JpegGroupBox", 89, 22, 80, 20, L"msctls_trackbar32", TBS_AUTOTICKS | WS_TABSTOP, L""},
    {"JpegQuoValLabel", "JpegGroupBox", 170, 26, 33, 12, L"Static", SS_RIGHT, L"80 %"},
    {"OKButton", nullptr, 116, 219, 75, 23, L"Button", BS_PUSHBUTTON | WS_TABSTOP, L"OK"},
    {"CancelButton", nullptr, 197, 219, 75, 23, L"Button", BS_PUSHBUTTON | WS_TABSTOP, L"キャンセル"},
};

// The name must be one of the table, since the row found is dereferenced without a test for the
// end.
const Placed& PlacedNamed(const std::string& name) {
    return *std::find_if(std::begin(kLayout), std::end(kLayout), [&](const Placed& p) { return name == p.Name; });
}

TEST_F(StillImageDialog, LayoutOfTheRealWindowsFollowsTheFontScale) {
    // BMP chosen: the PNG and JPEG controls stay enabled all the same.
    dialog->GrpType(TAVLIB_UI_GRP_BMP);
    Open([&](HWND d) {
        // The factors from the 6 x 12 base to the real font. Expected sizes are truncated to whole
        // pixels: at 1.25 the client width is 284 * 1.25 = 355 and the height int(316.25) = 316.
        const double sx = platform.FontScaleX();
        const double sy = platform.FontScaleY();
        RECT client{};
        GetClientRect(d, &client);
        EXPECT_EQ(client.right, int(284 * sx));
        EXPECT_EQ(client.bottom, int(253 * sy));
        EXPECT_EQ(TextOf(d), L"静止画の設定");
        EXPECT_FALSE(StyleOf(d) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
        EXPECT_TRUE(StyleOf(d) & WS_CAPTION);
        EXPECT_TRUE(GetWindowLongW(d, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        EXPECT_EQ(SendMessageW(d, WM_GETICON, ICON_SMALL, 0), 0);
        EXPECT_EQ(SendMessageW(d, WM_GETICON, ICON_BIG, 0), 0);
        // Modal on its owner, centred on it.
        const HWND ownerWindow = HwndOf(*owner);
        EXPECT_EQ(GetWindow(d, GW_OWNER), ownerWindow);
        // A disabled owner is what makes the dialog modal for the user.
        EXPECT_FALSE(IsWindowEnabled(ownerWindow));
        RECT o{}, w{};
        GetWindowRect(ownerWindow, &o);
        GetWindowRect(d, &w);
        // The sums of opposite edges are twice the centre, so a difference of 2 allows the centres
        // to lie one pixel apart, which rounding can cause.
        EXPECT_LE(std::abs((o.left + o.right) - (w.left + w.right)), 2);
        EXPECT_LE(std::abs((o.top + o.bottom) - (w.top + w.bottom)), 2);

        for (const Placed& p : kLayout) {
            SCOPED_TRACE(p.Name);
            f::Control* control = dialog->Find(p.Name);
            ASSERT_NE(control, nullptr);
            const HWND hwnd = HwndOf(*control);
            ASSERT_NE(hwnd, nullptr);
            EXPECT_TRUE(IsWindowVisible(hwnd));
            EXPECT_TRUE(IsWindowEnabled(hwnd));
            const HWND parent = p.Parent ? HwndOf(*dialog->Find(p.Parent)) : d;
            EXPECT_EQ(GetParent(hwnd), parent);
            // Each level is scaled on its own, as the layout is.
            int x = 0, y = 0;
            // Walks from the control up to the dialog and adds the truncated offsets. For
            // PngCmpLvTrackBar at 1.25 this gives 111 + 23 + 15 = 149, whereas scaling the sum 89
            // + 19 + 12 = 120 at once would give 150.
            for (const Placed* q = &p; q; q = q->Parent ? &PlacedNamed(q->Parent) : nullptr) {
                x += int(q->X * sx);
                y += int(q->Y * sy);
            }
            const RECT r = RectIn(hwnd, d);
            EXPECT_EQ(r.left, x);
            EXPECT_EQ(r.top, y);
            EXPECT_EQ(r.bottom - r.top, int(p.Height * sy));
            if (p.SizedToText) {
                // The whole text shows; a radio button's circle comes first.
                const int glyph = p.Class == std::wstring(L"Button") ? GetSystemMetrics(SM_CXMENUCHECK) : 0;
                EXPECT_LE(glyph + TextWidth(hwnd), r.right - r.left) << "the text is cut off";
            } else {
                // Fixed-width controls must have the scaled table width exactly and still have
                // room for their text.
                EXPECT_EQ(r.right - r.left, int(p.Width * sx));
                EXPECT_LE(TextWidth(hwnd), r.right - r.left) << "the text is cut off";
            }
            EXPECT_EQ(ClassOf(hwnd), p.Class);
            EXPECT_EQ(StyleOf(hwnd) & p.Style, p.Style) << std::hex << StyleOf(hwnd);
            EXPECT_EQ(TextOf(hwnd), p.Text);
        }

        // Window order is tab order; the PNG and JPEG choices come before
        // (are drawn over) the groups whose captions they stand for.
        auto hwnds = [&](std::initializer_list<const char*> names) {
            std::vector<HWND> v;
            for (const char* n : names) v.push_back(HwndOf(*dialog->Find(n)));
            return v;
        };
        EXPECT_EQ(ChildrenInOrder(d), hwnds({"ImageFormatGroupBox", "OKButton", "CancelButton"}));
        EXPECT_EQ(ChildrenInOrder(HwndOf(*dialog->ImageFormatGroupBox)),
                  hwnds({"BmpRadioButton", "PngRadioButton", "PngGroupBox", "JpegRadioButton", "JpegGroupBox"}));
        EXPECT_EQ(ChildrenInOrder(HwndOf(*dialog->PngGroupBox)),
                  hwnds({"PngCmpLvLabel", "PngCmpLvTrackBar", "PngCmpLvValLabel"}));
        EXPECT_EQ(ChildrenInOrder(HwndOf(*dialog->JpegGroupBox)),
                  hwnds({"JpegQuoLabel", "JpegQuoTrackBar", "JpegQuoValLabel"}));

        struct Range {
            f::TrackBar* Bar;
            // The tick count includes both ends: 0 to 9 with a tick at each value makes 10, and 0
            // to 100 with one at each tenth value makes 11.
            LRESULT Min, Max, Line, Page, Tics;
        };
        for (const Range& r :
             {Range{dialog->PngCmpLvTrackBar, 0, 9, 1, 1, 10}, Range{dialog->JpegQuoTrackBar, 0, 100, 1, 10, 11}}) {
            SCOPED_TRACE(r.Bar->Name());
            const HWND bar = HwndOf(*r.Bar);
            EXPECT_EQ(SendMessageW(bar, TBM_GETRANGEMIN, 0, 0), r.Min);
            EXPECT_EQ(SendMessageW(bar, TBM_GETRANGEMAX, 0, 0), r.Max);
            EXPECT_EQ(SendMessageW(bar, TBM_GETLINESIZE, 0, 0), r.Line);
            EXPECT_EQ(SendMessageW(bar, TBM_GETPAGESIZE, 0, 0), r.Page);
            EXPECT_EQ(SendMessageW(bar, TBM_GETNUMTICS, 0, 0), r.Tics);
        }
        ExpectCheckedRadio(int(TAVLIB_UI_GRP_BMP));

        // What the user sees: the groups show the dialog's own background
        // where none of their controls sits.
        const Picture face = Capture(d);
        // The point (6, 6) lies in the margin of 12 around the controls, so it shows the dialog's
        // bare background.
        const uint32_t background = face.At(int(6 * sx), int(6 * sy));
        struct Empty {
            f::Control* Group;
            // Relative to the group, not to the dialog, because the group's own window is
            // captured. (130, 192), for example, is below the JPEG group, which ends at 120 + 62 =
            // 182, and above the lower frame at 201.
            int X, Y;  // a point of the group (at the 6 x 12 base) no control covers
        };
        for (const Empty& e : {Empty{dialog->ImageFormatGroupBox, 130, 192}, Empty{dialog->PngGroupBox, 205, 45},
                               Empty{dialog->JpegGroupBox, 210, 50}}) {
            SCOPED_TRACE(e.Group->Name());
            EXPECT_EQ(Capture(HwndOf(*e.Group)).At(int(e.X * sx), int(e.Y * sy)), background)
                << std::hex << "background " << background;
        }
        ClickAndWaitForClose(*dialog->CancelButton);
    });
    // The owner is usable and active again once the dialog is gone.
    EXPECT_TRUE(IsWindowEnabled(HwndOf(*owner)));
    EXPECT_EQ(GetActiveWindow(), HwndOf(*owner));
}

// ===================== Assignment buttons =====================

enum class Kind { Tenkey, Keyboard, Joypad };

// One row of each kind, wired as the settings dialog wires its buttons: each
// kind is a group in which a click releases the others.
class AssignmentButtonRow : public Win32Test {
protected:
    void SetUp() override {
        form = MakeForm("AssignmentButtons", {400, 140});
        // Takes the focus at the start, so that a later focus on an assignment button must come
        // from the click.
        other = &form->Add<f::Button>("Other");
        other->Text("他のボタン");
        other->Bounds({12, 100, 100, 24});
        for (int i = 0; i < 2; ++i) {
            auto& t = form->Add<TenkeyButton>("Tenkey" + std::to_string(i));
            t.Location({12 + 56 * i, 12});
            // The lambda refers to the button itself, which the form keeps alive, not to the
            // loop's local name. The handler is given the whole array so that it can release the
            // other buttons of the kind.
            t.MouseClick += [this, &t](const f::MouseEventArgs& e) { TenkeyButton_MouseClick(tenkey, t, e); };
            // Only this kind gets a preview handler; the arrow-key case of the capture test runs
            // with it in place.
            t.PreviewKeyDown += [](f::PreviewKeyDownEventArgs& e) { TenkeyButton_PreviewKeyDown(e); };
            tenkey[size_t(i)] = &t;
            auto& k = form->Add<KeyboardButton>("Keyboard" + std::to_string(i));
            k.Location({140 + 46 * i, 17});
            k.MouseClick += [this, &k](const f::MouseEventArgs& e) { KeyboardButton_MouseClick(keyboard, k, e); };
            keyboard[size_t(i)] = &k;
            auto& j = form->Add<JoypadButton>("Joypad" + std::to_string(i));
            j.Location({250 + 46 * i, 17});
            j.MouseClick += [this, &j](const f::MouseEventArgs& e) { JoypadButton_MouseClick(joypad, j, e); };
            joypad[size_t(i)] = &j;
        }
        tenkey[0]->KeyCode(0x61);
        tenkey[1]->KeyCode(0x62);
        keyboard[0]->Assign(0x41, 0);
        keyboard[1]->Assign(0x42, 0);
        // Each pair starts with two different assignments, so a test can tell which button a
        // caption belongs to.
        joypad[0]->Assign(0, 2);
        joypad[1]->Assign(0, 3);
        form->ShowWindow();
        ASSERT_TRUE(Activate(HwndOf(*form)));
        other->Focus();
        Settle();
    }

    f::Button& Button(Kind kind, int i) const {
        switch (kind) {
        case Kind::Tenkey: return *tenkey[size_t(i)];
        case Kind::Keyboard: return *keyboard[size_t(i)];
        case Kind::Joypad: break;
        }
        // The Joypad case breaks out to this line, which gives the function a return on each path
        // without a default case that would hide a new kind from compiler warnings.
        return *joypad[size_t(i)];
    }
    bool Pushed(Kind kind, int i) const {
        switch (kind) {
        case Kind::Tenkey: return tenkey[size_t(i)]->Pushed;
        case Kind::Keyboard: return keyboard[size_t(i)]->Pushed();
        case Kind::Joypad: break;
        }
        return joypad[size_t(i)]->Pushed();
    }

    // A click, then the loop runs until the button's flag flipped. When the
    // click never reaches the model as a mouse click, that is a failure; the
    // click is then given to the model as the window should have given it,
    // so that the checks after it still look at keys and drawing.
    void Click(Kind kind, int i) {
        f::Button& b = Button(kind, i);
        // A click toggles, so the change from the earlier state is awaited instead of a fixed one;
        // the same helper both pushes and releases.
        const bool before = Pushed(kind, i);
        const bool reacted = ClickAndWait(HwndOf(b), [&] { return Pushed(kind, i) != before; });
        EXPECT_TRUE(reacted) << b.Name() << ": a left click on the window raised no MouseClick in the model";
        // The centre of the button, in its own coordinates.
        if (!reacted) b.DispatchMouseClick({b.Size().Width / 2, b.Size().Height / 2}, f::MouseButtons::Left);
        // Callers capture the picture next, so the repaint has to be done by then.
        Settle();
    }

    std::unique_ptr<f::Form> form;
    f::Button* other = nullptr;
    // Only the first two entries of each array are filled; any further ones stay null, and the
    // click handlers get the arrays like that.
    std::array<TenkeyButton*, TenkeyButtonCount> tenkey{};
    std::array<KeyboardButton*, AssignButtonsPerKind> keyboard{};
    std::array<JoypadButton*, AssignButtonsPerKind> joypad{};
};

struct CaptureCase {
    const char* Label;
    Kind Of;
    WORD Key;
    // When false, the button must stay pushed and keep the caption it had.
    bool Taken;           // the key becomes the assignment and releases the button
    const char* Caption;  // the caption afterwards
    // Gives the reference button the same caption by the model's own setter.
    std::function<void(f::Button&)> SetReference;
};

// Returns a function that applies the arguments, kept by value, to a button of type B. The cast is
// unchecked, so B must fit the kind of the row: TenkeyButton takes one key code, the other two
// take a pair.
template <class B, class... A>
std::function<void(f::Button&)> Setter(A... args) {
    return [=](f::Button& b) {
        if constexpr (std::is_same_v<B, TenkeyButton>) {
            static_cast<B&>(b).KeyCode(args...);
        } else {
            static_cast<B&>(b).Assign(args...);
        }
    };
}

// Tab, Space, Esc and the arrows are keys a dialog would normally use for itself, so they show
// that a pushed button gets them first. In the refused rows the caption is the one SetUp gave the
// first button.
const CaptureCase kCaptureCases[] = {
    {"TenkeyTakesTheDigitRow", Kind::Tenkey, '5', true, "5", Setter<TenkeyButton>(0x35)},
    {"TenkeyTakesAnArrowInsteadOfMovingTheFocus", Kind::Tenkey, VK_UP, true, "↑", Setter<TenkeyButton>(0x26)},
    {"TenkeyRefusesF1AndStaysPushed", Kind::Tenkey, VK_F1, false, "&1", Setter<TenkeyButton>(0x61)},
    {"KeyboardTakesTab", Kind::Keyboard, VK_TAB, true, "Tab", Setter<KeyboardButton>(0x09, 0)},
    {"KeyboardTakesSpace", Kind::Keyboard, VK_SPACE, true, "Space", Setter<KeyboardButton>(0x20, 0)},
    {"KeyboardTakesEscape", Kind::Keyboard, VK_ESCAPE, true, "Esc", Setter<KeyboardButton>(0x1B, 0)},
    {"KeyboardTakesAnArrow", Kind::Keyboard, VK_LEFT, true, "←", Setter<KeyboardButton>(0x25, 0)},
    {"JoypadIgnoresKeys", Kind::Joypad, 'A', false, "Y-", Setter<JoypadButton>(0, 2)},
};

class AssignmentCapture : public AssignmentButtonRow, public ::testing::WithParamInterface<CaptureCase> {};

// Follows one button through released, pushed and key pressed, and compares the screen at each
// stage with its own earlier pictures and with a second button that was given the expected caption
// directly.
TEST_P(AssignmentCapture, ClickThenKeyShowsTheCaptionAndIsDrawnAccordingly) {
    const CaptureCase& c = GetParam();
    f::Button& subject = Button(c.Of, 0);
    f::Button& reference = Button(c.Of, 1);
    const HWND hwnd = HwndOf(subject);
    // Set before any picture is taken; the repaint is let through first so that the reference
    // shows its new caption.
    c.SetReference(reference);
    Settle();
    const Picture released = Capture(hwnd);
    const Picture referenceReleased = Capture(HwndOf(reference));
    // Face, edges and caption at the least: the picture is the real one.
    ASSERT_GE(released.Colours(), 3u);

    Click(c.Of, 0);
    ASSERT_TRUE(Pushed(c.Of, 0));
    // The click gave the button the keyboard focus.
    EXPECT_EQ(GetFocus(), hwnd);
    const Picture pressed = Capture(hwnd);
    EXPECT_NE(pressed, released) << "a pushed button is drawn pressed";

    Type(Chord({c.Key}));
    // Only a taken key releases the button. For a refused key there is no change to wait for, so
    // the settling below is all that is done before checking.
    if (c.Taken) {
        EXPECT_TRUE(PumpUntil([&] { return !Pushed(c.Of, 0); }));
    }
    Settle();
    EXPECT_EQ(subject.Text(), c.Caption);
    EXPECT_EQ(TextOf(hwnd), win32::Widen(c.Caption));
    EXPECT_EQ(Pushed(c.Of, 0), !c.Taken);
    // No key moved the focus away.
    EXPECT_EQ(GetFocus(), hwnd);
    const Picture after = Capture(hwnd);
    if (c.Taken) {
        EXPECT_NE(after, pressed);
        // Drawn released: just as a button with that caption that was never pushed.
        EXPECT_EQ(after, referenceReleased);
    } else {
        // A refused key must leave no trace, neither in the caption nor in the pressed look.
        EXPECT_EQ(after, pressed);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, AssignmentCapture, ::testing::ValuesIn(kCaptureCases),
                         [](const auto& info) { return std::string(info.param.Label); });

class AssignmentKinds : public AssignmentButtonRow, public ::testing::WithParamInterface<Kind> {};

TEST_P(AssignmentKinds, SecondClickReleasesAndDrawsTheButtonAsBefore) {
    const Kind kind = GetParam();
    const HWND hwnd = HwndOf(Button(kind, 0));
    const std::string caption = Button(kind, 0).Text();
    const Picture released = Capture(hwnd);
    Click(kind, 0);
    const Picture pressed = Capture(hwnd);
    EXPECT_NE(pressed, released);
    Click(kind, 0);
    EXPECT_FALSE(Pushed(kind, 0));
    // The focus is now on the button, which it was not at the first picture; the drawing must be
    // identical all the same.
    EXPECT_EQ(Capture(hwnd), released);
    EXPECT_EQ(Button(kind, 0).Text(), caption);
}

TEST_P(AssignmentKinds, ClickOnAnotherButtonOfTheKindReleasesTheFirst) {
    const Kind kind = GetParam();
    const Picture firstReleased = Capture(HwndOf(Button(kind, 0)));
    Click(kind, 0);
    Click(kind, 1);
    // Checked in the model and, two lines below, on the screen, since the released button has to
    // be repainted although it was not the one clicked.
    EXPECT_FALSE(Pushed(kind, 0));
    EXPECT_TRUE(Pushed(kind, 1));
    EXPECT_EQ(Capture(HwndOf(Button(kind, 0))), firstReleased);
    // The other kinds are groups of their own.
    for (Kind otherKind : {Kind::Tenkey, Kind::Keyboard, Kind::Joypad}) {
        if (otherKind == kind) continue;
        // The second button of the tested kind must stay pushed while the first of another kind is
        // pushed, so each group holds its own pushed button.
        Click(otherKind, 0);
        EXPECT_TRUE(Pushed(kind, 1));
        EXPECT_TRUE(Pushed(otherKind, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AssignmentKinds, ::testing::Values(Kind::Tenkey, Kind::Keyboard, Kind::Joypad),
                         [](const auto& info) {
                             switch (info.param) {
                             case Kind::Tenkey: return std::string("Tenkey");
                             case Kind::Keyboard: return std::string("Keyboard");
                             case Kind::Joypad: break;
                             }
                             return std::string("Joypad");
                         });

TEST_F(AssignmentButtonRow, TabOnAReleasedKeyboardButtonMovesTheFocus) {
    // Pushed and released again: the button keeps the focus the click gave it.
    Click(Kind::Keyboard, 0);
    // The second click releases the button. While pushed it would take Tab as its assignment, as
    // the KeyboardTakesTab case shows.
    Click(Kind::Keyboard, 0);
    ASSERT_EQ(GetFocus(), HwndOf(*keyboard[0]));
    Type(Chord({VK_TAB}));
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == HwndOf(*other); }));
    EXPECT_EQ(keyboard[0]->Text(), "A");
    // The code is compared too, because the caption alone would not reveal a changed assignment
    // behind it.
    EXPECT_EQ(keyboard[0]->AssignOption1(), 0x41);
}

TEST_F(AssignmentButtonRow, JoypadInputTakenByThePollIsDrawnReleasedAtOnce) {
    // The second button is given the same assignment and never pushed, so its picture is what the
    // first must look like afterwards.
    joypad[1]->Assign(1, 17);
    Settle();
    const Picture reference = Capture(HwndOf(*joypad[1]));
    Click(Kind::Joypad, 0);
    const Picture pressed = Capture(HwndOf(*joypad[0]));
    // What the poll does with the pushed button when an input comes.
    joypad[0]->Assign(1, 17);
    // Nothing is settled between this call and the capture below, so the button must already have
    // been redrawn when Pull returns; a repaint left waiting in the queue would show as the old
    // picture.
    joypad[0]->Pull();
    EXPECT_EQ(TextOf(HwndOf(*joypad[0])), L"ボタン2");
    const Picture after = Capture(HwndOf(*joypad[0]));
    EXPECT_NE(after, pressed);
    EXPECT_EQ(after, reference);
}

}  // namespace
}  // namespace tav::testing
