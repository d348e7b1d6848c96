#pragma once
// docs/host-interface.md and include/tavui.h read as a host author reads them:
// the header's names and values, the document's tables by their header rows.
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tavui.h"

namespace tav_test::doc {

inline std::string ReadSourceFile(const char* relative) {
    std::ifstream in(std::string(TAVUI_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string Trim(std::string s) {
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// "| a | b |" -> {"a", "b"}; nothing for a line that is not a table row.
inline std::vector<std::string> Cells(const std::string& line) {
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

inline std::string Unquote(const std::string& cell) {
    return cell.size() >= 2 && cell.front() == '`' && cell.back() == '`' ? cell.substr(1, cell.size() - 2) : cell;
}

// Every enumerator and constant of the header with its value, and the
// exported function names.
struct Header {
    std::map<std::string, long long> Values;
    std::map<std::string, std::string> Marks;  // "R W E" before the colon of a comment
    std::vector<std::string> Functions;
    std::vector<std::string> Uncommented;  // enumerators without a comment
};

inline Header ParseHeader() {
    Header h;
    const std::string text = ReadSourceFile("include/tavui.h");
    const std::regex enumerator(R"(^\s*(TAV\w+)\s*=\s*(-?(?:0x[0-9A-Fa-f]+|\d+)))");
    const std::regex constant(R"(^#define\s+(TAVLIB_\w+)\s+(0x[0-9A-Fa-f]+|\d+)u?\s*(/\*.*)?$)");
    const std::regex function(R"(TAVUI_CALL\s+(TAVUI_\w+)\()");
    for (const std::string& line : Lines(text)) {
        std::smatch m;
        if (std::regex_search(line, m, enumerator) || std::regex_search(line, m, constant)) {
            h.Values[m[1]] = std::stoll(m[2], nullptr, 0);
            if (line.find("/*") == std::string::npos) h.Uncommented.push_back(m[1]);
            // "R W E: ..." or "W: ...; E: ...": every mark before a colon.
            static const std::regex marks(R"((?:/\*|;)\s*((?:[RWE] )*[RWE]):)");
            const auto at = line.find("/*");
            if (at != std::string::npos)
                for (auto it = std::sregex_iterator(line.begin() + long(at), line.end(), marks);
                     it != std::sregex_iterator(); ++it)
                    h.Marks[m[1]] += (*it)[1].str() + " ";
        } else if (std::regex_search(line, m, function)) h.Functions.push_back(m[1]);
    }
    return h;
}

// One row of an item table: the code (nullopt for "any"), and what the
// document says a read and a write do with it ("yes", "no" or other).
struct ItemRow {
    int Selector;
    std::optional<int> Code;
    std::optional<int> Sub;  // set for the sound-source sub-items
    std::string Name, Read, Write, Event;
    int Line;
    std::string Text;  // the arguments and result
};

struct Document {
    std::string Text;
    std::vector<ItemRow> Items;
    std::map<int, std::pair<std::string, std::string>> Selectors;  // selector -> (read, write)
    std::vector<std::vector<std::string>> Checked;                 // the checked-arguments rows
    std::vector<std::pair<int, std::string>> EventHeadings, SelectorHeadings;
    // Every table by its header row, cells joined with "|": its rows.
    std::map<std::string, std::vector<std::vector<std::string>>> Tables;
};

inline Document ParseDocument() {
    Document d;
    d.Text = ReadSourceFile("docs/host-interface.md");
    const std::regex selectorHeading(R"(^### Selector (\d+): `(\w+)`)");
    const std::regex eventHeading(R"(^### Event (\d+): `(\w+)`)");
    int selector = -1, line = 0;
    std::string table;   // first header cell of the table being read
    std::string header;  // its whole header row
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
            header.clear();
            for (const std::string& cell : c) header += (header.empty() ? "" : "|") + cell;
            continue;
        }
        if (c[0].rfind("---", 0) == 0) continue;
        d.Tables[header].push_back(c);
        if (table == "Selector" && c.size() == 4) {
            d.Selectors[std::stoi(c[0])] = {c[2], c[3]};
        } else if (table == "Call" && inChecked) {
            d.Checked.push_back(c);
        } else if ((table == "Code" || table == "Sub-item") && selector >= 0 && c.size() >= 4) {
            ItemRow r{selector,
                      std::nullopt,
                      std::nullopt,
                      Unquote(c[1]),
                      c[2],
                      c[3],
                      c.size() > 4 ? c[4] : "",
                      line,
                      c.size() > 5 ? c[5] : ""};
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

// The names a cell of the document gives: `FULL_NAME`, and the shorthand
// `_SUFFIX` after it for the name that ends so ("`A_B_OPTION1`, then
// `_OPTION2`" names A_B_OPTION1 and A_B_OPTION2).
inline std::vector<std::string> NamesIn(const std::string& cell, const Header& h) {
    std::vector<std::string> names;
    const std::regex quoted("`([A-Z0-9_]+)`");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), quoted); it != std::sregex_iterator(); ++it) {
        const std::string n = (*it)[1];
        if (n.front() != '_') {
            // A value of the header; a type's name (`TAVLIB_UI_GRP_TYPE`) names none.
            if (h.Values.count(n)) names.push_back(n);
            continue;
        }
        if (names.empty()) continue;
        // The shorthand replaces the last parts of the name before it.
        for (std::string base = names.back(); base.find('_') != std::string::npos;) {
            base = base.substr(0, base.rfind('_'));
            if (h.Values.count(base + n)) {
                names.push_back(base + n);
                break;
            }
        }
    }
    return names;
}

// The quoted texts of a cell: "a" and "b" of `"a" › "b"`.
inline std::vector<std::string> Quoted(const std::string& cell) {
    std::vector<std::string> out;
    const std::regex q(R"x("([^"]+)")x");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), q); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

}  // namespace tav_test::doc
