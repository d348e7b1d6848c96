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

#include "host_interface_doc.h"
#include "main_window/main_menu_items.h"
#include "module_fixture.h"

namespace tav_test {
namespace {

using namespace tav_test::doc;
using tav::forms::DialogResult;
using tav::forms::MenuItem;

// What a host or a user can see of the main window.
struct WindowState {
    bool Alive = false;
    bool FullScreen = false, TopMost = false, Framed = false;
    tav::forms::Size Client;
    bool MenuShown = false, StatusShown = false;
    std::vector<bool> Checks;  // every item of the menu bar, in tree order
    bool Lamp = false, UserPause = false, Capture = false, Caps = false, Kana = false;
    size_t Quits = 0, Boxes = 0;
    bool operator==(const WindowState&) const = default;
};

void CollectChecks(const MenuItem& item, std::vector<bool>& out) {
    out.push_back(item.Checked());
    for (const auto& child : item.Items()) CollectChecks(*child, out);
}

// The item of the menu bar whose text is `text`, under the top menu `under`
// when given.
MenuItem* ItemByText(tav::forms::MenuStrip& bar, const std::string& text, const std::string& under = "") {
    std::function<MenuItem*(MenuItem&)> find = [&](MenuItem& item) -> MenuItem* {
        if (item.Text() == text) return &item;
        for (const auto& child : item.Items())
            if (MenuItem* found = find(*child)) return found;
        return nullptr;
    };
    for (const auto& top : bar.Items()) {
        if (!under.empty() && top->Text() != under) continue;
        if (MenuItem* found = find(*top)) return found;
    }
    return nullptr;
}

// One user action of a row, and what the document says it gives.
struct Action {
    std::string Text;           // the item chosen
    std::string Under;          // its top menu, when the text repeats
    uintptr_t Arg2 = 0;         // expected
    std::optional<double> Scale;  // the window size it asks for
};

class HostInterfaceEvents : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        header = ParseHeader();
        doc = ParseDocument();
        ASSERT_FALSE(doc.Tables.empty());
    }
    void Fresh() {
        TAVUI_Term();
        DetachAll();
        AttachAll();
        Answer({});
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        ShowActive();
        quitsBefore_ = platform.PostedMessages().size();
        boxesBefore_ = platform.MessageBoxes().size();
    }
    WindowState State() {
        WindowState s;
        s.Quits = platform.PostedMessages().size() - quitsBefore_;
        s.Boxes = platform.MessageBoxes().size() - boxesBefore_;
        if (!tav::UI.Main) return s;
        tav::MainForm& m = Main();
        s.Alive = true;
        s.FullScreen = m.IsFullScreen();
        s.TopMost = m.TopMost();
        s.Framed = m.BorderStyle() != tav::forms::FormBorderStyle::None;
        s.Client = m.ClientSize();
        s.MenuShown = m.MainMenu->Visible();
        s.StatusShown = m.MainStatus->Visible();
        for (const auto& top : m.MainMenu->Items()) CollectChecks(*top, s.Checks);
        s.Lamp = m.Status.Pause;
        s.UserPause = m._Window.Pause;
        s.Capture = m.MouseCursor.Capture;
        s.Caps = m.Status.Caps;
        s.Kana = m.Status.Kana;
        return s;
    }
    long long Value(const std::string& name) const {
        EXPECT_TRUE(header.Values.count(name)) << name;
        return header.Values.count(name) ? header.Values.at(name) : -1;
    }
    // Each event was delivered to the slot the table of kinds names.
    void ExpectDeliveredToTheDocumentedSlots() {
        const auto kinds = doc.Tables.find("Kind|Event|Slot|Raised by");
        ASSERT_NE(kinds, doc.Tables.end());
        std::map<int, int> slotOf;
        for (const auto& row : kinds->second) slotOf[std::stoi(row[0])] = std::stoi(row[2]);
        for (const EventRecord& e : TheHost().Log) EXPECT_EQ(e.Slot, slotOf.at(e.Kind)) << "event kind " << e.Kind;
    }
    Header header;
    Document doc;

private:
    size_t quitsBefore_ = 0, boxesBefore_ = 0;
};

// The menu map's row whose command is `command`: the items that raise it,
// each with the argument the map gives ("`X` with `A`, `_B`" → A, B).
std::vector<Action> ItemsRaising(const Document& d, const Header& h, const std::string& command) {
    const auto rows = d.Tables.find("Menu|Item|Command it raises");
    if (rows == d.Tables.end()) return {};
    for (const auto& c : rows->second) {
        const std::vector<std::string> names = NamesIn(c[2], h);
        if (names.empty() || names[0] != command) continue;
        const std::string menu = Quoted(c[0]).at(0);
        // "ウインドウ" › "標準", ...: the items after the last ›.
        std::string items = c[1];
        if (const auto at = items.rfind("›"); at != std::string::npos) items = items.substr(at);
        std::vector<std::string> texts = Quoted(items);
        if (texts.empty()) texts = {menu};
        std::vector<Action> out;
        for (size_t i = 0; i < texts.size(); ++i) {
            Action a{texts[i], menu, 0, std::nullopt};
            if (names.size() == texts.size() + 1) a.Arg2 = uintptr_t(h.Values.at(names[i + 1]));
            out.push_back(a);
        }
        // "slot 0 to 9" for the first and the last slot.
        std::smatch m;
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
struct Outcome {
    WindowState Before, After;
    std::vector<EventRecord> Log;
    std::optional<size_t> Command;  // where the row's command is in Log
    bool ChosenChecked = false;     // the item chosen, afterwards
    TAVLIB_UI_RECT View{};
};

TEST_F(HostInterfaceEvents, EveryMenuCommandAsItsRowSays) {
    const auto table = doc.Tables.find("arg1|arg2|Comes when|Answer 0|Nonzero answer|No callback");
    ASSERT_NE(table, doc.Tables.end()) << "the table of event 0";
    const tav::forms::Size screen = platform.PrimaryScreenSize();
    std::set<std::string> rowsChecked;
    for (const std::vector<std::string>& row : table->second) {
        ASSERT_EQ(row.size(), 6u);
        const std::string command = NamesIn(row[0], header).at(0);
        SCOPED_TRACE(command);
        const uintptr_t code = uintptr_t(Value(command));
        std::vector<Action> actions = ItemsRaising(doc, header, command);
        ASSERT_FALSE(actions.empty()) << "no item of the menu map raises it";
        // A scale per window size, in the order of the items.
        std::vector<double> scales;
        {
            std::smatch m;
            if (std::regex_search(row[3], m, std::regex(R"(times ([\d.]+), ([\d.]+) or ([\d.]+))")))
                for (int i = 1; i <= 3; ++i) scales.push_back(std::stod(m[i]));
            if (!scales.empty()) {
                ASSERT_EQ(scales.size(), actions.size());
                for (size_t i = 0; i < scales.size(); ++i) actions[i].Scale = scales[i];
            }
        }
        // "1 pause, 0 resume": two actions of the same item, one for each.
        std::vector<uintptr_t> toggles;
        {
            std::smatch m;
            if (std::regex_match(row[1], m, std::regex(R"((\d) [a-z ]+, (\d) [a-z ]+)"))) {
                toggles = {std::stoul(m[1]), std::stoul(m[2])};
            } else if (row[1] == "0") {
                for (Action& a : actions) EXPECT_EQ(a.Arg2, 0u) << a.Text;
            }
        }
        // The question a Yes answers first: `Yes to "…"`.
        std::optional<std::string> question;
        {
            std::smatch m;
            if (std::regex_search(row[2], m, std::regex(R"x(Yes to "([^"]+)")x"))) question = m[1];
        }
        const bool dropsPause = row[3].find("drops the user's pause") != std::string::npos;

        for (size_t i = 0; i < actions.size(); ++i) {
            const Action& action = actions[i];
            SCOPED_TRACE(action.Text);
            std::map<Way, Outcome> outcomes;
            for (Way way : {Way::Accept, Way::Refuse, Way::NoCallback}) {
                Fresh();
                // What the row's action needs: quick save on with stamps in
                // the first and last slot, the mouse item enabled, a size
                // other than the one asked for checked.
                TAVUI_SetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_QUICKSAVE), V(1), nullptr);
                int64_t stamp = 1236254829;
                for (int slot : {0, 9}) TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_QUICKLOAD), V(slot), &stamp);
                TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_MOUSE), V(1), nullptr);
                if (action.Scale && i == 0) Main().FullScreenMenuItem->PerformClick();  // "標準" is checked framed
                if (dropsPause) Main().PauseMenuItem->PerformClick();
                ClearEvents();
                Answer([&](const EventRecord& r) {
                    const bool asked = r.Kind == TAVLIB_UI_EVENT_MENU && r.Arg[0] == code;
                    return asked && way == Way::Refuse ? TAVLIB_RESULT_ERROR : TAVLIB_RESULT_OK;
                });
                if (way == Way::NoCallback) TAVUI_DetachEventFunc(TAVLIB_UI_EVENT_MENU);
                Outcome& o = outcomes[way];
                o.Before = State();
                if (question) platform.QueueAnswer(DialogResult::Yes);
                MenuItem* item = ItemByText(*Main().MainMenu, action.Text, action.Under);
                ASSERT_NE(item, nullptr) << "no item reads " << action.Text;
                item->PerformClick();
                if (question) {
                    ASSERT_GT(platform.MessageBoxes().size(), o.Before.Boxes);
                    EXPECT_EQ(platform.MessageBoxes().back().Text, *question);
                    ++o.Before.Boxes;  // the question belongs to the action
                }
                o.After = State();
                o.Log = TheHost().Log;
                if (o.After.Alive) {
                    MenuItem* again = ItemByText(*Main().MainMenu, action.Text, action.Under);
                    o.ChosenChecked = again && again->Checked();
                    Main().GetGameViewRect(&o.View);
                }
                if (way != Way::NoCallback) ExpectDeliveredToTheDocumentedSlots();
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
            const Outcome& yes = outcomes[Way::Accept];
            const Outcome& no = outcomes[Way::Refuse];
            const Outcome& none = outcomes[Way::NoCallback];
            const auto after = [](const Outcome& o) {
                return std::vector<EventRecord>(o.Log.begin() + long(o.Command.value_or(o.Log.size() - 1) + 1),
                                                o.Log.end());
            };
            const auto resumed = [&](const Outcome& o) {
                for (const EventRecord& e : after(o))
                    if (e.Kind == TAVLIB_UI_EVENT_MENU && e.Arg[0] == uintptr_t(TAVLIB_UI_MENU_PAUSE) && e.Arg[1] == 0)
                        return true;
                return false;
            };
            // Each phrase of a cell and what it holds the outcome to.
            using Check = std::function<void(const Outcome&)>;
            const std::vector<std::pair<std::string, Check>> phrases = {
                {"nothing changes", [](const Outcome& o) { EXPECT_EQ(o.After, o.Before); }},
                {"nothing happens",
                 [](const Outcome& o) {
                     EXPECT_EQ(o.After, o.Before);
                     EXPECT_FALSE(o.Command);
                 }},
                {"the item does nothing",
                 [](const Outcome& o) {
                     EXPECT_EQ(o.After, o.Before);
                     EXPECT_TRUE(o.Log.empty());
                 }},
                {"nothing more",
                 [&](const Outcome& o) {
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
                     EXPECT_FALSE(o.After.FullScreen);
                     EXPECT_TRUE(o.After.Framed);
                     EXPECT_TRUE(o.After.MenuShown);
                 }},
                {"resizes to the picture size times",
                 [&](const Outcome& o) {
                     ASSERT_TRUE(action.Scale);
                     EXPECT_EQ(o.View.right - o.View.left, std::lround(640 * *action.Scale));
                     EXPECT_EQ(o.View.bottom - o.View.top, std::lround(400 * *action.Scale));
                 }},
                {"drops the user's pause and sends resume",
                 [&](const Outcome& o) {
                     EXPECT_TRUE(o.Before.Lamp && o.Before.UserPause);
                     EXPECT_TRUE(resumed(o));
                     EXPECT_FALSE(o.After.UserPause);
                     EXPECT_FALSE(o.After.Lamp);
                 }},
                {"the PAUSE lamp lights (1) or goes dark (0)",
                 [&](const Outcome& o) {
                     ASSERT_TRUE(o.Command);
                     EXPECT_EQ(o.After.Lamp, o.Log[*o.Command].Arg[1] == 1);
                 }},
                {"the lamp stays as it was", [](const Outcome& o) { EXPECT_EQ(o.After.Lamp, o.Before.Lamp); }},
                {"the user's request toggles",
                 [](const Outcome& o) {
                     EXPECT_NE(o.After.UserPause, o.Before.UserPause);
                     WindowState rest = o.After;
                     rest.UserPause = o.Before.UserPause;
                     EXPECT_EQ(rest, o.Before) << "more changed than the request";
                 }},
                {"drops its window and posts `WM_QUIT`",
                 [](const Outcome& o) {
                     EXPECT_FALSE(o.After.Alive);
                     EXPECT_EQ(o.After.Quits, o.Before.Quits + 1);
                 }},
            };
            const std::vector<std::pair<const std::string*, const Outcome*>> cells = {
                {&row[3], &yes}, {&row[4], &no}, {&row[5], &none}};
            for (const auto& [cell, outcome] : cells) {
                SCOPED_TRACE(*cell);
                int known = 0;
                for (const auto& [phrase, check] : phrases) {
                    if (cell->find(phrase) == std::string::npos) continue;
                    ++known;
                    // The window after this way of answering, for the checks
                    // that read it.
                    if (!outcome->After.Alive && phrase != "drops its window and posts `WM_QUIT`" &&
                        phrase != "ignored")
                        continue;
                    check(*outcome);
                }
                EXPECT_GT(known, 0) << "the cell says nothing this test can check";
            }
        }
        rowsChecked.insert(command);
    }
    EXPECT_EQ(rowsChecked.size(), table->second.size()) << "a command has two rows";
}

}  // namespace
}  // namespace tav_test
