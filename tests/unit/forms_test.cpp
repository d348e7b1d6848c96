// The portable control model on the headless platform.
#include <gtest/gtest.h>

#include <functional>

#include "forms/button.h"
#include "forms/combo_box.h"
#include "forms/containers.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/menu_strip.h"
#include "forms/message_box.h"
#include "forms/timer.h"
#include "forms/tool_strip.h"
#include "platform/headless/headless_platform.h"
#include "update_counting_platform.h"

namespace tav_test {
namespace {

using namespace tav::forms;
using tav::headless::HeadlessPlatform;

// Drives forms, controls, strips, timers and dialogs through a headless platform that stands in
// for the window system: it holds the clock, the queued message box answers and the counts of
// peers. Most tests hook a Recorder to events, act as the program or as the user, then compare the
// whole log, so a missing, extra or misplaced event fails alike. Steps made only to reach a
// starting state are followed by a clear of the log. The last tests check the menu bar's layout
// arithmetic without any platform.
struct Recorder {
    std::vector<std::string> Log;
    // The returned handler keeps a pointer to this recorder, so the recorder must stay at its
    // address and be alive whenever the event fires.
    auto Note(std::string s) {
        return [this, s] { Log.push_back(s); };
    }
};

TEST(Forms, ValueChangesFireForProgramAndUserClicksOnlyForUser) {
    HeadlessPlatform p;
    Form f(p, "F");
    Recorder r;
    auto& box = f.Add<CheckBox>("Box");
    box.CheckedChanged += r.Note("changed");
    box.Click += r.Note("click");
    box.Checked(true);   // program: value event, no click
    box.Checked(true);   // no change: nothing
    box.PerformClick();  // user: toggles, then click
    // The first "changed" comes from Checked(true), the second from the toggle back to false in
    // PerformClick; the value event precedes the click.
    EXPECT_EQ(r.Log, (std::vector<std::string>{"changed", "changed", "click"}));
    EXPECT_FALSE(box.Checked());
    box.Enabled(false);
    box.PerformClick();  // a disabled control takes no click
    EXPECT_EQ(r.Log.size(), 3u);
}

TEST(Forms, RadioButtonsOfOneParentAreExclusive) {
    HeadlessPlatform p;
    Form f(p, "F");
    auto& g1 = f.Add<GroupBox>("G1");
    auto& a = g1.Add<RadioButton>("A");
    auto& b = g1.Add<RadioButton>("B");
    auto& g2 = f.Add<GroupBox>("G2");
    auto& c = g2.Add<RadioButton>("C");
    a.Checked(true);
    c.Checked(true);
    // A user's click on b clears a, its sibling in G1. c was set after a and left a alone, since
    // exclusion stops at the parent.
    b.PerformClick();
    EXPECT_FALSE(a.Checked());
    EXPECT_TRUE(b.Checked());
    EXPECT_TRUE(c.Checked());  // another parent, another choice
}

TEST(Forms, ComboAndTrackBarClampAndReport) {
    HeadlessPlatform p;
    Form f(p, "F");
    Recorder r;
    auto& combo = f.Add<ComboBox>("C");
    combo.SelectedIndexChanged += r.Note("sel");
    combo.AddItem("a");
    combo.AddItem("b");
    combo.SelectedIndex(1);
    // With two items the valid indexes are 0 and 1, so 5 turns into -1. That is a change from 1
    // and reports the second "sel".
    combo.SelectedIndex(5);  // outside: clears
    EXPECT_EQ(combo.SelectedIndex(), -1);
    auto& track = f.Add<TrackBar>("T");
    track.SetRange(0, 9);
    track.ValueChanged += r.Note("value");
    track.Scroll += r.Note("scroll");
    // Clamped to the top of the range, 12 becomes 9 and reports one "value" but no "scroll";
    // UserScroll(3) reports both, value first.
    track.Value(12);
    EXPECT_EQ(track.Value(), 9);
    track.UserScroll(3);
    EXPECT_EQ(r.Log, (std::vector<std::string>{"sel", "sel", "value", "value", "scroll"}));
}

TEST(Forms, PeersAreCreatedOnlyForWhatIsShown) {
    HeadlessPlatform p;
    auto f = std::make_unique<Form>(p, "F");
    f->Add<Button>("Shown");
    auto& hidden = f->Add<Button>("Hidden");
    hidden.Visible(false);
    auto& tabs = f->Add<TabControl>("Tabs");
    auto& page1 = tabs.AddPage(std::make_unique<TabPage>("P1"));
    auto& page2 = tabs.AddPage(std::make_unique<TabPage>("P2"));
    page1.Add<Label>("L1");
    page2.Add<Label>("L2");
    // Building the tree creates no peers; they wait for ShowWindow, which skips hidden controls
    // and the pages not selected.
    EXPECT_EQ(p.PeersCreated(), 0);
    f->ShowWindow();
    EXPECT_NE(f->GetPeer(), nullptr);
    EXPECT_EQ(hidden.GetPeer(), nullptr);
    EXPECT_NE(page1.Find("L1")->GetPeer(), nullptr);
    EXPECT_EQ(page2.Find("L2")->GetPeer(), nullptr);
    tabs.SelectedIndex(1);
    EXPECT_NE(page2.Find("L2")->GetPeer(), nullptr);
    // On a form already shown, becoming visible is enough to create the peer at once.
    hidden.Visible(true);
    EXPECT_NE(hidden.GetPeer(), nullptr);
    f.reset();
    EXPECT_EQ(p.LivePeers(), 0);
}

TEST(Forms, ModalDialogTakesAndReturnsTheActivation) {
    HeadlessPlatform p;
    Form owner(p, "Owner");
    Form dialog(p, "Dialog");
    Recorder r;
    owner.Activated += r.Note("owner activated");
    owner.Deactivate += r.Note("owner deactivated");
    dialog.Activated += r.Note("dialog activated");
    dialog.Deactivate += r.Note("dialog deactivated");
    owner.ShowWindow();
    p.Activate(&owner);
    // The owner's own activation is dropped, so the log starts with the owner active.
    r.Log.clear();
    // Plays the user's part: it runs inside ShowDialog, once the dialog is active, and setting
    // DialogResult ends the modal loop. It must be registered before ShowDialog is called.
    p.RegisterDialogDriver("Dialog", [&](Form& d) {
        r.Log.push_back("driver");
        d.DialogResult(DialogResult::OK);
    });
    EXPECT_EQ(dialog.ShowDialog(&owner), DialogResult::OK);
    r.Log.push_back("returned");
    // The dialog gives up the activation and the owner regains it before ShowDialog returns, so
    // the caller's next line already runs with its window active.
    EXPECT_EQ(r.Log, (std::vector<std::string>{"owner deactivated", "dialog activated", "driver", "dialog deactivated",
                                               "owner activated", "returned"}));
    EXPECT_FALSE(dialog.Visible());
}

TEST(Forms, DialogsCentreOnTheirOwnerWithinTheWorkingArea) {
    HeadlessPlatform p;
    p.SetScreen({1024, 768}, {0, 0, 1024, 728});
    Form owner(p, "Owner");
    owner.ClientSize({400, 300});
    owner.StartPosition = FormStartPosition::Manual;
    owner.ShowWindow();
    owner.SetLocation({100, 100});
    struct Case {
        Size Client;
        Point Expected;
    };
    // The frame adds 6 to the width and 29 to the height, so the owner is 406 x 329 outside. The
    // first dialog, 206 x 129, lands at (200, 200). The second, 606 x 729, would centre at (0,
    // -100); its top is pulled to 0, though at 729 it is one pixel taller than the area.
    const Case cases[] = {
        {{200, 100}, {100 + (406 - 206) / 2, 100 + (329 - 129) / 2}},  // fits: centred
        {{600, 700}, {0, 0}},                                          // larger: pulled onto the area
    };
    for (const Case& c : cases) {
        Form dialog(p, "Dialog");
        dialog.ClientSize(c.Client);
        dialog.ShowDialog(&owner);
        EXPECT_EQ(dialog.Location(), c.Expected);
    }
}

TEST(Forms, AWindowCentredOnTheScreenKeepsItsTitleBarOnTheWorkingArea) {
    struct Case {
        Size Client;
        Point Expected;
    };
    // The working area starts at (0, 40) below a bar of 40 pixels.
    const Case cases[] = {
        {{400, 300}, {(1024 - 406) / 2, 40 + (688 - 329) / 2}},  // fits: centred
        {{400, 900}, {(1024 - 406) / 2, 40}},                    // taller: its top on the area's top
        {{1400, 300}, {0, 40 + (688 - 329) / 2}},                // wider: its left on the area's left
        {{1400, 900}, {0, 40}},
    };
    // The first case gives (309, 219), 359 / 2 being cut to 179. Centring a window 929 high would
    // put its top at 40 - 120 = -80, above the area, and one 1406 wide would start at -191; each
    // axis is held to the area's start on its own.
    for (const Case& c : cases) {
        HeadlessPlatform p;
        p.SetScreen({1024, 768}, {0, 40, 1024, 688});
        Form f(p, "F");
        f.ClientSize(c.Client);
        f.StartPosition = FormStartPosition::CenterScreen;
        f.ShowWindow();
        EXPECT_EQ(f.Location(), c.Expected) << c.Client.Width << " x " << c.Client.Height;
    }
}

TEST(Forms, MessageBoxDeactivatesTheActiveWindowEvenWithoutOwner) {
    HeadlessPlatform p;
    Form f(p, "F");
    Recorder r;
    f.Activated += r.Note("activated");
    f.Deactivate += r.Note("deactivated");
    p.Activate(&f);
    r.Log.clear();
    // The answer has to be queued before the box is shown, as ShowMessageBox returns at once with
    // it. It serves one box only: the second call finds nothing and gets None.
    p.QueueAnswer(DialogResult::Yes);
    EXPECT_EQ(ShowMessageBox(p, nullptr, "本文", "題", MessageBoxButtons::YesNo, MessageBoxIcon::Question),
              DialogResult::Yes);
    EXPECT_EQ(r.Log, (std::vector<std::string>{"deactivated", "activated"}));
    ASSERT_EQ(p.MessageBoxes().size(), 1u);
    EXPECT_EQ(p.MessageBoxes()[0].Text, "本文");
    EXPECT_EQ(p.MessageBoxes()[0].Caption, "題");
    // Nothing queued: recorded as unanswered.
    EXPECT_EQ(ShowMessageBox(p, &f, "x", "y", MessageBoxButtons::OK, MessageBoxIcon::None), DialogResult::None);
    EXPECT_EQ(p.UnansweredMessageBoxes(), 1);
}

TEST(Forms, TimersFireOnTheClockInOrderAndStop) {
    HeadlessPlatform p;
    Timer fast(p), slow(p);
    Recorder r;
    fast.Interval = 300;
    slow.Interval = 1000;
    fast.Tick += r.Note("fast");
    slow.Tick += [&] {
        r.Log.push_back("slow");
        // Fast ticks at 300, 600 and 900; slow stops it at 1000, before the tick due at 1200. The
        // clock must therefore run the timers by due time, not one timer after the other.
        fast.Stop();  // a tick may stop another timer
    };
    fast.Start();
    slow.Start();
    p.AdvanceClock(1300);
    EXPECT_EQ(r.Log, (std::vector<std::string>{"fast", "fast", "fast", "slow"}));
    // Slow is still running, its next tick due at 2000.
    EXPECT_EQ(p.RunningTimers(), 1);
}

TEST(Forms, DeferredDeletionWaitsForTheOutermostEntry) {
    HeadlessPlatform p;
    auto owner = std::make_unique<Form>(p, "F");
    auto& button = owner->Add<Button>("B");
    bool deletedInside = true;
    // Taken before the click because owner is empty once the form has been moved into DeferDelete.
    Form* raw = owner.get();
    button.Click += [&] {
        // Handing the form over destroys nothing yet: the button whose click is being handled
        // belongs to it, and deleting it here would leave PerformClick returning into a destroyed
        // object.
        p.DeferDelete(std::move(owner));
        // A depth of zero would mean that no entry is open to hold the deletion back.
        deletedInside = p.DispatchDepth() == 0;
        raw->Text("still alive");  // the handler may go on touching it
    };
    button.PerformClick();
    EXPECT_FALSE(deletedInside);
    EXPECT_FALSE(owner);
    EXPECT_EQ(p.LivePeers(), 0);
}

TEST(Forms, DockingStacksBarsAndClientSizeDrivesTheFrame) {
    HeadlessPlatform p;
    Form f(p, "F");
    auto& top = f.Add<MenuStrip>("Top");
    top.Bounds({0, 0, 10, 24});
    top.Dock(DockStyle::Top);
    auto& second = f.Add<ToolStrip>("Second");
    second.Bounds({0, 0, 10, 28});
    second.Dock(DockStyle::Top);
    auto& bottom = f.Add<StatusStrip>("Bottom");
    bottom.Bounds({0, 0, 10, 22});
    bottom.Dock(DockStyle::Bottom);
    // Resizing the client area lays out the docked bars: they stretch to 300 wide and keep their
    // heights. The second starts below the first at 24, the bottom one at 200 - 22 = 178.
    f.ClientSize({300, 200});
    EXPECT_EQ(second.Bounds(), (Rect{0, 24, 300, 28}));
    EXPECT_EQ(bottom.Bounds(), (Rect{0, 178, 300, 22}));
    second.Visible(false);  // a hidden bar takes no space
    EXPECT_EQ(second.Bounds().Y, 24);
    EXPECT_EQ(f.OuterSize(), (Size{300 + HeadlessPlatform::FrameWidth, 200 + HeadlessPlatform::FrameHeight}));
    // Without a border there is no frame to add, so outer and client size are the same.
    f.BorderStyle(FormBorderStyle::None);
    f.OuterSize({640, 480});
    EXPECT_EQ(f.ClientSize(), (Size{640, 480}));
    // Each side is limited by itself: the width to MaxWindowSide, the negative height to 0.
    f.ClientSize({100000, -5});
    EXPECT_EQ(f.ClientSize(), (Size{Form::MaxWindowSide, 0}));
}

TEST(Forms, MenuStripOrderAndActivation) {
    HeadlessPlatform p;
    Form f(p, "F");
    auto& bar = f.Add<MenuStrip>("Bar");
    Recorder r;
    bar.MenuActivate += r.Note("on");
    bar.MenuDeactivate += r.Note("off");
    for (const char* n : {"L1", "L2"}) bar.Add(n, n);
    // Right-aligned items are shown in reverse order of adding, so the first added stands
    // outermost. With R2 hidden, R3, R2, R1 becomes R3, R1.
    for (const char* n : {"R1", "R2", "R3"}) bar.Add(n, n).Alignment = ItemAlignment::Right;
    bar.FindItem("R2")->Visible(false);
    std::vector<std::string> order;
    for (auto* i : bar.DisplayOrder()) order.push_back(i->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"L1", "L2", "R3", "R1"}));
    bar.NotifyMenuActivate();
    // The bar is already active, so the repeated call raises nothing; the log holds a single "on".
    bar.NotifyMenuActivate();
    bar.NotifyMenuDeactivate();
    EXPECT_EQ(r.Log, (std::vector<std::string>{"on", "off"}));
    auto& sub = bar.FindItem("L1")->Add("S", "sub");
    sub.Enabled(false);
    sub.Click += r.Note("sub");
    sub.PerformClick();
    // Still the "on" and "off" from before: the disabled item dropped the click.
    EXPECT_EQ(r.Log.size(), 2u);
}

// The items of the menu bar and of a tool strip tell their strip's screen
// readers of each change of text, enabled state and visibility once, and of
// a value set again nothing; a disabled item takes no click.
TEST(Forms, StripItemsAnnounceEachChangeOnceAndTakeNoClickWhileDisabled) {
    HeadlessPlatform p;
    Form f(p, "F");
    auto& bar = f.Add<MenuStrip>("Bar");
    StripItem& menuItem = bar.Add("M", "menu");
    auto& strip = f.Add<ToolStrip>("Strip");
    StripItem& label = strip.AddItem(std::make_unique<ToolStripLabel>("L"));
    // Given a text up front so that the label already counts as a part. Otherwise its first text
    // in the loop would be noted as a Reorder instead of a NameChange.
    label.Text("l");
    f.ShowWindow();
    int barLayouts = 0;
    // Hooked after ShowWindow, so layouts made while showing are not counted. The loop should add
    // two, one for the text and one for the visibility; enabling and disabling move nothing.
    bar.LayoutChanged += [&] { ++barLayouts; };
    int clicks = 0;
    using Note = HeadlessPlatform::AccessibilityNote;
    for (const auto& [item, control] : {std::pair{&menuItem, "Bar"}, std::pair{&label, "Strip"}}) {
        SCOPED_TRACE(control);
        item->Click += [&] { ++clicks; };
        p.ClearAccessibilityNotes();
        // The second pass sets the same values again and must leave no note.
        for (int i = 0; i < 2; ++i) {
            item->Text("a");
            item->Enabled(false);
        }
        item->PerformClick();
        EXPECT_EQ(clicks, 0);
        item->Enabled(true);
        item->PerformClick();
        EXPECT_EQ(clicks, 1);
        item->Visible(false);
        item->Visible(false);
        // One name change, one state change each for disabling and enabling, and one Reorder for
        // hiding. The item's notes carry its index 0, the Reorder -1 as it concerns the strip as a
        // whole.
        EXPECT_EQ(p.AccessibilityNotes(), (std::vector<Note>{{control, AccessibleEvent::NameChange, 0},
                                                             {control, AccessibleEvent::StateChange, 0},
                                                             {control, AccessibleEvent::StateChange, 0},
                                                             {control, AccessibleEvent::Reorder, -1}}));
        // Both items' handlers share this counter, so it starts afresh for the next one.
        clicks = 0;
    }
    // The bar's items may move when a text or the visibility changes.
    EXPECT_EQ(barLayouts, 2);
    // A text label without text is not read: given one, it joins the parts.
    StripItem& empty = strip.AddItem(std::make_unique<ToolStripLabel>("E"));
    p.ClearAccessibilityNotes();
    empty.Text("e");
    EXPECT_EQ(p.AccessibilityNotes(), (std::vector<Note>{{"Strip", AccessibleEvent::Reorder, -1}}));
}

// The bar draws its own items only: a change to one of them reaches the
// bar's window, a change inside a drop-down (a check mark moved when the
// window size is chosen) does not.
TEST(Forms, TheMenuBarIsToldOfItsOwnItemsNotOfTheDropDowns) {
    UpdateCountingPlatform p;
    Form f(p, "F");
    auto& bar = f.Add<MenuStrip>("Bar");
    MenuItem& top = bar.Add("Mode", "mode");
    MenuItem& inner = top.Add("Size", "size");
    MenuItem& deeper = inner.Add("Large", "large");
    f.ShowWindow();
    struct Case {
        const char* Name;
        std::function<void()> Change;
        int BarUpdates;
    };
    const Case cases[] = {
        {"check inside a drop-down", [&] { inner.Checked(true); }, 0},
        {"text two levels down", [&] { deeper.Text("Larger"); }, 0},
        {"hidden inside a drop-down", [&] { deeper.Visible(false); }, 0},
        {"text on the bar", [&] { top.Text("Screen"); }, 1},
        {"disabled on the bar", [&] { top.Enabled(false); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases run in turn on one bar and their changes add up, so only the difference across
        // a single change is compared.
        const int before = p.Updates(bar, Property::Items);
        c.Change();
        EXPECT_EQ(p.Updates(bar, Property::Items) - before, c.BarUpdates);
    }
}

}  // namespace
}  // namespace tav_test

namespace tav_test {
namespace {

using namespace tav::forms;

// Two left-aligned items with texts 60 and 40 pixels wide and a
// right-aligned one of 30, at 96 DPI: room 7 each side of a text, 2 at the
// bar's ends, rows 24 high with 2 above and below the text.
struct BarCase {
    int Width;
    int Rows;
    std::vector<Rect> Boxes;
};

TEST(MenuBarLayoutTable, ItemsShrinkTheirRoomThenWrapOntoRows) {
    MenuItem a("A"), b("B"), r("R");
    // With full room the items are 74, 54 and 44 wide, 172 in all, and the two ends bring the bar
    // to 176.
    const std::vector<MenuBarEntry> order{{&a, 60, false}, {&b, 40, false}, {&r, 30, true}};
    const BarCase cases[] = {
        // Room to spare: the right-aligned item ends at the right edge.
        {200, 1, {{2, 2, 74, 20}, {76, 2, 54, 20}, {154, 2, 44, 20}}},
        // Tight: the room around the texts shrinks to 6, on one row.
        {170, 1, {{2, 2, 72, 20}, {74, 2, 52, 20}, {126, 2, 42, 20}}},
        // Not even the least room: a second row, each item with its full room.
        {120, 2, {{2, 2, 74, 20}, {2, 26, 54, 20}, {74, 26, 44, 20}}},
    };
    // 200 has room for 176, and the right item ends at 198. 170 has not, but room 6 gives 72 + 52
    // + 42 + 4 = 170 exactly. At 120 the bare texts with the ends already need 134, so it wraps:
    // the second item would reach 130 on the first row, and the second row starts at 2 + 24 = 26.
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.Width);
        const MenuBarLayout layout = LayOutMenuBar(order, c.Width, 96);
        EXPECT_EQ(layout.Rows, c.Rows);
        ASSERT_EQ(layout.Boxes.size(), c.Boxes.size());
        for (size_t i = 0; i < c.Boxes.size(); ++i) {
            // Boxes come back in the order of the entries, whichever row or side they land on.
            EXPECT_EQ(layout.Boxes[i].Item, order[i].Item);
            EXPECT_EQ(layout.Boxes[i].Bounds, c.Boxes[i]) << i;
        }
    }
    // An empty bar still keeps one row, so its height never falls to nothing.
    EXPECT_EQ(LayOutMenuBar({}, 640, 192).Rows, 1);
}

TEST(MenuBarLayoutTable, TextWithoutAPlatformIsMeasuredByTheFontsHeight) {
    const Font nine;
    // At 96 DPI a full-width character counts 12 pixels, a Latin letter or half-width kana 6, and
    // twice the DPI doubles the width. The half-width pair gives 12 although its characters take
    // as many UTF-8 bytes as the full-width ones, so bytes can't be what is counted.
    EXPECT_EQ(EstimatedTextWidth(nine, "終了", 96), 24);
    EXPECT_EQ(EstimatedTextWidth(nine, "終了", 192), 48);
    EXPECT_EQ(EstimatedTextWidth(nine, "PAUSE", 96), 30);
    EXPECT_EQ(EstimatedTextWidth(nine, "ｶﾅ", 96), 12);
}

}  // namespace
}  // namespace tav_test
