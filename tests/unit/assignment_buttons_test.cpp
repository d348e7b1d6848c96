// The ten-key, keyboard and joypad assignment buttons and what the settings
// dialog does with them as groups.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "forms/containers.h"
#include "forms/form.h"
#include "platform/headless/headless_platform.h"
#include "settings_dialog/assignment_button_groups.h"
#include "settings_dialog/assignment_buttons.h"
#include "settings_dialog/assignment_tables.h"
#include "update_counting_platform.h"

namespace {

using namespace tav;
using forms::Control;
using forms::MouseButtons;
namespace Keys = forms::Keys;

// Records what a paint handler draws, one line per call.
class RecordingGraphics final : public forms::Graphics {
public:
    // Tests compare this list whole, so the order and the number of the draw calls count as much
    // as their content.
    std::vector<std::string> Calls;
    void DrawParentBackground(forms::Rect a) override { Calls.push_back("background " + RectText(a)); }
    // Any state other than Pressed is written as "normal", so a different unpressed state would
    // not show up in the comparison.
    void DrawPushButton(forms::Rect a, forms::ButtonState s) override {
        Calls.push_back("button " + RectText(a) + (s == forms::ButtonState::Pressed ? " pressed" : " normal"));
    }
    // A line reads, for example, "text '&3' MS UI Gothic 12 128 FF000005 0,0 50x50": caption, font
    // name, size, character set, colour, area. The size is cut to a whole number of points, so
    // 12.5 would be recorded as 12.
    void DrawTextCentered(const std::string& text, const forms::Font& f, forms::Color c, forms::Rect a) override {
        // Eight hexadecimal digits and the NUL fit in 16 bytes.
        char colour[16];
        std::snprintf(colour, sizeof colour, "%08X", unsigned(c.Argb));
        Calls.push_back("text '" + text + "' " + f.Name + " " + std::to_string(int(f.SizeInPoints)) + " " +
                        std::to_string(f.CharSet) + " " + colour + " " + RectText(a));
    }
    // A colour that names the system colour it stands for.
    forms::Color SystemColorValue(forms::SystemColor c) const override {
        // The enumerator's number sits in the low bits under a full alpha byte, so an expected
        // string shows which system colour was asked for. ControlDark, for instance, comes out as
        // FF000002.
        return forms::Color{0xFF000000u | unsigned(c)};
    }

private:
    static std::string RectText(forms::Rect a) {
        return std::to_string(a.X) + "," + std::to_string(a.Y) + " " + std::to_string(a.Width) + "x" +
               std::to_string(a.Height);
    }
};

// The settings dialog's arrangement: its arrays of buttons and rapid-fire
// boxes, each kind on its own panel, wired as the dialog wires them.
class AssignmentButtons : public ::testing::Test {
protected:
    // The arrays keep plain pointers to controls that belong to the dialog's panels. Their indexes
    // are what the group functions and the tests go by: button i of a kind and rapid-fire box i
    // belong together.
    AssignmentButtons() : dialog(platform, "EnvConfigForm") {
        dialog.ClientSize({484, 464});
        auto& tenkeyPanel = dialog.Add<forms::Panel>("TenkeyPanel");
        auto& keyboardPanel = dialog.Add<forms::Panel>("KeyboardPanel");
        auto& joypadPanel = dialog.Add<forms::Panel>("JoypadPanel");
        for (int i = 0; i < TenkeyButtonCount; ++i) {
            auto& b = tenkeyPanel.Add<TenkeyButton>("Tenkey" + std::to_string(i));
            b.Location({i * 50, 0});
            // b is a reference to the control itself, so capturing it by reference stays valid
            // after this turn of the loop. The handler gets the whole array because a click on one
            // button has to release another of the same kind.
            b.MouseClick += [this, &b](const forms::MouseEventArgs& e) { TenkeyButton_MouseClick(tenkey, b, e); };
            // Only the ten-key buttons get this handler. Without it their arrow keys go to focus
            // movement; the keyboard buttons take arrows with no such wiring.
            b.PreviewKeyDown += [](forms::PreviewKeyDownEventArgs& e) { TenkeyButton_PreviewKeyDown(e); };
            tenkey[size_t(i)] = &b;
        }
        for (int i = 0; i < AssignButtonsPerKind; ++i) {
            auto& k = keyboardPanel.Add<KeyboardButton>("Keyboard" + std::to_string(i));
            // Twelve buttons to a row, one row per controller: i = 13 gives 13 % 12 * 40 = 40 and
            // 13 / 12 * 60 = 60, the second button of the second row.
            k.Location({i % 12 * 40, i / 12 * 60});
            k.MouseClick += [this, &k](const forms::MouseEventArgs& e) { KeyboardButton_MouseClick(keyboard, k, e); };
            keyboard[size_t(i)] = &k;
            keyboardSucc[size_t(i)] = &keyboardPanel.Add<forms::CheckBox>("KeyboardSucc" + std::to_string(i));
            auto& j = joypadPanel.Add<JoypadButton>("Joypad" + std::to_string(i));
            j.Location({i % 12 * 40, i / 12 * 60});
            j.MouseClick += [this, &j](const forms::MouseEventArgs& e) { JoypadButton_MouseClick(joypad, j, e); };
            joypad[size_t(i)] = &j;
            joypadSucc[size_t(i)] = &joypadPanel.Add<forms::CheckBox>("JoypadSucc" + std::to_string(i));
        }
        dialog.ShowWindow();
    }

    // A left click: the button takes the focus, then reports the click.
    static void Click(forms::Button& b, MouseButtons button = MouseButtons::Left) {
        // Other mouse buttons leave the focus where it is, so a right click in a test changes
        // neither focus nor, as the tests expect, any pushed state.
        if (button == MouseButtons::Left) b.Focus();
        b.DispatchMouseClick({5, 5}, button);
    }

    // Releases the buttons of all three kinds but leaves their assignments alone. The paint test
    // depends on that: it sets its captions once and calls this before each case.
    void PullEverything() {
        PullAllTenkeyButton(tenkey);
        PullAllKeyboardButton(keyboard);
        PullAllJoypadButton(joypad);
    }

    // Gathers the pushed buttons of all kinds by name, so a comparison also catches a button that
    // should have been released. The names must be unique across the three panels, or two pushed
    // buttons would count as one.
    std::set<std::string> PushedNames() const {
        std::set<std::string> names;
        // On a ten-key button Pushed is a data member; on the other two kinds it is a method.
        for (auto* b : tenkey)
            if (b->Pushed) names.insert(b->Name());
        for (auto* b : keyboard)
            if (b->Pushed()) names.insert(b->Name());
        for (auto* b : joypad)
            if (b->Pushed()) names.insert(b->Name());
        return names;
    }

    // Declared before dialog because members are built in this order and the dialog's constructor
    // takes the platform. It is also destroyed after the dialog for the same reason.
    tav_test::UpdateCountingPlatform platform;
    forms::Form dialog;
    std::array<TenkeyButton*, TenkeyButtonCount> tenkey{};
    std::array<KeyboardButton*, AssignButtonsPerKind> keyboard{};
    std::array<JoypadButton*, AssignButtonsPerKind> joypad{};
    std::array<forms::CheckBox*, AssignButtonsPerKind> keyboardSucc{};
    std::array<forms::CheckBox*, AssignButtonsPerKind> joypadSucc{};
};

// The first button of each kind stands for its kind. The values checked are those before any
// assignment, so this test must not click or assign beforehand.
TEST_F(AssignmentButtons, NewButtonsDrawThemselvesAndAreNoTabStops) {
    const struct {
        forms::Button* Button;
        int Size;
        float Points;
    } cases[] = {{tenkey[0], 50, 12.0f}, {keyboard[0], 40, 9.0f}, {joypad[0], 40, 9.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button->Name());
        EXPECT_TRUE(c.Button->OwnerDraw);
        EXPECT_FALSE(c.Button->TabStop);
        EXPECT_EQ(c.Button->Font(), (forms::Font{"MS UI Gothic", c.Points, forms::FontStyle::Regular, 128}));
        EXPECT_EQ(c.Button->Size(), (forms::Size{c.Size, c.Size}));
        EXPECT_EQ(c.Button->Text(), "");
    }
    // 0 is only a starting value for a ten-key button: its setter refuses 0, so a button that has
    // taken a key cannot be set back to it that way.
    EXPECT_EQ(tenkey[0]->KeyCode(), 0);
    EXPECT_FALSE(tenkey[0]->Pushed);
    EXPECT_EQ(keyboard[0]->AssignOption1(), 0);
    EXPECT_EQ(keyboard[0]->AssignOption2(), 0);
    EXPECT_FALSE(keyboard[0]->Pushed());
    EXPECT_EQ(joypad[0]->AssignOption1(), 0);
    EXPECT_EQ(joypad[0]->AssignOption2(), 0);
    EXPECT_FALSE(joypad[0]->Pushed());
}

// One key sent to a ten-key button and the state expected right after it. KeyData may carry
// modifier bits, while Code is the bare key code that is stored.
struct KeyStep {
    int KeyData;
    bool Pushed;  // after the key
    int Code;
    const char* Caption;
};

// A pushed ten-key button takes the first key the pad accepts; refused keys
// leave it pushed with its old key.
TEST_F(AssignmentButtons, TenkeyTakesOnlyAcceptedKeys) {
    TenkeyButton& b = *tenkey[3];
    // KeyCode with an argument sets the code and returns whether it was accepted. 0x63 is 0x60 +
    // 3, hence the caption "&3".
    ASSERT_TRUE(b.KeyCode(0x63));
    Click(b);
    ASSERT_TRUE(b.Pushed);
    // The steps run on one button in sequence and carry its state along. Four refused keys leave
    // it pushed with 0x63, 0x35 is taken and releases it, and 0x36 then finds it released and
    // changes nothing.
    const KeyStep steps[] = {
        {Keys::F1, true, 0x63, "&3"}, {0x6B, true, 0x63, "&3"},  // numeric-pad +
        {0, true, 0x63, "&3"},        {Keys::Tab, true, 0x63, "&3"},
        {0x35, false, 0x35, "5"},     {0x35 + 1, false, 0x35, "5"},  // released: the next key is not taken
    };
    for (const KeyStep& s : steps) {
        b.DispatchKeyDown(s.KeyData);
        EXPECT_EQ(b.Pushed, s.Pushed) << std::hex << s.KeyData;
        EXPECT_EQ(b.KeyCode(), s.Code) << std::hex << s.KeyData;
        EXPECT_EQ(b.Text(), s.Caption) << std::hex << s.KeyData;
    }
    // Each accepted key on a freshly pushed button, modifiers ignored.
    const KeyStep accepted[] = {
        {0x41, false, 0x41, "A"},       {0x60, false, 0x60, "&0"},      {0xE2, false, 0xE2, "\\"},
        {0xDC, false, 0xDC, "\\"},      {0xBB, false, 0xBB, ";"},       {0x5A | Keys::Shift, false, 0x5A, "Z"},
        {Keys::Up, false, 0x26, "↑"},   {Keys::Left, false, 0x25, "←"}, {Keys::Right, false, 0x27, "→"},
        {Keys::Down, false, 0x28, "↓"},
    };
    // A second click on a pushed button would release it, so this loop works only because each
    // accepted key has already released the button. The click then always pushes it anew.
    for (const KeyStep& s : accepted) {
        b.Focus();
        Click(b);
        b.DispatchKeyDown(s.KeyData);
        EXPECT_EQ(b.Pushed, s.Pushed) << std::hex << s.KeyData;
        EXPECT_EQ(b.KeyCode(), s.Code) << std::hex << s.KeyData;
        EXPECT_EQ(b.Text(), s.Caption) << std::hex << s.KeyData;
        // The arrows were taken as keys, not used to move the focus.
        EXPECT_TRUE(b.Focused()) << std::hex << s.KeyData;
    }
}

TEST_F(AssignmentButtons, TenkeyArrowsNeedTheDialogsPreviewHandler) {
    // Shift is set on every code, so the handler has to look at the key code without its
    // modifiers. Codes 37 to 40 are left, up, right and down.
    for (int code = 0; code <= 255; ++code) {
        forms::PreviewKeyDownEventArgs e(code | Keys::Shift);
        TenkeyButton_PreviewKeyDown(e);
        EXPECT_EQ(e.IsInputKey, code >= 37 && code <= 40) << code;
    }
    // Without it an arrow moves the focus to the next button of the panel.
    auto& panel = dialog.Add<forms::Panel>("Unwired");
    // These two have no handlers at all. That lone still becomes pushed after the click shows that
    // a button pushes itself, and that the group's click handler is not needed for it.
    auto& lone = panel.Add<TenkeyButton>("Lone");
    auto& next = panel.Add<TenkeyButton>("Next");
    lone.Focus();
    Click(lone);
    lone.DispatchKeyDown(Keys::Up);
    EXPECT_TRUE(lone.Pushed);
    // The arrow never reached the button as a key, although the ten-key pad accepts Up: the button
    // is still waiting, with its starting code.
    EXPECT_EQ(lone.KeyCode(), 0);
    EXPECT_TRUE(next.Focused());
}

// Tab, Enter, Escape and the arrows normally serve dialog navigation. A pushed keyboard button
// must receive them as assignments instead, and here it does so without a preview handler from the
// dialog.
TEST_F(AssignmentButtons, KeyboardTakesEveryKeyBeforeTheDialog) {
    const struct {
        int KeyData;
        int Code;
        const char* Caption;
    } cases[] = {
        {Keys::Tab, 0x09, "Tab"},
        {Keys::Menu | Keys::Alt, 0x12, "なし"},
        {Keys::Enter, 0x0D, "Enter"},
        {Keys::Escape, 0x1B, "Esc"},
        {Keys::Left, 0x25, "←"},
        {Keys::Down, 0x28, "↓"},
        {Keys::A | Keys::Shift, 0x41, "A"},
        {Keys::Tab | Keys::Shift, 0x09, "Tab"},
        {0x7B, 0x7B, "F12"},
        {0x14, 0x14, "なし"},
        {0xF0, 0xF0, "Caps"},
        {0xBB, 0xBB, "；"},
        {0x6E, 0x6E, "&."},
        {Keys::ControlKey | Keys::Control, 0x11, "Ctrl"},
    };
    KeyboardButton& b = *keyboard[13];
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key data 0x" << std::hex << c.KeyData);
        // Each turn starts from a code that no case uses and a second option other than 0. A key
        // that was not taken, or that left the second option standing, therefore shows.
        b.Assign(0x59, 7);
        Click(b);
        ASSERT_TRUE(b.Pushed());
        b.DispatchKeyDown(c.KeyData);
        // Modifier bits are dropped, so Tab with Shift stores 0x09. A key without a caption of its
        // own is stored as well: 0x14 keeps its code although the button shows "なし".
        EXPECT_EQ(b.AssignOption1(), c.Code);
        EXPECT_EQ(b.AssignOption2(), 0);
        EXPECT_EQ(b.Text(), c.Caption);
        EXPECT_FALSE(b.Pushed());
        EXPECT_TRUE(b.Focused());
    }
}

// Both buttons start with a known assignment and are never clicked, so a key that reaches them
// must neither change it nor push them. Enter is included because it is commonly a button's
// activation key.
TEST_F(AssignmentButtons, KeysWithoutAPushedButtonChangeNothing) {
    KeyboardButton& b = *keyboard[0];
    TenkeyButton& t = *tenkey[0];
    b.Assign(0x59, 3);
    t.KeyCode(0x60);
    for (forms::Button* target : std::vector<forms::Button*>{&b, &t}) {
        for (int key : {Keys::A, Keys::Enter, Keys::Up}) {
            // The focus is set again before each key because an arrow that no button claims can
            // move it to a neighbour.
            target->Focus();
            target->DispatchKeyDown(key);
        }
    }
    EXPECT_EQ(b.AssignOption1(), 0x59);
    EXPECT_EQ(b.AssignOption2(), 3);
    EXPECT_EQ(b.Text(), "Y");
    EXPECT_EQ(t.KeyCode(), 0x60);
    EXPECT_EQ(t.Text(), "&0");
    EXPECT_TRUE(PushedNames().empty());
    // Tab is the dialog's again: it moves the focus off the button.
    b.Focus();
    b.DispatchKeyDown(Keys::Tab);
    EXPECT_FALSE(b.Focused());
    EXPECT_EQ(b.AssignOption1(), 0x59);
}

// Each case lists clicks in order and the full set of buttons left pushed. In "each kind on its
// own", Tenkey4 releases Tenkey3 and Joypad0 releases Joypad47, while Keyboard47 is untouched by
// either, so one button of each kind remains.
TEST_F(AssignmentButtons, AtMostOnePushedButtonPerKind) {
    const struct {
        const char* Name;
        std::vector<std::pair<std::string, MouseButtons>> Clicks;
        std::set<std::string> Pushed;
    } cases[] = {
        {"A then B", {{"Keyboard0", MouseButtons::Left}, {"Keyboard1", MouseButtons::Left}}, {"Keyboard1"}},
        {"keyboard then joypad",
         {{"Keyboard0", MouseButtons::Left}, {"Joypad5", MouseButtons::Left}},
         {"Keyboard0", "Joypad5"}},
        {"twice releases", {{"Keyboard0", MouseButtons::Left}, {"Keyboard0", MouseButtons::Left}}, {}},
        {"each kind on its own",
         {{"Tenkey3", MouseButtons::Left},
          {"Joypad47", MouseButtons::Left},
          {"Tenkey4", MouseButtons::Left},
          {"Keyboard47", MouseButtons::Left},
          {"Joypad0", MouseButtons::Left}},
         {"Tenkey4", "Keyboard47", "Joypad0"}},
        {"right button does nothing", {{"Keyboard0", MouseButtons::Right}, {"Tenkey0", MouseButtons::Right}}, {}},
        {"right button releases nothing",
         {{"Joypad2", MouseButtons::Left}, {"Joypad3", MouseButtons::Right}},
         {"Joypad2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cases share the fixture's buttons. Without this release, a button left pushed by the
        // previous case would be toggled off by its first click.
        PullEverything();
        // The result of Find is dereferenced and cast unchecked, so each name in the table must be
        // one that the fixture gave to a button.
        for (const auto& [name, button] : c.Clicks) Click(static_cast<forms::Button&>(*dialog.Find(name)), button);
        EXPECT_EQ(PushedNames(), c.Pushed);
    }
}

TEST_F(AssignmentButtons, ClicksAndReleasesRepaintAtOnce) {
    KeyboardButton& a = *keyboard[0];
    KeyboardButton& b = *keyboard[1];
    // Counts are compared as before and after, since earlier work may have repainted the button
    // already. The checks ask for more repaints, not for an exact number.
    const int a0 = platform.Repaints(a);
    Click(a);
    EXPECT_GT(platform.Repaints(a), a0);
    const int a1 = platform.Repaints(a);
    Click(b);  // releases a
    EXPECT_GT(platform.Repaints(a), a1);
    const int b1 = platform.Repaints(b);
    b.DispatchKeyDown(Keys::A);  // taken: released
    EXPECT_GT(platform.Repaints(b), b1);
    // One button of each remaining kind, at the last index, so that the repaint is not tied to the
    // first button of an array.
    for (forms::Button* one : std::vector<forms::Button*>{tenkey[9], joypad[47]}) {
        const int before = platform.Repaints(*one);
        Click(*one);
        EXPECT_GT(platform.Repaints(*one), before) << one->Name();
    }
    const int t = platform.Repaints(*tenkey[9]);
    PullAllTenkeyButton(tenkey);
    EXPECT_GT(platform.Repaints(*tenkey[9]), t);
    // Released buttons look as they did: a page change repaints none of them.
    const int released = platform.Repaints(*tenkey[9]) + platform.Repaints(*joypad[0]);
    PullAllTenkeyButton(tenkey);
    // joypad[47] is still pushed from the loop above, so this call may repaint it. The sum
    // therefore takes in only buttons that were released before the two calls.
    PullAllJoypadButton(joypad);
    EXPECT_EQ(platform.Repaints(*tenkey[9]) + platform.Repaints(*joypad[0]), released);
}

TEST_F(AssignmentButtons, PaintDrawsBackgroundButtonAndCaption) {
    // The three captions come from different rules: 0x63 is a pad digit, 0x6B is a named key, and
    // the joypad button takes its caption from the second argument, where 16 means "ボタン1".
    tenkey[3]->KeyCode(0x63);
    keyboard[4]->Assign(0x6B, 0);
    joypad[4]->Assign(0, 16);
    const std::string text = "MS UI Gothic ";
    const struct {
        forms::Button* Button;
        bool Push;
        std::vector<std::string> Calls;
    } cases[] = {
        {tenkey[3],
         false,
         {"background 0,0 50x50", "button 0,0 50x50 normal", "text '&3' MS UI Gothic 12 128 FF000005 0,0 50x50"}},
        {tenkey[3],
         true,
         {"background 0,0 50x50", "button 0,0 50x50 pressed", "text '&3' MS UI Gothic 12 128 FF000005 0,0 50x50"}},
        {keyboard[4],
         false,
         {"background 0,0 40x40", "button 0,0 40x40 normal", "text '&+' MS UI Gothic 9 128 FF000005 0,0 40x40"}},
        {keyboard[4],
         true,
         {"background 0,0 40x40", "button 0,0 40x40 pressed", "text '&+' MS UI Gothic 9 128 FF000005 0,0 40x40"}},
        {joypad[4],
         false,
         {"background 0,0 40x40", "button 0,0 40x40 normal", "text 'ボタン1' MS UI Gothic 9 128 FF000005 0,0 40x40"}},
        {joypad[4],
         true,
         {"background 0,0 40x40", "button 0,0 40x40 pressed", "text 'ボタン1' MS UI Gothic 9 128 FF000005 0,0 40x40"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Button->Name() << (c.Push ? " pushed" : " released"));
        // Releases the button pushed by the case before. Otherwise a click meant to push could
        // release, and a case meant to be released could draw pressed.
        PullEverything();
        if (c.Push) Click(*c.Button);
        RecordingGraphics g;
        // The clip rectangle is smaller than any of the buttons, yet the expected calls cover the
        // full 40x40 or 50x50. Painting must therefore go by the button's size and not by the
        // clip.
        forms::PaintEventArgs e{g, {0, 0, 10, 10}};
        c.Button->RaisePaint(e);
        EXPECT_EQ(g.Calls, c.Calls);
    }
    // The caption takes the button's own colour; a taken key draws released.
    keyboard[4]->ForeColor = forms::SystemColor::ControlDark;
    // The last PullEverything left this button released, so the click pushes it and Tab is then
    // taken as its key.
    Click(*keyboard[4]);
    keyboard[4]->DispatchKeyDown(Keys::Tab);
    RecordingGraphics g;
    forms::PaintEventArgs e{g, {0, 0, 40, 40}};
    keyboard[4]->RaisePaint(e);
    EXPECT_EQ(g.Calls, (std::vector<std::string>{"background 0,0 40x40", "button 0,0 40x40 normal",
                                                 "text 'Tab' MS UI Gothic 9 128 FF000002 0,0 40x40"}));
}

TEST_F(AssignmentButtons, KeyboardResetGivesTheDefaultsAndClearsTheRapidFireBoxes) {
    for (int i = 0; i < AssignButtonsPerKind; ++i) {
        // 0x41 is no default of any button, and neither is a second option of 5, so each button
        // has to change for the checks below to hold.
        keyboard[size_t(i)]->Assign(0x41, 5);
        keyboardSucc[size_t(i)]->Checked(true);
        // The joypad boxes are checked as a control: resetting the keyboard page must leave them
        // checked.
        joypadSucc[size_t(i)]->Checked(true);
    }
    // Leaves one button pushed, so the reset has to release it as well as replace its key.
    Click(*keyboard[30]);
    ResetAllKeyboardButton(keyboard);
    ResetAllKeyboardSuccCheckBox(keyboardSucc);
    for (int c = 0; c < AssignControllerCount; ++c) {
        for (int b = 0; b < AssignButtonCount; ++b) {
            // Controllers follow one another in the array, twelve buttons each: controller 1,
            // button 3 is index 15. The literal 12 must stay equal to AssignButtonCount.
            const KeyboardButton& k = *keyboard[size_t(c * 12 + b)];
            SCOPED_TRACE(testing::Message() << "controller " << c << " button " << b);
            EXPECT_EQ(k.AssignOption1(), assign_kdef[size_t(c)][size_t(b)]);
            EXPECT_EQ(k.AssignOption2(), 0);
            // This caption comes from the same naming function the buttons may use, so it proves
            // agreement only. The literal captions further down pin the text itself.
            EXPECT_EQ(k.Text(), KeyboardKeyName(assign_kdef[size_t(c)][size_t(b)], 0));
            EXPECT_FALSE(k.Pushed());
            EXPECT_FALSE(keyboardSucc[size_t(c * 12 + b)]->Checked());
            EXPECT_TRUE(joypadSucc[size_t(c * 12 + b)]->Checked());
        }
    }
    // Controller 2 as the user sees it: up, down, left, right, 1 .. 8.
    const char* controller2[] = {"↑", "↓", "←", "→", "/", "＼", "なし", "なし", "[", "なし", "@", "なし"};
    // Counting from 0 this is controller 1, so its buttons start at index 12.
    for (int b = 0; b < AssignButtonCount; ++b) EXPECT_EQ(keyboard[size_t(12 + b)]->Text(), controller2[b]) << b;
    EXPECT_EQ(keyboard[0]->Text(), "Y");
    EXPECT_EQ(keyboard[47]->Text(), "なし");
}

TEST_F(AssignmentButtons, JoypadResetUsesEachControllersOwnJoystick) {
    // The source 40 is not among the defaults, so every button must change. The joystick number 3
    // already fits the last controller, and there only the source can show the reset.
    for (auto* j : joypad) j->Assign(3, 40);
    Click(*joypad[17]);
    ResetAllJoypadButton(joypad);
    ResetAllJoypadSuccCheckBox(joypadSucc);
    for (int c = 0; c < AssignControllerCount; ++c) {
        for (int b = 0; b < AssignButtonCount; ++b) {
            const JoypadButton& j = *joypad[size_t(c * 12 + b)];
            SCOPED_TRACE(testing::Message() << "controller " << c << " button " << b);
            // The first option is the joystick number and equals the controller's index. The
            // sources in assign_jdef are one row shared by all controllers.
            EXPECT_EQ(j.AssignOption1(), c);
            EXPECT_EQ(j.AssignOption2(), assign_jdef[size_t(b)]);
            EXPECT_EQ(j.Text(), JoypadKeyName(c, assign_jdef[size_t(b)]));
            EXPECT_FALSE(j.Pushed());
        }
    }
    EXPECT_EQ(joypad[24 + 4]->Text(), "ボタン1");
    // An empty caption is what a source below 0 gives: this button has no default on the gamepad.
    EXPECT_EQ(joypad[24 + 6]->Text(), "");
    EXPECT_EQ(joypad[36 + 0]->Text(), "Y-");
}

TEST_F(AssignmentButtons, TenkeyResetGivesTheNumericPadDigits) {
    // A letter is a code the pad accepts, so each button really leaves its digit before the reset.
    for (auto* t : tenkey) t->KeyCode(0x41);
    Click(*tenkey[6]);
    ResetAllTenkeyButton(tenkey);
    for (int i = 0; i < TenkeyButtonCount; ++i) {
        // Button i gets the pad digit i, for example 0x60 + 9 = 0x69 with the caption "&9" for the
        // last one.
        EXPECT_EQ(tenkey[size_t(i)]->KeyCode(), 0x60 + i);
        EXPECT_EQ(tenkey[size_t(i)]->Text(), "&" + std::to_string(i));
        EXPECT_FALSE(tenkey[size_t(i)]->Pushed);
    }
}

TEST_F(AssignmentButtons, AssignAcceptsEveryValue) {
    // The keyboard caption depends on the first value alone and the joypad caption on the second:
    // 0x41 with 16 gives "A" and "ボタン1". 0x141 shows "なし" although its low byte is 0x41, so codes
    // must not be cut to a byte. Values without a name are still stored unchanged.
    const struct {
        int Opt1, Opt2;
        const char* Keyboard;
        const char* Joypad;
    } cases[] = {
        {0, 0, "なし", "X-"}, {0x70, 15, "F1", "Pov←"},   {0x7C, 47, "なし", "ボタン32"}, {-1, -1, "なし", ""},
        {3, -5, "なし", ""},  {0x41, 16, "A", "ボタン1"}, {0x141, 12, "なし", "Pov↑"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Opt1 << ", " << c.Opt2);
        EXPECT_TRUE(keyboard[0]->Assign(c.Opt1, c.Opt2));
        EXPECT_EQ(keyboard[0]->Text(), c.Keyboard);
        EXPECT_EQ(keyboard[0]->AssignOption1(), c.Opt1);
        EXPECT_EQ(keyboard[0]->AssignOption2(), c.Opt2);
        EXPECT_TRUE(joypad[0]->Assign(c.Opt1, c.Opt2));
        EXPECT_EQ(joypad[0]->Text(), c.Joypad);
        EXPECT_EQ(joypad[0]->AssignOption1(), c.Opt1);
        EXPECT_EQ(joypad[0]->AssignOption2(), c.Opt2);
    }
    // A refused ten-key code changes nothing.
    ASSERT_TRUE(tenkey[0]->KeyCode(0x35));
    // 0x135 has the low byte of the current code 0x35. Only the returned false tells a refusal
    // from a code that was cut to a byte and set again.
    for (int refused : {0, 0x70, 0x6B, -1, 0x135}) {
        EXPECT_FALSE(tenkey[0]->KeyCode(refused)) << refused;
        EXPECT_EQ(tenkey[0]->KeyCode(), 0x35);
        EXPECT_EQ(tenkey[0]->Text(), "5");
    }
}

}  // namespace
