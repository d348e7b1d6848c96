// The event tables of docs/host-interface.md against the module: each row's
// command raised by the user action the document names, with the arguments
// it gives, and what the window does after an answer 0, a nonzero answer
// and with no callback attached. The cells are prose; each phrase this
// file knows selects a check, and a cell with no known phrase fails, so
// the document cannot say something that no test holds the module to.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "find_button.h"
#include "host_interface_doc.h"
#include "host_text.h"
#include "main_window/main_menu_items.h"
#include "module_fixture.h"
#include "reference_test.h"
#include "save_files/edit_sf_comment_form.h"
#include "save_files/sf_manager_form.h"
#include "settings_dialog/env_config_form.h"

namespace tav_test {
namespace {

using namespace tav_test::doc;
using tav::forms::DialogResult;
using tav::forms::MenuItem;

// What a host or a user can see of the main window.
struct WindowState {
    // Stays false when there is no main window. State() then returns early and the fields filled
    // from the window keep these defaults, so only Quits and Boxes carry information.
    bool Alive = false;
    bool FullScreen = false, TopMost = false, Framed = false;
    tav::forms::Size Client;
    bool MenuShown = false, StatusShown = false;
    std::vector<bool> Checks;  // every item of the menu bar, in tree order
    // Lamp is the pause state shown in the status bar and UserPause is the user's own request kept
    // by the window. They are separate values and can differ, for instance after a refused pause,
    // so both are recorded.
    bool Lamp = false, UserPause = false, Capture = false, Caps = false, Kana = false;
    // Counted from the end of the last Fresh(), not from the start of the process.
    size_t Quits = 0, Boxes = 0;
    // Compares every member, Quits and Boxes included. A field added to this struct therefore
    // becomes part of "nothing changes" at once, provided State() fills it the same way on each
    // call.
    bool operator==(const WindowState&) const = default;
};

// Walks parent before children, so the same menu always gives the same positions. Two snapshots
// can then be compared as plain vectors without naming the items.
void CollectChecks(const MenuItem& item, std::vector<bool>& out) {
    out.push_back(item.Checked());
    for (const auto& child : item.Items()) CollectChecks(*child, out);
}

// The item of the menu bar whose text is `text`, under the top menu `under`
// when given.
MenuItem* ItemByText(tav::forms::MenuStrip& bar, const std::string& text, const std::string& under = "") {
    // A std::function, because the lambda has to call itself by name. The search is depth first
    // and tests an item before its children, so a top menu can be found by its own text.
    // ItemsRaising depends on that when a command belongs to the menu itself.
    std::function<MenuItem*(MenuItem&)> find = [&](MenuItem& item) -> MenuItem* {
        if (item.Text() == text) return &item;
        for (const auto& child : item.Items())
            if (MenuItem* found = find(*child)) return found;
        return nullptr;
    };
    for (const auto& top : bar.Items()) {
        // An empty `under` searches all the menus. Otherwise only the top menu with exactly that
        // text is entered, which tells apart items whose text occurs in more than one menu.
        if (!under.empty() && top->Text() != under) continue;
        if (MenuItem* found = find(*top)) return found;
    }
    // Null means no item has the text; callers have to check before they click.
    return nullptr;
}

// One user action of a row, and what the document says it gives.
struct Action {
    std::string Text;             // the item chosen
    std::string Under;            // its top menu, when the text repeats
    uintptr_t Arg2 = 0;           // expected
    // Set only for rows whose "Answer 0" cell lists three factors; empty for the others.
    std::optional<double> Scale;  // the window size it asks for
};

// Shared base of the event tests. Fresh() gives each run a newly started module, State() takes
// snapshots to compare, and the two lookups turn names and tables of the document into numbers.
// The counters below tie State() to the latest Fresh(), so a snapshot is only comparable with
// others taken since the same Fresh().
class HostInterfaceEvents : public ReferenceTest {
protected:
    // Shuts the module down before it touches the callbacks and attaches them before Init, so that
    // events during start-up already find a host that answers. An ASSERT in here leaves only
    // Fresh() itself: the failure is recorded, but the calling test goes on.
    void Fresh() {
        TAVUI_Term();
        DetachAll();
        AttachAll();
        Answer({});
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        ShowActive();
        // Taken last, after the window is shown, so whatever start-up posted or asked is not
        // charged to the action under test.
        quitsBefore_ = platform.PostedMessages().size();
        boxesBefore_ = platform.MessageBoxes().size();
    }
    WindowState State() {
        WindowState s;
        // Computed before the check for a missing window, because the exit row needs the number of
        // posted messages exactly when the window is gone.
        s.Quits = platform.PostedMessages().size() - quitsBefore_;
        s.Boxes = platform.MessageBoxes().size() - boxesBefore_;
        if (!tav::UI.Main) return s;
        tav::MainForm& m = Main();
        s.Alive = true;
        s.FullScreen = m.IsFullScreen();
        s.TopMost = m.TopMost();
        // Any border style other than None counts as framed; the checks do not distinguish between
        // the styles.
        s.Framed = m.BorderStyle() != tav::forms::FormBorderStyle::None;
        s.Client = m.ClientSize();
        s.MenuShown = m.MainMenu->Visible();
        s.StatusShown = m.MainStatus->Visible();
        // Starts from each top item in bar order, so the positions in Checks depend on the whole
        // tree. An item added between two snapshots makes them unequal.
        for (const auto& top : m.MainMenu->Items()) CollectChecks(*top, s.Checks);
        s.Lamp = m.Status.Pause;
        s.UserPause = m._Window.Pause;
        s.Capture = m.MouseCursor.Capture;
        s.Caps = m.Status.Caps;
        s.Kana = m.Status.Kana;
        return s;
    }
    // Looks a constant up by the name the document uses. An unknown name records a failure and
    // gives -1 instead of throwing, so the rest of the test still runs. Callers cast the result to
    // uintptr_t, where -1 becomes the largest value.
    long long Value(const std::string& name) const {
        EXPECT_TRUE(header.Values.count(name)) << name;
        return header.Values.count(name) ? header.Values.at(name) : -1;
    }
    // Each event was delivered to the slot the table of kinds names.
    void ExpectDeliveredToTheDocumentedSlots() {
        const auto kinds = doc.Tables.find("Kind|Event|Slot|Raised by");
        ASSERT_NE(kinds, doc.Tables.end());
        std::map<int, int> slotOf;
        // Column 0 is the kind and column 2 the slot. Both cells must begin with a number, because
        // std::stoi throws otherwise.
        for (const auto& row : kinds->second) slotOf[std::stoi(row[0])] = std::stoi(row[2]);
        // Reads the host's current log, so it has to be called before the log is cleared or
        // another run begins. A kind the table does not list makes at() throw, which gtest reports
        // as a failure. An empty log passes.
        for (const EventRecord& e : TheHost().Log) EXPECT_EQ(e.Slot, slotOf.at(e.Kind)) << "event kind " << e.Kind;
    }

private:
    size_t quitsBefore_ = 0, boxesBefore_ = 0;
};

// The menu map's row whose command is `command`: the items that raise it,
// each with the argument the map gives ("`X` with `A`, `_B`" → A, B).
std::vector<Action> ItemsRaising(const Document& d, const Header& h, const std::string& command) {
    // A missing table and a command without a row both give an empty list. The caller turns that
    // into a failure, so nothing is reported here.
    const auto rows = d.Tables.find("Menu|Item|Command it raises");
    if (rows == d.Tables.end()) return {};
    for (const auto& c : rows->second) {
        const std::vector<std::string> names = NamesIn(c[2], h);
        // The first known name in the cell is the command; names after it are its arguments.
        // Comparing only names[0] keeps a command from matching a row where it is merely mentioned
        // later.
        if (names.empty() || names[0] != command) continue;
        const std::string menu = Quoted(c[0]).at(0);
        // "ウインドウ" › "標準", ...: the items after the last ›.
        std::string items = c[1];
        // Cuts the path in front of the last separator, so only the final items remain. The
        // separator itself stays at the front of the string, which does not matter because only
        // quoted text is read from it.
        if (const auto at = items.rfind("›"); at != std::string::npos) items = items.substr(at);
        std::vector<std::string> texts = Quoted(items);
        // No quoted item means the top menu itself raises the command. Its text then serves both
        // as the item and as the menu to search under.
        if (texts.empty()) texts = {menu};
        std::vector<Action> out;
        for (size_t i = 0; i < texts.size(); ++i) {
            Action a{texts[i], menu, 0, std::nullopt};
            // Arguments are taken only when there is exactly one per item. Two items with the
            // names {command, A, B} satisfy 3 == 2 + 1, so item 0 gets the value of A and item 1
            // that of B. With any other count Arg2 stays 0.
            if (names.size() == texts.size() + 1) a.Arg2 = uintptr_t(h.Values.at(names[i + 1]));
            out.push_back(a);
        }
        // "slot 0 to 9" for the first and the last slot.
        std::smatch m;
        // For "slot 0 to 9" and two items, the first expects argument 0 and the second 9. The
        // slots in between are not tried.
        if (std::regex_search(c[2], m, std::regex(R"(slot (\d+) to (\d+))")) && out.size() == 2) {
            out[0].Arg2 = std::stoul(m[1]);
            out[1].Arg2 = std::stoul(m[2]);
        }
        return out;
    }
    return {};
}

// What one action did, in one of the three ways the host can answer.
enum class Way { Accept, Refuse, NoCallback };
// Everything the cell checks need from one run. It holds copies, because the next run restarts the
// module and replaces the host's log.
struct Outcome {
    // Before is taken once the setup is finished, directly before the item is clicked. A
    // difference from After is therefore due to the click.
    WindowState Before, After;
    std::vector<EventRecord> Log;
    std::optional<size_t> Command;  // where the row's command is in Log
    bool ChosenChecked = false;     // the item chosen, afterwards
    // Filled only while the window is alive; otherwise it stays all zero.
    TAVLIB_UI_RECT View{};
};

// Each row of the table is turned into one or more menu actions, and each action is run three
// times from a fresh module: accepted, refused and with no callback. Only when all three outcomes
// are known are the cells read, since "ignored" compares one outcome with another. Each known
// phrase in a cell then runs its check on the outcome of that cell's column.
TEST_F(HostInterfaceEvents, EveryMenuCommandAsItsRowSays) {
    const auto table = doc.Tables.find("arg1|arg2|Comes when|Answer 0|Nonzero answer|No callback");
    ASSERT_NE(table, doc.Tables.end()) << "the table of event 0";
    const tav::forms::Size screen = platform.PrimaryScreenSize();
    // A set, so a command with two rows is counted once and the comparison with the number of rows
    // at the end fails.
    std::set<std::string> rowsChecked;
    for (const std::vector<std::string>& row : table->second) {
        ASSERT_EQ(row.size(), 6u);
        // Throws when the cell holds no name known to the header, which ends the test as a
        // failure.
        const std::string command = NamesIn(row[0], header).at(0);
        SCOPED_TRACE(command);
        const uintptr_t code = uintptr_t(Value(command));
        std::vector<Action> actions = ItemsRaising(doc, header, command);
        ASSERT_FALSE(actions.empty()) << "no item of the menu map raises it";
        // A scale per window size, in the order of the items.
        std::vector<double> scales;
        {
            std::smatch m;
            // A cell reading "times 1, 1.5 or 2" would give the scales {1, 1.5, 2}. Rows without
            // this wording leave the list empty and their actions without a scale.
            if (std::regex_search(row[3], m, std::regex(R"(times ([\d.]+), ([\d.]+) or ([\d.]+))")))
                for (int i = 1; i <= 3; ++i) scales.push_back(std::stod(m[i]));
            if (!scales.empty()) {
                // The scales are paired with the items purely by position, so the menu map and
                // this cell must list the sizes in the same order and number.
                ASSERT_EQ(scales.size(), actions.size());
                for (size_t i = 0; i < scales.size(); ++i) actions[i].Scale = scales[i];
            }
        }
        // "1 pause, 0 resume": two actions of the same item, one for each.
        std::vector<uintptr_t> toggles;
        {
            std::smatch m;
            // The whole cell has to have this form. "1 pause, 0 resume" gives toggles {1, 0}: the
            // first choice must send 1 and the next one 0.
            if (std::regex_match(row[1], m, std::regex(R"((\d) [a-z ]+, (\d) [a-z ]+)"))) {
                toggles = {std::stoul(m[1]), std::stoul(m[2])};
            } else if (row[1] == "0") {
                // Checks the two tables of the document against each other: when the event table
                // says 0, the menu map must not name another argument. What the module sends is
                // compared later.
                for (Action& a : actions) EXPECT_EQ(a.Arg2, 0u) << a.Text;
            }
        }
        // The question a Yes answers first: `Yes to "…"`.
        std::optional<std::string> question;
        {
            std::smatch m;
            // The raw string needs the extra delimiter x because the pattern itself contains a
            // closing parenthesis followed by a quote, which would end a plain raw string. Without
            // a match `question` stays empty and no answer is queued.
            if (std::regex_search(row[2], m, std::regex(R"x(Yes to "([^"]+)")x"))) question = m[1];
        }
        // Such a row can only be tested from a paused state, so this also decides whether the
        // setup chooses the pause item first.
        const bool dropsPause = row[3].find("drops the user's pause") != std::string::npos;

        for (size_t i = 0; i < actions.size(); ++i) {
            const Action& action = actions[i];
            SCOPED_TRACE(action.Text);
            std::map<Way, Outcome> outcomes;
            for (Way way : {Way::Accept, Way::Refuse, Way::NoCallback}) {
                // Restarted for each way of answering, so a lamp, a check mark or a window size
                // left by an accepted run cannot influence the refused one.
                Fresh();
                // What the row's action needs: quick save on with stamps in
                // the first and last slot, the mouse item enabled, a size
                // other than the one asked for checked.
                TAVUI_SetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_QUICKSAVE), V(1), nullptr);
                int64_t stamp = 1236254829;
                // Passes the stamp by address to the first and the last slot, which are the two
                // slots that ItemsRaising takes from a slot range.
                for (int slot : {0, 9})
                    TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_QUICKLOAD), V(slot), &stamp);
                TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_MOUSE), V(1), nullptr);
                // Only the first size needs this, as it would otherwise be chosen while already
                // checked. It also gives "leaves full screen if it was in it" a run that really
                // starts in full screen, while the other sizes are chosen without this step.
                if (action.Scale && i == 0) Main().FullScreenMenuItem->PerformClick();  // "標準" is checked framed
                // Clicked while Fresh()'s default answer is still in force, so the host accepts
                // the pause. The check for dropping it requires both the lamp and the user's
                // request to be on beforehand.
                if (dropsPause) Main().PauseMenuItem->PerformClick();
                // Removes the events of the setup. Without this the pause sent above could be
                // taken for the row's own command or for a later resume.
                ClearEvents();
                // Refuses nothing but the command of this row. Other events, such as a pause
                // around a question, are still accepted, so a changed outcome can be put down to
                // this one answer.
                Answer([&](const EventRecord& r) {
                    const bool asked = r.Kind == TAVLIB_UI_EVENT_MENU && r.Arg[0] == code;
                    return asked && way == Way::Refuse ? TAVLIB_RESULT_ERROR : TAVLIB_RESULT_OK;
                });
                // Detached only after the setup, because the pause chosen there needs a host that
                // accepts it.
                if (way == Way::NoCallback) TAVUI_DetachEventFunc(TAVLIB_UI_EVENT_MENU);
                Outcome& o = outcomes[way];
                o.Before = State();
                // Must be queued before the click, since the question is asked and answered while
                // PerformClick() is still running.
                if (question) platform.QueueAnswer(DialogResult::Yes);
                // Looked up again in each run, because Fresh() has shut the module down and
                // started it anew; an item pointer from an earlier run must not be used.
                MenuItem* item = ItemByText(*Main().MainMenu, action.Text, action.Under);
                ASSERT_NE(item, nullptr) << "no item reads " << action.Text;
                item->PerformClick();
                if (question) {
                    ASSERT_GT(platform.MessageBoxes().size(), o.Before.Boxes);
                    EXPECT_EQ(platform.MessageBoxes().back().Text, *question);
                    ++o.Before.Boxes;  // the question belongs to the action
                }
                // State and log are copied here, before the toggle check below clicks the item a
                // second time. The cells are judged on the first click alone.
                o.After = State();
                o.Log = TheHost().Log;
                if (o.After.Alive) {
                    // Main() may only be used while the window exists. After an accepted exit the
                    // check mark and the view keep their defaults.
                    MenuItem* again = ItemByText(*Main().MainMenu, action.Text, action.Under);
                    o.ChosenChecked = again && again->Checked();
                    Main().GetGameViewRect(&o.View);
                }
                if (way != Way::NoCallback) ExpectDeliveredToTheDocumentedSlots();
                // Keeps the first event that carries the command. An event before it is tolerated;
                // those after it are what the phrases "nothing more" and "sends resume" look at.
                for (size_t k = 0; k < o.Log.size(); ++k)
                    if (o.Log[k].Kind == TAVLIB_UI_EVENT_MENU && o.Log[k].Arg[0] == code && !o.Command) o.Command = k;
                if (way != Way::NoCallback) {
                    ASSERT_TRUE(o.Command) << "the action raised no " << command;
                    const uintptr_t arg2 = o.Log[*o.Command].Arg[1];
                    if (toggles.empty()) {
                        EXPECT_EQ(arg2, action.Arg2);
                    } else {
                        // The first choice asks for the first value of the cell,
                        // the same item again (once accepted) for the second.
                        EXPECT_EQ(arg2, toggles[0]);
                        // Tried only after an accepted first choice. The log is cleared first, so
                        // front() is the first event of the second click, and it has to be the
                        // command itself with the second value.
                        if (way == Way::Accept) {
                            ClearEvents();
                            ItemByText(*Main().MainMenu, action.Text, action.Under)->PerformClick();
                            ASSERT_FALSE(Events().empty());
                            EXPECT_EQ(TheHost().Log.front().Arg[0], code);
                            EXPECT_EQ(TheHost().Log.front().Arg[1], toggles[1]);
                        }
                    }
                }
            }
            // All three entries exist by now, so these lookups insert nothing, and references into
            // a std::map stay valid.
            const Outcome& yes = outcomes[Way::Accept];
            const Outcome& no = outcomes[Way::Refuse];
            const Outcome& none = outcomes[Way::NoCallback];
            // The events that followed the command: with Command 2 in a log of 5, entries 3 and 4.
            // Without a command the range is empty. That also holds for an empty log, where size()
            // - 1 wraps to the largest size_t and adding 1 brings it back to 0.
            const auto after = [](const Outcome& o) {
                return std::vector<EventRecord>(o.Log.begin() + long(o.Command.value_or(o.Log.size() - 1) + 1),
                                                o.Log.end());
            };
            // A resume is the pause command with argument 0. Only events after the row's command
            // count, so one sent earlier does not satisfy the cell.
            const auto resumed = [&](const Outcome& o) {
                for (const EventRecord& e : after(o))
                    if (e.Kind == TAVLIB_UI_EVENT_MENU && e.Arg[0] == uintptr_t(TAVLIB_UI_MENU_PAUSE) && e.Arg[1] == 0)
                        return true;
                return false;
            };
            // Each phrase of a cell and what it holds the outcome to.
            using Check = std::function<void(const Outcome&)>;
            // Phrases are found as substrings, and a cell may contain several; each one found runs
            // its check. A new wording in the document needs an entry here, and an entry must not
            // be so short that it also occurs in cells that mean something else.
            const std::vector<std::pair<std::string, Check>> phrases = {
                {"nothing changes", [](const Outcome& o) { EXPECT_EQ(o.After, o.Before); }},
                {"nothing happens",
                 [](const Outcome& o) {
                     // Weaker than "the item does nothing" below: other events may have reached
                     // the host, as long as the command is not among them.
                     EXPECT_EQ(o.After, o.Before);
                     EXPECT_FALSE(o.Command);
                 }},
                {"the item does nothing",
                 [](const Outcome& o) {
                     // Demands an empty log as well, so not even a pause or another kind of event
                     // may have been sent.
                     EXPECT_EQ(o.After, o.Before);
                     EXPECT_TRUE(o.Log.empty());
                 }},
                {"nothing more",
                 [&](const Outcome& o) {
                     // Only the events after the command, the lamp and the user's request are
                     // compared. The rest of the window state is left to the other phrases of the
                     // cell.
                     EXPECT_TRUE(after(o).empty());
                     EXPECT_EQ(o.After.Lamp, o.Before.Lamp);
                     EXPECT_EQ(o.After.UserPause, o.Before.UserPause);
                 }},
                {"ignored", [&](const Outcome&) { EXPECT_EQ(yes.After, no.After) << "the answer made a difference"; }},
                {"marks full screen", [](const Outcome& o) { EXPECT_TRUE(o.After.FullScreen); }},
                {"top-most", [](const Outcome& o) { EXPECT_TRUE(o.After.TopMost); }},
                {"frameless", [](const Outcome& o) { EXPECT_FALSE(o.After.Framed); }},
                {"the size of the primary display", [&](const Outcome& o) { EXPECT_EQ(o.After.Client, screen); }},
                {"the bars hide",
                 [](const Outcome& o) {
                     EXPECT_FALSE(o.After.MenuShown);
                     EXPECT_FALSE(o.After.StatusShown);
                 }},
                {"checks that", [](const Outcome& o) { EXPECT_TRUE(o.ChosenChecked); }},
                {"leaves full screen if it was in it",
                 [](const Outcome& o) {
                     // Judged on the state afterwards, so it holds whether or not the run began in
                     // full screen.
                     EXPECT_FALSE(o.After.FullScreen);
                     EXPECT_TRUE(o.After.Framed);
                     EXPECT_TRUE(o.After.MenuShown);
                 }},
                {"resizes to the picture size times",
                 [&](const Outcome& o) {
                     // An ASSERT inside a check returns from that lambda only; the remaining
                     // phrases of the cell are still run.
                     ASSERT_TRUE(action.Scale);
                     // The picture is 640 by 400, so a scale of 1.5 asks for a view of 960 by 600.
                     // The view is measured, not the window, because the bars and the frame add to
                     // the window's size.
                     EXPECT_EQ(o.View.right - o.View.left, std::lround(640 * *action.Scale));
                     EXPECT_EQ(o.View.bottom - o.View.top, std::lround(400 * *action.Scale));
                 }},
                {"drops the user's pause and sends resume",
                 [&](const Outcome& o) {
                     // Tests the setup as much as the module: without a lit lamp and a user's
                     // request beforehand, finding both off afterwards would prove nothing.
                     EXPECT_TRUE(o.Before.Lamp && o.Before.UserPause);
                     EXPECT_TRUE(resumed(o));
                     EXPECT_FALSE(o.After.UserPause);
                     EXPECT_FALSE(o.After.Lamp);
                 }},
                {"the PAUSE lamp lights (1) or goes dark (0)",
                 [&](const Outcome& o) {
                     ASSERT_TRUE(o.Command);
                     // Ties the lamp to the argument that was actually sent: 1 must leave it lit
                     // and 0 dark.
                     EXPECT_EQ(o.After.Lamp, o.Log[*o.Command].Arg[1] == 1);
                 }},
                {"the lamp stays as it was", [](const Outcome& o) { EXPECT_EQ(o.After.Lamp, o.Before.Lamp); }},
                {"the user's request toggles",
                 [](const Outcome& o) {
                     EXPECT_NE(o.After.UserPause, o.Before.UserPause);
                     WindowState rest = o.After;
                     // Puts the old request back into a copy. The comparison that follows then
                     // covers every other field and fails if anything but the request moved.
                     rest.UserPause = o.Before.UserPause;
                     EXPECT_EQ(rest, o.Before) << "more changed than the request";
                 }},
                {"drops its window and posts `WM_QUIT`",
                 [](const Outcome& o) {
                     // Still works without a window, because State() counts posted messages before
                     // it looks for one. Exactly one more message than before is expected.
                     EXPECT_FALSE(o.After.Alive);
                     EXPECT_EQ(o.After.Quits, o.Before.Quits + 1);
                 }},
            };
            // Pairs each column with the run it describes: 3 with the accepted answer, 4 with the
            // refused one, 5 with no callback.
            const std::vector<std::pair<const std::string*, const Outcome*>> cells = {
                {&row[3], &yes}, {&row[4], &no}, {&row[5], &none}};
            for (const auto& [cell, outcome] : cells) {
                SCOPED_TRACE(*cell);
                int known = 0;
                for (const auto& [phrase, check] : phrases) {
                    if (cell->find(phrase) == std::string::npos) continue;
                    // Counted before the skip for a closed window, so a phrase that cannot be
                    // evaluated there still counts as known wording.
                    ++known;
                    // The window after this way of answering, for the checks
                    // that read it.
                    if (!outcome->After.Alive && phrase != "drops its window and posts `WM_QUIT`" &&
                        phrase != "ignored")
                        continue;
                    check(*outcome);
                }
                // A cell in which no phrase was recognised fails here instead of passing silently.
                EXPECT_GT(known, 0) << "the cell says nothing this test can check";
            }
        }
        rowsChecked.insert(command);
    }
    EXPECT_EQ(rowsChecked.size(), table->second.size()) << "a command has two rows";
}

// The first "quoted" text after `after` in the text, or "".
std::string QuotedAfter(const std::string& text, const std::string& after) {
    // The search for a quote starts where `after` begins, so quoted text earlier in the cell is
    // passed over. A missing marker and a missing quote both give an empty string, which the
    // callers assert against.
    const auto at = text.find(after);
    if (at == std::string::npos) return {};
    const std::vector<std::string> q = Quoted(text.substr(at));
    return q.empty() ? std::string() : q[0];
}

// The text of the section headed `heading`, up to the next heading, its
// white space folded.
std::string Section(const std::string& text, const std::string& heading) {
    // The heading has to fill a whole line. A heading that merely starts with the same words is
    // not taken, and neither is a mention inside a paragraph.
    const auto at = text.find("\n" + heading + "\n");
    if (at == std::string::npos) return {};
    // Starts behind the section's own heading line; from `at` it would find that heading again and
    // yield nothing. A heading of any level ends the section, and without one the text runs to the
    // end.
    const auto end = text.find("\n#", at + heading.size() + 2);
    // One line: a phrase may break anywhere.
    return std::regex_replace(text.substr(at, end == std::string::npos ? std::string::npos : end - at),
                              std::regex(R"(\s+)"), " ");
}

// Each row is tried by clicking the label and by clicking its lamp, in all three ways of
// answering. The lamp's image is compared before and after the click, and each of the last three
// cells is then held to the run it describes.
TEST_F(HostInterfaceEvents, StatusClicksAsTheirRowsSay) {
    const auto table = doc.Tables.find("arg1|Comes when|Answer 0|Nonzero answer|No callback in slot 0");
    ASSERT_NE(table, doc.Tables.end()) << "the table of event 2";
    for (const std::vector<std::string>& row : table->second) {
        const std::string type = NamesIn(row[0], header).at(0);
        SCOPED_TRACE(type);
        // `clicks the "CAPS" label or lamp`: the label, and the lamp after it.
        const std::string label = QuotedAfter(row[1], "clicks the");
        ASSERT_FALSE(label.empty());
        // Target 0 is the label and 1 the lamp behind it. Both have to behave alike, so the same
        // cells are applied to each.
        for (int target = 0; target < 2; ++target) {
            std::map<Way, std::pair<int, int>> lamp;  // before, after
            std::map<Way, std::vector<EventRecord>> logs;
            for (Way way : {Way::Accept, Way::Refuse, Way::NoCallback}) {
                Fresh();
                const auto& items = Main().MainStatus->Items();
                size_t at = 0;
                while (at < items.size() && items[at]->Text() != label) ++at;
                // Covers two failures at once: a label that was not found leaves `at` equal to the
                // size, and a label at the very end has no lamp after it.
                ASSERT_LT(at + 1, items.size()) << "no label " << label << " with a lamp after it";
                // Relies on the item directly behind the label being a label item too; the cast
                // does not check the kind.
                auto& lampItem = static_cast<tav::forms::ToolStripLabel&>(*items[at + 1]);
                if (way == Way::Refuse) Answer([](const EventRecord&) { return TAVLIB_RESULT_ERROR; });
                // The column speaks of slot 0, so the callback of the menu event is the one taken
                // away, although the click raises a status event. The cell's "nothing happens"
                // then requires an empty log.
                if (way == Way::NoCallback) TAVUI_DetachEventFunc(TAVLIB_UI_EVENT_MENU);
                // Only a change of the image matters here; the test does not say which index
                // stands for lit.
                const int before = lampItem.ImageIndex();
                items[at + size_t(target)]->PerformClick();
                lamp[way] = {before, lampItem.ImageIndex()};
                logs[way] = TheHost().Log;
                ExpectDeliveredToTheDocumentedSlots();
            }
            for (Way way : {Way::Accept, Way::Refuse}) {
                // Exactly one event, so a click that reported both the label and the lamp would
                // fail.
                ASSERT_EQ(logs[way].size(), 1u);
                EXPECT_EQ(logs[way][0].Kind, TAVLIB_UI_EVENT_STATUS);
                EXPECT_EQ(logs[way][0].Arg[0], uintptr_t(Value(type)));
            }
            // Unlike the menu table, "unchanged" and "nothing happens" must be the whole cell;
            // only the toggle is looked for as part of a longer text.
            const auto cellSays = [&](Way way, const std::string& cell) {
                SCOPED_TRACE(cell);
                const auto [before, after] = lamp[way];
                if (cell.find("lamp toggles") != std::string::npos) {
                    EXPECT_NE(after, before);
                } else if (cell == "unchanged") {
                    EXPECT_EQ(after, before);
                } else if (cell == "nothing happens") {
                    EXPECT_EQ(after, before);
                    EXPECT_TRUE(logs[way].empty());
                } else {
                    // Unknown wording fails, so the document cannot promise something here that
                    // goes unchecked.
                    ADD_FAILURE() << "the cell says nothing this test can check";
                }
            };
            cellSays(Way::Accept, row[2]);
            cellSays(Way::Refuse, row[3]);
            cellSays(Way::NoCallback, row[4]);
        }
    }
}

// Plays a chain of selections on each drive's list and checks which of them raise an event. The
// phrases of the row are asserted first, because the steps after them are fixed and not derived
// from the cells.
TEST_F(HostInterfaceEvents, DriveSelectionAsItsRowSays) {
    const auto table = doc.Tables.find("arg1|arg2|arg3|Comes when|Answer");
    ASSERT_NE(table, doc.Tables.end()) << "the table of event 1";
    ASSERT_EQ(table->second.size(), 1u);
    const std::vector<std::string>& row = table->second[0];
    EXPECT_EQ(NamesIn(row[0], header), std::vector<std::string>{"TAVLIB_UI_DRIVE_SELECT"});
    // "drive: 0 = drive 1, 1 = drive 2": the argument of each drive's group.
    std::map<int, uintptr_t> argOfDrive;
    // For "0 = drive 1, 1 = drive 2" the map becomes {1: 0, 2: 1}: keyed by the number in the
    // label, holding the argument the host receives.
    const std::regex pair(R"((\d+) = drive (\d+))");
    for (auto it = std::sregex_iterator(row[1].begin(), row[1].end(), pair); it != std::sregex_iterator(); ++it)
        argOfDrive[std::stoi((*it)[2])] = std::stoul((*it)[1]);
    ASSERT_EQ(argOfDrive.size(), 2u);
    ASSERT_NE(row[2].find("index chosen in that drive's list"), std::string::npos);
    ASSERT_NE(row[4].find("remembers the new index with or without a callback"), std::string::npos);
    for (const auto& [drive, arg] : argOfDrive) {
        SCOPED_TRACE(testing::Message() << "drive " << drive);
        Fresh();
        // Ends with a null pointer, as the list has no separate count. Three titles give the
        // indices 0 to 2, enough to tell the entry last held from two others.
        const char* titles[] = {"A", "B", "C", nullptr};
        for (uintptr_t d : {0, 1})
            TAVUI_SetConfig(TAVLIB_UI_CONFIG_DRIVE, V(TAVLIB_UI_DRIVE_SET_LIST), V(intptr_t(d)), titles);
        // The list after the drive's label, as the bar shows them.
        const auto& items = Main().DriveTool->Items();
        // Found by position: the first combo box after the label with the drive's number. The
        // label has to come before its list in the bar, otherwise the other drive's list would be
        // picked.
        tav::forms::ToolStripComboBox* list = nullptr;
        bool afterLabel = false;
        for (const auto& item : items) {
            if (item->Text() == "ドライブ" + std::to_string(drive)) afterLabel = true;
            if (afterLabel && item->Kind() == tav::forms::ToolStripItemKind::ComboBox) {
                list = static_cast<tav::forms::ToolStripComboBox*>(item.get());
                break;
            }
        }
        ASSERT_NE(list, nullptr);
        // "a selection written by the host raises nothing"
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_DRIVE, V(TAVLIB_UI_DRIVE_SELECT), V(intptr_t(arg)), V(1));
        list->UserSelect(1);  // the one the drive last had
        // Covers both steps above, the host's own write and the user choosing the entry the drive
        // already had.
        EXPECT_TRUE(TheHost().Log.empty());
        list->UserSelect(2);
        ASSERT_EQ(TheHost().Log.size(), 1u);
        // A copy, because the log keeps changing in the steps that follow.
        const EventRecord e = TheHost().Log[0];
        EXPECT_EQ(e.Kind, TAVLIB_UI_EVENT_DRIVE);
        EXPECT_EQ(e.Arg[0], uintptr_t(TAVLIB_UI_DRIVE_SELECT));
        EXPECT_EQ(e.Arg[1], arg);
        EXPECT_EQ(e.Arg[2], 2u);
        ExpectDeliveredToTheDocumentedSlots();
        // Refused, and with no callback: the drive still has the new entry,
        // so choosing it again raises nothing.
        Answer([](const EventRecord&) { return TAVLIB_RESULT_ERROR; });
        // The drive goes from 2 to 0 with a refusal and then from 0 to 1 without a callback. If
        // either index were not remembered, the selections after AttachAll() would give different
        // events.
        list->UserSelect(0);
        TAVUI_DetachEventFunc(TAVLIB_UI_EVENT_DRIVE);
        list->UserSelect(1);
        AttachAll();
        ClearEvents();
        // Entry 1 was chosen while nobody listened. Silence now shows that it was remembered all
        // the same.
        list->UserSelect(1);
        EXPECT_TRUE(TheHost().Log.empty());
        // The counterpart to the silent step: a real change from 1 to 0 is reported again, so the
        // empty log before it was not due to a missing callback.
        list->UserSelect(0);
        ASSERT_EQ(TheHost().Log.size(), 1u);
        EXPECT_EQ(TheHost().Log[0].Arg[2], 0u);
    }
}

// Takes the expected order of reports from the text of the section and compares it with what
// arrives on entering and leaving full screen. A callback of its own also reads the view during
// each report, to show that the size is already final at that moment.
TEST_F(HostInterfaceEvents, WindowReportsComeInTheDocumentedOrder) {
    // The section comes back with its white space folded, so the patterns below match even where
    // the document breaks a line.
    const std::string text = Section(doc.Text, "### Event 3: `TAVLIB_UI_EVENT_WINDOW`");
    ASSERT_FALSE(text.empty());
    // "`TAVLIB_UI_WINDOW_MOVE` (0)": the values the section gives.
    for (const char* name : {"TAVLIB_UI_WINDOW_MOVE", "TAVLIB_UI_WINDOW_SIZE_CHANGED"}) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, std::regex("`" + std::string(name) + R"(` \((\d+)\))"))) << name;
        EXPECT_EQ(std::stoll(m[1]), Value(name));
    }
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(text, m, std::regex(R"(\(into full screen: ([a-z, ]+); back to a window: ([a-z, ]+)\))")));
    // Each word of the list stands for one report: "move" is a move and any other word a size
    // change, so "move, size" gives two entries. The list is taken by value because the iterators
    // point into it and need it to outlive the loop.
    const auto reports = [](std::string list) {
        std::vector<uintptr_t> out;
        const std::regex word("[a-z]+");
        for (auto it = std::sregex_iterator(list.begin(), list.end(), word); it != std::sregex_iterator(); ++it)
            out.push_back((*it)[0] == "move" ? uintptr_t(TAVLIB_UI_WINDOW_MOVE)
                                             : uintptr_t(TAVLIB_UI_WINDOW_SIZE_CHANGED));
        return out;
    };
    const std::vector<uintptr_t> into = reports(m[1]), back = reports(m[2]);
    // Inside each report the view already is the final one.
    static std::vector<TAVLIB_UI_RECT> views;
    // Handed over as a plain function pointer, so the lambda cannot capture anything; that is why
    // `views` is static. It also writes the log entry itself, since windowReports() reads the
    // reports from that log.
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_WINDOW, [](TAVLIB_UI_EVENT kind, void* a1, void*, void*, void*) {
        TAVLIB_UI_RECT r{};
        TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &r, nullptr);
        views.push_back(r);
        TheHost().Log.push_back({3, int(kind), {uintptr_t(a1), 0, 0, 0}});
        return TAVLIB_RESULT_OK;
    });
    ShowActive();
    const auto windowReports = [] {
        std::vector<uintptr_t> out;
        for (const EventRecord& e : TheHost().Log)
            if (e.Kind == TAVLIB_UI_EVENT_WINDOW) out.push_back(e.Arg[0]);
        return out;
    };
    // Compares every view recorded during the reports with the one in force now. An intermediate
    // size seen in any of them fails. The list is emptied afterwards so the next step starts
    // clean.
    const auto expectViewsFinal = [] {
        TAVLIB_UI_RECT final{};
        TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &final, nullptr);
        for (const TAVLIB_UI_RECT& r : views)
            EXPECT_TRUE(r.left == final.left && r.top == final.top && r.right == final.right &&
                        r.bottom == final.bottom);
        views.clear();
    };
    views.clear();
    Main().FullScreenMenuItem->PerformClick();
    EXPECT_EQ(windowReports(), into);
    expectViewsFinal();
    ClearEvents();
    Main().WindowVGAMenuItem->PerformClick();
    EXPECT_EQ(windowReports(), back);
    expectViewsFinal();
    // "also when the module itself resizes it (… a `TAVLIB_UI_WINDOW_GAME_VIEW_SIZE` write)"
    ASSERT_NE(text.find("a `TAVLIB_UI_WINDOW_GAME_VIEW_SIZE` write"), std::string::npos);
    ClearEvents();
    ASSERT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), V(320), V(200)),
              TAVLIB_RESULT_OK);
    // Exactly one report: a size written by the host must not bring a move along.
    EXPECT_EQ(windowReports(), std::vector<uintptr_t>{uintptr_t(TAVLIB_UI_WINDOW_SIZE_CHANGED)});
    // The vector is static and would otherwise keep its entries after the test ends.
    views.clear();
}

// The button `event`'s section says the user presses, on the settings
// dialog: arg1 is the dialog's handle; without a callback nothing comes.
TEST_F(HostInterfaceEvents, MovieSettingButtonsAsTheirSectionsSay) {
    // The two sections differ only in event and button, so they share one body. The button's text
    // comes from the section itself, which means a button renamed in only one of the two places is
    // not found.
    for (const auto& [kind, heading] :
         {std::pair{TAVLIB_UI_EVENT_MOVIE_VIDEO_CONFIG, "### Event 5: `TAVLIB_UI_EVENT_MOVIE_VIDEO_CONFIG`"},
          std::pair{TAVLIB_UI_EVENT_MOVIE_SOUND_CONFIG, "### Event 6: `TAVLIB_UI_EVENT_MOVIE_SOUND_CONFIG`"}}) {
        const std::string text = Section(doc.Text, heading);
        SCOPED_TRACE(heading);
        ASSERT_NE(text.find("arg1 is the window handle of the settings dialog"), std::string::npos);
        const std::string button = QuotedAfter(text, "presses");
        ASSERT_FALSE(button.empty());
        for (bool attached : {true, false}) {
            Fresh();
            if (!attached) TAVUI_DetachEventFunc(kind);
            auto dialog = Main().CreateEnvConfigDialog();
            // Drops whatever creating the dialog sent, so the log holds the events of the button
            // alone.
            ClearEvents();
            tav::forms::Control* pressed = FindButton(*dialog, button);
            ASSERT_NE(pressed, nullptr) << "no button " << button;
            pressed->PerformClick();
            if (!attached) {
                EXPECT_TRUE(TheHost().Log.empty());
                continue;
            }
            ASSERT_EQ(TheHost().Log.size(), 1u);
            EXPECT_EQ(TheHost().Log[0].Kind, int(kind));
            // The dialog must still exist here, as its handle is read again for the comparison.
            EXPECT_EQ(TheHost().Log[0].Arg[0], dialog->Handle());
            ExpectDeliveredToTheDocumentedSlots();
        }
    }
}

// After the sound page's reset and Apply: one sound-changed event, after
// the sound items, with the flags the section gives for what was reported.
TEST_F(HostInterfaceEvents, SoundChangedComesOncePerApplyAsItsSectionSays) {
    // Applies twice. The first Apply follows a reset that changes quality and source, the second a
    // reset that changes nothing. The expected flags are gathered from the sound items that were
    // actually reported.
    const std::string text = Section(doc.Text, "### Event 7: `TAVLIB_UI_EVENT_SOUND_CHANGED`");
    ASSERT_FALSE(text.empty());
    std::map<std::string, uintptr_t> flags;
    for (const char* name : {"TAVLIB_UI_SOUND_CHANGED_QUALITY", "TAVLIB_UI_SOUND_CHANGED_MIDI"}) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, std::regex("`" + std::string(name) + R"(` \((\d+)\))"))) << name;
        // The number printed in the section has to agree with the header before it is used as the
        // flag.
        EXPECT_EQ(std::stoll(m[1]), Value(name));
        flags[name] = std::stoul(m[1]);
    }
    ASSERT_NE(text.find("arg2 is the window handle of the settings dialog"), std::string::npos);
    ASSERT_NE(text.find("once per Apply, after the sound items of that Apply were reported"), std::string::npos);
    // A model the page's reset changes in quality and in the MIDI source
    // (it sets the high quality and MIDI on).
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_QUALITY), V(TAVLIB_UI_SOUND_QUALITY_NONE), nullptr);
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_SOURCE), V(TAVLIB_UI_SOUND_SOURCE_MIDI), V(0));
    auto dialog = Main().CreateEnvConfigDialog();
    // Searches again for each use, with the sound page's title besides the button's text.
    const auto reset = [&] { return FindButton(*dialog, "初期状態に戻す", "サウンド設定"); };
    ASSERT_NE(reset(), nullptr);
    for (int apply = 0; apply < 2; ++apply) {
        SCOPED_TRACE(testing::Message() << "Apply " << apply + 1);
        reset()->PerformClick();
        // Placed between the reset and Apply, so only events of the Apply itself are examined.
        ClearEvents();
        dialog->ApplyButton->PerformClick();
        const std::vector<EventRecord>& log = TheHost().Log;
        // Positions in the log, empty until such an event is seen. Comparing them proves the
        // order.
        std::optional<size_t> changed, lastSound;
        uintptr_t expected = 0;
        for (size_t i = 0; i < log.size(); ++i) {
            const EventRecord& e = log[i];
            if (e.Kind == TAVLIB_UI_EVENT_SOUND_CHANGED) {
                EXPECT_FALSE(changed) << "a second sound-changed event";
                changed = i;
            }
            // Only the sound items of the config event take part; other settings reported by the
            // same Apply are passed over.
            if (e.Kind != TAVLIB_UI_EVENT_CONFIG || e.Arg[0] != uintptr_t(TAVLIB_UI_CONFIG_SOUND)) continue;
            lastSound = i;
            if (e.Arg[1] == uintptr_t(TAVLIB_UI_SOUND_QUALITY)) expected |= flags["TAVLIB_UI_SOUND_CHANGED_QUALITY"];
            // A new source sets the MIDI flag only when it is one of the two MIDI sources. Quality
            // above sets its flag whatever the new value is.
            if (e.Arg[1] == uintptr_t(TAVLIB_UI_SOUND_SOURCE) &&
                (e.Arg[2] == uintptr_t(TAVLIB_UI_SOUND_SOURCE_MIDI) ||
                 e.Arg[2] == uintptr_t(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE)))
                expected |= flags["TAVLIB_UI_SOUND_CHANGED_MIDI"];
        }
        if (apply == 0) {
            // The reset moved both, so both flags.
            EXPECT_EQ(expected, flags["TAVLIB_UI_SOUND_CHANGED_QUALITY"] | flags["TAVLIB_UI_SOUND_CHANGED_MIDI"]);
            ASSERT_TRUE(changed && lastSound);
            // Later than the last sound item means later than all of them.
            EXPECT_GT(*changed, *lastSound);
            EXPECT_EQ(log[*changed].Arg[0], expected);
            EXPECT_EQ(log[*changed].Arg[1], dialog->Handle());
            ExpectDeliveredToTheDocumentedSlots();
        } else {
            // Nothing left to change: no flag, no event.
            EXPECT_EQ(expected, 0u);
            EXPECT_FALSE(changed);
        }
    }
}

// What the save-file manager showed around one command.
struct ManagerOutcome {
    // The list, the boxes and the comment are copied while the manager is open, because its
    // controls are only reached from inside the dialog driver.
    std::vector<EventRecord> Log;
    std::vector<std::string> Texts;          // text arguments
    std::vector<std::string> Before, After;  // the numbers of the list
    std::string Comment;                     // of the chosen row, afterwards
    std::vector<std::string> Boxes;          // message boxes of the command
    std::vector<std::string> HostFiles;      // what the host holds, afterwards
    // Starts as true and is replaced inside the dialog driver, after the command was given.
    bool StillOpen = true;
    std::optional<size_t> Command;
};

// The save-file manager opened from the main window, a list of save files
// 1, 2, 3 with 3 in use, a command given on row 2; the host keeps its files
// and pushes the list back after each change it accepts.
class SaveFileEvents : public HostInterfaceEvents {
protected:
    // One command in one way of answering, from a fresh module. The dialog drivers are registered
    // first; opening the manager then runs them, and the command is given from inside. `button`
    // empty means the row is activated instead. `chosen` is a save file's number, not its index.
    ManagerOutcome Run(uintptr_t code, Way way, const std::string& button, bool confirm, bool chooseFile,
                       const std::string& chosen = "2") {
        Fresh();
        // The host's files are set before the first Push(), so the host and the manager start from
        // the same list.
        files = {"1", "2", "3"};
        Push();
        // `code` and `way` are captured by value because the host keeps this function after Run()
        // has returned and its parameters are gone. The file list belongs to the fixture and is
        // changed through it.
        Answer([&, code, way](const EventRecord& r) {
            if (r.Kind != TAVLIB_UI_EVENT_SAVE_FILE || r.Arg[0] != code) return TAVLIB_RESULT_OK;
            // Returns before the files are touched, so after a refusal the host's list is as it
            // was and nothing is pushed.
            if (way == Way::Refuse) return TAVLIB_RESULT_ERROR;
            if (code == uintptr_t(TAVLIB_UI_SAVE_FILE_CREATE) || code == uintptr_t(TAVLIB_UI_SAVE_FILE_IMPORT))
                files.push_back(std::to_string(uint32_t(r.Arg[1])));
            // Deletes by number. For file 2 the list {1, 2, 3} becomes {1, 3}; the remaining files
            // keep their numbers.
            if (code == uintptr_t(TAVLIB_UI_SAVE_FILE_DELETE)) std::erase(files, std::to_string(uint32_t(r.Arg[1])));
            // Sent from inside the callback, before the manager has its answer. Each row is pushed
            // with the old comment, also after a comment command, so a new comment found in the
            // list later cannot have come from the host.
            Push();
            return TAVLIB_RESULT_OK;
        });
        if (way == Way::NoCallback) TAVUI_DetachEventFunc(TAVLIB_UI_EVENT_SAVE_FILE);
        ManagerOutcome o;
        // Plays the user in the comment editor. It is registered for each run, though only
        // activating a row is meant to bring it into play.
        platform.RegisterDialogDriver("EditSFCommentForm", [](tav::forms::Form& f) {
            auto& e = static_cast<tav::EditSFCommentForm&>(f);
            e.CommentTextBox->UserSetText(NewComment);
            e.OKButton->PerformClick();
        });
        // Captures Run()'s locals by reference, which works because the click further down runs
        // the dialog before Run() returns.
        platform.RegisterDialogDriver("SFManagerForm", [&](tav::forms::Form& f) {
            auto& m = static_cast<tav::SFManagerForm&>(f);
            const auto numbers = [&m] {
                std::vector<std::string> out;
                for (const auto& item : m.FileListView->Items()) out.push_back(item.SubItems.at(0));
                return out;
            };
            o.Before = numbers();
            const auto row = std::find(o.Before.begin(), o.Before.end(), chosen);
            // Leaves only this driver when it fails. Run() continues with an outcome whose command
            // is unset.
            ASSERT_NE(row, o.Before.end());
            // Turns the number into a row index: "2" in {"1", "2", "3"} is row 1.
            m.FileListView->UserSelect(int(row - o.Before.begin()));
            // Opening the manager raises events of its own, such as its pause. They are dropped so
            // that the log begins with the command.
            ClearEvents();
            const size_t boxes = platform.MessageBoxes().size();
            // Both answers have to be waiting before the button is pressed, because the question
            // and the file choice appear during the click.
            if (confirm) platform.QueueAnswer(DialogResult::Yes);
            if (chooseFile) platform.QueueFileAnswer(std::string(FileChosen));
            if (button.empty()) {
                m.FileListView->UserActivate();  // the comment editor
            } else {
                tav::forms::Control* b = FindButton(m, button);
                ASSERT_NE(b, nullptr) << "no button " << button;
                b->PerformClick();
            }
            // Read while the driver is still running, so it tells whether the command itself
            // closed the manager.
            o.StillOpen = m.Visible();
            o.After = numbers();
            // The comment is the fifth column. A shorter row gives an empty text, and a row that
            // was deleted leaves the field empty.
            for (const auto& item : m.FileListView->Items())
                if (item.SubItems.at(0) == chosen) o.Comment = item.SubItems.size() > 4 ? item.SubItems[4] : "";
            for (size_t i = boxes; i < platform.MessageBoxes().size(); ++i)
                o.Boxes.push_back(platform.MessageBoxes()[i].Text);
            o.Log = TheHost().Log;
            o.Texts = TheHost().Texts;
            o.HostFiles = files;
        });
        Main().SaveFileManagerMenuItem_Click();
        // What came after the manager closed belongs to the command too.
        o.Log = TheHost().Log;
        // Done on the log as it stands after the manager has closed, so the index fits the final
        // copy and the events behind it include those sent on closing.
        for (size_t k = 0; k < o.Log.size(); ++k)
            if (o.Log[k].Kind == TAVLIB_UI_EVENT_SAVE_FILE && o.Log[k].Arg[0] == code && !o.Command) o.Command = k;
        return o;
    }
    // The order matters: the list is cleared, filled row by row, and only then is file 3 marked as
    // in use, when its row exists.
    void Push() {
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_CLEAR_LIST), nullptr, nullptr);
        for (const std::string& n : files) {
            // Kept in a named variable because the row below holds only a pointer to its
            // characters, which must remain valid during the call.
            const std::string comment = tav_test::HostText().ToAnsi(OldComment);
            const char* row[] = {n.c_str(), "", "", "", comment.c_str(), nullptr};
            TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_ADD_LIST), row, nullptr);
        }
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_SET), V(3), nullptr);
    }
    static constexpr const char* OldComment = "古い";
    static constexpr const char* NewComment = "新しい";
    // Serves as the answer of the file dialog and as the text the event is expected to carry, so
    // the two cannot drift apart.
    static constexpr const char* FileChosen = "C:\\saves\\a.tvs";
    std::vector<std::string> files;
};

// Derives from each row how to give the command, runs it in the three ways, and then checks
// arguments and outcomes against the cells. A row asking for more, such as an empty list or the
// save file in use, gets an extra run.
TEST_F(SaveFileEvents, EveryCommandAsItsRowSays) {
    const auto table = doc.Tables.find("arg1|arg2|arg3|Comes when|Answer 0|Nonzero answer|No callback");
    ASSERT_NE(table, doc.Tables.end()) << "the table of event 8";
    for (const std::vector<std::string>& row : table->second) {
        ASSERT_EQ(row.size(), 7u);
        const std::string command = NamesIn(row[0], header).at(0);
        SCOPED_TRACE(command);
        const uintptr_t code = uintptr_t(Value(command));
        // `"新規作成"`, `"削除", confirmed`, `after the user chose a file`.
        const std::vector<std::string> quoted = Quoted(row[3]);
        // No quoted button in the cell means the command comes from activating the row; Run()
        // takes the empty string that way.
        const std::string button = quoted.empty() ? "" : quoted[0];
        const bool confirm = row[3].find("confirmed") != std::string::npos;
        const bool chooseFile = row[3].find("after the user chose a file") != std::string::npos;
        std::map<Way, ManagerOutcome> outcomes;
        for (Way way : {Way::Accept, Way::Refuse, Way::NoCallback})
            outcomes[way] = Run(code, way, button, confirm, chooseFile);
        // The arguments each cell names.
        for (Way way : {Way::Accept, Way::Refuse}) {
            const ManagerOutcome& o = outcomes[way];
            ASSERT_TRUE(o.Command) << "the command raised no event";
            ExpectDeliveredToTheDocumentedSlots();
            // The columns line up with the event: cell 1 describes Arg[1] and cell 2 describes
            // Arg[2].
            for (int a = 1; a <= 2; ++a) {
                const std::string& cell = row[size_t(a)];
                SCOPED_TRACE(cell);
                const uintptr_t value = o.Log[*o.Command].Arg[a];
                if (cell == "number") {
                    // Run() chose save file 2.
                    EXPECT_EQ(value, 2u);
                } else if (cell.rfind("new number", 0) == 0) {  // "the last row's number + 1", "as for create"
                    // The list ends with save file 3, so the new number must be 3 + 1 = 4.
                    EXPECT_EQ(value, 4u);
                } else if (cell == "0") {
                    EXPECT_EQ(value, 0u);
                } else if (cell.rfind("text: ", 0) == 0) {
                    ASSERT_FALSE(o.Texts.empty());
                    const std::string expected = cell.find("comment") != std::string::npos
                                                     ? tav_test::HostText().ToAnsi(NewComment)
                                                     : std::string(FileChosen);
                    // The last text the host recorded. A comment arrives in the host's encoding,
                    // so the expected one is converted first, while the path is compared as it is.
                    EXPECT_EQ(o.Texts.back(), expected);
                } else {
                    ADD_FAILURE() << "an argument this test cannot check";
                }
            }
        }
        if (row[1].find("or 1 for an empty list") != std::string::npos) {
            Fresh();
            // Built directly and without a Push() since Fresh(), so its list is empty and there is
            // no last row to count from. The first number must then be 1.
            auto m = std::make_unique<tav::SFManagerForm>(Session());
            ClearEvents();
            if (chooseFile) platform.QueueFileAnswer(std::string(FileChosen));
            (code == uintptr_t(TAVLIB_UI_SAVE_FILE_CREATE) ? m->CreateButton : m->ImportButton)->PerformClick();
            ASSERT_EQ(TheHost().Log.size(), 1u);
            EXPECT_EQ(TheHost().Log[0].Arg[1], 1u);
        }
        if (row[3].find("never for the save file in use") != std::string::npos) {
            // File 3 is the one Push() marks as in use. The host would accept the command, so its
            // absence from the log is the module's own doing.
            const ManagerOutcome inUse = Run(code, Way::Accept, button, confirm, chooseFile, "3");
            EXPECT_FALSE(inUse.Command) << "raised for the save file in use";
        }
        const std::vector<std::pair<const std::string*, Way>> cells = {
            {&row[4], Way::Accept}, {&row[5], Way::Refuse}, {&row[6], Way::NoCallback}};
        for (const auto& entry : cells) {
            const std::string* cell = entry.first;
            const ManagerOutcome& o = outcomes[entry.second];
            const Way way = entry.second;
            SCOPED_TRACE(*cell);
            // Keeps only the boxes that report a failure, recognised by this word. A confirmation
            // question also lands in Boxes and must not be mistaken for one.
            std::vector<std::string> failures;
            for (const std::string& b : o.Boxes)
                if (b.find("できません") != std::string::npos) failures.push_back(b);
            int known = 0;
            // Looks for the phrase and counts it in the same step, so a branch below cannot
            // recognise wording without `known` noticing.
            const auto says = [&](const char* phrase) {
                const bool found = cell->find(phrase) != std::string::npos;
                known += found;
                return found;
            };
            if (says("stores the comment in its row")) {
                EXPECT_EQ(o.Comment, NewComment);
            }
            if (says("the row shows the old comment")) {
                EXPECT_EQ(o.Comment, OldComment);
            }
            if (says("rebuilt")) {
                // Equal to the host's files and different from before: a create ends with {1, 2,
                // 3, 4} and a delete with {1, 3}. The second condition rules out a list that was
                // never touched.
                EXPECT_EQ(o.After, o.HostFiles) << "the list is the host's";
                EXPECT_NE(o.After, o.Before);
            }
            if (says("nothing more")) {
                EXPECT_EQ(o.After, o.Before);
                EXPECT_TRUE(o.StillOpen);
                EXPECT_TRUE(failures.empty());
            }
            if (says("nothing happens")) {
                EXPECT_EQ(o.After, o.Before);
                EXPECT_FALSE(o.Command);
                EXPECT_TRUE(failures.empty());
            }
            if (says("the manager closes")) {
                EXPECT_FALSE(o.StillOpen);
            }
            if (says("`TAVLIB_UI_MENU_RESET`")) {
                // The resume of the manager's pause, then the reset, after the command.
                ASSERT_TRUE(o.Command);
                // Exactly two events may follow the command, in this order. The pause is lifted
                // before the reset is asked for.
                const std::vector<EventRecord> rest(o.Log.begin() + long(*o.Command) + 1, o.Log.end());
                ASSERT_EQ(rest.size(), 2u);
                EXPECT_EQ(rest[0].Arg[0], uintptr_t(TAVLIB_UI_MENU_PAUSE));
                EXPECT_EQ(rest[0].Arg[1], 0u);
                EXPECT_EQ(rest[1].Arg[0], uintptr_t(TAVLIB_UI_MENU_RESET));
            }
            // A quoted message: the one box of the failure.
            for (const std::string& message : Quoted(*cell)) {
                // A quoted message counts as known wording too, so a cell made up of nothing else
                // is accepted.
                ++known;
                EXPECT_EQ(failures, std::vector<std::string>{message});
            }
            // Each command's refusal must be documented with the text the user sees; a cell
            // without a quoted message fails here.
            if (way == Way::Refuse && Quoted(*cell).empty()) ADD_FAILURE() << "a refusal without its message";
            EXPECT_GT(known, 0) << "the cell says nothing this test can check";
        }
    }
}

// The pause protocol's table: for each situation, every state of the lamp
// and of the user's own request, and the requests the host then gets.
class PauseProtocolTable : public HostInterfaceEvents {
protected:
    struct Start {
        bool Lamp, UserPaused;
    };
    // All four combinations. The last one, a request with a dark lamp, is the state a refused
    // pause leaves behind.
    static constexpr Start Starts[] = {{false, false}, {true, false}, {true, true}, {false, true}};
    // The lamp and the user's request as `s` has them, the window active.
    void Begin(Start s, bool backgroundRun = false) {
        Fresh();
        // Written in each run, whichever value is wanted, so the result never depends on a
        // default.
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_SYSTEM, V(TAVLIB_UI_SYSTEM_BACKGROUND_RUN), V(backgroundRun), nullptr);
        if (s.UserPaused) {
            // The request on; a refused pause leaves the lamp dark.
            Answer([](const EventRecord&) { return TAVLIB_RESULT_ERROR; });
            Main().PauseMenuItem->PerformClick();
            Answer({});
        }
        // The lamp is set as the host would set it, after the request. The two can therefore be
        // combined freely, whatever the click above did to the lamp.
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_STATUS, V(TAVLIB_UI_STATUS_TYPE_PAUSE),
                        V(s.Lamp ? TAVLIB_UI_STATUS_ACTIVE : TAVLIB_UI_STATUS_INACTIVE), nullptr);
        // Confirms that the starting state was reached; the expectations of the tests are worked
        // out from `s` and not from the window.
        ASSERT_EQ(Main().Status.Pause, s.Lamp);
        ASSERT_EQ(Main()._Window.Pause, s.UserPaused);
        ClearEvents();
    }
    // The pause (1) and resume (0) requests the host got since Begin.
    static std::vector<uintptr_t> Requests() {
        std::vector<uintptr_t> out;
        for (const EventRecord& e : TheHost().Log)
            if (e.Kind == TAVLIB_UI_EVENT_MENU && e.Arg[0] == uintptr_t(TAVLIB_UI_MENU_PAUSE)) out.push_back(e.Arg[1]);
        return out;
    }
    // Finds a row by how its first cell begins. If none matches, a failure is recorded and three
    // empty cells are returned; they are static so the reference stays valid and the callers can
    // still index columns 1 and 2.
    const std::vector<std::string>& Row(const std::string& situation) {
        const auto rows = doc.Tables.find("Situation|Before|After");
        EXPECT_NE(rows, doc.Tables.end());
        for (const auto& r : rows->second)
            if (r[0].rfind(situation, 0) == 0) return r;
        ADD_FAILURE() << "no row for " << situation;
        static const std::vector<std::string> none(3);
        return none;
    }
};

// The cells are compared word for word and the rule they state is written out in the loop below.
// When the document's wording changes, the assertions fail, and the computation of `expected` has
// to be looked at together with them.
TEST_F(PauseProtocolTable, DialogsAndQuestions) {
    const auto& row = Row("settings dialog, save-file manager, the reset question, the exit question");
    ASSERT_EQ(row[1], "pause, if the lamp is dark");
    ASSERT_EQ(row[2], "resume, if the user has not paused and the lamp is lit; none after exit answered Yes");
    // Name must occur in the row's first cell. It also selects the behaviour: a name containing
    // "question" gets an answer queued and must show exactly one message box.
    struct Situation {
        const char* Name;
        std::function<void(tav::MainForm&)> Open;
        bool ExitYes;
    };
    const std::vector<Situation> situations = {
        {"settings dialog", [](tav::MainForm& m) { m.EnvConfigMenuItem->PerformClick(); }, false},
        {"save-file manager", [](tav::MainForm& m) { m.SaveFileManagerMenuItem_Click(); }, false},
        {"the reset question", [](tav::MainForm& m) { m.RestartMenuItem->PerformClick(); }, false},
        {"the exit question", [](tav::MainForm& m) { m.ExitMenuItem->PerformClick(); }, false},
        {"the exit question", [](tav::MainForm& m) { m.ExitMenuItem->PerformClick(); }, true},
    };
    for (const Situation& situation : situations) {
        ASSERT_NE(row[0].find(situation.Name), std::string::npos);
        for (const Start s : Starts) {
            SCOPED_TRACE(testing::Message() << situation.Name << (situation.ExitYes ? ", Yes" : "") << ": lamp "
                                            << s.Lamp << ", user paused " << s.UserPaused);
            Begin(s);
            const size_t boxes = platform.MessageBoxes().size();
            const bool question = std::string(situation.Name).find("question") != std::string::npos;
            if (question) platform.QueueAnswer(situation.ExitYes ? DialogResult::Yes : DialogResult::No);
            situation.Open(Main());
            EXPECT_EQ(platform.MessageBoxes().size(), boxes + (question ? 1 : 0));
            std::vector<uintptr_t> expected;
            // From a dark lamp and no user's pause the host gets {1, 0}; from a lit lamp without
            // one only {0}; from a dark lamp with one only {1}; and with both set nothing at all.
            // Exit answered Yes leaves out the closing 0.
            if (!s.Lamp) expected.push_back(1);
            // The host accepted that pause, so the lamp is lit now in every case.
            if (!s.UserPaused && !situation.ExitYes) expected.push_back(0);
            EXPECT_EQ(Requests(), expected);
        }
    }
}

TEST_F(PauseProtocolTable, TheMenuBar) {
    const auto& row = Row("the menu bar opens / closes");
    ASSERT_EQ(row[1], "`TAVLIB_UI_MENU_MOUSE` with 0, then pause if the lamp is dark");
    ASSERT_EQ(row[2], "on closing: resume under the same condition");
    for (const Start s : Starts) {
        SCOPED_TRACE(testing::Message() << "lamp " << s.Lamp << ", user paused " << s.UserPaused);
        Begin(s);
        Main().MainMenu->NotifyMenuActivate();
        // The mouse command has to be the very first event, ahead of the pause that may follow it.
        ASSERT_FALSE(TheHost().Log.empty());
        EXPECT_EQ(TheHost().Log[0].Arg[0], uintptr_t(TAVLIB_UI_MENU_MOUSE));
        EXPECT_EQ(TheHost().Log[0].Arg[1], 0u);
        EXPECT_EQ(Requests(), s.Lamp ? std::vector<uintptr_t>{} : std::vector<uintptr_t>{1});
        ClearEvents();
        Main().MainMenu->NotifyMenuDeactivate();
        // "the same condition" as the dialogs': the user has not paused, the lamp is lit.
        EXPECT_EQ(Requests(), s.UserPaused ? std::vector<uintptr_t>{} : std::vector<uintptr_t>{0});
    }
}

TEST_F(PauseProtocolTable, Activation) {
    const auto& row = Row("the main window loses / regains activation, only while background run is off");
    ASSERT_EQ(row[1], "on losing it: pause, if the user has not paused and the lamp is dark");
    ASSERT_EQ(row[2], "on regaining it: resume, if the user has not paused and the lamp is lit");
    // Both settings of background run are tried; with it on, all four starting states must stay
    // silent.
    for (bool backgroundRun : {false, true})
        for (const Start s : Starts) {
            SCOPED_TRACE(testing::Message() << "background run " << backgroundRun << ", lamp " << s.Lamp
                                            << ", user paused " << s.UserPaused);
            Begin(s, backgroundRun);
            // Takes the activation away from the window without giving it to another one.
            platform.Activate(nullptr);
            const bool pause = !backgroundRun && !s.UserPaused && !s.Lamp;
            EXPECT_EQ(Requests(), pause ? std::vector<uintptr_t>{1} : std::vector<uintptr_t>{});
            ClearEvents();
            // Read between the two steps, because an accepted pause has lit the lamp by now.
            // Starting dark without a user's pause it is true and the resume follows; starting
            // dark with one, no pause was sent, the lamp is still dark and no resume comes.
            const bool lit = Main().Status.Pause;
            platform.Activate(&Main());
            const bool resume = !backgroundRun && !s.UserPaused && lit;
            EXPECT_EQ(Requests(), resume ? std::vector<uintptr_t>{0} : std::vector<uintptr_t>{});
        }
}

TEST_F(PauseProtocolTable, TheUsersPauseCommand) {
    const auto& row = Row("the user's pause command");
    ASSERT_EQ(row[1],
              "pause when the user's request is off, resume when it is on; sent only while background run is on or "
              "the window is active, and only when the request and the lamp agree");
    ASSERT_EQ(row[2], "the user's request toggles in every case");
    for (bool backgroundRun : {false, true})
        for (bool active : {true, false})
            for (const Start s : Starts) {
                SCOPED_TRACE(testing::Message() << "background run " << backgroundRun << ", active " << active
                                                << ", lamp " << s.Lamp << ", user paused " << s.UserPaused);
                Begin(s, backgroundRun);
                if (!active) {
                    // Losing the activation may itself send a pause. Refusing it keeps the lamp
                    // dark, so the click below still starts from the state `s` describes.
                    Answer([](const EventRecord&) { return TAVLIB_RESULT_ERROR; });  // lamp and request stay
                    platform.Activate(nullptr);
                    Answer({});
                    ClearEvents();
                }
                Main().PauseMenuItem->PerformClick();
                // Sent from {false, false} and {true, true} only, where request and lamp agree,
                // and then only if the window is active or background run is on.
                const bool sent = (backgroundRun || active) && s.UserPaused == s.Lamp;
                // The value is the opposite of the present request: 1 when it was off, 0 when it
                // was on.
                EXPECT_EQ(Requests(), sent ? std::vector<uintptr_t>{s.UserPaused ? 0u : 1u} : std::vector<uintptr_t>{});
                // Checked in every combination, also where nothing was sent: the request changes
                // regardless of whether the host heard of it.
                EXPECT_NE(Main()._Window.Pause, s.UserPaused);
            }
}

}  // namespace
}  // namespace tav_test
