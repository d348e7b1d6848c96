// The one wait of the Windows tests: the thread's message loop runs, as the
// host's loop would, until a condition holds or its deadline has passed.
// Every test waits through this, on a window shown, a message seen or a
// state reached, never for a fixed time.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

namespace tav::e2e {

// Set when the loop took WM_QUIT off the queue: the host loop would end there.
inline bool& QuitSeen() {
    static bool seen = false;
    return seen;
}

// Dispatches what is queued now.
inline void PumpOnce() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            QuitSeen() = true;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Runs the message loop until `done` holds or `timeoutMs` passed; returns
// whether `done` held.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        PumpOnce();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

}  // namespace tav::e2e
