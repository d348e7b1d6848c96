// The parts a host shows with TAVLIB_UI_WINDOW_SHOW_PARTS, used by a player
// with real input: a disk image picked on the drive tool bar, the CAPS
// indicator clicked, the save-file manager opened from the menu, a refresh
// frequency chosen, a MIDI device changed on the sound page; the host hears
// what the reference says.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <atomic>

#include "../common/settings_dialog_logs.h"
#include "main_window_fixture.h"
#include "screen_reader.h"
#include "settings_dialog_driver.h"

namespace tav::e2e {
namespace {

// Client pixels; the view starts at the menu height plus these 28, and the window grows by as much
// when the bar shows.
inline constexpr int kToolHeight = 28;

// A part of a window as a screen reader finds it: by its name.
struct ReadPart {
    // Stays empty when the name can't be read, so a nameless part still takes its place in the
    // list.
    std::wstring Name;
    RECT Screen{};
};

// Asks the window's client-area accessible object for its children by number, in child order. A
// window without such an object gives an empty list, so a caller sees "not found" and no error.
std::vector<ReadPart> ReadParts(HWND window) {
    std::vector<ReadPart> parts;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return parts;
    LONG count = 0;
    object->get_accChildCount(&count);
    VARIANT child;
    VariantInit(&child);
    // Children without an object of their own are addressed by a VT_I4 number starting at 1;
    // number 0 would mean the window itself.
    child.vt = VT_I4;
    for (child.lVal = 1; child.lVal <= count; ++child.lVal) {
        ReadPart part;
        BSTR text = nullptr;
        if (SUCCEEDED(object->get_accName(child, &text))) part.Name = reading::Take(text);
        LONG x = 0, y = 0, w = 0, h = 0;
        // accLocation gives left, top, width and height in screen pixels, while RECT holds edges:
        // x 10 and width 40 become left 10, right 50. On failure the rectangle stays all zero.
        if (SUCCEEDED(object->accLocation(&x, &y, &w, &h, child))) part.Screen = {x, y, x + w, y + h};
        parts.push_back(part);
    }
    object->Release();
    return parts;
}

// Takes the first part whose whole name matches. An indicator's name changes with its state, so
// "CAPS" no longer matches once the name reads "CAPS 点灯".
std::optional<POINT> PartCentre(HWND window, const std::wstring& name) {
    for (const ReadPart& p : ReadParts(window))
        if (p.Name == name) return Centre(p.Screen);
    return std::nullopt;
}

// Screen centre of entry `index` of a drop-down list, while it is open.
std::optional<POINT> OpenEntryCentre(HWND combo, int index) {
    // GetComboBoxInfo fails unless cbSize holds the structure's size beforehand.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // The list window exists even while the combo box is closed, so its visibility is what tells
    // that it is open.
    if (!GetComboBoxInfo(combo, &info) || !info.hwndList || !IsWindowVisible(info.hwndList)) return std::nullopt;
    RECT r{};
    if (SendMessageW(info.hwndList, LB_GETITEMRECT, WPARAM(index), LPARAM(&r)) == LB_ERR) return std::nullopt;
    // The item rectangle is in the list's own client coordinates. Passing it as two points
    // converts both corners to screen coordinates, which the mouse input needs.
    MapWindowPoints(info.hwndList, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return Centre(r);
}

bool Dropped(HWND combo) { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }

// A double click where a hand makes one: the pointer there, two clicks in a row.
bool DoubleClickAt(POINT screen) {
    // ClickAt makes the first of the two clicks; the two inputs below make the second at the same
    // point, so the system can join them into a double click.
    if (!ClickAt(screen)) return false;
    INPUT in[2] = {MoveInput(screen), MoveInput(screen)};
    in[0].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    // SendInput returns how many inputs it inserted; fewer than 2 means that press or release
    // didn't go in.
    return SendInput(2, in, sizeof(INPUT)) == 2;
}

// Starts each test with both drive lists filled, all parts shown and an empty host log, so that
// what a test compares comes from its own actions.
class ShownParts : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        // A fatal failure in the base SetUp only returns from that function; without this check
        // the calls below would go on with a window that may not exist.
        if (HasFatalFailure()) return;
        const char* drive1[] = {"Disk A", "Disk B", nullptr};
        const char* drive2[] = {"Disk C", "Disk D", nullptr};
        // The number before the list is the drive's index from 0, and nullptr ends the list.
        Set(TAVLIB_UI_CONFIG_DRIVE, TAVLIB_UI_DRIVE_SET_LIST, 0, reinterpret_cast<intptr_t>(drive1));
        Set(TAVLIB_UI_CONFIG_DRIVE, TAVLIB_UI_DRIVE_SET_LIST, 1, reinterpret_cast<intptr_t>(drive2));
        // Paths held, so that an Apply reports the sound rows alone.
        Set(TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_SCREEN_CAPTURE_PATH, reinterpret_cast<intptr_t>("C:\\shots"));
        Set(TAVLIB_UI_CONFIG_MISC, TAVLIB_UI_MISC_MOVIE_CAPTURE_PATH, reinterpret_cast<intptr_t>("C:\\movies"));
        Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_SHOW_PARTS, TAVLIB_UI_PART_ALL);
        // Pending work from the calls above is let through first; clearing the log earlier could
        // leave its events to turn up in a test.
        Settle();
        Host().Log.clear();
        Host().Texts.clear();
    }
    HWND ToolBar() const { return FindWindowExW(hwnd_, nullptr, L"TavToolStrip", nullptr); }
    HWND StatusBar() const { return FindWindowExW(hwnd_, nullptr, L"TavStatusStrip", nullptr); }
    // The drive lists in the bar's order: drive 1's first.
    std::vector<HWND> DriveLists() const { return ShownChildren(ToolBar(), L"ComboBox"); }
    // ASSERT_TRUE leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // their own test. The end condition is always true, which leaves the outcome to the steps
    // themselves.
    void Run(UserScript& s, int timeoutMs = 20000) {
        ASSERT_TRUE(s.Run([] { return true; }, timeoutMs)) << s.Failure();
        Settle();
    }
    Log Reports(uintptr_t dialog = 0) const {
        return tav_test::settings::DescribeWithTexts(Host().Log, Host().Texts, dialog);
    }
};

TEST_F(ShownParts, TheDriveToolBarStandsBelowTheMenuBarAndTheViewKeepsThePicture) {
    const HWND bar = ToolBar();
    ASSERT_TRUE(bar && IsWindowVisible(bar));
    RECT r = ScreenRect(bar);
    // Turns the bar's screen rectangle into the main window's client coordinates, where the menu
    // height is measured from the top.
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.top, kMenuHeight);
    EXPECT_EQ(r.bottom - r.top, kToolHeight);
    // The picture keeps its 400 pixels: the bar's 28 are added to the client height, not taken
    // from the view.
    EXPECT_EQ(Client().bottom, kMenuHeight + kToolHeight + 400 + kStatusHeight);
    EXPECT_EQ(Describe(GameView()), Describe({0, kMenuHeight + kToolHeight, 640, kMenuHeight + kToolHeight + 400}));
    ASSERT_EQ(DriveLists().size(), 2u);
    // A screen reader reads each list by its drive's label.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<std::wstring> names;
    for (const ReadPart& p : ReadParts(bar)) names.push_back(p.Name);
    // Two parts must carry the label's text; a single one, such as a label whose list has no name,
    // fails.
    EXPECT_EQ(std::count(names.begin(), names.end(), L"ドライブ1"), 2) << Utf8(names.empty() ? L"" : names[0]);
    EXPECT_EQ(std::count(names.begin(), names.end(), L"ドライブ2"), 2);
    // Each successful CoInitializeEx, also one on a thread already initialised, needs its
    // CoUninitialize; a failed one must not have it.
    if (SUCCEEDED(com)) CoUninitialize();
    // Hidden again, it gives its room back.
    Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_SHOW_PARTS, 0);
    Settle();
    EXPECT_FALSE(IsWindowVisible(bar));
    EXPECT_EQ(Client().bottom, kMenuHeight + 400 + kStatusHeight);
    EXPECT_EQ(GameView().top, kMenuHeight);
    // The log was cleared after the bar was shown, so the size change here belongs to hiding it.
    EXPECT_EQ(Host().Events(true), (Log{"WINDOW SIZE_CHANGED"}));
}

// The mouse picks drive 1's second image; the keyboard drive 2's first.
TEST_F(ShownParts, APlayerPicksDiskImagesOnTheDriveToolBar) {
    const std::vector<HWND> lists = DriveLists();
    ASSERT_EQ(lists.size(), 2u);
    const HWND first = lists[0], second = lists[1];
    // The steps are queued here and carried out in Run, so positions and states are given as
    // lambdas, evaluated when their step is reached.
    UserScript s;
    s.ClickAndWait([first] { return CentreOf(first); }, [first] { return Dropped(first); }, "drive 1's list");
    s.ClickWhenThere([first] { return OpenEntryCentre(first, 1); }, "the second image");
    s.WaitFor([first] { return !Dropped(first) && SendMessageW(first, CB_GETCURSEL, 0, 0) == 1; }, 3000,
              "drive 1 on its second image");
    s.Keys({VK_MENU, '2'});
    // Keyboard focus belongs to a thread, so it is asked for by the thread that owns the main
    // window.
    s.WaitFor([this, second] { return FocusOf(GetWindowThreadProcessId(hwnd_, nullptr)) == second; }, 3000,
              "Alt+2 to drive 2's list");
    s.Keys({VK_MENU, VK_DOWN});
    s.WaitFor([second] { return Dropped(second); }, 3000, "Alt+Down to open it");
    // One Down must land on index 0, which holds only if the list opened with nothing selected;
    // from entry 0 it would move to 1.
    s.Keys({VK_DOWN});
    s.Keys({VK_RETURN});
    s.WaitFor([second] { return !Dropped(second) && SendMessageW(second, CB_GETCURSEL, 0, 0) == 0; }, 3000,
              "drive 2 on its first image");
    ASSERT_NO_FATAL_FAILURE(Run(s));
    WaitForEvents({"DRIVE SELECT 0 1", "DRIVE SELECT 1 0"});
    // The wait gives the events time to arrive; this comparison also catches extra or reordered
    // ones.
    EXPECT_EQ(Host().Events(), (Log{"DRIVE SELECT 0 1", "DRIVE SELECT 1 0"}));
    // The keys go on to the window again: Alt+P pauses.
    Host().Log.clear();
    Keys({VK_MENU, 'P'});
    WaitForEvents({"MENU PAUSE 1"});
    EXPECT_EQ(Host().Events(), (Log{"MENU PAUSE 1"}));
}

TEST_F(ShownParts, APlayerClicksCapsAndTypesAltK) {
    const HWND status = StatusBar();
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    auto names = [status] {
        std::vector<std::wstring> out;
        for (const ReadPart& p : ReadParts(status)) out.push_back(p.Name);
        return out;
    };
    // Found as a screen reader finds it, clicked where it says it is.
    const std::optional<POINT> caps = PartCentre(status, L"CAPS");
    ASSERT_TRUE(caps);
    UserScript s;
    s.Click(*caps);
    s.Taken();
    s.Keys({VK_MENU, 'K'});
    ASSERT_NO_FATAL_FAILURE(Run(s));
    WaitForEvents({"STATUS CAPS", "STATUS KANA"});
    EXPECT_EQ(Host().Events(), (Log{"STATUS CAPS", "STATUS KANA"}));
    // Read afresh after the clicks, since the names now carry the lit state.
    const std::vector<std::wstring> read = names();
    EXPECT_EQ(std::count(read.begin(), read.end(), L"CAPS 点灯"), 1);
    EXPECT_EQ(std::count(read.begin(), read.end(), L"カナ 点灯"), 1);
    if (SUCCEEDED(com)) CoUninitialize();
}

TEST_F(ShownParts, APlayerChoosesARefreshFrequency) {
    Choose({L"設定", L"画面描き換え頻度", L"中"});
    WaitForEvents(Bracket({"MENU FRAME 2"}));
    EXPECT_EQ(Host().Events(), Bracket({"MENU FRAME 2"}));
    // The choice must also be readable through the configuration call, not just reported to the
    // host.
    EXPECT_EQ(Read(TAVLIB_UI_CONFIG_MENU, TAVLIB_UI_MENU_FRAME), TAVLIB_UI_MENU_FRAME_MIDDLE);
    // The checked one again: no request.
    Host().Log.clear();
    Choose({L"設定", L"画面描き換え頻度", L"中"});
    WaitForEvents(Bracket({}));
    EXPECT_EQ(Host().Events(), Bracket({}));
}

TEST_F(ShownParts, APlayerEditsACommentAndSetsASaveFileFromTheMenu) {
    // The host's strings are Shift-JIS bytes, while window texts are compared as wide strings. The
    // named string keeps the bytes alive for row1's pointer.
    const std::string old = ShiftJis(L"古い");
    const char* row1[] = {"1", "A", "2026/01/01 10:00:00", "A", old.c_str()};
    const char* row2[] = {"2", "B", "2026/01/02 11:00:00", "B", ""};
    Set(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, TAVLIB_UI_SAVE_FILE_CLEAR_LIST);
    Set(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, TAVLIB_UI_SAVE_FILE_ADD_LIST, reinterpret_cast<intptr_t>(row1));
    Set(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, TAVLIB_UI_SAVE_FILE_ADD_LIST, reinterpret_cast<intptr_t>(row2));
    Set(TAVLIB_UI_CONFIG_SAVE_FILE_MANAGER, TAVLIB_UI_SAVE_FILE_SET, 1);
    // Installed before the script runs, because the confirmation box after セット must be answered
    // with Yes for the manager to go on.
    MessageBoxAnswerer answerer({IDYES});
    ASSERT_TRUE(answerer.Hooked());
    auto manager = [] { return TopWindowTitled(L"セーブファイルマネージャ"); };
    auto editor = [] { return TopWindowTitled(L"コメント編集"); };
    auto rowCentre = [manager](int row) -> std::optional<POINT> {
        const HWND list = FindWindowExW(manager(), nullptr, L"SysListView32", nullptr);
        // LVM_GETITEMRECT reads the left field as a request for which rectangle to return, then
        // overwrites it with the result.
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        if (!list || !SendMessageW(list, LVM_GETITEMRECT, WPARAM(row), LPARAM(&r))) return std::nullopt;
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return POINT{r.left + 20, (r.top + r.bottom) / 2};
    };
    UserScript s;
    AddMenuPath(s, {L"設定", L"セーブファイルマネージャ"});
    s.WaitFor([manager] { return manager() != nullptr; }, 5000, "the save-file manager");
    s.Then([&s, rowCentre] {
        const auto p = rowCentre(0);
        return (p && DoubleClickAt(*p)) || s.Fail("no first row to double-click");
    });
    s.WaitFor([editor] { return editor() != nullptr; }, 5000, "the comment editor");
    s.ClickAndWait([editor] { return CentreOf(ShownChild(editor(), L"Edit", L"古い")); },
                   [this, editor] {
                       return FocusOf(GetWindowThreadProcessId(hwnd_, nullptr)) ==
                              ShownChild(editor(), L"Edit", L"古い");
                   },
                   "the comment box");
    // Puts the caret behind the existing text, so typing 新 makes 古い新. From then on the box is
    // looked up by the new text.
    s.Keys({VK_END});
    s.Type(L"新");
    s.WaitFor([editor] { return ShownChild(editor(), L"Edit", L"古い新") != nullptr; }, 3000, "the new comment");
    s.ClickAndWait([editor] { return CentreOf(ShownChild(editor(), L"Button", L"OK")); },
                   [editor] { return editor() == nullptr; }, "the editor's OK");
    // Selects the second row, so that セット acts on number 2, as the message box text and the EVENT8
    // 7 2 entry confirm.
    s.Then([&s, rowCentre] {
        const auto p = rowCentre(1);
        return (p && ClickAt(*p)) || s.Fail("no second row");
    });
    s.ClickAndWait([manager] { return CentreOf(ShownChild(manager(), L"Button", L"セット")); },
                   [manager] { return manager() == nullptr; }, "セット");
    ASSERT_NO_FATAL_FAILURE(Run(s, 30000));
    const Log expected{"MENU MOUSE 0",   "MENU PAUSE 1", "EVENT8 2 1 \"" + ShiftJis(L"古い新") + "\" 0",
                       "EVENT8 7 2 0 0", "MENU PAUSE 0", "MENU RESET 0"};
    PumpUntil([&] { return Reports() == expected; }, 5000);
    EXPECT_EQ(Reports(), expected);
    // Exactly one box may appear; stopping here also keeps the index below from reading an empty
    // list.
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_EQ(answerer.Boxes()[0].Text, L"No.2 をセットしてタイトルに戻ります。\nよろしいですか?");
}

TEST_F(ShownParts, APlayerChangesTheMidiDeviceAndApplies) {
    const char* devices[] = {"MIDI A", "MIDI B", nullptr};
    Set(TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_SOURCE, TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST,
        reinterpret_cast<intptr_t>(devices));
    // With MIDI A current, picking entry 1 is a real change that Apply has to report.
    Set(TAVLIB_UI_CONFIG_SOUND, TAVLIB_UI_SOUND_SOURCE, TAVLIB_UI_SOUND_SOURCE_MIDI_DEVICE,
        reinterpret_cast<intptr_t>("MIDI A"));
    Host().Log.clear();
    std::atomic<int> reports{0};
    // Counts host records as they arrive, so a script step can wait for them. The counter is
    // atomic because the callback and the step may run on different threads.
    Host().During = [&reports](const RecordingHost::Record&) { ++reports; };
    std::atomic<uintptr_t> handle{0};
    auto dialog = [] { return SettingsWindow(); };
    auto midi = [dialog]() -> HWND {
        const auto lists = ShownChildren(Group(dialog(), L"音源"), L"ComboBox");
        return lists.empty() ? nullptr : lists[0];
    };
    UserScript s;
    s.Keys({VK_MENU, 'S'});
    s.WaitFor([dialog] { return dialog() != nullptr; }, 5000, "the settings dialog");
    // The handle is kept while the dialog is open, since the reports are described after it has
    // closed.
    s.Then([&handle, dialog] {
        handle = reinterpret_cast<uintptr_t>(dialog());
        return true;
    });
    // Tabs count from 0, so 2 is the third one.
    s.ClickAndWait([dialog] { return TabCentre(PageControl(dialog()), 2); },
                   [dialog] { return SelectedPage(PageControl(dialog())) == 2; }, "the sound page");
    // The page's other controls show where the layout puts them.
    s.WaitFor([dialog] { return IsChecked(ShownChild(Group(dialog(), L"音質"), L"Button", L"高")); }, 3000,
              "the quality 高 checked");
    s.WaitFor(
        [dialog] { return ShownChild(dialog(), L"Button", L"フロッピーディスクのシーク音を再生します。") != nullptr; },
        3000, "the floppy-seek box");
    // A screen reader reads the device list by a name of its own.
    std::wstring midiName;
    s.Then([&midiName, midi] {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        midiName = ReadAsAScreenReader(midi()).Name;
        if (SUCCEEDED(com)) CoUninitialize();
        return true;
    });
    s.ClickAndWait([midi] { return CentreOf(midi()); }, [midi] { return Dropped(midi()); }, "the MIDI device list");
    s.ClickWhenThere([midi] { return OpenEntryCentre(midi(), 1); }, "MIDI B");
    s.WaitFor([midi] { return SendMessageW(midi(), CB_GETCURSEL, 0, 0) == 1; }, 3000, "MIDI B chosen");
    // The expected log's fifth entry is EVENT7, so five records mean that Apply's reports are in.
    // Clicking Cancel sooner could close the dialog before them.
    s.ClickAndWait([dialog] { return CentreOf(ShownChild(dialog(), L"Button", L"適用")); },
                   [&reports] { return reports >= 5; }, "適用");
    s.ClickAndWait([dialog] { return CentreOf(ShownChild(dialog(), L"Button", L"キャンセル")); },
                   [dialog] { return dialog() == nullptr; }, "キャンセル");
    ASSERT_NO_FATAL_FAILURE(Run(s, 30000));
    // The device is reported once, between the opening and closing entries: Cancel after Apply
    // neither repeats nor undoes it.
    const Log expected{"EVENT4 8 2 0 0",      "EVENT4 8 7 0 0", "MENU PAUSE 1",   "EVENT4 4 1 4 \"MIDI B\"",
                       "EVENT7 2 DIALOG 0 0", "EVENT4 8 2 0 0", "EVENT4 8 7 0 0", "MENU PAUSE 0"};
    PumpUntil([&] { return Reports(handle) == expected; }, 5000);
    EXPECT_EQ(Reports(handle), expected);
    EXPECT_EQ(midiName, L"MIDI音源のデバイス");
    Host().During = nullptr;
}

}  // namespace
}  // namespace tav::e2e
