// docs/host-interface.md against the module: every name of tavui.h is
// documented, and every item the document says a read or write accepts or
// refuses is accepted or refused by the real exports.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "module_fixture.h"

namespace tav_test {
namespace {

std::string ReadSourceFile(const char* relative) {
    std::ifstream in(std::string(TAVUI_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Trim(std::string s) {
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// "| a | b |" -> {"a", "b"}; nothing for a line that is not a table row.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    if (line.rfind("|", 0) != 0) return cells;
    std::string cell;
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '|') {
            cells.push_back(Trim(cell));
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return cells;
}

std::string Unquote(const std::string& cell) {
    return cell.size() >= 2 && cell.front() == '`' && cell.back() == '`' ? cell.substr(1, cell.size() - 2) : cell;
}

// Every enumerator and constant of the header with its value, and the
// exported function names.
struct Header {
    std::map<std::string, long long> Values;
    std::vector<std::string> Functions;
    std::vector<std::string> Uncommented;  // enumerators without a comment
};

Header ParseHeader() {
    Header h;
    const std::string text = ReadSourceFile("include/tavui.h");
    const std::regex enumerator(R"(^\s*(TAV\w+)\s*=\s*(-?(?:0x[0-9A-Fa-f]+|\d+)))");
    const std::regex constant(R"(^#define\s+(TAVLIB_\w+)\s+(0x[0-9A-Fa-f]+|\d+)u?\s*$)");
    const std::regex function(R"(TAVUI_CALL\s+(TAVUI_\w+)\()");
    for (const std::string& line : Lines(text)) {
        std::smatch m;
        if (std::regex_search(line, m, enumerator) || std::regex_search(line, m, constant)) {
            h.Values[m[1]] = std::stoll(m[2], nullptr, 0);
            if (line.find("/*") == std::string::npos) h.Uncommented.push_back(m[1]);
        }
        else if (std::regex_search(line, m, function))
            h.Functions.push_back(m[1]);
    }
    return h;
}

// One row of an item table: the code (nullopt for "any"), and what the
// document says a read and a write do with it ("yes", "no" or other).
struct ItemRow {
    int Selector;
    std::optional<int> Code;
    std::optional<int> Sub;  // set for the sound-source sub-items
    std::string Name, Read, Write;
    int Line;
};

struct Document {
    std::string Text;
    std::vector<ItemRow> Items;
    std::map<int, std::pair<std::string, std::string>> Selectors;  // selector -> (read, write)
    std::vector<std::vector<std::string>> Checked;                  // the checked-arguments rows
    std::vector<std::pair<int, std::string>> EventHeadings, SelectorHeadings;
};

Document ParseDocument() {
    Document d;
    d.Text = ReadSourceFile("docs/host-interface.md");
    const std::regex selectorHeading(R"(^### Selector (\d+): `(\w+)`)");
    const std::regex eventHeading(R"(^### Event (\d+): `(\w+)`)");
    int selector = -1, line = 0;
    std::string table;  // first header cell of the table being read
    bool inChecked = false;
    for (const std::string& l : Lines(d.Text)) {
        ++line;
        std::smatch m;
        if (l.rfind("#", 0) == 0) {
            table.clear();
            inChecked = l == "## Bad arguments, checked";
            if (std::regex_search(l, m, selectorHeading)) {
                selector = std::stoi(m[1]);
                d.SelectorHeadings.emplace_back(selector, m[2]);
            } else if (std::regex_search(l, m, eventHeading)) {
                d.EventHeadings.emplace_back(std::stoi(m[1]), m[2]);
            } else if (l.rfind("## ", 0) == 0) {
                selector = -1;
            }
            continue;
        }
        const std::vector<std::string> c = Cells(l);
        if (c.empty()) {
            table.clear();
            continue;
        }
        if (table.empty()) {  // the header row
            table = c[0];
            continue;
        }
        if (c[0].rfind("---", 0) == 0) continue;
        if (table == "Selector" && c.size() == 4) {
            d.Selectors[std::stoi(c[0])] = {c[2], c[3]};
        } else if (table == "Call" && inChecked) {
            d.Checked.push_back(c);
        } else if ((table == "Code" || table == "Sub-item") && selector >= 0 && c.size() >= 4) {
            ItemRow r{selector, std::nullopt, std::nullopt, Unquote(c[1]), c[2], c[3], line};
            const std::optional<int> code = c[0] == "any" ? std::nullopt : std::optional<int>(std::stoi(c[0]));
            if (table == "Sub-item") {
                r.Code = TAVLIB_UI_SOUND_SOURCE;
                r.Sub = code;
            } else {
                r.Code = code;
            }
            d.Items.push_back(r);
        }
    }
    return d;
}

class HostInterfaceDoc : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        header = ParseHeader();
        doc = ParseDocument();
        ASSERT_FALSE(header.Values.empty());
        ASSERT_FALSE(doc.Items.empty());
    }
    // A running module with nothing changed yet.
    void Fresh() {
        TAVUI_Term();
        ASSERT_EQ(TAVUI_Init(), TAVLIB_RESULT_OK);
        ClearEvents();
    }
    Header header;
    Document doc;
};

TEST_F(HostInterfaceDoc, NamesEveryEnumeratorConstantAndFunctionOfTheCommentedHeader) {
    std::set<std::string> quoted;
    const std::regex name(R"(`(TAV\w+)`)");
    for (auto it = std::sregex_iterator(doc.Text.begin(), doc.Text.end(), name); it != std::sregex_iterator(); ++it)
        quoted.insert((*it)[1]);
    for (const auto& [n, value] : header.Values) EXPECT_TRUE(quoted.count(n)) << n << " is not in the document";
    EXPECT_TRUE(header.Uncommented.empty()) << "no comment in tavui.h: " << ::testing::PrintToString(header.Uncommented);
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
            return item == TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH || item == TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH
                       ? Kind::Text2
                       : Kind::None;
        case TAVLIB_UI_CONFIG_GRAPHICS:
            return item == TAVLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST ? Kind::List2 : Kind::None;
        case TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER:
            return item == TAVLIB_UI_SAVE_FILE_ADD_LIST ? Kind::List2 : Kind::None;
        default: return Kind::None;
        }
    }
    alignas(8) unsigned char cell_[512];
    const char* text_ = "1";
    const char* list_[2] = {"1", nullptr};
    int64_t time_ = 1236254829;
    void *arg1_, *arg2_, *arg3_;
};

TAVLIB_RESULT Expected(const std::string& answer) {
    return answer == "yes" ? TAVLIB_RESULT_OK : TAVLIB_RESULT_ERROR;
}

TEST_F(HostInterfaceDoc, EveryDocumentedItemIsAcceptedOrRefusedAsDocumented) {
    int checked = 0;
    for (const ItemRow& r : doc.Items) {
        const auto config = static_cast<TAVLIB_UI_CONFIG>(r.Selector);
        // An "any" row stands for a range of indexes: try inside and outside it.
        const std::vector<int> codes = r.Code ? std::vector<int>{*r.Code} : std::vector<int>{0, 2, 9, 10, -1, 100};
        for (int code : codes) {
            ItemRow row = r;
            row.Code = code;
            SCOPED_TRACE(testing::Message() << "docs line " << r.Line << ": selector " << r.Selector << " item "
                                            << code << (r.Sub ? " sub " + std::to_string(*r.Sub) : ""));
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
            ItemRow r{selector, code, std::nullopt, "", "", "", 0};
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
        EXPECT_EQ(TAVUI_GetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_SOURCE), V(sub), cell), TAVLIB_RESULT_ERROR);
        EXPECT_EQ(TAVUI_SetConfig(TAVLIB_UI_CONFIG_SOUND, V(TAVLIB_UI_SOUND_SOURCE), V(sub), V(1)), TAVLIB_RESULT_ERROR);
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
        std::memset(cell_, 0, sizeof cell_);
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

}  // namespace
}  // namespace tav_test
