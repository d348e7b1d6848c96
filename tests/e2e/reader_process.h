// The screen reader of tests/reader run as a process of its own beside this
// host, of either bitness, and what it wrote read back: the elements of the
// host's windows and the WinEvents it heard.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../reader/msaa_values.h"
#include "message_loop.h"

namespace tav::e2e {

struct ReadElement {
    int Depth = 0;
    HWND Hwnd = nullptr;
    std::wstring Class;
    LONG Child = CHILDID_SELF;
    LONG Role = 0;
    LONG State = 0;
    std::wstring Name, Value, Action;
    RECT Screen{};
};

struct HeardEvent {
    DWORD Event = 0;
    HWND Hwnd = nullptr;
    std::wstring Class;
    LONG Object = 0, Child = 0;
    LONG Role = 0;
    LONG State = 0;
    std::wstring Name, Value;
};

inline std::wstring FromUtf8(const std::string& s) {
    if (s.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), n);
    return w;
}

inline std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) out.push_back(field);
    if (!line.empty() && line.back() == '\t') out.emplace_back();
    return out;
}

inline HWND HwndFromHex(const std::string& s) { return reinterpret_cast<HWND>(uintptr_t(std::stoull(s, nullptr, 16))); }

inline RECT PlaceFrom(const std::string& s) {
    long v[4] = {};
    std::sscanf(s.c_str(), "%ld,%ld,%ld,%ld", &v[0], &v[1], &v[2], &v[3]);
    return RECT{v[0], v[1], v[0] + v[2], v[1] + v[3]};
}

// What the reader wrote: elements (E), events (V), results (A).
struct ReaderOutput {
    std::vector<ReadElement> Elements;
    std::vector<HeardEvent> Events;
    std::vector<HRESULT> Results;
    std::vector<std::string> Failed;  // windows without an object (F)
};

inline ReaderOutput ParseReaderOutput(const std::wstring& path) {
    ReaderOutput out;
    std::ifstream in(path.c_str(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const auto f = SplitTabs(line);
        if (f.empty()) continue;
        if (f[0] == "E" && f.size() >= 11) {
            ReadElement e;
            e.Depth = std::stoi(f[1]);
            e.Hwnd = HwndFromHex(f[2]);
            e.Class = FromUtf8(f[3]);
            e.Child = std::stol(f[4]);
            e.Role = std::stol(f[5]);
            e.State = LONG(std::stoul(f[6], nullptr, 16));
            e.Name = FromUtf8(f[7]);
            e.Value = FromUtf8(f[8]);
            e.Action = FromUtf8(f[9]);
            e.Screen = PlaceFrom(f[10]);
            out.Elements.push_back(e);
        } else if (f[0] == "V" && f.size() >= 11) {
            HeardEvent e;
            e.Event = DWORD(std::stoul(f[1], nullptr, 16));
            e.Hwnd = HwndFromHex(f[2]);
            e.Class = FromUtf8(f[3]);
            e.Object = std::stol(f[4]);
            e.Child = std::stol(f[5]);
            e.Role = std::stol(f[6]);
            e.State = LONG(std::stoul(f[7], nullptr, 16));
            e.Name = FromUtf8(f[8]);
            e.Value = FromUtf8(f[9]);
            out.Events.push_back(e);
        } else if (f[0] == "A" && f.size() >= 2) {
            out.Results.push_back(HRESULT(std::stoul(f[1], nullptr, 16)));
        } else if (f[0] == "F") {
            out.Failed.push_back(line);
        }
    }
    return out;
}

// The reader of that bitness, next to this program.
inline std::wstring ReaderPath(int bits) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir = self;
    dir.resize(dir.find_last_of(L"\\/") + 1);
    return dir + L"screen_reader" + std::to_wstring(bits) + L".exe";
}

inline std::wstring HexText(uintptr_t v) {
    wchar_t b[32];
    swprintf(b, 32, L"%llx", static_cast<unsigned long long>(v));
    return b;
}

// One run of the reader: started with its arguments, waited for (`wait`
// runs whatever this thread must keep running meanwhile: the host's loop,
// through which the reader's calls come in), its output read back.
class ReaderRun {
public:
    ReaderRun(int bits, const std::wstring& args) {
        wchar_t dir[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, dir);
        static int serial = 0;
        out_ = std::wstring(dir) + L"tav_reader_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
               std::to_wstring(++serial) + L".txt";
        std::wstring command = L"\"" + ReaderPath(bits) + L"\" \"" + out_ + L"\" " + args;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_);
    }
    ~ReaderRun() {
        if (started_) {
            if (WaitForSingleObject(pi_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi_.hProcess, 1);
            CloseHandle(pi_.hProcess);
            CloseHandle(pi_.hThread);
        }
        if (!getenv("TAV_KEEP_READER_OUTPUT")) DeleteFileW(out_.c_str());
    }
    ReaderRun(const ReaderRun&) = delete;
    ReaderRun& operator=(const ReaderRun&) = delete;

    bool Started() const { return started_; }
    bool Ended() const { return started_ && WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0; }
    // Pumps this thread's messages until the reader ended; its exit code.
    std::optional<DWORD> PumpUntilEnded(int timeoutMs = 60000) {
        if (!started_ || !PumpUntil([this] { return Ended(); }, timeoutMs)) return std::nullopt;
        return ExitCode();
    }
    // Waits without pumping: the host's loop runs on another thread.
    std::optional<DWORD> WaitUntilEnded(int timeoutMs = 60000) {
        if (!started_ || WaitForSingleObject(pi_.hProcess, DWORD(timeoutMs)) != WAIT_OBJECT_0) return std::nullopt;
        return ExitCode();
    }
    // What it has written so far (it writes each event as it reads it).
    ReaderOutput Output() const { return ParseReaderOutput(out_); }

private:
    DWORD ExitCode() const {
        DWORD code = 1;
        GetExitCodeProcess(pi_.hProcess, &code);
        return code;
    }
    bool started_ = false;
    PROCESS_INFORMATION pi_{};
    std::wstring out_;
};

inline std::wstring ReadArgs() { return L"read " + std::to_wstring(GetCurrentProcessId()); }
inline std::wstring ActArgs(HWND hwnd, LONG child) {
    return L"act " + HexText(reinterpret_cast<uintptr_t>(hwnd)) + L" " + std::to_wstring(child);
}

// The reader listening to this process's WinEvents, out of context, from
// the moment it says it hooked them until it is told to stop.
class ReaderListening {
public:
    explicit ReaderListening(int bits)
        : ready_(CreateEventW(nullptr, TRUE, FALSE, Name(L"ready").c_str())),
          stop_(CreateEventW(nullptr, TRUE, FALSE, Name(L"stop").c_str())),
          run_(bits,
               L"listen " + std::to_wstring(GetCurrentProcessId()) + L" " + Name(L"ready") + L" " + Name(L"stop")) {}
    ~ReaderListening() {
        SetEvent(stop_);
        CloseHandle(ready_);
        CloseHandle(stop_);
    }
    ReaderListening(const ReaderListening&) = delete;
    ReaderListening& operator=(const ReaderListening&) = delete;

    // Pumps this thread until the reader's hooks are in.
    bool Ready(int timeoutMs = 30000) {
        return run_.Started() &&
               PumpUntil([this] { return WaitForSingleObject(ready_, 0) == WAIT_OBJECT_0; }, timeoutMs);
    }
    // Tells it to stop and pumps until it has (it reads each event's element
    // through this thread); what it heard.
    // What it heard so far.
    ReaderOutput SoFar() const { return run_.Output(); }
    std::optional<ReaderOutput> Stop() {
        SetEvent(stop_);
        if (run_.PumpUntilEnded() != std::optional<DWORD>(0u)) return std::nullopt;
        return run_.Output();
    }

private:
    static std::wstring Name(const wchar_t* what) {
        return L"tav_reader_" + std::to_wstring(GetCurrentProcessId()) + L"_" + what;
    }
    HANDLE ready_;
    HANDLE stop_;
    ReaderRun run_;
};

// The events a reader listens to.
inline constexpr DWORD kHeardEvents[] = {EVENT_OBJECT_FOCUS, EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_NAMECHANGE,
                                         EVENT_OBJECT_VALUECHANGE};

// The same events heard by an out-of-context hook of this process, each
// element read as the reader reads it: what the module raised, for a system
// that delivers the events to no other process.
class EventsHeardHere {
public:
    EventsHeardHere() {
        sink_ = this;
        for (DWORD e : kHeardEvents)
            hooks_.push_back(SetWinEventHook(e, e, nullptr, &Proc, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT));
    }
    ~EventsHeardHere() {
        for (HWINEVENTHOOK h : hooks_)
            if (h) UnhookWinEvent(h);
        sink_ = nullptr;
    }
    EventsHeardHere(const EventsHeardHere&) = delete;
    EventsHeardHere& operator=(const EventsHeardHere&) = delete;
    const std::vector<HeardEvent>& Events() const { return events_; }

private:
    static void CALLBACK Proc(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
        if (!sink_) return;
        HeardEvent e;
        e.Event = event;
        e.Hwnd = hwnd;
        wchar_t cls[128] = {};
        if (hwnd) GetClassNameW(hwnd, cls, 128);
        e.Class = cls;
        e.Object = object;
        e.Child = child;
        if (const auto read = reading::ReadEventElement(hwnd, object, child)) {
            e.Role = read->Role;
            e.State = read->State;
            e.Name = read->Name;
            e.Value = read->Value;
        }
        sink_->events_.push_back(e);
    }
    static inline EventsHeardHere* sink_ = nullptr;
    std::vector<HWINEVENTHOOK> hooks_;
    std::vector<HeardEvent> events_;
};

// A focusable element a reader can reach: shown, not disabled.
inline bool Focusable(const ReadElement& e) {
    return (e.State & STATE_SYSTEM_FOCUSABLE) && !(e.State & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE));
}

inline std::string Utf8Of(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

inline std::wstring TextOfWindow(HWND hwnd) {
    wchar_t text[256] = {};
    DWORD_PTR n = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 2000, &n);
    return text;
}

inline std::string Describe(const ReadElement& e) {
    char style[16];
    std::snprintf(style, sizeof style, "%08lx", static_cast<unsigned long>(GetWindowLongW(e.Hwnd, GWL_STYLE)));
    return Utf8Of(e.Class) + " (style " + style + ", text \"" + Utf8Of(TextOfWindow(e.Hwnd)) + "\") child " +
           std::to_string(e.Child) + " role " + std::to_string(e.Role) + " \"" + Utf8Of(e.Name) + "\"";
}

// The focusable elements of the module's windows, those without a name,
// and those among them of the standard classes this Wine reads without one
// (`unread`: shown by plain controls of the test's own), left to it.
struct Focusables {
    size_t Count = 0;
    std::vector<std::string> Nameless;
    size_t LeftToWine = 0;
};

inline Focusables CountFocusables(const ReaderOutput& out, HWND plainWindow,
                                  const std::set<std::wstring>& unread = {}) {
    // A tab strip is read by its page tabs, the selected one taking the focus.
    std::set<HWND> namedTabs;
    for (const ReadElement& e : out.Elements)
        if (e.Class == WC_TABCONTROLW && e.Child != CHILDID_SELF && !e.Name.empty()) namedTabs.insert(e.Hwnd);
    Focusables f;
    for (const ReadElement& e : out.Elements) {
        if (!Focusable(e) || (plainWindow && (e.Hwnd == plainWindow || GetAncestor(e.Hwnd, GA_ROOT) == plainWindow)))
            continue;
        ++f.Count;
        if (!e.Name.empty() || (e.Class == WC_TABCONTROLW && namedTabs.count(e.Hwnd))) continue;
        if (unread.count(e.Class)) ++f.LeftToWine;
        else f.Nameless.push_back(Describe(e));
    }
    return f;
}

}  // namespace tav::e2e
