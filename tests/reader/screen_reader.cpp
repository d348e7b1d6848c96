// A screen reader of its own, run as a process beside a host: it reads the
// host's windows only through the system's accessibility calls, as a reader
// does, and writes what it read to a file, one element or event a line
// (UTF-8, fields split by tabs), for the end-to-end tests to check.
//
//   screen_reader OUT read PID
//       every shown window of process PID (0: of every other process) and
//       its descendants: the object
//       AccessibleObjectFromWindow gives for its client area, then the
//       object's children, depth first. A line per element:
//       E depth hwnd class child role state name value action x,y,w,h
//   screen_reader OUT act HWND CHILD
//       the default action of one element; a line: A hresult
//   screen_reader OUT listen PID READY STOP
//       out-of-context WinEvents of process PID (focus, name, value and
//       state changes) until the named event STOP is set, after setting the
//       named event READY; a line per event with the element it names:
//       V event hwnd class child role state name value
// The program exits 0 when it could do what it was asked.
#include <windows.h>
#include <objbase.h>
#include <oleacc.h>
#include <oleauto.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "msaa_values.h"

namespace {

using tav::reading::Child;

std::string Utf8(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// A text as one field: tabs and line breaks would split the line.
std::string Field(std::wstring w) {
    for (wchar_t& c : w)
        if (c == L'\t' || c == L'\r' || c == L'\n') c = L' ';
    return Utf8(w);
}

std::string Hex(unsigned long long v) {
    char b[32];
    std::snprintf(b, sizeof b, "%llx", v);
    return b;
}

std::string HwndText(HWND h) { return Hex(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(h))); }

std::wstring ClassOf(HWND h) {
    wchar_t cls[128] = {};
    if (h) GetClassNameW(h, cls, 128);
    return cls;
}

// One element as the fields of its line.
std::string Describe(const tav::reading::ElementText& e) {
    return std::to_string(e.Role) + "\t" + Hex(static_cast<unsigned long>(e.State)) + "\t" + Field(e.Name) + "\t" +
           Field(e.Value) + "\t" + Field(e.Action) + "\t" + std::to_string(e.X) + "," + std::to_string(e.Y) + "," +
           std::to_string(e.Width) + "," + std::to_string(e.Height);
}

// The window an object stands for, when it tells.
HWND WindowOf(IAccessible& object) {
    HWND hwnd = nullptr;
    if (FAILED(WindowFromAccessibleObject(&object, &hwnd))) return nullptr;
    return hwnd;
}

class Reader {
public:
    explicit Reader(FILE* out) : out_(out) {}

    void Window(HWND hwnd) {
        IAccessible* object = nullptr;
        const HRESULT hr = AccessibleObjectFromWindow(hwnd, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                      reinterpret_cast<void**>(&object));
        if (FAILED(hr) || !object) {
            std::fprintf(out_, "F\t%s\t%s\t%lx\n", HwndText(hwnd).c_str(), Field(ClassOf(hwnd)).c_str(),
                         static_cast<unsigned long>(hr));
            return;
        }
        Walk(*object, hwnd, 0);
        object->Release();
    }

private:
    // The element itself, then its children: simple elements by id, objects
    // of their own by recursion, but for the objects of other windows,
    // which are read as windows of their own.
    void Walk(IAccessible& object, HWND hwnd, int depth) {
        Line(depth, hwnd, CHILDID_SELF, object);
        if (depth >= 6 || ++elements_ > 5000) return;
        LONG count = 0;
        if (FAILED(object.get_accChildCount(&count)) || count <= 0) return;
        std::vector<VARIANT> children(static_cast<size_t>(count));
        LONG got = 0;
        if (FAILED(AccessibleChildren(&object, 0, count, children.data(), &got))) got = 0;
        for (LONG i = 0; i < got; ++i) {
            VARIANT& c = children[size_t(i)];
            if (c.vt == VT_I4) {
                Line(depth + 1, hwnd, c.lVal, object);
            } else if (c.vt == VT_DISPATCH && c.pdispVal) {
                IAccessible* sub = nullptr;
                if (SUCCEEDED(c.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&sub)))) {
                    const HWND owner = WindowOf(*sub);
                    if (owner == hwnd || !owner) Walk(*sub, hwnd, depth + 1);
                    sub->Release();
                }
            }
            VariantClear(&c);
        }
    }
    void Line(int depth, HWND hwnd, LONG id, IAccessible& object) {
        std::fprintf(out_, "E\t%d\t%s\t%s\t%ld\t%s\n", depth, HwndText(hwnd).c_str(), Field(ClassOf(hwnd)).c_str(),
                     static_cast<long>(id), Describe(tav::reading::ReadElementText(object, id)).c_str());
    }

    FILE* out_;
    int elements_ = 0;
};

// The shown windows of a process: its top-level windows and all their
// descendants, in the window tree's order.
std::vector<HWND> WindowsOf(DWORD pid) {
    struct Collect {
        DWORD Pid;
        std::vector<HWND> Found;
        static BOOL CALLBACK Child(HWND w, LPARAM p) {
            if (IsWindowVisible(w)) reinterpret_cast<Collect*>(p)->Found.push_back(w);
            return TRUE;
        }
        static BOOL CALLBACK Top(HWND w, LPARAM p) {
            auto& c = *reinterpret_cast<Collect*>(p);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            const bool wanted = c.Pid ? owner == c.Pid : owner != GetCurrentProcessId();
            if (!wanted || !IsWindowVisible(w)) return TRUE;
            c.Found.push_back(w);
            EnumChildWindows(w, &Child, p);
            return TRUE;
        }
    } collect{pid, {}};
    EnumWindows(&Collect::Top, reinterpret_cast<LPARAM>(&collect));
    return collect.Found;
}

// ---- listening ----

FILE* g_events = nullptr;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    const auto element = tav::reading::ReadEventElement(hwnd, object, child);
    std::fprintf(g_events, "V\t%lx\t%s\t%s\t%ld\t%ld\t%s\n", static_cast<unsigned long>(event), HwndText(hwnd).c_str(),
                 Field(ClassOf(hwnd)).c_str(), static_cast<long>(object), static_cast<long>(child),
                 Describe(element.value_or(tav::reading::ElementText{})).c_str());
    std::fflush(g_events);
}

bool Listen(FILE* out, DWORD pid, const wchar_t* ready, const wchar_t* stop) {
    HANDLE readyEvent = OpenEventW(EVENT_MODIFY_STATE, FALSE, ready);
    HANDLE stopEvent = OpenEventW(SYNCHRONIZE, FALSE, stop);
    if (!readyEvent || !stopEvent) return false;
    g_events = out;
    // The events come in through this thread's message queue: it exists first.
    MSG first;
    PeekMessageW(&first, nullptr, 0, 0, PM_NOREMOVE);
    std::vector<HWINEVENTHOOK> hooks;
    for (DWORD e : {EVENT_OBJECT_FOCUS, EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE}) {
        HWINEVENTHOOK h =
            SetWinEventHook(e, e, nullptr, &OnEvent, pid, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
        if (!h) return false;
        hooks.push_back(h);
    }
    SetEvent(readyEvent);
    // The events come in as messages of this thread.
    for (;;) {
        const DWORD r = MsgWaitForMultipleObjects(1, &stopEvent, FALSE, 30000, QS_ALLINPUT);
        if (r != WAIT_OBJECT_0 + 1) break;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    // What was sent before the stop comes in still.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    for (HWINEVENTHOOK h : hooks) UnhookWinEvent(h);
    CloseHandle(readyEvent);
    CloseHandle(stopEvent);
    return true;
}

HWND ParseHwnd(const wchar_t* text) { return reinterpret_cast<HWND>(uintptr_t(wcstoull(text, nullptr, 16))); }

int Run(int argc, wchar_t** argv) {
    if (argc < 4) return 2;
    FILE* out = _wfopen(argv[1], L"wb");
    if (!out) return 3;
    const std::wstring command = argv[2];
    bool ok = false;
    if (command == L"read") {
        Reader reader(out);
        for (HWND w : WindowsOf(DWORD(wcstoul(argv[3], nullptr, 10)))) reader.Window(w);
        ok = true;
    } else if (command == L"act" && argc >= 5) {
        IAccessible* object = nullptr;
        HRESULT hr = AccessibleObjectFromWindow(ParseHwnd(argv[3]), DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&object));
        if (object) {
            hr = object->accDoDefaultAction(Child(LONG(wcstol(argv[4], nullptr, 10))));
            object->Release();
        }
        std::fprintf(out, "A\t%lx\n", static_cast<unsigned long>(hr));
        ok = true;
    } else if (command == L"listen" && argc >= 6) {
        ok = Listen(out, DWORD(wcstoul(argv[3], nullptr, 10)), argv[4], argv[5]);
    }
    std::fclose(out);
    return ok ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // A reader's thread, as any client of the accessibility calls, is in an apartment.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int rc = Run(argc, argv);
    if (SUCCEEDED(com)) CoUninitialize();
    return rc;
}
