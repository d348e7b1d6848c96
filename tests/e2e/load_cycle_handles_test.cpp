// A host may load and free ui.dll as often as it likes: every cycle, with or
// without a session inside, gives back every handle and every TLS slot it
// took. What loading the system DLLs that ui.dll imports costs is the
// baseline, measured in the same process.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tavui.h"
#include "ui_module.h"

namespace tav::e2e {
namespace {

constexpr int kCycles = 200;

// The handles of this process, counted in the system's handle table:
// GetProcessHandleCount answers 0 under Wine whatever is open.
long HandleCount() {
    using QuerySystemInformation = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
    constexpr ULONG kExtendedHandleInformation = 64;
    constexpr LONG kInfoLengthMismatch = LONG(0xC0000004);
    struct Entry {
        void* Object;
        ULONG_PTR ProcessId;
        ULONG_PTR Handle;
        ULONG GrantedAccess;
        USHORT BackTraceIndex;
        USHORT ObjectType;
        ULONG Attributes;
        ULONG Reserved;
    };
    struct Table {
        ULONG_PTR Count;
        ULONG_PTR Reserved;
        Entry Entries[1];
    };
    static const auto query = reinterpret_cast<QuerySystemInformation>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return -1;
    std::vector<unsigned char> buffer(1 << 16);
    LONG status = 0;
    ULONG needed = 0;
    while ((status = query(kExtendedHandleInformation, buffer.data(), ULONG(buffer.size()), &needed)) ==
           kInfoLengthMismatch)
        buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed));
    if (status != 0) return -1;
    const auto* table = reinterpret_cast<const Table*>(buffer.data());
    const ULONG_PTR self = GetCurrentProcessId();
    long count = 0;
    for (ULONG_PTR i = 0; i < table->Count; ++i) count += table->Entries[i].ProcessId == self;
    return count;
}

// The thread-local storage slots still free: every one taken, then given
// back.
long FreeTlsSlots() {
    std::vector<DWORD> taken;
    for (DWORD slot; (slot = TlsAlloc()) != TLS_OUT_OF_INDEXES;) taken.push_back(slot);
    for (DWORD slot : taken) TlsFree(slot);
    return long(taken.size());
}

// What kCycles runs of one cycle leave taken: handles and TLS slots. One run
// before the counts are taken: what a first load sets up once (the loader's
// caches, the system DLLs' own state) is no cost of a cycle.
struct CycleCost {
    long Handles = 0;
    long TlsSlots = 0;
};

CycleCost CostOf(const std::function<void()>& cycle) {
    cycle();
    const long handles = HandleCount();
    const long slots = FreeTlsSlots();
    for (int i = 0; i < kCycles; ++i) cycle();
    return {HandleCount() - handles, slots - FreeTlsSlots()};
}

// One load and free of the copy; `inside` runs while it is loaded.
void LoadAndFree(const ModuleCopy& copy, const std::function<void(HMODULE)>& inside) {
    HMODULE module = LoadLibraryW(copy.Path().c_str());
    ASSERT_NE(module, nullptr) << "cannot load " << Utf8(copy.Path()) << " (error " << GetLastError() << ")";
    inside(module);
    FreeLibrary(module);
}

void LoadAndFreeSystemDlls() {
    for (const char* name : kSystemDlls) {
        if (HMODULE module = LoadLibraryA(name)) FreeLibrary(module);
    }
}

template <typename F>
F Export(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// A session as a host runs one: TAVUI_Init, the messages the main window
// posts, TAVUI_Term.
void RunSession(HMODULE module) {
    auto init = Export<decltype(&TAVUI_Init)>(module, "TAVUI_Init");
    auto term = Export<decltype(&TAVUI_Term)>(module, "TAVUI_Term");
    ASSERT_TRUE(init && term);
    EXPECT_EQ(init(), TAVLIB_RESULT_OK);
    PumpMessages();
    EXPECT_EQ(term(), TAVLIB_RESULT_OK);
    PumpMessages();
}

struct CycleCase {
    const char* Name;
    void (*Inside)(HMODULE);
};

const CycleCase kCycleCases[] = {
    {"load and free", [](HMODULE) {}},
    {"load, session, free", RunSession},
};

TEST(LoadCycles, GiveBackEveryHandleAndTlsSlot) {
    ModuleCopy copy(L"ui_load_cycle_");
    ASSERT_TRUE(copy.Copied()) << "cannot copy ui.dll to " << Utf8(copy.Path()) << " (error " << GetLastError() << ")";
    // The count must see a handle at all, or every figure below is 0.
    const long empty = HandleCount();
    long one = 0;
    {
        const std::unique_ptr<void, decltype(&CloseHandle)> event(CreateEventW(nullptr, TRUE, FALSE, nullptr),
                                                                  &CloseHandle);
        one = HandleCount();
    }
    ASSERT_EQ(one - empty, 1) << "the handle count does not see a new event";

    const CycleCost baseline = CostOf(LoadAndFreeSystemDlls);
    std::printf("system DLLs: %ld handles and %ld TLS slots left by %d cycles\n", baseline.Handles, baseline.TlsSlots,
                kCycles);
    for (const CycleCase& c : kCycleCases) {
        const CycleCost cost = CostOf([&] { LoadAndFree(copy, c.Inside); });
        std::printf("ui.dll, %s: %ld handles and %ld TLS slots left by %d cycles\n", c.Name, cost.Handles,
                    cost.TlsSlots, kCycles);
        EXPECT_LE(cost.Handles, baseline.Handles) << c.Name << ": handles left by " << kCycles << " cycles";
        EXPECT_LE(cost.TlsSlots, baseline.TlsSlots) << c.Name << ": TLS slots left by " << kCycles << " cycles";
    }
}

}  // namespace
}  // namespace tav::e2e
