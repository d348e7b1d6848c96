// What a screen reader learns of the windows: the menu bar's items, the
// status bar's labels and lamps and the assignment buttons, read through the
// system's accessibility calls as a reader reads them, the events an
// out-of-context hook hears, and the standard controls of the settings
// dialog named by the labels before them.
#include "win32_test_support.h"

#include <objbase.h>
#include <oleacc.h>
#include <oleauto.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../reader/msaa_values.h"
#include "../unit/setting_samples.h"
#include "forms/button.h"
#include "forms/containers.h"
#include "forms/label.h"
#include "forms/menu_strip.h"
#include "forms/text_box.h"
#include "forms/timer.h"
#include "main_window/main_form.h"
#include "module/session.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/menu_strip_peer.h"
#include "platform/win32/wide_text.h"
#include "settings/env_config.h"
#include "settings_dialog/assignment_buttons.h"
#include "settings_dialog/controller_layout.h"
#include "settings_dialog/env_config_form.h"
#include "tavui.h"
#include "widgets/hotkey_button.h"

namespace tav::testing {
namespace {

using win32::ComPtr;

using reading::Child;
using reading::Take;

// What a reader reads of one element: the window's object (CHILDID_SELF)
// or one of its parts.
struct Element {
    std::wstring Name;
    LONG Role = 0;
    LONG State = 0;
    std::wstring Action;
    RECT Screen{};
};

Element Read(IAccessible& object, LONG id) {
    Element e;
    BSTR text = nullptr;
    if (SUCCEEDED(object.get_accName(Child(id), &text))) e.Name = Take(text);
    text = nullptr;
    if (SUCCEEDED(object.get_accDefaultAction(Child(id), &text))) e.Action = Take(text);
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(object.get_accRole(Child(id), &v)) && v.vt == VT_I4) e.Role = v.lVal;
    VariantClear(&v);
    if (SUCCEEDED(object.get_accState(Child(id), &v)) && v.vt == VT_I4) e.State = v.lVal;
    VariantClear(&v);
    LONG x = 0, y = 0, w = 0, h = 0;
    if (SUCCEEDED(object.accLocation(&x, &y, &w, &h, Child(id)))) e.Screen = RECT{x, y, x + w, y + h};
    return e;
}

std::vector<Element> Parts(IAccessible& object) {
    LONG count = 0;
    EXPECT_EQ(object.get_accChildCount(&count), S_OK);
    std::vector<Element> parts;
    for (LONG i = 1; i <= count; ++i) parts.push_back(Read(object, i));
    return parts;
}

std::vector<std::wstring> Names(const std::vector<Element>& parts) {
    std::vector<std::wstring> names;
    for (const Element& e : parts) names.push_back(e.Name);
    return names;
}

ComPtr<IAccessible> ObjectOf(HWND hwnd) {
    ComPtr<IAccessible> object;
    const HRESULT hr = AccessibleObjectFromWindow(hwnd, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                  reinterpret_cast<void**>(object.put()));
    EXPECT_EQ(hr, S_OK) << "AccessibleObjectFromWindow";
    return object;
}

// The states the module decides, and the focus.
constexpr LONG kShownStates = STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_CHECKED | STATE_SYSTEM_HASPOPUP |
                              STATE_SYSTEM_PRESSED | STATE_SYSTEM_FOCUSED;

// What an out-of-context hook hears from this process, as a reader in
// another process hears it: delivered while the thread pumps messages.
class WinEventLog {
public:
    struct Entry {
        DWORD Event;
        LONG Child;
        bool operator==(const Entry&) const = default;
    };

    WinEventLog() {
        sink_ = this;
        hook_ = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &Proc, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~WinEventLog() {
        if (hook_) UnhookWinEvent(hook_);
        sink_ = nullptr;
    }
    WinEventLog(const WinEventLog&) = delete;
    WinEventLog& operator=(const WinEventLog&) = delete;

    bool Hooked() const { return hook_ != nullptr; }
    // The client-area events of one window among `events`, in order.
    std::vector<Entry> Of(HWND hwnd, std::initializer_list<DWORD> events) const {
        std::vector<Entry> out;
        for (const Raw& r : raw_) {
            if (r.Hwnd != hwnd || r.Object != OBJID_CLIENT) continue;
            for (DWORD e : events)
                if (r.Event == e) out.push_back({r.Event, r.Child});
        }
        return out;
    }
    bool Heard(HWND hwnd, Entry want) const {
        for (const Raw& r : raw_)
            if (r.Hwnd == hwnd && r.Object == OBJID_CLIENT && r.Event == want.Event && r.Child == want.Child)
                return true;
        return false;
    }
    void Clear() { raw_.clear(); }

private:
    struct Raw {
        DWORD Event;
        HWND Hwnd;
        LONG Object;
        LONG Child;
    };
    static void CALLBACK Proc(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
        if (sink_) sink_->raw_.push_back({event, hwnd, object, child});
    }
    static inline WinEventLog* sink_ = nullptr;
    HWINEVENTHOOK hook_ = nullptr;
    std::vector<Raw> raw_;
};

// The host's thread is in a single-threaded apartment, as a GUI thread that
// uses the shell or OLE is; the module relies on it and never makes one.
class Accessibility : public Win32Test {
protected:
    void SetUp() override { com_ = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override {
        if (SUCCEEDED(com_)) CoUninitialize();
    }

private:
    HRESULT com_ = E_FAIL;
};

// ===================== Menu bar =====================

class MenuBarReading : public Accessibility {
protected:
    void SetUp() override {
        Accessibility::SetUp();
        main = std::make_unique<MainForm>(Session::Make(platform));
        main->EnableQuickMenu(true);
        main->ShowWindow();
        ASSERT_TRUE(PumpUntil([&] { return main->IsActive(); }));
        bar = HwndOf(*main->MainMenu);
        peer = dynamic_cast<win32::MenuStripPeer*>(win32::WindowPeer::Of(*main->MainMenu));
        ASSERT_NE(peer, nullptr);
        main->MainMenu->MenuActivate += [this] { events.push_back("MenuActivate"); };
        main->MainMenu->MenuDeactivate += [this] { events.push_back("MenuDeactivate"); };
    }
    void TearDown() override {
        main.reset();
        Accessibility::TearDown();
    }

    LONG IdOf(const std::wstring& text) const {
        const auto boxes = peer->Layout();
        for (size_t i = 0; i < boxes.size(); ++i)
            if (win32::Widen(forms::WithoutMnemonics(boxes[i].Item->Text())) == text) return LONG(i) + 1;
        ADD_FAILURE() << "no bar item " << win32::Narrow(text);
        return 0;
    }

    std::unique_ptr<MainForm> main;
    HWND bar = nullptr;
    win32::MenuStripPeer* peer = nullptr;
    std::vector<std::string> events;
};

TEST_F(MenuBarReading, ItemsAreReadWithTheirNamesRolesStatesAndPlaces) {
    main->PauseMenuItem->Text("一時停止(&P)");
    main->EnableMouseMenu(true);
    main->MouseMenuItem->Checked(true);
    main->QuickLoadMenuItem->Enabled(false);
    ComPtr<IAccessible> object = ObjectOf(bar);
    ASSERT_TRUE(object);
    const Element self = Read(*object, CHILDID_SELF);
    EXPECT_EQ(self.Role, ROLE_SYSTEM_MENUBAR);

    struct Want {
        const wchar_t* Name;
        LONG States;
        const wchar_t* Action;
    };
    const Want want[] = {
        {L"画面モード", STATE_SYSTEM_HASPOPUP, L"開く"},
        {L"設定", STATE_SYSTEM_HASPOPUP, L"開く"},
        {L"クイックセーブ", STATE_SYSTEM_HASPOPUP, L"開く"},
        {L"クイックロード", STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_UNAVAILABLE, L""},
        {L"マウス", STATE_SYSTEM_CHECKED, L"実行"},
        {L"一時停止(P)", 0, L"実行"},
        {L"終了", STATE_SYSTEM_HASPOPUP, L"開く"},
    };
    const auto parts = Parts(*object);
    const auto boxes = peer->Layout();
    ASSERT_EQ(parts.size(), std::size(want));
    ASSERT_EQ(boxes.size(), std::size(want));
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(win32::Narrow(want[i].Name));
        EXPECT_EQ(parts[i].Name, want[i].Name);
        EXPECT_EQ(parts[i].Role, ROLE_SYSTEM_MENUITEM);
        EXPECT_EQ(parts[i].State & kShownStates, want[i].States);
        EXPECT_EQ(parts[i].Action, want[i].Action);
        // Where the item is drawn, on the screen; a hit there finds it.
        RECT drawn = boxes[i].Rect;
        MapWindowPoints(bar, HWND_DESKTOP, reinterpret_cast<POINT*>(&drawn), 2);
        EXPECT_TRUE(EqualRect(&parts[i].Screen, &drawn));
        VARIANT hit;
        VariantInit(&hit);
        ASSERT_EQ(object->accHitTest((drawn.left + drawn.right) / 2, (drawn.top + drawn.bottom) / 2, &hit), S_OK);
        EXPECT_EQ(hit.vt, VT_I4);
        EXPECT_EQ(hit.lVal, LONG(i) + 1);
    }
    // The bar's neighbours in the window tree come from the system.
    ComPtr<IDispatch> parent;
    EXPECT_EQ(object->get_accParent(parent.put()), S_OK);
    EXPECT_TRUE(parent);
}

TEST_F(MenuBarReading, KeyboardFocusFollowsTheHighlightAndIsHeard) {
    WinEventLog log;
    ASSERT_TRUE(log.Hooked());
    ComPtr<IAccessible> object = ObjectOf(bar);
    ASSERT_TRUE(object);
    SetFocus(HwndOf(*main));
    Pump(30);
    log.Clear();
    TapKey(VK_MENU);
    ASSERT_TRUE(PumpUntil([&] { return peer->InKeyboardMode(); }, 1000));
    EXPECT_TRUE(PumpUntil(
        [&] {
            return log.Heard(bar, {EVENT_OBJECT_FOCUS, 1});
        },
        1000))
        << "the first item takes the focus";
    EXPECT_TRUE(log.Heard(bar, {EVENT_SYSTEM_MENUSTART, CHILDID_SELF}));
    TapKey(VK_RIGHT);
    EXPECT_TRUE(PumpUntil([&] { return log.Heard(bar, {EVENT_OBJECT_FOCUS, 2}); }, 1000));

    VARIANT focus;
    VariantInit(&focus);
    ASSERT_EQ(object->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.vt, VT_I4);
    EXPECT_EQ(focus.lVal, 2);
    EXPECT_TRUE(Read(*object, 2).State & STATE_SYSTEM_FOCUSED);
    EXPECT_FALSE(Read(*object, 1).State & STATE_SYSTEM_FOCUSED);

    TapKey(VK_ESCAPE);
    EXPECT_FALSE(peer->InKeyboardMode());
    EXPECT_TRUE(PumpUntil([&] { return log.Heard(bar, {EVENT_SYSTEM_MENUEND, CHILDID_SELF}); }, 1000));
    EXPECT_FALSE(Read(*object, 2).State & STATE_SYSTEM_FOCUSED);
}

TEST_F(MenuBarReading, ModelChangesAreHeardAndReadAnew) {
    WinEventLog log;
    ComPtr<IAccessible> object = ObjectOf(bar);
    ASSERT_TRUE(object);
    const LONG config = IdOf(L"設定");
    Pump(30);
    log.Clear();

    main->ConfigMenuItem->Enabled(false);
    main->ConfigMenuItem->Text("設定(&C)");
    main->PauseMenuItem->Checked(true);
    // A sub-item's change says nothing of the bar's items.
    main->FullScreenMenuItem->Checked(true);
    Pump(50);
    const WinEventLog::Entry want[] = {
        {EVENT_OBJECT_STATECHANGE, config},
        {EVENT_OBJECT_NAMECHANGE, config},
        {EVENT_OBJECT_STATECHANGE, IdOf(L"一時停止")},
    };
    EXPECT_EQ(log.Of(bar, {EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_NAMECHANGE}),
              std::vector(std::begin(want), std::end(want)));
    const Element read = Read(*object, config);
    EXPECT_EQ(read.Name, L"設定(C)");
    EXPECT_TRUE(read.State & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_TRUE(Read(*object, IdOf(L"一時停止")).State & STATE_SYSTEM_CHECKED);

    // Items coming and going reorder the bar.
    log.Clear();
    main->EnableMouseMenu(true);
    Pump(50);
    EXPECT_TRUE(log.Heard(bar, {EVENT_OBJECT_REORDER, CHILDID_SELF}));
    LONG count = 0;
    object->get_accChildCount(&count);
    EXPECT_EQ(count, LONG(peer->Layout().size()));
}

// Opens a popup from the bar's default action; `hand` runs inside the
// popup's own loop once the popup is there.
void WithPopup(win32::Win32Platform& platform, const std::function<void()>& open, const std::function<void()>& hand) {
    forms::Timer timer(platform);
    timer.Interval = 60;
    bool done = false;
    timer.Tick += [&] {
        if (!done && FindWindowW(L"#32768", nullptr)) {
            done = true;
            hand();
        }
    };
    timer.Start();
    open();
    PumpUntil([&] { return done && !FindWindowW(L"#32768", nullptr); }, 3000);
    timer.Stop();
}

TEST_F(MenuBarReading, DefaultActionRunsACommandOrOpensTheDropDown) {
    ComPtr<IAccessible> object = ObjectOf(bar);
    ASSERT_TRUE(object);
    main->PauseMenuItem->Click += [this] { events.push_back("PauseMenuItem Click"); };
    ASSERT_EQ(object->accDoDefaultAction(Child(IdOf(L"一時停止"))), S_OK);
    EXPECT_TRUE(events.empty()) << "the action runs from the window's loop, not inside the call";
    PumpUntil([&] { return events.size() >= 3; }, 1000);
    EXPECT_EQ(events, (std::vector<std::string>{"MenuActivate", "PauseMenuItem Click", "MenuDeactivate"}));
    EXPECT_TRUE(main->_Window.Pause);

    events.clear();
    bool popupShown = false;
    WithPopup(
        platform, [&] { EXPECT_EQ(object->accDoDefaultAction(Child(IdOf(L"画面モード"))), S_OK); },
        [&] {
            popupShown = true;
            QueueKey(VK_ESCAPE);
        });
    EXPECT_TRUE(popupShown);
    EXPECT_EQ(events, (std::vector<std::string>{"MenuActivate", "MenuDeactivate"}));

    // A disabled item has no action; an id that names nothing is refused.
    main->ConfigMenuItem->Enabled(false);
    EXPECT_EQ(object->accDoDefaultAction(Child(IdOf(L"設定"))), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->accDoDefaultAction(Child(99)), E_INVALIDARG);
}

TEST_F(MenuBarReading, AnObjectKeptAfterTheWindowIsGoneAnswersDisconnected) {
    ComPtr<IAccessible> object = ObjectOf(bar);
    ASSERT_TRUE(object);
    main.reset();
    Pump(20);
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(Child(1), &name), RPC_E_DISCONNECTED);
    EXPECT_EQ(name, nullptr);
    LONG count = -1;
    EXPECT_EQ(object->get_accChildCount(&count), RPC_E_DISCONNECTED);
}

// ===================== A reader in another process =====================

constexpr const wchar_t* kReaderVariable = L"TAV_TEST_READ_WINDOW";

// The reader's side: run by the test below as a second process, it reads
// the names of the bar's items from the window it was given and prints them.
TEST(AccessibilityReader, PrintsTheBarItemsOfAnotherProcess) {
    wchar_t value[32] = {};
    if (!GetEnvironmentVariableW(kReaderVariable, value, 32)) GTEST_SKIP() << "run by the test of the other process";
    const HWND bar = reinterpret_cast<HWND>(uintptr_t(wcstoull(value, nullptr, 16)));
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        ComPtr<IAccessible> object = ObjectOf(bar);
        ASSERT_TRUE(object);
        EXPECT_EQ(Read(*object, CHILDID_SELF).Role, ROLE_SYSTEM_MENUBAR);
        const auto parts = Parts(*object);
        EXPECT_EQ(Names(parts), (std::vector<std::wstring>{L"画面モード", L"設定", L"一時停止", L"終了"}));
    }
    CoUninitialize();
}

TEST_F(Accessibility, AReaderInAnotherProcessReadsTheMenuBar) {
    MainForm main(Session::Make(platform));
    main.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return main.IsActive(); }));
    wchar_t hwnd[32] = {};
    swprintf(hwnd, 32, L"%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(HwndOf(*main.MainMenu))));
    SetEnvironmentVariableW(kReaderVariable, hwnd);
    ProcessHandle process = StartThisProgram(L"AccessibilityReader.*");
    SetEnvironmentVariableW(kReaderVariable, nullptr);
    ASSERT_TRUE(process);
    // The reader's calls come in through this thread's messages.
    const bool ended = PumpUntil([&] { return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; }, 30000);
    DWORD code = 1;
    if (ended) GetExitCodeProcess(process.get(), &code);
    else TerminateProcess(process.get(), 1);
    ASSERT_TRUE(ended) << "the reader hangs";
    EXPECT_EQ(code, 0u) << "the reader's output is above";
}

// ===================== Status bar =====================

TEST_F(Accessibility, StatusBarLabelsAndLampsSayWhatTheyShow) {
    MainForm main(Session::Make(platform));
    main.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return main.IsActive(); }));
    const HWND status = HwndOf(*main.MainStatus);
    ComPtr<IAccessible> object = ObjectOf(status);
    ASSERT_TRUE(object);
    EXPECT_EQ(Read(*object, CHILDID_SELF).Role, ROLE_SYSTEM_STATUSBAR);

    // PAUSE and its lamp; the empty spring label is left out, CAPS and KANA
    // are hidden.
    auto parts = Parts(*object);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(Names(parts), (std::vector<std::wstring>{L"PAUSE", L"PAUSE 消灯"}));
    EXPECT_EQ(parts[0].Role, ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(parts[1].Role, ROLE_SYSTEM_GRAPHIC);
    EXPECT_EQ(parts[0].Action, L"クリック") << "a click on PAUSE is the pause command";

    WinEventLog log;
    Pump(20);
    log.Clear();
    // The lamp's state is its value too, and its change is heard.
    auto value = [&](LONG id) {
        BSTR text = nullptr;
        return SUCCEEDED(object->get_accValue(Child(id), &text)) ? Take(text) : std::wstring(L"(none)");
    };
    EXPECT_EQ(value(2), L"消灯");
    main.SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_ACTIVE);
    EXPECT_EQ(Read(*object, 2).Name, L"PAUSE 点灯");
    EXPECT_EQ(value(2), L"点灯");
    EXPECT_TRUE(PumpUntil(
        [&] {
            return log.Heard(status, {EVENT_OBJECT_NAMECHANGE, 2}) && log.Heard(status, {EVENT_OBJECT_VALUECHANGE, 2});
        },
        1000));
    main.SetStatus(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_INACTIVE);
    EXPECT_EQ(Read(*object, 2).Name, L"PAUSE 消灯");
    EXPECT_EQ(value(2), L"消灯");

    // Shown indicators join the list, with their own lamps.
    main.CapsLabel->Visible(true);
    main.CapsStatus->Visible(true);
    main.SetStatus(TAVLIB_UI_STATUS_TYPE_CAPS, TAVLIB_UI_STATUS_ACTIVE);
    EXPECT_EQ(Names(Parts(*object)), (std::vector<std::wstring>{L"PAUSE", L"PAUSE 消灯", L"CAPS", L"CAPS 点灯"}));

    // The lamp's action is the label's: the pause command.
    const bool before = main._Window.Pause;
    ASSERT_EQ(object->accDoDefaultAction(Child(2)), S_OK);
    EXPECT_TRUE(PumpUntil([&] { return main._Window.Pause != before; }, 1000));
}

// ===================== Assignment buttons =====================

TEST_F(Accessibility, AssignmentButtonReadsItsPlaceItsKeyAndWhetherItWaits) {
    auto form = MakeForm("AssignmentButtons", {200, 100});
    auto& other = form->Add<forms::Button>("Other");
    other.Text("他のボタン");
    other.Bounds({100, 12, 90, 24});
    auto& button = form->Add<KeyboardButton>("Keyboard");
    button.Location({12, 12});
    button.AccessiblePlace = AssignButtonPlace(0, 0);
    button.Assign(0x41, 0);
    form->ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == HwndOf(*form); }));
    const HWND hwnd = HwndOf(button);
    ComPtr<IAccessible> object = ObjectOf(hwnd);
    ASSERT_TRUE(object);

    Element read = Read(*object, CHILDID_SELF);
    EXPECT_EQ(read.Name, L"コントローラ1 ↑: A");
    EXPECT_EQ(read.Role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_FALSE(read.State & STATE_SYSTEM_PRESSED);
    EXPECT_EQ(read.Action, L"押す");
    LONG count = -1;
    object->get_accChildCount(&count);
    EXPECT_EQ(count, 0);

    WinEventLog log;
    Pump(20);
    log.Clear();
    // Pressed as a click presses it: the button takes the focus and waits.
    ASSERT_EQ(object->accDoDefaultAction(Child(CHILDID_SELF)), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return button.Pushed(); }, 1000));
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_TRUE(Read(*object, CHILDID_SELF).State & STATE_SYSTEM_PRESSED);
    EXPECT_TRUE(PumpUntil([&] { return log.Heard(hwnd, {EVENT_OBJECT_STATECHANGE, CHILDID_SELF}); }, 1000));

    log.Clear();
    TapKey('Z');
    ASSERT_TRUE(PumpUntil([&] { return !button.Pushed(); }, 1000));
    read = Read(*object, CHILDID_SELF);
    EXPECT_EQ(read.Name, L"コントローラ1 ↑: Z");
    EXPECT_FALSE(read.State & STATE_SYSTEM_PRESSED);
    EXPECT_TRUE(read.State & STATE_SYSTEM_FOCUSED) << "the system's states stay";
    EXPECT_TRUE(PumpUntil(
        [&] {
            return log.Heard(hwnd, {EVENT_OBJECT_NAMECHANGE, CHILDID_SELF}) &&
                   log.Heard(hwnd, {EVENT_OBJECT_STATECHANGE, CHILDID_SELF});
        },
        1000));

    // A button the system draws keeps the system's object and name.
    ComPtr<IAccessible> plain = ObjectOf(HwndOf(other));
    ASSERT_TRUE(plain);
    EXPECT_EQ(Read(*plain, CHILDID_SELF).Name, L"他のボタン");
}

// ===================== Standard controls of the settings dialog =====================

// A box and the label a screen reader names it by.
struct LabelledBox {
    const char* Box;
    const char* Label;
};

TEST_F(Accessibility, SettingsDialogBoxesFollowTheLabelsThatNameThem) {
    const std::shared_ptr<Session> session = Session::Make(platform);
    EnvConfig& config = session->Config();
    config.ScreenCaptureKeyCode(0x2C);
    config.ScreenCapturePath("C:\\shots");
    EnvConfigForm dialog(session);
    dialog.StartPosition = forms::FormStartPosition::Manual;
    dialog.SetLocation({40, 40});
    dialog.ShowWindow();
    dialog.Tab->SelectedIndex(1);
    dialog.Tab->SelectedIndex(5);
    Pump(50);

    const LabelledBox boxes[] = {
        {"GraphicsFullscreenModeComboBox", "GraphicsFullscreenModeCommentLabel"},
        {"ScreenCaptureHotkey", "ScreenCaptureShortcutLabel"},
        {"ScreenCapturePathTextBox", "ScreenCapturePathLabel"},
        {"MovieCaptureHotkey", "MovieCaptureShortcutLabel"},
        {"MovieCapturePathTextBox", "MovieCapturePathLabel"},
    };
    for (const LabelledBox& b : boxes) {
        SCOPED_TRACE(b.Box);
        forms::Control* box = dialog.Find(b.Box);
        forms::Control* label = dialog.Find(b.Label);
        ASSERT_TRUE(box && label);
        const HWND boxWindow = HwndOf(*box);
        ASSERT_NE(boxWindow, nullptr);
        EXPECT_EQ(GetWindow(boxWindow, GW_HWNDPREV), HwndOf(*label)) << "the label stands just before the box";
        if (ClassOf(boxWindow) != L"Edit") continue;
        // The system names a text box by that label and reads its text as the value.
        ComPtr<IAccessible> object = ObjectOf(boxWindow);
        ASSERT_TRUE(object);
        EXPECT_EQ(Read(*object, CHILDID_SELF).Name, win32::Widen(label->Text()));
        BSTR value = nullptr;
        EXPECT_EQ(object->get_accValue(Child(CHILDID_SELF), &value), S_OK);
        EXPECT_EQ(Take(value), TextOf(boxWindow));
    }
    // The hotkey box reads its current text.
    ComPtr<IAccessible> hotkey = ObjectOf(HwndOf(*dialog.ScreenCaptureHotkey));
    ASSERT_TRUE(hotkey);
    BSTR value = nullptr;
    ASSERT_EQ(hotkey->get_accValue(Child(CHILDID_SELF), &value), S_OK);
    EXPECT_EQ(Take(value), L"PrintScreen");
    dialog.Hide();
}

// The movie size boxes have no label before them (the group's comment and
// the "x" between them stand there): they carry names of their own, and the
// system still reads their text as the value.
TEST_F(Accessibility, MovieSizeBoxesAreNamedForWhatTheyHold) {
    const std::shared_ptr<Session> session = Session::Make(platform);
    EnvConfig& config = session->Config();
    tav_test::StoreRow(config, tav::SettingNamed("MovieCaptureWidth"), 640);
    tav_test::StoreRow(config, tav::SettingNamed("MovieCaptureHeight"), 400);
    EnvConfigForm dialog(session);
    dialog.StartPosition = forms::FormStartPosition::Manual;
    dialog.SetLocation({40, 40});
    dialog.ShowWindow();
    dialog.Tab->SelectedIndex(5);
    Pump(50);
    struct NamedBox {
        forms::TextBox* Box;
        const wchar_t* Name;
        const wchar_t* Value;
    };
    for (const NamedBox& b : {NamedBox{dialog.MovieCaptureResizeWidthTextBox, L"動画の幅", L"640"},
                              NamedBox{dialog.MovieCaptureResizeHeightTextBox, L"動画の高さ", L"400"}}) {
        SCOPED_TRACE(b.Box->Name());
        ComPtr<IAccessible> object = ObjectOf(HwndOf(*b.Box));
        ASSERT_TRUE(object);
        const auto read = Read(*object, CHILDID_SELF);
        EXPECT_EQ(read.Name, b.Name);
        EXPECT_EQ(read.Role, ROLE_SYSTEM_TEXT) << "still the system's text box";
        BSTR value = nullptr;
        EXPECT_EQ(object->get_accValue(Child(CHILDID_SELF), &value), S_OK);
        EXPECT_EQ(Take(value), b.Value);
    }
    dialog.Hide();
}

// A window the model only names (a panel, a box without a label) keeps what
// the system says of it: its child windows, its states, a disabled box
// unavailable; a check box without text says it is one, and whether it is
// checked, with an event when that changes.
TEST_F(Accessibility, NamedSystemWindowsKeepTheSystemsChildrenAndStates) {
    auto form = MakeForm("Named", {220, 120});
    auto& panel = form->Add<forms::Panel>("Pane");
    panel.Bounds({4, 4, 200, 60});
    panel.AccessibleName = "枠";
    auto& inner = panel.Add<forms::Button>("Inner");
    inner.Text("中のボタン");
    inner.Bounds({4, 4, 90, 24});
    auto& box = form->Add<forms::TextBox>("Box");
    box.Bounds({4, 70, 60, 20});
    box.AccessibleName = "幅";
    box.Enabled(false);
    auto& check = form->Add<forms::CheckBox>("Check");
    check.Bounds({80, 70, 15, 14});
    check.AutoSize = false;
    check.AccessibleName = "連射";
    form->ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == HwndOf(*form); }));

    ComPtr<IAccessible> pane = ObjectOf(HwndOf(panel));
    ASSERT_TRUE(pane);
    ComPtr<IAccessible> standard;
    ASSERT_EQ(CreateStdAccessibleObject(HwndOf(panel), OBJID_CLIENT, __uuidof(IAccessible),
                                        reinterpret_cast<void**>(standard.put())),
              S_OK);
    EXPECT_EQ(Read(*pane, CHILDID_SELF).Name, L"枠");
    LONG ours = -1, system = -2;
    EXPECT_EQ(pane->get_accChildCount(&ours), S_OK);
    EXPECT_EQ(standard->get_accChildCount(&system), S_OK);
    EXPECT_EQ(ours, system) << "the pane's child windows, as the system counts them";
    EXPECT_GE(ours, 1);
    VARIANT first;
    VariantInit(&first);
    VARIANT systemFirst;
    VariantInit(&systemFirst);
    EXPECT_EQ(pane->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &first),
              standard->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &systemFirst));
    EXPECT_EQ(first.vt, systemFirst.vt);
    VariantClear(&first);
    VariantClear(&systemFirst);

    ComPtr<IAccessible> width = ObjectOf(HwndOf(box));
    ASSERT_TRUE(width);
    const Element read = Read(*width, CHILDID_SELF);
    EXPECT_EQ(read.Name, L"幅");
    EXPECT_TRUE(read.State & STATE_SYSTEM_UNAVAILABLE) << "a disabled box reads disabled";

    ComPtr<IAccessible> rapid = ObjectOf(HwndOf(check));
    ASSERT_TRUE(rapid);
    EXPECT_EQ(Read(*rapid, CHILDID_SELF).Name, L"連射");
    EXPECT_EQ(Read(*rapid, CHILDID_SELF).Role, ROLE_SYSTEM_CHECKBUTTON);
    EXPECT_FALSE(Read(*rapid, CHILDID_SELF).State & STATE_SYSTEM_CHECKED);
    WinEventLog log;
    Pump(20);
    log.Clear();
    check.Checked(true);
    EXPECT_TRUE(Read(*rapid, CHILDID_SELF).State & STATE_SYSTEM_CHECKED);
    EXPECT_TRUE(PumpUntil([&] { return log.Heard(HwndOf(check), {EVENT_OBJECT_STATECHANGE, CHILDID_SELF}); }, 1000));
}

// ===================== A host in the multi-threaded apartment =====================

// The object is called on the thread the apartment sends the calls to: in
// a multi-threaded one that is any thread, which the windows and the model
// cannot take. Such a window answers as the system would, and the thread
// keeps the apartment its host chose.
TEST_F(Win32Test, InTheMultiThreadedApartmentTheSystemsObjectAnswers) {
    LONG role = 0;
    HRESULT apartmentAfter = E_FAIL;
    APTTYPE typeAfter{};
    std::thread host([&] {
        if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return;
        {
            auto form = MakeForm("MtaHost", {200, 80});
            auto& strip = form->Add<forms::MenuStrip>("Menu");
            strip.Dock(forms::DockStyle::Top);
            strip.Size({200, 24});
            strip.Add("Item", "項目");
            form->ShowWindow();
            Pump(30);
            ComPtr<IAccessible> object = ObjectOf(HwndOf(strip));
            if (object) role = Read(*object, CHILDID_SELF).Role;
            APTTYPEQUALIFIER qualifier{};
            apartmentAfter = CoGetApartmentType(&typeAfter, &qualifier);
        }
        CoUninitialize();
    });
    host.join();
    EXPECT_EQ(role, ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(apartmentAfter, S_OK);
    EXPECT_EQ(typeAfter, APTTYPE_MTA);
}

}  // namespace
}  // namespace tav::testing
