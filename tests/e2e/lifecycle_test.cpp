// The exported lifecycle and the callback table, driven as a host drives them:
// ui.dll loaded with LoadLibraryW, every call through GetProcAddress.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host_event_log.h"
#include "main_window_fixture.h"
#include "tavui.h"
#include "ui_module.h"

namespace tav::e2e {
namespace {

constexpr TAVLIB_RESULT ERR = TAVLIB_RESULT_ERROR;

// One load for the whole executable: the callback table lives as long as the
// DLL does, and every test starts from Idle with all nine slots empty.
UiModule& Ui() {
    static UiModule ui;
    return ui;
}

// A C host may pass any 32-bit value as the event kind, also values that no
// enumerator names; these views of the two functions take it as a plain int.
using AttachByNumber = TAVLIB_RESULT(TAVUI_CALL*)(std::int32_t, TAVLIB_UI_EVENT_FUNC);
using DetachByNumber = TAVLIB_RESULT(TAVUI_CALL*)(std::int32_t);

TAVLIB_UI_EVENT Slot(int slot) { return static_cast<TAVLIB_UI_EVENT>(slot); }

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Ui().Loaded()) << "cannot load " << Utf8(Ui().Path()) << " (error " << Ui().LoadError() << ")";
        ASSERT_TRUE(Ui().Exports().Complete()) << "ui.dll lacks one of the seven exports";
        api_ = &Ui().Exports();
        api_->Term();
        for (int s = 0; s < kEventSlots; ++s) api_->DetachEventFunc(Slot(s));
        PumpMessages();
        HostEventLog::Clear();
    }

    void TearDown() override {
        if (api_) api_->Term();
        PumpMessages();
    }

    const UiExports& Api() const { return *api_; }

    HWND MainWindow() const {
        HWND window = nullptr;
        EXPECT_EQ(Api().GetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_HANDLE), &window, nullptr), OK);
        return window;
    }

    std::int32_t BackgroundRun() const {
        std::int32_t cell = -1;
        EXPECT_EQ(Api().GetConfig(TAVLIB_UI_CONFIG_SYSTEM, Arg(TAVLIB_UI_SYSTEM_BACKGROUND_RUN), &cell, nullptr), OK);
        return cell;
    }

    // Moves the main window by a few pixels, as the host or the user may; the
    // module reports every move through slot 3.
    static void MoveWindowBy(HWND window, int d) {
        RECT r{};
        GetWindowRect(window, &r);
        SetWindowPos(window, nullptr, r.left + d, r.top + d, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages();
    }

    static void ResizeWindowBy(HWND window, int d) {
        RECT r{};
        GetWindowRect(window, &r);
        SetWindowPos(window, nullptr, 0, 0, r.right - r.left + d, r.bottom - r.top + d,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages();
    }

    // Starts the module and moves its window once: whatever sits in slot 3
    // then receives (TAVLIB_UI_EVENT_WINDOW, TAVLIB_UI_WINDOW_MOVE, 0, 0, 0).
    void InitAndMove() {
        ASSERT_EQ(Api().Init(), OK);
        HWND window = MainWindow();
        ASSERT_TRUE(IsWindow(window));
        MoveWindowBy(window, 7);
    }

    static HostCall MoveSeenBy(int recorder) {
        return {recorder, TAVLIB_UI_EVENT_WINDOW, TAVLIB_UI_WINDOW_MOVE, 0, 0, 0};
    }

    static bool Logged(const HostCall& call) {
        const auto& calls = HostEventLog::Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

private:
    const UiExports* api_ = nullptr;
};

// --- The module image -------------------------------------------------------

TEST(UiImage, ExportsExactlyTheSevenFunctionsByName) {
    ASSERT_TRUE(Ui().Loaded()) << "cannot load " << Utf8(Ui().Path()) << " (error " << Ui().LoadError() << ")";
    std::vector<std::string> expected(std::begin(kExportNames), std::end(kExportNames));
    std::vector<std::string> actual = Ui().Image().ExportedNames();
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(Ui().Image().ExportedFunctionCount(), std::size(kExportNames)) << "exports reachable by ordinal only";
    EXPECT_TRUE(Ui().Exports().Complete());
}

TEST(UiImage, ImportsOnlyWindowsSystemDlls) {
    ASSERT_TRUE(Ui().Loaded()) << "cannot load " << Utf8(Ui().Path()) << " (error " << Ui().LoadError() << ")";
    std::vector<std::string> imports = Ui().Image().ImportedDlls();
    EXPECT_FALSE(imports.empty());
    for (const auto& name : imports) {
        bool system = std::any_of(std::begin(kSystemDlls), std::end(kSystemDlls),
                                  [&](const char* dll) { return Lower(name) == dll; });
        EXPECT_TRUE(system) << "ui.dll imports " << name;
    }
}

// The host reference lists the DLLs ui.dll needs as its whole import table:
// the list and the table are the same set.
TEST(UiImage, ImportsExactlyTheDllsTheHostReferenceLists) {
    ASSERT_TRUE(Ui().Loaded()) << "cannot load " << Utf8(Ui().Path()) << " (error " << Ui().LoadError() << ")";
    std::ifstream in(std::string(TAVUI_SOURCE_DIR) + "/docs/host-interface.md", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const size_t from = doc.find("whole import table:");
    ASSERT_NE(from, std::string::npos) << "the reference's dependency list";
    const std::string list = doc.substr(from, doc.find(';', from) - from);
    std::set<std::string> listed;
    const std::regex dll(R"(`([a-z0-9]+\.dll)`)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), dll); it != std::sregex_iterator(); ++it)
        listed.insert((*it)[1]);
    std::set<std::string> imported;
    for (const std::string& name : Ui().Image().ImportedDlls()) imported.insert(Lower(name));
    EXPECT_EQ(imported, listed);
}

// No import of data is reached through a jump stub. An import library may
// offer a name its DLL exports as data (an interface id, say) as a function:
// the module's references to the name then read the bytes of the stub in
// place of the data.
TEST(UiImage, ReadsNoImportedDataThroughAJumpStub) {
    ASSERT_TRUE(Ui().Loaded());
    const MappedImage image = Ui().Image();
    const auto imports = image.BoundImports();
    EXPECT_FALSE(imports.empty());
    const auto stubs = image.JumpedThroughSlots();
    EXPECT_FALSE(stubs.empty()) << "no stub found: the scan misses them";
    constexpr DWORD kExecutable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    for (const auto& i : imports) {
        if (std::find(stubs.begin(), stubs.end(), i.Slot) == stubs.end()) continue;
        MEMORY_BASIC_INFORMATION memory{};
        ASSERT_NE(VirtualQuery(i.Address, &memory, sizeof memory), 0u) << i.Dll << "!" << i.Name;
        EXPECT_NE(memory.Protect & kExecutable, 0u) << "ui.dll jumps to data: " << i.Dll << "!" << i.Name;
    }
}

// The DPI functions of newer systems are looked up when they are needed, so
// that ui.dll loads where user32 lacks them; and the module leaves the
// process's DPI awareness to the host.
TEST(UiImage, BindsNoDpiFunctionAtLoadTimeAndSetsNoAwareness) {
    ASSERT_TRUE(Ui().Loaded());
    const std::vector<std::string> user32 = Ui().Image().ImportedFunctions("user32.dll");
    EXPECT_FALSE(user32.empty());
    for (const auto& name : user32) {
        EXPECT_EQ(name.find("Dpi"), std::string::npos) << "ui.dll imports " << name;
        EXPECT_EQ(name.find("DPI"), std::string::npos) << "ui.dll imports " << name;
    }
}

// --- Init and Term ----------------------------------------------------------

TEST_F(ModuleTest, VersionIsOneInEveryState) {
    EXPECT_EQ(Api().GetVersion(), 1u);
    ASSERT_EQ(Api().Init(), OK);
    EXPECT_EQ(Api().GetVersion(), 1u);
    EXPECT_EQ(Api().Term(), OK);
    EXPECT_EQ(Api().GetVersion(), 1u);
}

TEST_F(ModuleTest, SecondInitFailsAndKeepsTheFirstWindowAndSettings) {
    ASSERT_EQ(Api().Init(), OK);
    HWND first = MainWindow();
    ASSERT_TRUE(IsWindow(first));
    ASSERT_EQ(Api().SetConfig(TAVLIB_UI_CONFIG_SYSTEM, Arg(TAVLIB_UI_SYSTEM_BACKGROUND_RUN), Arg(1), nullptr), OK);

    EXPECT_EQ(Api().Init(), ERR);

    EXPECT_EQ(MainWindow(), first);
    EXPECT_TRUE(IsWindow(first));
    EXPECT_EQ(BackgroundRun(), 1) << "the second Init replaced the settings";
}

TEST_F(ModuleTest, TermSucceedsInEveryStateAndDestroysTheWindow) {
    EXPECT_EQ(Api().Term(), OK) << "Term without Init";
    EXPECT_EQ(Api().Term(), OK) << "Term twice without Init";

    ASSERT_EQ(Api().Init(), OK);
    HWND window = MainWindow();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(Api().Term(), OK);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Api().Term(), OK) << "Term twice after Init";
}

TEST_F(ModuleTest, InitAfterTermStartsWithANewWindowAndDefaults) {
    ASSERT_EQ(Api().Init(), OK);
    ASSERT_EQ(Api().SetConfig(TAVLIB_UI_CONFIG_SYSTEM, Arg(TAVLIB_UI_SYSTEM_BACKGROUND_RUN), Arg(1), nullptr), OK);
    ASSERT_EQ(Api().Term(), OK);

    ASSERT_EQ(Api().Init(), OK);
    EXPECT_TRUE(IsWindow(MainWindow()));
    EXPECT_EQ(BackgroundRun(), 0);
}

// A read or a write that succeeds while the module runs; before Init and after
// Term the same call fails and leaves the host's destination as it was.
struct ConfigCall {
    const char* Name;
    TAVLIB_RESULT (*Call)(const UiExports&, void* destination);
};

const ConfigCall kConfigCalls[] = {
    {"read window handle",
     [](const UiExports& api, void* d) {
         return api.GetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_HANDLE), d, nullptr);
     }},
    {"read game view rect",
     [](const UiExports& api, void* d) {
         return api.GetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_GAME_VIEW_RECT), d, nullptr);
     }},
    {"read background run",
     [](const UiExports& api, void* d) {
         return api.GetConfig(TAVLIB_UI_CONFIG_SYSTEM, Arg(TAVLIB_UI_SYSTEM_BACKGROUND_RUN), d, nullptr);
     }},
    {"write background run",
     [](const UiExports& api, void*) {
         return api.SetConfig(TAVLIB_UI_CONFIG_SYSTEM, Arg(TAVLIB_UI_SYSTEM_BACKGROUND_RUN), Arg(1), nullptr);
     }},
    {"write title",
     [](const UiExports& api, void*) {
         char title[] = "e2e";
         return api.SetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_TITLE), title, nullptr);
     }},
    {"write game view size",
     [](const UiExports& api, void*) {
         return api.SetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), Arg(320), Arg(200));
     }},
    {"write show",
     [](const UiExports& api, void*) {
         return api.SetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_SHOW), nullptr, nullptr);
     }},
};

TEST_F(ModuleTest, ConfigCallsWorkOnlyWhileRunning) {
    // Large enough for every destination above: a handle, a cell, a rectangle.
    using Destination = std::array<unsigned char, sizeof(TAVLIB_UI_RECT) + sizeof(void*)>;
    Destination untouched;
    untouched.fill(0x5A);
    enum Phase { kBeforeInit, kRunning, kAfterTerm };
    for (Phase phase : {kBeforeInit, kRunning, kAfterTerm}) {
        if (phase == kRunning) {
            ASSERT_EQ(Api().Init(), OK);
        } else if (phase == kAfterTerm) {
            ASSERT_EQ(Api().Term(), OK);
        }
        for (const auto& c : kConfigCalls) {
            alignas(std::max_align_t) Destination destination = untouched;
            TAVLIB_RESULT result = c.Call(Api(), destination.data());
            if (phase == kRunning) {
                EXPECT_EQ(result, OK) << c.Name << " while running";
            } else {
                const char* when = phase == kBeforeInit ? " before Init" : " after Term";
                EXPECT_EQ(result, ERR) << c.Name << when;
                EXPECT_EQ(destination, untouched) << c.Name << when << " wrote into the host's memory";
            }
        }
    }
}

// --- The callback table -----------------------------------------------------

// Event kinds outside 0 to 8, including ones that a narrowing or a modulo
// would turn into slot 3, the slot these tests watch.
const std::int32_t kBadSlots[] = {9, 12, -1, -6, 259, 65539, INT_MAX, INT_MIN};

TEST_F(ModuleTest, AttachRejectsBadSlotsAndNullAndKeepsTheTable) {
    auto attach = Ui().Function<AttachByNumber>("TAVUI_AttachEventFunc");
    for (int s = 0; s < kEventSlots; ++s)
        ASSERT_EQ(Api().AttachEventFunc(Slot(s), HostEventLog::Recorder(s)), OK) << "slot " << s;

    for (std::int32_t bad : kBadSlots) EXPECT_EQ(attach(bad, HostEventLog::OtherRecorder(3)), ERR) << "event " << bad;
    for (int s = 0; s < kEventSlots; ++s)
        EXPECT_EQ(Api().AttachEventFunc(Slot(s), nullptr), ERR) << "null into slot " << s;

    InitAndMove();
    EXPECT_TRUE(Logged(MoveSeenBy(3))) << "the slot-3 callback was lost";
    for (const auto& c : HostEventLog::Calls())
        EXPECT_LT(c.Slot, kEventSlots) << "a rejected callback was called: " << c;
}

TEST_F(ModuleTest, AttachReplacesTheCallbackOfItsSlot) {
    ASSERT_EQ(Api().AttachEventFunc(TAVLIB_UI_EVENT_WINDOW, HostEventLog::Recorder(3)), OK);
    ASSERT_EQ(Api().AttachEventFunc(TAVLIB_UI_EVENT_WINDOW, HostEventLog::OtherRecorder(3)), OK);
    EXPECT_EQ(Api().AttachEventFunc(TAVLIB_UI_EVENT_SAVE_FILE, HostEventLog::Recorder(8)), OK);

    InitAndMove();
    EXPECT_TRUE(Logged(MoveSeenBy(3 + kEventSlots)));
    EXPECT_TRUE(HostEventLog::CallsTo(3).empty()) << "the replaced callback was still called";
}

TEST_F(ModuleTest, DetachEmptiesASlotAndRejectsBadSlots) {
    auto detach = Ui().Function<DetachByNumber>("TAVUI_DetachEventFunc");
    EXPECT_EQ(Api().DetachEventFunc(TAVLIB_UI_EVENT_WINDOW), OK) << "detaching an empty slot";
    EXPECT_EQ(Api().DetachEventFunc(TAVLIB_UI_EVENT_WINDOW), OK) << "detaching it again";

    ASSERT_EQ(Api().AttachEventFunc(TAVLIB_UI_EVENT_WINDOW, HostEventLog::Recorder(3)), OK);
    for (std::int32_t bad : kBadSlots) EXPECT_EQ(detach(bad), ERR) << "event " << bad;
    InitAndMove();
    EXPECT_TRUE(Logged(MoveSeenBy(3))) << "a rejected detach emptied slot 3";

    HostEventLog::Clear();
    EXPECT_EQ(Api().DetachEventFunc(TAVLIB_UI_EVENT_WINDOW), OK);
    MoveWindowBy(MainWindow(), 5);
    EXPECT_TRUE(HostEventLog::Calls().empty()) << "a detached callback was called";
}

TEST_F(ModuleTest, CallbacksSurviveTermAndInit) {
    ASSERT_EQ(Api().AttachEventFunc(TAVLIB_UI_EVENT_WINDOW, HostEventLog::Recorder(3)), OK);
    ASSERT_EQ(Api().Init(), OK);
    ASSERT_EQ(Api().Term(), OK);
    ASSERT_EQ(Api().AttachEventFunc(TAVLIB_UI_EVENT_SAVE_FILE, HostEventLog::Recorder(8)), OK)
        << "attaching while idle";
    InitAndMove();
    EXPECT_TRUE(Logged(MoveSeenBy(3)));
}

// Kinds 2 and 7 go to slots 0 and 4, every other kind to its own slot; the
// functions in slots 2 and 7 are never called, whatever the window goes through.
TEST_F(ModuleTest, EachKindReachesItsSlotAndSlotsTwoAndSevenStaySilent) {
    for (int s = 0; s < kEventSlots; ++s) ASSERT_EQ(Api().AttachEventFunc(Slot(s), HostEventLog::Recorder(s)), OK);
    ASSERT_EQ(Api().Init(), OK);
    HWND window = MainWindow();
    ASSERT_EQ(Api().SetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_SHOW), nullptr, nullptr), OK);
    PumpMessages();
    MoveWindowBy(window, 9);
    ResizeWindowBy(window, 24);
    ASSERT_EQ(Api().SetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_GAME_VIEW_SIZE), Arg(320), Arg(200)), OK);
    PumpMessages();
    ASSERT_EQ(Api().SetConfig(TAVLIB_UI_CONFIG_WINDOW, Arg(TAVLIB_UI_WINDOW_HIDE), nullptr, nullptr), OK);
    PumpMessages();
    ASSERT_EQ(Api().Term(), OK);
    PumpMessages();

    EXPECT_TRUE(Logged(MoveSeenBy(3)));
    EXPECT_TRUE(Logged({3, TAVLIB_UI_EVENT_WINDOW, TAVLIB_UI_WINDOW_SIZE_CHANGED, 0, 0, 0}));
    for (const auto& c : HostEventLog::Calls()) {
        EXPECT_NE(c.Slot, 2) << c;
        EXPECT_NE(c.Slot, 7) << c;
        int kind = static_cast<int>(c.Event);
        bool routed = kind == c.Slot || (kind == TAVLIB_UI_EVENT_STATUS && c.Slot == 0) ||
                      (kind == TAVLIB_UI_EVENT_SOUND_CHANGED && c.Slot == 4);
        EXPECT_TRUE(routed) << "kind " << kind << " reached slot " << c.Slot;
    }
}

// --- A hostile host ----------------------------------------------------------

// The message box of this thread on screen, or null.
HWND ShownMessageBox() {
    struct Find {
        HWND Box = nullptr;
        static BOOL CALLBACK Each(HWND w, LPARAM p) {
            wchar_t cls[16] = {};
            GetClassNameW(w, cls, 16);
            if (std::wstring(cls) == L"#32770" && GetDlgItem(w, 0xFFFF) && IsWindowVisible(w)) {
                reinterpret_cast<Find*>(p)->Box = w;
                return FALSE;
            }
            return TRUE;
        }
    } find;
    EnumThreadWindows(GetCurrentThreadId(), &Find::Each, reinterpret_cast<LPARAM>(&find));
    return find.Box;
}

// The host's own timer, which runs in whatever message loop the thread is in,
// the loop of the module's message box included: once a box is on screen it
// ends the module. A second timer, much later, answers a box still open, so
// that a module that leaves it there fails the test instead of hanging it.
struct HostTimerEndingTheModule {
    const UiExports* Ui = nullptr;
    HWND Box = nullptr;
    size_t EventsAtTerm = 0;
    bool BoxLeftOpen = false;
    UINT_PTR Timer = 0;
    UINT_PTR Watchdog = 0;

    static HostTimerEndingTheModule*& Current() {
        static HostTimerEndingTheModule* current = nullptr;
        return current;
    }
    explicit HostTimerEndingTheModule(const UiExports& ui) : Ui(&ui) {
        Current() = this;
        Timer = SetTimer(nullptr, 0, 30, &Tick);
        Watchdog = SetTimer(nullptr, 0, 4000, &Late);
    }
    ~HostTimerEndingTheModule() {
        KillTimer(nullptr, Timer);
        KillTimer(nullptr, Watchdog);
        Current() = nullptr;
    }
    HostTimerEndingTheModule(const HostTimerEndingTheModule&) = delete;
    HostTimerEndingTheModule& operator=(const HostTimerEndingTheModule&) = delete;

    bool Done() const { return Box && !IsWindow(Box); }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        HostTimerEndingTheModule* self = Current();
        if (!self || self->Box) return;
        self->Box = ShownMessageBox();
        if (!self->Box) return;
        KillTimer(nullptr, self->Timer);
        self->EventsAtTerm = Host().Log.size();
        self->Ui->Term();
    }
    static void CALLBACK Late(HWND, UINT, UINT_PTR, DWORD) {
        HostTimerEndingTheModule* self = Current();
        if (!self || !self->Box || !IsWindow(self->Box)) return;
        self->BoxLeftOpen = true;
        CloseModalWindows();
    }
};

// TAVUI_Term from a host timer while the reset or the exit question is open:
// the box goes with the module, the module's handler returns to the host's
// loop, nothing is reported after Term, and no window is left.
TEST_F(MainWindow, TermFromAHostTimerEndsTheOpenQuestion) {
    struct Case {
        const char* Name;
        std::vector<std::wstring> MenuPath;
        std::vector<WORD> Keys;  // or, with neither, the close box
    };
    const Case cases[] = {
        {"reset, Alt+R", {}, {VK_MENU, 'R'}},
        {"reset, the menu item", {L"終了", L"リセットする"}, {}},
        {"exit, Alt+E", {}, {VK_MENU, 'E'}},
        {"exit, the close box", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        HostTimerEndingTheModule host(*ui_);
        if (!c.MenuPath.empty()) {
            UserScript s;
            AddMenuPath(s, c.MenuPath);
            EXPECT_TRUE(s.Run([&] { return host.Done(); })) << s.Failure();
        } else if (!c.Keys.empty()) {
            UserScript s;
            s.Keys(c.Keys);
            EXPECT_TRUE(s.Run([&] { return host.Done(); })) << s.Failure();
        } else {
            PostMessageW(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
            EXPECT_TRUE(PumpUntil([&] { return host.Done(); }, 6000));
        }
        ASSERT_TRUE(host.Box) << "no question came";
        EXPECT_FALSE(host.BoxLeftOpen) << "the question stayed on screen after TAVUI_Term";
        EXPECT_FALSE(IsWindow(host.Box));
        PumpOnce();
        EXPECT_EQ(Host().Log.size(), host.EventsAtTerm) << "reported after TAVUI_Term";
        EXPECT_EQ(ThreadWindows(), std::vector<std::wstring>{});
        EXPECT_FALSE(IsWindow(hwnd_));
        EXPECT_FALSE(QuitSeen());
    }
}

// A host that calls TAVUI_SetConfig and TAVUI_GetConfig from a second thread
// all the time, while its user-interface thread starts, uses and ends the
// module: the calls (of items no module knows, so that they touch no state
// but the entry's) must not stop TAVUI_Term destroying its windows.
TEST_F(MainWindow, CallsFromASecondThreadLeaveTermItsClearUp) {
    std::atomic<bool> stop{false};
    std::atomic<long> calls{0};
    const UiExports& ui = *ui_;
    std::thread other([&] {
        const auto unknown = static_cast<TAVLIB_UI_CONFIG>(12);
        std::int32_t cell = 0;
        while (!stop) {
            ui.SetConfig(unknown, Arg(0), Arg(0), nullptr);
            ui.GetConfig(unknown, Arg(0), &cell, nullptr);
            ++calls;
        }
    });
    int leftAfter = -1;
    for (int cycle = 0; cycle < 60 && leftAfter < 0; ++cycle) {
        ui_->Term();
        PumpOnce();
        if (!ThreadWindows().empty()) leftAfter = cycle;
        ASSERT_EQ(ui_->Init(), OK);
        Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_SHOW);
        PumpOnce();
        Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_GAME_VIEW_SIZE, 320 + cycle, 200);
        Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_HIDE);
        PumpOnce();
        Set(TAVLIB_UI_CONFIG_WINDOW, TAVLIB_UI_WINDOW_SHOW);
        PumpOnce();
    }
    stop = true;
    other.join();
    EXPECT_GT(calls.load(), 0);
    EXPECT_EQ(leftAfter, -1) << "TAVUI_Term left windows behind in cycle " << leftAfter;
    ui_->Term();
    PumpOnce();
    EXPECT_EQ(ThreadWindows(), std::vector<std::wstring>{});
    // The clear-up still waits for the outermost handler: a host that ends
    // the module from inside a report loses the windows once it has returned.
    ASSERT_NO_FATAL_FAILURE(Start());
    bool ended = false;
    Host().During = [&](const RecordingHost::Record&) {
        if (!std::exchange(ended, true)) ui_->Term();
    };
    PostMessageW(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(PumpUntil([&] { return ended && ThreadWindows().empty(); })) << testing::PrintToString(ThreadWindows());
    Host().During = nullptr;
}

}  // namespace
}  // namespace tav::e2e
