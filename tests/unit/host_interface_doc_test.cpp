// docs/host-interface.md against the module: every name of tavui.h is
// documented, and every item the document says a read or write accepts or
// refuses is accepted or refused by the real exports; the header's marks,
// the menu and key map, what a user can reach, the assignment words and the
// pad diagrams agree with the module's own tables and behaviour.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "find_button.h"
#include "host_interface_doc.h"
#include "main_window/main_menu_items.h"
#include "module_fixture.h"
#include "reference_test.h"
#include "settings_dialog/assignment_tables.h"
#include "settings_dialog/controller_layout.h"
#include "settings_dialog/env_config_form.h"
#include "settings_dialog/env_config_layout.h"
#include "settings_dialog/env_config_rows.h"
#include "settings_dialog_logs.h"

namespace tav_test {
namespace {

using namespace tav_test::doc;
class HostInterfaceDoc : public ReferenceTest {
protected:
    // A running module with nothing changed yet.
    void Fresh() {
        TAVUI_Term();
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        ClearEvents();
    }
};

TEST_F(HostInterfaceDoc, NamesEveryEnumeratorConstantAndFunctionOfTheCommentedHeader) {
    std::set<std::string> quoted;
    const std::regex name(R"(`(TAV\w+)`)");
    for (auto it = std::sregex_iterator(doc.Text.begin(), doc.Text.end(), name); it != std::sregex_iterator(); ++it)
        quoted.insert((*it)[1]);
    for (const auto& [n, value] : header.Values) EXPECT_TRUE(quoted.count(n)) << n << " is not in the document";
    EXPECT_TRUE(header.Uncommented.empty())
        << "no comment in tavui.h: " << ::testing::PrintToString(header.Uncommented);
    EXPECT_EQ(header.Functions.size(), 7u);
    for (const std::string& f : header.Functions) EXPECT_TRUE(quoted.count(f)) << f << " is not in the document";
}

TEST_F(HostInterfaceDoc, HeadingsAndItemNamesCarryTheHeaderValues) {
    std::set<long long> events;
    for (const auto& [kind, n] : doc.EventHeadings) {
        ASSERT_TRUE(header.Values.count(n)) << n;
        EXPECT_EQ(header.Values[n], kind) << n;
        events.insert(kind);
    }
    for (int kind = TAVLIB_UI_EVENT_MENU; kind <= TAVLIB_UI_EVENT_SAVE_FILE; ++kind)
        EXPECT_TRUE(events.count(kind)) << "no section for event " << kind;
    for (const auto& [selector, n] : doc.SelectorHeadings) {
        ASSERT_TRUE(header.Values.count(n)) << n;
        EXPECT_EQ(header.Values[n], selector) << n;
    }
    EXPECT_EQ(doc.SelectorHeadings.size(), 12u);
    EXPECT_EQ(doc.Selectors.size(), 12u);
    for (const ItemRow& r : doc.Items) {
        const std::optional<int> code = r.Sub ? r.Sub : r.Code;
        if (!code || !header.Values.count(r.Name)) continue;
        EXPECT_EQ(header.Values[r.Name], *code) << "line " << r.Line << ": " << r.Name;
    }
}

// Arguments for a call that should succeed wherever the item accepts it:
// numbers small and valid, texts and lists real ones.
class GoodArgs {
public:
    GoodArgs(const ItemRow& r, bool read) {
        std::memset(cell_, 0, sizeof cell_);
        arg1_ = V(r.Code.value_or(0));
        if (read) {
            // The destination is the last argument the item uses; a cell in
            // both Arg2 and Arg3 serves every read (a packed pad read from a
            // pointer is out of range and reads 0; a path size is large).
            arg2_ = r.Sub ? V(*r.Sub) : static_cast<void*>(cell_);
            arg3_ = cell_;
            return;
        }
        arg2_ = r.Sub ? V(*r.Sub) : V(1);
        arg3_ = V(1);
        switch (PointerArg(r)) {
        case Kind::Text2: arg2_ = const_cast<char*>(text_); break;
        case Kind::List2: arg2_ = list_; break;
        case Kind::Text3: arg3_ = const_cast<char*>(text_); break;
        case Kind::List3: arg3_ = list_; break;
        case Kind::Time3: arg3_ = &time_; break;
        case Kind::None: break;
        }
    }
    void* Arg1() const { return arg1_; }
    void* Arg2() const { return arg2_; }
    void* Arg3() const { return arg3_; }

private:
    enum class Kind { None, Text2, List2, Text3, List3, Time3 };
    // The writes whose arguments are pointers.
    static Kind PointerArg(const ItemRow& r) {
        const int item = r.Code.value_or(-1);
        switch (r.Selector) {
        case TAVLIB_UI_CONFIG_WINDOW: return item == TAVLIB_UI_WINDOW_TITLE ? Kind::Text2 : Kind::None;
        case TAVLIB_UI_CONFIG_MENU:
            return item == TAVLIB_UI_MENU_QUICKSAVE || item == TAVLIB_UI_MENU_QUICKLOAD ? Kind::Time3 : Kind::None;
        case TAVLIB_UI_CONFIG_DRIVE:
            if (item == TAVLIB_UI_DRIVE_SET_LIST) return Kind::List3;
            return item == TAVLIB_UI_DRIVE_ADD_LIST || item == TAVLIB_UI_DRIVE_SET_LABEL ? Kind::Text3 : Kind::None;
        case TAVLIB_UI_CONFIG_SOUND:
            if (r.Sub == TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST) return Kind::List3;
            return r.Sub == TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE ? Kind::Text3 : Kind::None;
        case TAVLIB_UI_CONFIG_MISC:
            return item == TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH || item == TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH ? Kind::Text2
                                                                                                           : Kind::None;
        case TAVLIB_UI_CONFIG_GRAPHICS:
            return item == TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST ? Kind::List2 : Kind::None;
        case TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER: return item == TAVLIB_UI_SAVE_FILE_ADD_LIST ? Kind::List2 : Kind::None;
        default: return Kind::None;
        }
    }
    alignas(8) unsigned char cell_[512];
    const char* text_ = "1";
    const char* list_[2] = {"1", nullptr};
    int64_t time_ = 1236254829;
    void *arg1_, *arg2_, *arg3_;
};

TAVLIB_RESULT Expected(const std::string& answer) { return answer == "yes" ? TAVLIB_RESULT_OK : TAVLIB_RESULT_ERROR; }

TEST_F(HostInterfaceDoc, EveryDocumentedItemIsAcceptedOrRefusedAsDocumented) {
    int checked = 0;
    for (const ItemRow& r : doc.Items) {
        const auto config = static_cast<TAVLIB_UI_CONFIG>(r.Selector);
        // An "any" row stands for a range of indexes: try inside and outside it.
        const std::vector<int> codes = r.Code ? std::vector<int>{*r.Code} : std::vector<int>{0, 2, 9, 10, -1, 100};
        for (int code : codes) {
            ItemRow row = r;
            row.Code = code;
            SCOPED_TRACE(testing::Message() << "docs line " << r.Line << ": selector " << r.Selector << " item " << code
                                            << (r.Sub ? " sub " + std::to_string(*r.Sub) : ""));
            if (r.Read == "yes" || r.Read == "no") {
                Fresh();
                GoodArgs a(row, true);
                EXPECT_EQ(TAVUI_GetConfig(config, a.Arg1(), a.Arg2(), a.Arg3()), Expected(r.Read)) << "read";
                ++checked;
            }
            if (r.Write == "yes" || r.Write == "no") {
                Fresh();
                GoodArgs a(row, false);
                EXPECT_EQ(TAVUI_SetConfig(config, a.Arg1(), a.Arg2(), a.Arg3()), Expected(r.Write)) << "write";
                // Nothing but the window's own move and size notices.
                EXPECT_TRUE(Events().empty()) << "a write raised " << ::testing::PrintToString(Events());
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

TEST_F(HostInterfaceDoc, ItemsTheDocumentDoesNotListAreRefused) {
    std::map<int, std::set<int>> listed;  // selector -> codes with a row
    std::set<int> any;                    // selectors with an "any" row
    std::set<int> subs;                   // the listed sound-source sub-items
    for (const ItemRow& r : doc.Items) {
        if (r.Sub) subs.insert(*r.Sub);
        else if (r.Code) listed[r.Selector].insert(*r.Code);
        else any.insert(r.Selector);
    }
    for (int selector = 0; selector <= 11; ++selector) {
        if (any.count(selector)) continue;
        for (int code = -1; code <= 15; ++code) {
            if (listed[selector].count(code)) continue;
            SCOPED_TRACE(testing::Message() << "selector " << selector << " item " << code);
            Fresh();
            ItemRow r{selector, code, std::nullopt, "", "", "", "", 0, ""};
            GoodArgs read(r, true), write(r, false);
            const auto config = static_cast<TAVLIB_UI_CONFIG>(selector);
            EXPECT_EQ(TAVUI_GetConfig(config, read.Arg1(), read.Arg2(), read.Arg3()), TAVLIB_RESULT_ERROR);
            EXPECT_EQ(TAVUI_SetConfig(config, write.Arg1(), write.Arg2(), write.Arg3()), TAVLIB_RESULT_ERROR);
        }
    }
    for (int sub = -1; sub <= 8; ++sub) {
        if (subs.count(sub)) continue;
        SCOPED_TRACE(testing::Message() << "sound-source sub-item " << sub);
        Fresh();
        unsigned char cell[8] = {};
        EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_SOURCE), V(sub), cell),
                  TAVLIB_RESULT_ERROR);
        EXPECT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_SOURCE), V(sub), V(1)),
                  TAVLIB_RESULT_ERROR);
    }
}

TEST_F(HostInterfaceDoc, SelectorTableAgreesWithTheItemTables) {
    for (const auto& [selector, rw] : doc.Selectors) {
        SCOPED_TRACE(testing::Message() << "selector " << selector);
        bool anyRead = false, anyWrite = false;
        for (const ItemRow& r : doc.Items) {
            if (r.Selector != selector) continue;
            anyRead |= r.Read == "yes";
            anyWrite |= r.Write == "yes";
        }
        EXPECT_EQ(rw.first, anyRead ? "yes" : "no");
        EXPECT_EQ(rw.second, anyWrite ? "yes" : "no");
    }
}

// One argument of the checked-arguments table: a number, a header name,
// NULL, a cell, a "text", a {"list"} or a packed p:b.
class CheckedArg {
public:
    CheckedArg(const std::string& token, const Header& h) {
        // Filled as the document says, so that what a read leaves untouched shows.
        std::memset(cell_, 0x5A, sizeof cell_);
        const std::string t = Unquote(token);
        std::smatch m;
        if (t == "NULL") {
            value_ = nullptr;
        } else if (t == "cell") {
            value_ = cell_;
        } else if (t.size() >= 2 && t.front() == '"' && t.back() == '"') {
            texts_.push_back(t.substr(1, t.size() - 2));
            value_ = texts_.back().data();
        } else if (t.size() >= 2 && t.front() == '{' && t.back() == '}') {
            const std::regex item(R"x("([^"]*)")x");
            const std::string inner = t.substr(1, t.size() - 2);
            for (auto it = std::sregex_iterator(inner.begin(), inner.end(), item); it != std::sregex_iterator(); ++it)
                texts_.push_back((*it)[1]);
            for (std::string& s : texts_) list_.push_back(s.data());
            list_.push_back(nullptr);
            value_ = list_.data();
        } else if (std::regex_match(t, m, std::regex(R"((\d+):(\d+))"))) {
            value_ = V((std::stoll(m[1]) << 16) | std::stoll(m[2]));
        } else if (h.Values.count(t)) {
            value_ = V(static_cast<intptr_t>(h.Values.at(t)));
        } else {
            value_ = V(static_cast<intptr_t>(std::stoll(t, nullptr, 0)));
        }
    }
    CheckedArg(const CheckedArg&) = delete;
    void* Value() const { return value_; }
    bool IsCell() const { return value_ == cell_; }
    // The text a read left in the cell, up to its NUL.
    std::string Text() const {
        const void* end = std::memchr(cell_, 0, sizeof cell_);
        return end ? std::string(reinterpret_cast<const char*>(cell_)) : std::string("(no NUL)");
    }
    // The first 32 bits of the cell.
    uint32_t CellWord() const {
        uint32_t w;
        std::memcpy(&w, cell_, sizeof w);
        return w;
    }

private:
    alignas(8) unsigned char cell_[512];
    std::vector<std::string> texts_;
    std::vector<char*> list_;
    void* value_ = nullptr;
};

TEST_F(HostInterfaceDoc, CheckedArgumentsGiveTheDocumentedResult) {
    ASSERT_GT(doc.Checked.size(), 20u);
    bool started = false;
    for (const std::vector<std::string>& c : doc.Checked) {
        ASSERT_EQ(c.size(), 7u);
        SCOPED_TRACE(testing::Message() << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << " " << c[4]);
        // A "then" row goes on from the rows above it; any other starts afresh.
        const bool then = c[0].rfind("then ", 0) == 0;
        const std::string call = then ? c[0].substr(5) : c[0];
        ASSERT_TRUE(call == "Get" || call == "Set");
        ASSERT_TRUE(c[5] == "OK" || c[5] == "ERROR");
        ASSERT_TRUE(started || !then);
        if (!then) Fresh();
        started = true;
        ClearEvents();
        CheckedArg selector(c[1], header), a1(c[2], header), a2(c[3], header), a3(c[4], header);
        const auto config = static_cast<TAVLIB_UI_CONFIG>(reinterpret_cast<intptr_t>(selector.Value()));
        const TAVLIB_RESULT r = call == "Get" ? TAVUI_GetConfig(config, a1.Value(), a2.Value(), a3.Value())
                                              : TAVUI_SetConfig(config, a1.Value(), a2.Value(), a3.Value());
        EXPECT_EQ(r, c[5] == "OK" ? TAVLIB_RESULT_OK : TAVLIB_RESULT_ERROR);
        EXPECT_TRUE(Events().empty());
        if (c[6] != "–") {
            const auto expected = static_cast<uint32_t>(std::stoll(c[6], nullptr, 0));
            int cells = 0;
            for (const CheckedArg* a : {&a1, &a2, &a3}) {
                if (!a->IsCell()) continue;
                EXPECT_EQ(a->CellWord(), expected);
                ++cells;
            }
            EXPECT_EQ(cells, 1) << "a Cell value needs exactly one cell argument";
        }
    }
}

// "0-9" -> 0..9, "0-3:0-11" -> every packed pad and button of the ranges,
// anything else -> itself.
std::vector<std::string> Expand(const std::string& token) {
    const auto range = [](const std::string& t) -> std::vector<long long> {
        std::smatch m;
        if (std::regex_match(t, m, std::regex(R"((\d+)-(\d+))"))) {
            std::vector<long long> out;
            for (long long v = std::stoll(m[1]); v <= std::stoll(m[2]); ++v) out.push_back(v);
            return out;
        }
        return {std::stoll(t)};
    };
    std::smatch m;
    const std::string t = Unquote(token);
    if (std::regex_match(t, m, std::regex(R"(([\d-]+):([\d-]+))"))) {
        std::vector<std::string> out;
        for (long long pad : range(m[1]))
            for (long long button : range(m[2])) out.push_back(std::to_string(pad) + ":" + std::to_string(button));
        return out;
    }
    if (std::regex_match(t, std::regex(R"(\d+-\d+)"))) {
        std::vector<std::string> out;
        for (long long v : range(t)) out.push_back(std::to_string(v));
        return out;
    }
    return {token};
}

TEST_F(HostInterfaceDoc, AFreshModuleReadsTheDocumentedDefaults) {
    const auto rows = doc.Tables.find("Selector|Arg1|Arg2|Arg3|Value");
    ASSERT_NE(rows, doc.Tables.end()) << "the table of what a fresh module reads";
    ASSERT_GT(rows->second.size(), 30u);
    Fresh();
    int reads = 0;
    for (const std::vector<std::string>& c : rows->second) {
        ASSERT_EQ(c.size(), 5u);
        for (const std::string& a1text : Expand(c[1]))
            for (const std::string& a2text : Expand(c[2])) {
                SCOPED_TRACE(testing::Message() << c[0] << " " << a1text << " " << a2text << " " << c[3]);
                CheckedArg selector(c[0], header), a1(a1text, header), a2(a2text, header), a3(c[3], header);
                const auto config = static_cast<TAVLIB_UI_CONFIG>(reinterpret_cast<intptr_t>(selector.Value()));
                ASSERT_EQ(TAVUI_GetConfig(config, a1.Value(), a2.Value(), a3.Value()), TAVLIB_RESULT_OK);
                const CheckedArg* cell = a2.IsCell() ? &a2 : a3.IsCell() ? &a3 : nullptr;
                ASSERT_NE(cell, nullptr) << "a read needs a cell";
                if (c[4].size() >= 2 && c[4].front() == '"') {
                    EXPECT_EQ(cell->Text(), c[4].substr(1, c[4].size() - 2));
                } else {
                    EXPECT_EQ(cell->CellWord(), static_cast<uint32_t>(std::stoll(c[4], nullptr, 0)));
                }
                ++reads;
            }
    }
    EXPECT_TRUE(Events().empty()) << "reads raise nothing";
    std::printf("%d reads of a fresh module as the document gives them\n", reads);
}

// A value cell of the event table: "0", "0 or 1", or anything else, which
// it does not check.
bool ValueAgrees(const std::string& cell, uintptr_t value) {
    if (cell == "0") return value == 0;
    if (cell == "0 or 1") return value == 0 || value == 1;
    return true;
}

// Each settings report `events` holds has a row of the reference's event-4
// table: its selector, its item (and sub-item), and the values the row
// allows.
void ExpectEachReportHasItsRow(const std::vector<tav_test::EventRecord>& events, const Document& doc, const Header& h) {
    const auto table = doc.Tables.find("arg1|arg2|arg3|arg4");
    ASSERT_NE(table, doc.Tables.end()) << "the table of event 4";
    int checked = 0;
    for (const tav_test::EventRecord& e : events) {
        if (e.Kind != TAVLIB_UI_EVENT_CONFIG) continue;
        ++checked;
        bool found = false;
        for (const std::vector<std::string>& row : table->second) {
            if (row.size() != 4) continue;
            const auto named = [&](const std::string& cell, uintptr_t value) {
                for (const std::string& n : NamesIn(cell, h))
                    if (uintptr_t(h.Values.at(n)) == value) return true;
                return false;
            };
            if (!named(row[0], e.Arg[0])) continue;
            const bool freeItem = NamesIn(row[1], h).empty();  // "key index 0 to 9"
            if (!freeItem && !named(row[1], e.Arg[1])) continue;
            const bool sub = !NamesIn(row[2], h).empty();
            if (sub && !named(row[2], e.Arg[2])) continue;
            if (!sub && !ValueAgrees(row[2], e.Arg[2])) continue;
            if (!ValueAgrees(row[3], e.Arg[3])) continue;
            found = true;
            break;
        }
        EXPECT_TRUE(found) << "no row of the event-4 table for " << tav_test::Describe(std::vector{e}, true)[0];
    }
    EXPECT_GT(checked, 0);
}

TEST_F(HostInterfaceDoc, EveryPagesResetSetsWhatTheDocumentSays) {
    const auto rows = doc.Tables.find("Page|Selector|Arg1|Arg2|Arg3|Before|After");
    ASSERT_NE(rows, doc.Tables.end()) << "the table of the pages' resets";
    Fresh();
    // Each call of a row, its arguments expanded; the cell's place holds the
    // value to write.
    struct Call {
        std::string Page, Selector, Arg1, Arg2, Arg3, Before, After;
    };
    std::vector<Call> calls;
    std::set<std::string> pages;
    for (const std::vector<std::string>& c : rows->second) {
        ASSERT_EQ(c.size(), 7u);
        pages.insert(c[0]);
        for (const std::string& a1 : Expand(c[2]))
            for (const std::string& a2 : Expand(c[3])) calls.push_back({c[0], c[1], a1, a2, c[4], c[5], c[6]});
    }
    for (const Call& k : calls) {
        SCOPED_TRACE(testing::Message() << "write " << k.Selector << " " << k.Arg1 << " " << k.Arg2 << " " << k.Arg3);
        const auto value = [&](const std::string& a) { return a == "cell" ? k.Before : a; };
        CheckedArg selector(k.Selector, header), a1(value(k.Arg1), header), a2(value(k.Arg2), header),
            a3(value(k.Arg3), header);
        const auto config = static_cast<TAVLIB_UI_CONFIG>(reinterpret_cast<intptr_t>(selector.Value()));
        ASSERT_EQ(TAVUI_SetConfig(config, a1.Value(), a2.Value(), a3.Value()), TAVLIB_RESULT_OK);
    }
    {
        auto dialog = Main().CreateEnvConfigDialog();
        for (const std::string& page : pages) {
            tav::forms::Control* reset = FindButton(*dialog, "初期状態に戻す", page);
            ASSERT_NE(reset, nullptr) << "the reset button of the page " << page;
            reset->PerformClick();
        }
        ClearEvents();
        dialog->OKButton->PerformClick();
    }
    // What OK reported, each as the reference's event table allows.
    ExpectEachReportHasItsRow(TheHost().Log, doc, header);
    for (const Call& k : calls) {
        SCOPED_TRACE(testing::Message() << k.Page << ": read " << k.Selector << " " << k.Arg1 << " " << k.Arg2 << " "
                                        << k.Arg3);
        CheckedArg selector(k.Selector, header), a1(k.Arg1, header), a2(k.Arg2, header), a3(k.Arg3, header);
        const auto config = static_cast<TAVLIB_UI_CONFIG>(reinterpret_cast<intptr_t>(selector.Value()));
        ASSERT_EQ(TAVUI_GetConfig(config, a1.Value(), a2.Value(), a3.Value()), TAVLIB_RESULT_OK);
        const CheckedArg* cell = a1.IsCell() ? &a1 : a2.IsCell() ? &a2 : &a3;
        EXPECT_EQ(cell->CellWord(), static_cast<uint32_t>(std::stoll(k.After, nullptr, 0)));
    }
}

// The full-screen mark written to a framed window: the view the reference
// gives for it.
TEST_F(HostInterfaceDoc, TheFullScreenMarkMovesTheViewAsDocumented) {
    const auto row = std::find_if(doc.Items.begin(), doc.Items.end(), [](const ItemRow& r) {
        return r.Name == "TAVLIB_UI_MENU_FULLSCREEN" && r.Selector == TAVLIB_UI_CONFIG_MENU;
    });
    ASSERT_NE(row, doc.Items.end());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(row->Text, m, std::regex(R"(gives \((\d+), (\d+), (\d+), (\d+)\))")))
        << "the example view in the row: " << row->Text;
    Fresh();
    ASSERT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_FULLSCREEN), nullptr, nullptr), TAVLIB_RESULT_OK);
    TAVLIB_UI_RECT view{};
    ASSERT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &view, nullptr),
              TAVLIB_RESULT_OK);
    EXPECT_EQ(view.left, std::stoi(m[1]));
    EXPECT_EQ(view.top, std::stoi(m[2]));
    EXPECT_EQ(view.right, std::stoi(m[3]));
    EXPECT_EQ(view.bottom, std::stoi(m[4]));
    EXPECT_TRUE(Events().empty());
}

TEST_F(HostInterfaceDoc, HeaderMarksAgreeWithTheItemTables) {
    int checked = 0;
    for (const ItemRow& r : doc.Items) {
        if (!header.Values.count(r.Name)) continue;
        SCOPED_TRACE(testing::Message() << "docs line " << r.Line << ": " << r.Name);
        ASSERT_TRUE(header.Marks.count(r.Name)) << "no R/W/E mark in tavui.h";
        const std::string& m = header.Marks[r.Name];
        auto has = [&m](char c) { return m.find(c) != std::string::npos; };
        // A selector whose sub-items decide is accepted by every function.
        EXPECT_EQ(has('R'), r.Read != "no");
        EXPECT_EQ(has('W'), r.Write != "no");
        EXPECT_EQ(has('E'), r.Event != "no");
        ++checked;
    }
    EXPECT_GT(checked, 60);
}

TEST_F(HostInterfaceDoc, InitRaisesOneWindowEventWhileCallsAreStillRefused) {
    TAVUI_Term();
    ClearEvents();
    static TAVLIB_RESULT readFromInside;
    readFromInside = TAVLIB_RESULT_OK;
    TAVUI_AttachEventFunc(TAVLIB_UI_EVENT_WINDOW, [](TAVLIB_UI_EVENT kind, void* a1, void*, void*, void*) {
        EXPECT_EQ(kind, TAVLIB_UI_EVENT_WINDOW);
        EXPECT_EQ(reinterpret_cast<intptr_t>(a1), TAVLIB_UI_WINDOW_SIZE_CHANGED);
        TAVLIB_UI_RECT r{};
        readFromInside = TAVUI_GetConfig(TAVLIB_UI_CONFIG_WINDOW, V(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), &r, nullptr);
        return TheHost().Log.push_back({3, int(kind), {uintptr_t(a1), 0, 0, 0}}), TAVLIB_RESULT_OK;
    });
    ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
    EXPECT_EQ(Events(true), (std::vector<std::string>{"WINDOW SIZE_CHANGED"}));
    EXPECT_EQ(readFromInside, TAVLIB_RESULT_ERROR);
    EXPECT_NE(doc.Text.find("it raises one event: `TAVLIB_UI_EVENT_WINDOW` with\n   `TAVLIB_UI_WINDOW_SIZE_CHANGED`"),
              std::string::npos);
}

// The menu table: every item of the menu bar under its menu, marked hidden
// exactly when a user never sees it.
TEST_F(HostInterfaceDoc, MenuMapListsEveryItemOfTheMenuBar) {
    const auto& rows = doc.Tables["Menu|Item|Command it raises"];
    ASSERT_GT(rows.size(), 8u);
    auto find = [](std::string_view text) -> const tav::MainMenuRow* {
        for (const auto& r : tav::MainMenuRows)
            if (r.Text == text) return &r;
        return nullptr;
    };
    auto byName = [](std::string_view name) -> const tav::MainMenuRow* {
        for (const auto& r : tav::MainMenuRows)
            if (r.Name == name) return &r;
        return nullptr;
    };
    std::set<std::string_view> seen;
    for (const auto& c : rows) {
        SCOPED_TRACE(c[0] + " | " + c[1]);
        const std::vector<std::string> menu = Quoted(c[0]);
        ASSERT_EQ(menu.size(), 1u);
        const tav::MainMenuRow* top = find(menu[0]);
        ASSERT_TRUE(top);
        EXPECT_TRUE(top->Parent.empty());
        seen.insert(top->Text);
        // Shown only on a condition: the module starts them hidden or shown
        // and the host decides; the rest carry their mark.
        const bool conditional =
            c[0].find("shown while") != std::string::npos || c[1].find("shown while") != std::string::npos;
        std::vector<std::string> items = Quoted(c[1]);
        if (items.empty()) {
            if (!conditional) {
                EXPECT_EQ(c[0].find("*hidden*") != std::string::npos, !top->Visible);
            }
            continue;
        }
        if (items[0].rfind("データ", 0) == 0) {
            // The generated slots: "データ 1" to "データ10".
            tav::forms::MenuItem& quick =
                top->Name == "QuickSaveMenuItem" ? *Main().QuickSaveMenuItem : *Main().QuickLoadMenuItem;
            ASSERT_EQ(items.size(), 2u);
            EXPECT_EQ(quick.Items().front()->Text(), items[0]);
            EXPECT_EQ(quick.Items().back()->Text(), items[1]);
            EXPECT_EQ(quick.Items().size(), size_t(tav::QuickSlots));
            continue;
        }
        bool hidden = false;
        for (const std::string& text : items) {
            const tav::MainMenuRow* item = find(text);
            ASSERT_TRUE(item) << text;
            seen.insert(item->Text);
            const tav::MainMenuRow* up = item;
            bool visible = true;
            while (!up->Parent.empty()) {
                visible &= up->Visible && up->Enabled;
                up = byName(up->Parent);
                ASSERT_TRUE(up);
            }
            EXPECT_EQ(up, top) << text << " is not under " << menu[0];
            hidden |= !visible;
        }
        if (!conditional) {
            EXPECT_EQ(c[1].find("*hidden*") != std::string::npos, hidden);
        }
    }
    for (const auto& r : tav::MainMenuRows) EXPECT_TRUE(seen.count(r.Text)) << r.Text << " is not in the menu table";
}

// The key table: each Alt shortcut does what its row names, and no other
// Alt key does anything.
TEST_F(HostInterfaceDoc, KeyTableNamesEveryAltShortcut) {
    namespace Keys = tav::forms::Keys;
    const auto& rows = doc.Tables["Key|What it does"];
    ASSERT_GT(rows.size(), 5u);
    const std::map<std::string, int> keyCodes = {{"Enter", Keys::Enter}, {"P", Keys::P}, {"R", Keys::R},
                                                 {"E", Keys::E},         {"S", Keys::S}, {"Backspace", Keys::Back}};
    // What the window does for the item a row names: the first thing the host
    // or the user sees.
    auto effect = [this](int key) {
        ClearEvents();
        const size_t boxes = platform.MessageBoxes().size(), dialogs = platform.ModalDialogs().size();
        platform.QueueAnswer(tav::forms::DialogResult::No);
        Main().DispatchKeyDown(key | Keys::Alt);
        std::string what;
        if (platform.MessageBoxes().size() > boxes) what = "box " + platform.MessageBoxes().back().Text;
        else if (platform.ModalDialogs().size() > dialogs) what = "dialog " + platform.ModalDialogs().back();
        else if (!Events().empty()) what = Events().front();
        if (platform.UnansweredMessageBoxes() == 0 && what.rfind("box ", 0) != 0) {
            platform.QueueAnswer(tav::forms::DialogResult::No);  // keep the queue as it was
        }
        return what;
    };
    const std::map<std::string, std::string> byItem = {
        {"フルスクリーン", "MENU FULLSCREEN 0"},        {"一時停止", "MENU PAUSE 1"},
        {"リセットする", "box リセットを行いますか？"}, {"ゲーム終了", "box ゲームを終了します"},
        {"環境設定", "dialog EnvConfigForm"},           {"マウス", "MENU MOUSE 1"},
    };
    std::set<int> documented;
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_MOUSE), V(1), nullptr);
    for (const auto& c : rows) {
        std::smatch m;
        if (!std::regex_match(c[0], m, std::regex(R"(Alt\+(\w+))"))) continue;
        SCOPED_TRACE(c[0]);
        ASSERT_TRUE(keyCodes.count(m[1])) << "a key the test does not know";
        const int key = keyCodes.at(m[1]);
        documented.insert(key);
        const std::vector<std::string> items = Quoted(c[1]);
        ASSERT_FALSE(items.empty());
        ASSERT_TRUE(byItem.count(items[0])) << items[0];
        Fresh();
        ShowActive();
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_MOUSE), V(1), nullptr);
        EXPECT_EQ(effect(key), byItem.at(items[0]));
    }
    EXPECT_EQ(documented.size(), keyCodes.size());
    for (int key = 0x08; key <= 0x7B; ++key) {
        if (documented.count(key)) continue;
        Fresh();
        ShowActive();
        TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_MOUSE), V(1), nullptr);
        EXPECT_EQ(effect(key), "") << "Alt with key 0x" << std::hex << key;
    }
}

TEST_F(HostInterfaceDoc, JoypadSourceCodesCarryTheDialogsCaptions) {
    const auto& rows = doc.Tables["Code|Input|Caption"];
    ASSERT_EQ(rows.size(), 18u);
    for (const auto& c : rows) {
        SCOPED_TRACE(c[0]);
        const std::vector<std::string> captions = Quoted(c[2]);
        if (c[0] == "16 + n") {
            ASSERT_GE(captions.size(), 2u);
            EXPECT_EQ(tav::JoypadKeyName(0, 16), captions[0]);
            EXPECT_EQ(tav::JoypadKeyName(0, 17), captions[1]);
        } else if (c[0] == "negative") {
            EXPECT_EQ(tav::JoypadKeyName(0, -1), "");
        } else {
            ASSERT_EQ(captions.size(), 1u);
            EXPECT_EQ(tav::JoypadKeyName(0, std::stoi(c[0])), captions[0]);
        }
    }
    for (int b = 0; b < tav::AssignButtonCount; ++b)
        EXPECT_NE(doc.Text.find(std::to_string(tav::assign_jdef[size_t(b)])), std::string::npos);
}

// The pad-button table against the two diagrams: the label beside each
// button, "SELECT" and "RUN" above or on the button, the rapid-fire boxes.
TEST_F(HostInterfaceDoc, PadButtonTableAgreesWithTheDiagrams) {
    const auto& rows = doc.Tables["Button|Pads 1 and 2|Pads 3 and 4"];
    ASSERT_EQ(rows.size(), 9u);
    int checked = 0;
    for (const auto& c : rows) {
        const std::string name = Unquote(c[0]);
        if (!header.Values.count(name)) continue;
        const int b = int(header.Values[name]);
        for (int layout = 0; layout < 2; ++layout) {
            SCOPED_TRACE(name + (layout ? " pads 3, 4" : " pads 1, 2"));
            const tav::PadLayout& l = tav::PadLayoutFor(layout * 2);
            const tav::PadButtonPlace& place = l.Buttons[size_t(b)];
            const std::string& cell = c[1 + size_t(layout)];
            ++checked;
            if (cell == "not shown") {
                EXPECT_FALSE(place.Button);
                continue;
            }
            ASSERT_TRUE(place.Button);
            const std::vector<std::string> labels = Quoted(cell);
            ASSERT_EQ(labels.size(), 1u);
            EXPECT_EQ(cell.find("rapid-fire") != std::string::npos, place.Succ.has_value());
            if (labels[0] == "SELECT" || labels[0] == "RUN") {
                // The label's button: the unlabelled one whose middle is
                // nearest the label's left edge.
                const tav::PadButtonLabel& named = labels[0] == "SELECT" ? l.Select : l.Run;
                EXPECT_EQ(named.Text, labels[0]);
                EXPECT_EQ(named.Button, b);
                const int x = named.At.X;
                int nearest = -1;
                for (int k = 0; k < tav::AssignButtonCount; ++k) {
                    const auto& p = l.Buttons[size_t(k)];
                    if (!p.Button || !p.Label.empty()) continue;
                    if (nearest < 0 ||
                        std::abs(p.Button->X + 20 - x) < std::abs(l.Buttons[size_t(nearest)].Button->X + 20 - x))
                        nearest = k;
                }
                EXPECT_EQ(nearest, b);
            } else {
                EXPECT_EQ(place.Label, labels[0]);
            }
        }
    }
    EXPECT_EQ(checked, 16);
}

// The Event column of the settings items: "user" where the dialog shows the
// control, "reset" where only the page's reset changes a hidden one, "never"
// where neither.
TEST_F(HostInterfaceDoc, EventColumnSaysWhatAUserOfThisBuildReaches) {
    // What the page resets change: every reachable reset, then OK.
    auto set = [](TAVLIB_UI_CONFIG c, void* a1, void* a2, void* a3) { TAVUI_SetConfig(c, a1, a2, a3); };
    Fresh();
    settings::HoldEverySettingAwayFromItsReset(set);
    platform.SetFolders("C:\\Docs\\", "C:\\Game\\");
    // Reported (config, item, sub): by an Apply after the resets, less those
    // an untouched Apply reports anyway.
    using Reports = std::set<std::tuple<uintptr_t, uintptr_t, uintptr_t>>;
    auto reports = []() {
        Reports out;
        for (const EventRecord& e : TheHost().Log)
            if (e.Kind == TAVLIB_UI_EVENT_CONFIG)
                out.insert({e.Arg[0], e.Arg[1],
                            e.Arg[0] == TAVLIB_UI_CONFIG_SOUND && e.Arg[1] == TAVLIB_UI_SOUND_SOURCE ? e.Arg[2] : 0});
        return out;
    };
    Reports untouched, reset;
    {
        auto d = Main().CreateEnvConfigDialog();
        ClearEvents();
        d->ApplyButton->PerformClick();
        untouched = reports();
    }
    Fresh();
    settings::HoldEverySettingAwayFromItsReset(set);
    {
        auto d = Main().CreateEnvConfigDialog();
        for (int page = 0; page < int(tav::EnvConfigPages.size()); ++page) {
            if (!tav::EnvConfigPages[size_t(page)].InStrip) continue;
            for (const auto& r : tav::EnvConfigControls)
                if (r.Page == page && r.Name.rfind("Reset", 0) == 0 &&
                    r.Name.find("Button") != std::string_view::npos && r.Name != "ResetQuickSaveButton")
                    d->Find(std::string(r.Name))->PerformClick();
        }
        ClearEvents();
        d->ApplyButton->PerformClick();
        for (const auto& r : reports())
            if (!untouched.count(r)) reset.insert(r);
    }
    Fresh();
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_JOYPAD, V(TAVLIB_UI_JOYPAD_NUM), V(4), nullptr);
    auto d = Main().CreateEnvConfigDialog();
    auto shown = [&d](const std::string& name) {
        tav::forms::Control* c = d->Find(name);
        if (!c) return false;  // the ten-key page is not in the dialog's strip
        for (; c && c != d.get(); c = c->Parent())
            if (!dynamic_cast<tav::forms::TabPage*>(c) && !c->Visible()) return false;
        return true;
    };
    int checked = 0;
    for (const auto& row : tav::SettingRows) {
        if (!tav::Applied(row)) continue;
        const bool source = row.Report == tav::ApplyReport::Source || row.Report == tav::ApplyReport::SourceText;
        std::vector<int> items{row.Item};
        if (row.Report == tav::ApplyReport::PadAssign) items.push_back(row.Second);
        bool anyShown = false, anyReset = false;
        for (int i = 0; i < row.Count; ++i)
            anyShown |= shown(row.Control == "ScreenCaptureOptCfg" ? "ScreenCaptureConfigButton"
                                                                   : tav::ApplyControlName(row, i));
        for (int item : items) {
            for (const auto& [c, it, sub] : reset)
                anyReset |= c == uintptr_t(row.Config) &&
                            (row.Config == TAVLIB_UI_CONFIG_TENKEY || it == uintptr_t(item)) &&
                            (!source || sub == uintptr_t(row.Sub));
        }
        const std::string expected = anyShown ? "user" : anyReset ? "reset" : "never";
        for (int item : items) {
            const ItemRow* documented = nullptr;
            for (const ItemRow& r : doc.Items)
                if (r.Selector == row.Config && (row.Config == TAVLIB_UI_CONFIG_TENKEY ? !r.Code : r.Code == item) &&
                    (source ? r.Sub == row.Sub : !r.Sub))
                    documented = &r;
            ASSERT_TRUE(documented) << "no item row for setting row " << row.Name;
            EXPECT_EQ(documented->Event, expected) << "docs line " << documented->Line << ": " << documented->Name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 25);
}

TEST_F(HostInterfaceDoc, HideQuickSaveTouchesOnlyTheDialog) {
    ASSERT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_HIDE_QUICKSAVE), nullptr, nullptr),
              TAVLIB_RESULT_OK);
    EXPECT_FALSE(Main().QuickSaveMenuItem->Visible());
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_MISC, V(TAVLIB_UI_MISC_QUICKSAVE), V(1), nullptr);
    EXPECT_TRUE(Main().QuickSaveMenuItem->Visible());
    EXPECT_TRUE(Main().QuickLoadMenuItem->Visible());
    auto d = Main().CreateEnvConfigDialog();
    EXPECT_FALSE(d->EnableQuickSaveCheckBox->Enabled());
    EXPECT_FALSE(d->ResetQuickSaveButton->Enabled());
}

// The values an untouched Apply reports, as event 4 lists them.
TEST_F(HostInterfaceDoc, UntouchedApplyReportsWhatTheControlsCannotShow) {
    struct Case {
        const char* Name;
        std::function<void()> Write;
        std::vector<std::string> Reported;
    };
    const char* devices[] = {"MIDI A", "MIDI B", nullptr};
    const Case cases[] = {
        {"ten-key code without a name",
         [] { TAVUI_SetConfig(TAVLIB_UI_CONFIG_TENKEY, V(4), V(0x70), nullptr); },
         {"EVENT4 5 4 0 0"}},
        {"quality outside 0 to 3",
         [] { TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_QUALITY), V(-1), nullptr); },
         {"EVENT4 4 0 0 0", "EVENT7 1"}},
        // A volume off the slider's ends is left there: no change.
        {"volume above 100",
         [] { TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), V(150), nullptr); },
         {}},
        {"volume below 0",
         [] { TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_VOLUME), V(-5), nullptr); },
         {}},
        {"MIDI list without a device",
         [&devices] {
             TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_SOURCE),
                             V(TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST), devices);
         },
         {"EVENT4 4 1 4 MIDI A", "EVENT7 2"}},
        {"nothing written", [] {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fresh();
        c.Write();
        auto d = Main().CreateEnvConfigDialog();
        ClearEvents();
        TheHost().Texts.clear();
        d->ApplyButton->PerformClick();
        std::vector<std::string> got;
        size_t text = 0;
        for (const EventRecord& r : TheHost().Log) {
            if (r.Kind == TAVLIB_UI_EVENT_SOUND_CHANGED) got.push_back("EVENT7 " + std::to_string(r.Arg[0]));
            else if (TextArg(r)) got.push_back("EVENT4 4 1 4 " + TheHost().Texts.at(text++));
            else got.push_back(Describe(r));
        }
        EXPECT_EQ(got, c.Reported);
    }
    // The document says so.
    for (const char* said : {"ten-key code without a ten-key name", "sound quality outside 0 to 3",
                             "the first device is chosen", "leaving the slider there is no change"})
        EXPECT_NE(doc.Text.find(said), std::string::npos) << said;
}

// The "never" rows of the window's own events: what raises them is hidden
// and stays hidden whatever the host writes.
TEST_F(HostInterfaceDoc, WhatNoUserReachesStaysHidden) {
    const char* list[] = {"A", "B", nullptr};
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_DRIVE, V(TAVLIB_UI_DRIVE_SET_LIST), V(0), list);
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_STATUS, V(TAVLIB_UI_STATUS_TYPE_CAPS), V(TAVLIB_UI_STATUS_ACTIVE), nullptr);
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_MENU, V(TAVLIB_UI_MENU_FRAME), V(TAVLIB_UI_MENU_FRAME_LOW), nullptr);
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, V(TAVLIB_UI_SAVE_FILE_SET), V(1), nullptr);
    ShowActive();
    EXPECT_FALSE(Main().DriveTool->Visible());
    for (auto* c : {Main().CapsLabel, Main().CapsStatus, Main().KanaLabel, Main().KanaStatus})
        EXPECT_FALSE(c->Visible());
    EXPECT_TRUE(Main().PauseLabel->Visible());
    EXPECT_FALSE(Main().FrameMenuItem->Visible());
    EXPECT_FALSE(Main().SaveFileManagerMenuItem->Visible());
    for (const ItemRow& r : doc.Items) {
        if (r.Name == "TAVLIB_UI_DRIVE_SELECT" || r.Name == "TAVLIB_UI_MENU_FRAME" ||
            r.Name.rfind("TAVLIB_UI_SAVE_FILE_", 0) == 0) {
            EXPECT_TRUE(r.Event == "never" || r.Event == "no") << r.Name;
        }
    }
}

}  // namespace
}  // namespace tav_test
