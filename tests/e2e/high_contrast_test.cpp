// What a player with low vision sees under a high-contrast colour scheme:
// the parts the module draws itself (menu bar, status bar with its labels
// and lamps, the assignment buttons, the save-file manager's set mark, the
// hotkey box) take the scheme's colours, as the standard controls do, read
// from the screen. Text is checked as drawn in
// the text colour that goes with the background it stands on (a pixel of
// the text's edge may blend the two); the lamps still tell on from off.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../win32/screen_pixels.h"
#include "known_case.h"
#include "main_window_fixture.h"
#include "settings_dialog_driver.h"

namespace tav::e2e {
namespace {

using testing::ClientPixels;
using testing::ColourName;
using testing::RectName;

// A scheme of the high-contrast kind, black grounds and light text, in
// which each colour a part could take is told apart from the others: the
// button text is yellow, the menu text and the window text white, the
// grey text green, the shadow grey, the light edges white and cyan.
struct SchemeColour {
    int Index;
    COLORREF Colour;
};
const SchemeColour kScheme[] = {
    {COLOR_WINDOW, RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
    {COLOR_BTNFACE, RGB(0, 0, 0)},
    {COLOR_BTNTEXT, RGB(255, 255, 0)},
    {COLOR_MENU, RGB(0, 0, 0)},
    {COLOR_MENUBAR, RGB(0, 0, 0)},
    {COLOR_MENUTEXT, RGB(255, 255, 255)},
    {COLOR_GRAYTEXT, RGB(0, 255, 0)},
    {COLOR_BTNSHADOW, RGB(128, 128, 128)},
    {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
    {COLOR_3DLIGHT, RGB(0, 255, 255)},
    {COLOR_3DDKSHADOW, RGB(64, 64, 64)},
    {COLOR_HIGHLIGHT, RGB(0, 0, 255)},
    {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
    {COLOR_ACTIVECAPTION, RGB(0, 0, 255)},
    {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
    {COLOR_INACTIVECAPTION, RGB(0, 0, 0)},
    {COLOR_INACTIVECAPTIONTEXT, RGB(0, 255, 0)},
    {COLOR_WINDOWFRAME, RGB(255, 255, 255)},
};

COLORREF SchemeOf(int index) {
    for (const SchemeColour& c : kScheme)
        if (c.Index == index) return c.Colour;
    return CLR_INVALID;
}

// The scheme set for the session while it lives, the colours before it
// back after.
class HighContrastScheme {
public:
    HighContrastScheme() {
        for (const SchemeColour& c : kScheme) {
            indexes_.push_back(c.Index);
            colours_.push_back(c.Colour);
            before_.push_back(GetSysColor(c.Index));
        }
        set_ = SetSysColors(int(indexes_.size()), indexes_.data(), colours_.data()) != 0;
        // The system's high-contrast flag, which a program asks to know that
        // a scheme of this kind is on.
        hcBefore_.cbSize = sizeof hcBefore_;
        SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hcBefore_, &hcBefore_, 0);
        HIGHCONTRASTW on = hcBefore_;
        on.dwFlags |= HCF_HIGHCONTRASTON;
        on.lpszDefaultScheme = nullptr;
        flagged_ = SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof on, &on, 0) != 0;
    }
    ~HighContrastScheme() {
        if (flagged_) {
            hcBefore_.lpszDefaultScheme = nullptr;
            SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof hcBefore_, &hcBefore_, 0);
        }
        if (set_) SetSysColors(int(indexes_.size()), indexes_.data(), before_.data());
    }
    // Whether the system now says high contrast is on.
    static bool Flagged() {
        HIGHCONTRASTW hc{};
        hc.cbSize = sizeof hc;
        return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON);
    }
    HighContrastScheme(const HighContrastScheme&) = delete;
    HighContrastScheme& operator=(const HighContrastScheme&) = delete;
    bool Set() const { return set_; }

private:
    std::vector<int> indexes_;
    std::vector<COLORREF> colours_;
    std::vector<COLORREF> before_;
    HIGHCONTRASTW hcBefore_{};
    bool set_ = false;
    bool flagged_ = false;
};

// A pixel of `background`, of `text`, or of a blend of the two (the edge
// of a glyph), within a step of rounding.
bool OnLine(COLORREF p, COLORREF background, COLORREF text) {
    const int b[3] = {GetRValue(background), GetGValue(background), GetBValue(background)};
    const int t[3] = {GetRValue(text), GetGValue(text), GetBValue(text)};
    const int c[3] = {GetRValue(p), GetGValue(p), GetBValue(p)};
    // The share of the text colour, from the channel that moves most.
    int widest = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(t[i] - b[i]) > std::abs(t[widest] - b[widest])) widest = i;
    const int span = t[widest] - b[widest];
    if (span == 0) return p == background;
    const double share = double(c[widest] - b[widest]) / span;
    if (share < -0.02 || share > 1.02) return false;
    for (int i = 0; i < 3; ++i)
        if (std::abs(c[i] - (b[i] + share * (t[i] - b[i]))) > 3) return false;
    return true;
}

// A rectangle of a window in the client coordinates of another.
RECT RectIn(HWND window, HWND of) {
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(HWND_DESKTOP, of, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The colours of the scheme's 3-D edges.
std::vector<COLORREF> ThreeDColours() {
    return {SchemeOf(COLOR_BTNHIGHLIGHT), SchemeOf(COLOR_BTNSHADOW), SchemeOf(COLOR_3DLIGHT),
            SchemeOf(COLOR_3DDKSHADOW)};
}

class HighContrast : public MainWindow {
protected:
    void Repaint(HWND window) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        Settle();
        UpdateWindow(window);
        PumpOnce();
    }

    // Every pixel of r is the background, the text or a blend of the two,
    // or one of the scheme's edge colours `edges` (a highlighted item's
    // frame), and the text is there, in its full colour.
    void ExpectText(const ClientPixels& px, const RECT& r, COLORREF background, COLORREF text, const std::string& what,
                    const std::vector<COLORREF>& edges = {}) {
        EXPECT_EQ(px.Refused(r,
                             [&](COLORREF c) {
                                 return OnLine(c, background, text) ||
                                        std::find(edges.begin(), edges.end(), c) != edges.end();
                             }),
                  "")
            << what << ": background " << ColourName(background) << ", text " << ColourName(text);
        EXPECT_GT(px.Count(r, text), 0) << what << ": no pixel in the text colour " << ColourName(text) << " in "
                                        << RectName(r) << "; colours: " << px.ColoursIn(r);
    }

    // Opens the settings dialog on page `page` as a user does, hands its
    // pixels, painted afresh, to `look`, and closes it.
    void LookAtSettingsPage(int page, const std::string& what,
                            const std::function<void(HWND dialog, const ClientPixels& px)>& look) {
        UserScript s;
        s.Keys({VK_MENU, 'S'});
        s.WaitFor([] { return SettingsWindow() != nullptr; }, 5000, "the settings dialog");
        s.ClickAndWait([page] { return TabCentre(PageControl(SettingsWindow()), page); },
                       [page] { return SelectedPage(PageControl(SettingsWindow())) == page; }, what);
        s.Then([&look] {
            const HWND dialog = SettingsWindow();
            RedrawWindow(dialog, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Sleep(300);
            look(dialog, ClientPixels(dialog));
            return true;
        });
        s.ClickAndWait([] { return CentreOf(ShownChild(SettingsWindow(), L"Button", L"キャンセル")); },
                       [] { return SettingsWindow() == nullptr; }, "キャンセル");
        ASSERT_TRUE(s.Run([] { return true; }, 30000)) << s.Failure();
        Settle();
    }
};

TEST_F(HighContrast, TheMainWindowsBarsTakeTheSchemesColours) {
    HighContrastScheme scheme;
    ASSERT_TRUE(scheme.Set()) << "SetSysColors";
    Repaint(hwnd_);
    const HWND bar = FindWindowExW(hwnd_, nullptr, L"TavMenuStrip", nullptr);
    const HWND status = FindWindowExW(hwnd_, nullptr, L"TavStatusStrip", nullptr);
    ASSERT_TRUE(bar && status);
    const COLORREF face = SchemeOf(COLOR_BTNFACE), buttonText = SchemeOf(COLOR_BTNTEXT);
    const COLORREF shadow = SchemeOf(COLOR_BTNSHADOW);

    ClientPixels px(hwnd_);
    // The menu bar: its items' text in the button text on the button face;
    // an item under the pointer framed in the scheme's 3-D colours.
    const RECT menu = RectIn(bar, hwnd_);
    ExpectText(px, menu, face, buttonText, "the menu bar " + RectName(menu), ThreeDColours());

    // The status bar: the empty part the button face; the PAUSE indicator
    // on the dark control colour, its label in the button text.
    const RECT strip = RectIn(status, hwnd_);
    const RECT empty{strip.left, strip.top, strip.left + (strip.right - strip.left) / 2, strip.bottom};
    EXPECT_EQ(px.Refused(empty, [&](COLORREF c) { return c == face; }), "") << "the status bar's empty part";
    const RECT label{strip.right - 70, strip.top + 3, strip.right - 28, strip.bottom - 3};
    ExpectText(px, label, shadow, buttonText, "the PAUSE label " + RectName(label));

    // The lamp, off then lit, at the bar's right end: its bar black, then
    // red, on the indicator's colour.
    const RECT lampBar{strip.right - 28, strip.top + 2, strip.right, strip.bottom - 2};
    const COLORREF red = RGB(255, 0, 0);
    EXPECT_EQ(px.Count(lampBar, red), 0) << px.ColoursIn(lampBar);
    EXPECT_GT(px.Count(lampBar, RGB(0, 0, 0)), 0) << "the lamp off: " << px.ColoursIn(lampBar);
    Set(TAVLIB_UI_CONFIG_STATUS, TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_ACTIVE);
    Repaint(hwnd_);
    const ClientPixels lit(hwnd_);
    EXPECT_GT(lit.Count(lampBar, red), 0) << "the lamp lit: " << lit.ColoursIn(lampBar);
    EXPECT_NE(lit.Count(lampBar, red), px.Count(lampBar, red)) << "on and off look alike";
    std::printf("checked: menu bar %s, status bar empty part %s, PAUSE label %s, lamp bar %s\n", RectName(menu).c_str(),
                RectName(empty).c_str(), RectName(label).c_str(), RectName(lampBar).c_str());
}

// The keyboard page: each assignment button, which draws itself, in the
// scheme's button colours only (its face, its text, its edges, the
// diagram's ground around it), its caption in the button text.
TEST_F(HighContrast, TheAssignmentButtonsTakeTheSchemesButtonColours) {
    HighContrastScheme scheme;
    ASSERT_TRUE(scheme.Set()) << "SetSysColors";
    Repaint(hwnd_);
    // A standard push button of the dialog, drawn by the system under the
    // scheme with the same common controls as the module's: its face at
    // its left edge, clear of the caption.
    COLORREF standardFace = CLR_INVALID;
    struct Seen {
        RECT Button;
        std::string Refused;
        long CaptionPixels = 0;
        std::string Colours;
    };
    std::vector<Seen> seen;
    std::vector<COLORREF> faces;
    const COLORREF face = SchemeOf(COLOR_BTNFACE), text = SchemeOf(COLOR_BTNTEXT);
    const std::vector<COLORREF> allowed = ThreeDColours();
    ASSERT_NO_FATAL_FAILURE(LookAtSettingsPage(3, "the keyboard page", [&](HWND dialog, const ClientPixels& px) {
        const RECT cancel = RectIn(ShownChild(dialog, L"Button", L"キャンセル"), dialog);
        standardFace = px.At(cancel.left + 6, (cancel.top + cancel.bottom) / 2);
        for (HWND b : ShownChildren(dialog, L"Button")) {
            if ((GetWindowLongW(b, GWL_STYLE) & BS_TYPEMASK) != BS_OWNERDRAW) continue;
            Seen one;
            one.Button = RectIn(b, dialog);
            one.Refused = px.Refused(one.Button, [&](COLORREF c) {
                for (COLORREF a : allowed)
                    if (c == a) return true;
                return OnLine(c, face, text);
            });
            one.CaptionPixels = px.Count(one.Button, text);
            one.Colours = px.ColoursIn(one.Button);
            seen.push_back(one);
            faces.push_back(px.At(one.Button.left + 6, (one.Button.top + one.Button.bottom) / 2));
        }
    }));
    EXPECT_EQ(seen.size(), 8u) << "controller 1's eight shown buttons";
    if (standardFace != face && !HighContrastScheme::Flagged()) {
        Known(
            "this Wine keeps its visual style's button face under a high-contrast scheme and takes no "
            "high-contrast flag (SPI_SETHIGHCONTRAST): the dialog's standard push buttons show " +
            ColourName(standardFace) + " where the scheme's face is " + ColourName(face) +
            "; Windows draws push buttons in the scheme's colours");
        // The module's buttons look as the system's own then.
        for (COLORREF f : faces) EXPECT_EQ(ColourName(f), ColourName(standardFace));
        return;
    }
    for (const Seen& one : seen) {
        SCOPED_TRACE(RectName(one.Button));
        EXPECT_EQ(one.Refused, "");
        EXPECT_GT(one.CaptionPixels, 0) << "the caption in the button text " << ColourName(text) << "; colours "
                                        << one.Colours;
    }
    if (!seen.empty())
        std::printf("checked %zu assignment buttons, the first %s\n", seen.size(),
                    RectName(seen.front().Button).c_str());
}

// The save-file manager's set mark: in its own blue under the standard
// scheme; once a high-contrast scheme is set while the manager is open, in
// the list's text colour, told apart from the row's ground; blue again
// when the scheme is taken back.
TEST_F(HighContrast, TheSaveFileManagersMarkTakesTheListsTextColour) {
    const char* row1[] = {"1", "A", "2026/01/01 10:00:00", "A", ""};
    const char* row2[] = {"2", "B", "2026/01/02 11:00:00", "B", ""};
    Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_SHOW_PARTS, TAVLIB_UI_PART_ALL);
    Set(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, TAVLIB_UI_SAVE_FILE_CLEAR_LIST);
    Set(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, TAVLIB_UI_SAVE_FILE_ADD_LIST, reinterpret_cast<intptr_t>(row1));
    Set(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, TAVLIB_UI_SAVE_FILE_ADD_LIST, reinterpret_cast<intptr_t>(row2));
    Set(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, TAVLIB_UI_SAVE_FILE_SET, 2);
    Settle();
    auto manager = [] { return TopWindowTitled(L"セーブファイルマネージャ"); };
    auto list = [manager] { return FindWindowExW(manager(), nullptr, L"SysListView32", nullptr); };
    // The set row (No.2, the second) as the screen shows it now: the cell of
    // its image, the row's ground at the cell's corner, and its number.
    struct Seen {
        RECT Cell{}, Label{};
        bool Selected = false;
        std::string Refused, LabelRefused;
        long Own = 0, Text = 0, Ground = 0, LabelText = 0;
        COLORREF RowGround = CLR_INVALID;
        std::string Colours;
    };
    const COLORREF own = RGB(0x00, 0x50, 0xC8);
    auto look = [list, own](COLORREF ground, COLORREF text) {
        const HWND l = list();
        RedrawWindow(l, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Sleep(300);
        Seen seen;
        seen.Cell.left = LVIR_ICON;
        SendMessageW(l, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&seen.Cell));
        seen.Label.left = LVIR_LABEL;
        SendMessageW(l, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&seen.Label));
        seen.Selected = SendMessageW(l, LVM_GETITEMSTATE, 1, LVIS_SELECTED) != 0;
        const ClientPixels px(l);
        seen.Refused = px.Refused(seen.Cell, [&](COLORREF c) { return OnLine(c, ground, text); });
        seen.Own = px.Count(seen.Cell, own);
        seen.Text = px.Count(seen.Cell, text);
        seen.Ground = px.Count(seen.Cell, ground);
        seen.RowGround = px.At(seen.Cell.left, seen.Cell.top);
        seen.Colours = px.ColoursIn(seen.Cell);
        seen.LabelRefused = px.Refused(seen.Label, [&](COLORREF c) { return OnLine(c, ground, text); });
        seen.LabelText = px.Count(seen.Label, text);
        return seen;
    };
    std::optional<HighContrastScheme> scheme;
    Seen before, during, after;
    const COLORREF window = SchemeOf(COLOR_WINDOW), windowText = SchemeOf(COLOR_WINDOWTEXT);
    UserScript s;
    AddMenuPath(s, {L"設定", L"セーブファイルマネージャ"});
    s.WaitFor([list] { return list() != nullptr; }, 5000, "the save-file manager");
    s.Then([&] {
        before = look(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT));
        scheme.emplace();
        during = look(window, windowText);
        scheme.reset();
        after = look(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT));
        return true;
    });
    s.ClickAndWait([manager] { return CentreOf(ShownChild(manager(), L"Button", L"キャンセル")); },
                   [manager] { return manager() == nullptr; }, "キャンセル");
    ASSERT_TRUE(s.Run([] { return true; }, 30000)) << s.Failure();
    Settle();
    EXPECT_FALSE(before.Selected) << "the set row is not selected: it shows on the list's own ground";
    EXPECT_GT(before.Own, 0) << "the standard scheme's mark, in " << RectName(before.Cell) << ": " << before.Colours;
    EXPECT_EQ(during.Own, 0) << "the mark keeps its blue under the scheme: " << during.Colours;
    EXPECT_EQ(during.Refused, "") << "the mark's cell under the scheme";
    EXPECT_GT(during.Text, 0) << "no pixel of the mark in the text colour " << ColourName(windowText) << ": "
                              << during.Colours;
    EXPECT_GT(during.Ground, 0) << "no row ground " << ColourName(window) << " around the mark: " << during.Colours;
    EXPECT_EQ(ColourName(during.RowGround), ColourName(window)) << "the row's ground at the cell's corner";
    EXPECT_EQ(during.LabelRefused, "") << "the row's number " << RectName(during.Label) << " under the scheme";
    EXPECT_GT(during.LabelText, 0) << "the row's number in the text colour";
    EXPECT_EQ(after.Own, before.Own) << "the mark once the scheme is taken back: " << after.Colours;
    std::printf(
        "checked: the set row's image cell %s: %ld pixels of the mark's blue before, under the scheme %ld in "
        "the text colour and %ld of the ground, %ld blue after; its number %s\n",
        RectName(during.Cell).c_str(), before.Own, during.Text, during.Ground, after.Own,
        RectName(during.Label).c_str());
}

// The hotkey box on the その他設定 page: its text in the window text on the
// window colour, all across the box inside its edge (the room above and
// below the line too).
TEST_F(HighContrast, TheHotkeyBoxTakesTheSchemesWindowColours) {
    Set(TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH, reinterpret_cast<intptr_t>("C:\\shots"));
    Set(TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH, reinterpret_cast<intptr_t>("C:\\movies"));
    Settle();
    HighContrastScheme scheme;
    ASSERT_TRUE(scheme.Set()) << "SetSysColors";
    Repaint(hwnd_);
    const COLORREF window = SchemeOf(COLOR_WINDOW), text = SchemeOf(COLOR_WINDOWTEXT);
    struct Seen {
        RECT Inside{};
        std::string Refused;
        long TextPixels = 0;
        std::string Colours;
    };
    std::vector<Seen> seen;
    ASSERT_NO_FATAL_FAILURE(LookAtSettingsPage(5, "the その他設定 page", [&](HWND dialog, const ClientPixels& px) {
        // The two hotkey boxes: the capture groups' edit boxes that hold no
        // path and no number (those are right-aligned).
        for (const wchar_t* group : {L"スクリーンキャプチャ設定", L"ムービーキャプチャ設定"})
            for (HWND box : ShownChildren(Group(dialog, group), L"Edit")) {
                const std::wstring shown = WindowTextOf(box);
                if (shown == L"C:\\shots" || shown == L"C:\\movies" || (GetWindowLongW(box, GWL_STYLE) & ES_RIGHT))
                    continue;
                Seen one;
                one.Inside = RectIn(box, dialog);
                InflateRect(&one.Inside, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
                one.Refused = px.Refused(one.Inside, [&](COLORREF c) { return OnLine(c, window, text); });
                one.TextPixels = px.Count(one.Inside, text);
                one.Colours = px.ColoursIn(one.Inside);
                seen.push_back(one);
            }
    }));
    ASSERT_EQ(seen.size(), 2u) << "the two hotkey boxes";
    for (const Seen& one : seen) {
        SCOPED_TRACE(RectName(one.Inside));
        EXPECT_EQ(one.Refused, "") << "background " << ColourName(window) << ", text " << ColourName(text);
        EXPECT_GT(one.TextPixels, 0) << "the key's name in the text colour " << ColourName(text) << "; colours "
                                     << one.Colours;
    }
    std::printf("checked: the hotkey boxes inside their edges, %s and %s\n", RectName(seen[0].Inside).c_str(),
                RectName(seen[1].Inside).c_str());
}

}  // namespace
}  // namespace tav::e2e
