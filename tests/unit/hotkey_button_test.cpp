// The hotkey capture box: key events in, text and hotkey word out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "forms/form.h"
#include "platform/headless/headless_platform.h"
#include "widgets/hotkey_button.h"
#include "widgets/key_names.h"

namespace {

using tav::HotkeyButton;
using tav::HotkeyKeyName;
namespace Keys = tav::forms::Keys;

constexpr int Ctrl = Keys::Control;
constexpr int Shift = Keys::Shift;
constexpr int Alt = Keys::Alt;

// The text before the key name for each modifier set, by the word's bits
// 8 to 10 (Shift, Ctrl, Alt): always Ctrl, Shift, Alt in that order.
const char* const Prefixes[8] = {
    "",                       // none
    "Shift + ",               // Shift
    "Ctrl + ",                // Ctrl
    "Ctrl + Shift + ",        // Ctrl Shift
    "Alt + ",                 // Alt
    "Shift + Alt + ",         // Shift Alt
    "Ctrl + Alt + ",          // Ctrl Alt
    "Ctrl + Shift + Alt + ",  // all three
};

// Takes the word's modifier bits already shifted down to bits 0 to 2, the same index Prefixes
// uses, and gives the flags a key event carries. For example 5 (binary 101) gives Shift and Alt,
// matching "Shift + Alt + ".
int KeyDataModifiers(uint32_t wordBits) {
    int m = 0;
    if (wordBits & 1) m |= Shift;
    if (wordBits & 2) m |= Ctrl;
    if (wordBits & 4) m |= Alt;
    return m;
}

// Puts the capture box between two plain text boxes so that focus can leave it in either tab
// direction. GoogleTest builds a new fixture for each test, so no shortcut carries over between
// tests, only between the loop rounds inside one.
class HotkeyBox : public ::testing::Test {
protected:
    HotkeyBox() : dialog(platform, "Dialog") {
        dialog.ClientSize({300, 100});
        before = &dialog.Add<tav::forms::TextBox>("Before");
        before->TabIndex = 0;
        box = &dialog.Add<HotkeyButton>("ScreenCaptureHotkey");
        box->TabIndex = 1;
        after = &dialog.Add<tav::forms::TextBox>("After");
        after->TabIndex = 2;
        dialog.ShowWindow();
        box->Focus();
    }

    // Sends the event straight to the box and passes on its result, which the tests read as "the
    // box consumed the key".
    bool Down(int keyData) { return box->DispatchKeyDown(keyData); }
    void Up(int keyData) { box->DispatchKeyUp(keyData); }

    // Must stay declared before dialog: members are initialised in declaration order, and the
    // dialog is constructed from the platform.
    tav::headless::HeadlessPlatform platform;
    tav::forms::Form dialog;
    tav::forms::TextBox* before = nullptr;
    HotkeyButton* box = nullptr;
    tav::forms::TextBox* after = nullptr;
};

TEST_F(HotkeyBox, StartsEmptyWithEditingSwitchedOff) {
    EXPECT_EQ(box->Text(), "なし");
    EXPECT_EQ(box->Hotkey(), 0u);
    EXPECT_FALSE(box->ShortcutsEnabled);
    EXPECT_TRUE(box->EmptyContextMenu);
    EXPECT_TRUE(box->ImeDisabled);
    EXPECT_FALSE(box->ReadOnly);
}

// Every modifier set with keys across the byte range, and words with bits
// outside the defined ones: the word reads back cut to bits 0 to 10.
TEST_F(HotkeyBox, WordRoundTripForEveryModifierSet) {
    // The typed half of this test expects capture, so this list has to keep clear of codes with a
    // role of their own, such as Backspace, Escape, Delete, Tab and the modifier keys.
    const uint32_t keyCodes[] = {0x00, 0x2C, 0x41, 0x5B, 0x70, 0xBD, 0xE2, 0xFF};
    // 0x0800 is the first bit above Alt and 0xFFFFF800 is all bits above it. With key 0x41, Ctrl
    // and stray 0x10000, the written word 0x10241 must read back as 0x0241 and show "Ctrl + A".
    const uint32_t strayBits[] = {0, 0x0800, 0x1000, 0x8000, 0x10000, 0x80000000u, 0xFFFFF800u};
    for (uint32_t mods = 0; mods < 8; ++mods) {
        for (uint32_t key : keyCodes) {
            for (uint32_t stray : strayBits) {
                const uint32_t word = key | (mods << 8);
                box->Hotkey(word | stray);
                EXPECT_EQ(box->Hotkey(), word) << std::hex << (word | stray);
                std::string expected = Prefixes[mods];
                // Key code 0 means no key: the text is then the bare prefix, or the empty marker
                // when there are no modifiers either.
                if (key != 0) expected += HotkeyKeyName(int(key));
                else if (mods == 0) expected = "なし";
                EXPECT_EQ(box->Text(), expected) << std::hex << (word | stray);
            }
            // The same shortcut typed gives the same word and text.
            if (key == 0) continue;
            // Emptied first, because the word just written has the same low bits and would let the
            // typed check pass even if the key-down did nothing.
            box->Hotkey(0);
            Down(int(key) | KeyDataModifiers(mods));
            EXPECT_EQ(box->Hotkey(), key | (mods << 8)) << std::hex << key << " typed with " << mods;
            EXPECT_EQ(box->Text(), Prefixes[mods] + HotkeyKeyName(int(key)));
        }
    }
}

// What each code shows when pressed alone and with Ctrl. A few codes have a
// role of their own instead of being captured.
TEST_F(HotkeyBox, WholeKeyRangeThroughTheBox) {
    enum class Role { Captured, Clears, Modifier, Ignored, MovesFocus };
    // Gives the role of a key pressed without modifiers. The clearing keys and the modifier keys
    // keep theirs under Ctrl; the loop below changes the other two.
    auto alone = [](int code) {
        switch (code) {
        case Keys::Back:
        case Keys::Escape:
        case Keys::Delete: return Role::Clears;
        case Keys::ShiftKey:
        case Keys::ControlKey:
        case Keys::Menu: return Role::Modifier;
        case Keys::ProcessKey: return Role::Ignored;
        case Keys::Tab: return Role::MovesFocus;
        default: return Role::Captured;
        }
    };
    const uint32_t preset = 0x0421;  // Alt + Page Up: anything but empty
    for (int code = 0; code <= 255; ++code) {
        for (int mods : {0, Ctrl}) {
            // An earlier round may have sent Tab, which leaves the focus on another control.
            box->Focus();
            // Written again each round so that a key that is ignored (the preset stays) can be
            // told from one that clears (the word becomes 0).
            box->Hotkey(preset);
            const int keyData = code | mods;
            Role role = alone(code);
            // With Ctrl, Tab and the input method's key are ordinary keys.
            if (mods && (role == Role::Ignored || role == Role::MovesFocus)) role = Role::Captured;
            const bool consumed = Down(keyData);
            std::string text;
            uint32_t word = 0;
            switch (role) {
            case Role::Captured:
                word = uint32_t(code) | (mods ? 0x200u : 0u);
                if (code != 0) text = Prefixes[mods ? 2 : 0] + HotkeyKeyName(code);
                else text = mods ? "Ctrl + " : "なし";
                break;
            case Role::Clears: text = "なし"; break;
            // The result comes from the modifier flags in the key data, not from the key code:
            // ShiftKey sent with only the Ctrl flag shows "Ctrl + ", and sent with no flag it
            // leaves the box empty. In both cases the preset is dropped.
            case Role::Modifier:
                word = mods ? 0x200u : 0u;
                text = mods ? "Ctrl + " : "なし";
                break;
            case Role::Ignored:
            case Role::MovesFocus:
                text = "Alt + Page Up";
                word = preset;
                break;
            }
            SCOPED_TRACE(testing::Message() << "key data 0x" << std::hex << keyData);
            EXPECT_EQ(box->Text(), text);
            EXPECT_EQ(box->Hotkey(), word);
            // The edit control never acts on a key the box took.
            EXPECT_TRUE(consumed);
            EXPECT_EQ(box->Focused(), role != Role::MovesFocus);
        }
    }
}

// One key event and the state expected right after it. Down chooses between a key-down and a
// key-up.
struct Step {
    bool Down;
    // Key code plus the modifiers held at that moment. In a key-up the released modifier is
    // already gone, so letting go of Shift with Ctrl still down is ShiftKey | Ctrl.
    int KeyData;
    const char* Text;  // after the step
    uint32_t Word;
};

struct Sequence {
    const char* Name;
    uint32_t Preset;
    std::vector<Step> Steps;
};

// A key-up clears the word only while its low byte is 0, that is, while no main key has been
// captured. So 0x0300 falls to 0 when Shift is released, even with Ctrl still held, while 0x03BD
// survives all its releases. The next key-down takes its modifiers from its own key data, which is
// how Num 1 then gives 0x0261 without Ctrl being pressed again.
TEST_F(HotkeyBox, KeySequences) {
    const Sequence cases[] = {
        {"Ctrl pressed and released alone",
         0,
         {{true, Keys::ControlKey | Ctrl, "Ctrl + ", 0x0200}, {false, Keys::ControlKey, "なし", 0}}},
        {"Ctrl+Shift+minus stays after release",
         0,
         {{true, Keys::ControlKey | Ctrl, "Ctrl + ", 0x0200},
          {true, Keys::ShiftKey | Ctrl | Shift, "Ctrl + Shift + ", 0x0300},
          {true, Keys::OemMinus | Ctrl | Shift, "Ctrl + Shift + -", 0x03BD},
          {false, Keys::OemMinus | Ctrl | Shift, "Ctrl + Shift + -", 0x03BD},
          {false, Keys::ShiftKey | Ctrl, "Ctrl + Shift + -", 0x03BD},
          {false, Keys::ControlKey, "Ctrl + Shift + -", 0x03BD}}},
        {"Ctrl+Backspace clears", 0x03BD, {{true, Keys::Back | Ctrl, "なし", 0}}},
        {"Shift+Escape clears", 0x03BD, {{true, Keys::Escape | Shift, "なし", 0}}},
        {"Delete clears", 0x03BD, {{true, Keys::Delete, "なし", 0}}},
        {"Ctrl+Delete clears", 0x03BD, {{true, Keys::Delete | Ctrl, "なし", 0}}},
        {"releasing Shift abandons Ctrl+Shift",
         0,
         {{true, Keys::ControlKey | Ctrl, "Ctrl + ", 0x0200},
          {true, Keys::ShiftKey | Ctrl | Shift, "Ctrl + Shift + ", 0x0300},
          {false, Keys::ShiftKey | Ctrl, "なし", 0},
          {true, 0x61 | Ctrl, "Ctrl + Num 1", 0x0261}}},
        {"input-method key changes nothing", 0x03BD, {{true, Keys::ProcessKey, "Ctrl + Shift + -", 0x03BD}}},
        {"Alt alone, then Page Up",
         0,
         {{true, Keys::Menu | Alt, "Alt + ", 0x0400}, {true, Keys::PageUp | Alt, "Alt + Page Up", 0x0421}}},
        {"Alt+F10 reaches the box", 0, {{true, Keys::F10 | Alt, "Alt + F10", 0x0479}}},
        {"Windows logo key is an ordinary key", 0, {{true, 0x5B | Ctrl, "Ctrl + LWin", 0x025B}}},
        {"each key-down replaces the whole shortcut",
         0x0774,
         {{true, Keys::A, "A", 0x0041}, {false, Keys::A, "A", 0x0041}}},
        {"a key-up after a written modifiers-only word clears it", 0x0200, {{false, Keys::A, "なし", 0}}},
        {"editing shortcuts are captured like any key",
         0,
         {{true, 0x56 | Ctrl, "Ctrl + V", 0x0256},
          {true, Keys::Delete | Shift, "なし", 0},
          {true, 0x2D | Shift, "Shift + Insert", 0x012D}}},
    };
    for (const Sequence& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one box, so this write also removes what the previous case left behind.
        box->Hotkey(c.Preset);
        for (size_t i = 0; i < c.Steps.size(); ++i) {
            const Step& s = c.Steps[i];
            if (s.Down) Down(s.KeyData);
            else Up(s.KeyData);
            EXPECT_EQ(box->Text(), s.Text) << "after step " << i;
            EXPECT_EQ(box->Hotkey(), s.Word) << "after step " << i;
        }
    }
}

// Traces the cut to bits 0 to 10: 0x00012345 keeps 0x0345, which is Ctrl and Shift (0x0300) with E
// (0x45). 0x00DC and 0x00E2 show the same backslash but keep different words, so a word can't be
// recovered from the text.
TEST_F(HotkeyBox, WrittenWords) {
    const struct {
        uint32_t Written;
        uint32_t Read;
        const char* Text;
    } cases[] = {
        {0x00012345, 0x0345, "Ctrl + Shift + E"},
        {0x0800, 0, "なし"},
        {0x0200, 0x0200, "Ctrl + "},
        {0x0745, 0x0745, "Ctrl + Shift + Alt + E"},
        {0x002C, 0x002C, "PrintScreen"},
        {0x0013, 0x0013, "Pause"},
        {0x03BD, 0x03BD, "Ctrl + Shift + -"},
        {0x0421, 0x0421, "Alt + Page Up"},
        {0x00DC, 0x00DC, "\\"},
        {0x00E2, 0x00E2, "\\"},
        {0x001D, 0x001D, "無変換"},
        {0x0170, 0x0170, "Shift + F1"},
    };
    for (const auto& c : cases) {
        box->Hotkey(c.Written);
        EXPECT_EQ(box->Hotkey(), c.Read) << std::hex << c.Written;
        EXPECT_EQ(box->Text(), c.Text) << std::hex << c.Written;
    }
    // A modifiers-only word stays until a key event comes.
    box->Hotkey(0x0200);
    // A character event does not count as a key event here; a key-up at this point would clear the
    // box, as KeySequences shows.
    box->DispatchKeyPress(U'x');
    EXPECT_EQ(box->Text(), "Ctrl + ");
}

TEST_F(HotkeyBox, PrintScreenFromTheHostReplacesAnyShortcut) {
    // Covers a complete shortcut, modifiers alone, an empty box, and Print Screen with all three
    // modifiers. The last must drop to plain 0x002C, so old modifiers are not merged in.
    for (uint32_t shown : {0x03BDu, 0x0200u, 0u, 0x072Cu}) {
        box->Hotkey(shown);
        box->PressPrintScreenKey();
        EXPECT_EQ(box->Hotkey(), 0x002Cu) << std::hex << shown;
        EXPECT_EQ(box->Text(), "PrintScreen");
    }
}

TEST_F(HotkeyBox, TypedAndPastedTextNeverStays) {
    box->Hotkey(0x03BD);
    for (char32_t ch : {U'a', U'Z', U'1', U' ', U'\b', U'\x16', U'あ'}) {
        // True means the character was consumed. The list includes the control characters for
        // Backspace and Ctrl+V, which must not edit the text either.
        EXPECT_TRUE(box->DispatchKeyPress(ch)) << uint32_t(ch);
    }
    // Text that reaches the box by other ways (a paste message, a drop).
    box->UserSetText("pasted");
    EXPECT_EQ(box->Text(), "Ctrl + Shift + -");
    // Emptying the text is undone as well: only the clearing keys or a written word reset the
    // shortcut, and the text follows the word.
    box->UserSetText("");
    EXPECT_EQ(box->Text(), "Ctrl + Shift + -");
    EXPECT_EQ(box->Hotkey(), 0x03BDu);
}

TEST_F(HotkeyBox, TabMovesTheFocusAndIsNotCaptured) {
    box->Hotkey(0x0774);
    EXPECT_TRUE(Down(Keys::Tab));
    EXPECT_TRUE(after->Focused());
    EXPECT_EQ(box->Text(), "Ctrl + Shift + Alt + F5");
    box->Focus();
    // Shift+Tab also moves the focus, backwards, and unlike Ctrl+Tab it is not captured.
    EXPECT_TRUE(Down(Keys::Tab | Shift));
    EXPECT_TRUE(before->Focused());
    EXPECT_EQ(box->Hotkey(), 0x0774u);
    // Releasing Tab on the way in does not clear a complete shortcut.
    box->Focus();
    // The word 0x0774 has a key code (0x74, F5) in its low byte, so the key-up rule for
    // modifiers-only words does not apply.
    Up(Keys::Tab);
    EXPECT_EQ(box->Hotkey(), 0x0774u);
}

}  // namespace
