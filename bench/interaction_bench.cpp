// What the user's actions on the main window and the small widgets cost,
// each against a raw program that brings the same windows to the same
// state with plain calls:
//   the window sizes 1.0, 1.25 and 1.6 and full screen in and out, chosen
//   as the menu does, against a copy of the window tree that gets the final
//   style once and its final rectangle in one SetWindowPos, each bar hidden,
//   or placed and shown, in one call, its letterbox painted black when it
//   enters full screen and all of it repainted when it leaves;
//   a top-level menu dropped down and closed, against TrackPopupMenuEx of a
//   menu with the same items;
//   a key typed into a hotkey box, against an edit control that gets the
//   same messages and the key's name;
//   the still-image options dialog opened and closed, against the same
//   windows made and destroyed.
// The module runs linked into this program, on the platform ui.dll uses.
#include "sections.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "forms/form.h"
#include "forms/menu_strip.h"
#include "host/module_holder.h"
#include "main_window/main_form.h"
#include "platform/win32/menu_strip_peer.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_peer.h"
#include "tavui.h"
#include "widgets/hotkey_button.h"
#include "widgets/ss_config_form.h"

namespace bench {
namespace {

HWND HwndOf(const tav::forms::Control& c) {
    tav::win32::WindowPeer* peer = tav::win32::WindowPeer::Of(c);
    return peer ? peer->Hwnd() : nullptr;
}

extern "C" TAVLIB_RESULT TAVUI_CALL Accept(TAVLIB_UI_EVENT, void*, void*, void*, void*) { return TAVLIB_RESULT_OK; }

// The frame and the bars as one display mode leaves them.
struct FrameState {
    LONG Style = 0, ExStyle = 0;
    RECT Outer{};
    std::vector<RECT> Bars;  // in the frame's client coordinates
    bool BarsShown = true;
};

RECT InParent(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

FrameState StateOf(HWND top, const std::vector<HWND>& bars) {
    FrameState s{GetWindowLongW(top, GWL_STYLE), GetWindowLongW(top, GWL_EXSTYLE), {}, {}, true};
    GetWindowRect(top, &s.Outer);
    for (HWND b : bars) {
        s.Bars.push_back(InParent(b));
        s.BarsShown = s.BarsShown && IsWindowVisible(b);
    }
    return s;
}

// What a program that knows the final state does.
void Reach(HWND top, const std::vector<HWND>& bars, const FrameState& from, const FrameState& to) {
    if (!to.BarsShown && from.BarsShown)
        for (HWND b : bars) ShowWindow(b, SW_HIDE);
    const bool frame = from.Style != to.Style || from.ExStyle != to.ExStyle;
    if (frame) {
        SetWindowLongW(top, GWL_STYLE, to.Style);
        SetWindowLongW(top, GWL_EXSTYLE, to.ExStyle);
    }
    const bool zorder = (from.ExStyle ^ to.ExStyle) & WS_EX_TOPMOST;
    const HWND after = (to.ExStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_NOTOPMOST;
    const RECT& o = to.Outer;
    SetWindowPos(top, after, o.left, o.top, o.right - o.left, o.bottom - o.top,
                 (zorder ? 0 : SWP_NOZORDER) | (frame ? SWP_FRAMECHANGED : 0) | SWP_NOACTIVATE);
    // Into full screen the letterbox around the picture is the window's to
    // paint black, all of it, whatever the earlier frame left there; out of
    // it the window repaints at once, as the module's does.
    if (from.BarsShown != to.BarsShown) InvalidateRect(top, nullptr, TRUE);
    if (!to.BarsShown) return;
    for (size_t i = 0; i < bars.size(); ++i) {
        const RECT& r = to.Bars[i];
        if (from.BarsShown && EqualRect(&r, &from.Bars[i])) continue;
        SetWindowPos(bars[i], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | (from.BarsShown ? 0 : SWP_SHOWWINDOW));
    }
}

void Activate(HWND top) {
    SetForegroundWindow(top);
    Settle(top);
}

// Closes the menu as soon as its loop has nothing left to do: shown and
// painted.
LRESULT CALLBACK EndMenuWhenIdle(int code, WPARAM wParam, LPARAM lParam) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && m->message == WM_ENTERIDLE && m->wParam == MSGF_MENU) EndMenu();
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct Step {
    const char* Name;
    void (tav::MainForm::*Command)();
};
constexpr Step kSteps[] = {
    {"window size 1.25", &tav::MainForm::WindowSVGAMenuItem_Click},
    {"window size 1.6", &tav::MainForm::WindowXGAMenuItem_Click},
    {"window size 1.0", &tav::MainForm::WindowVGAMenuItem_Click},
    {"full screen in", &tav::MainForm::FullScreenMenuItem_Click},
    {"full screen out (to 1.0)", &tav::MainForm::WindowVGAMenuItem_Click},
};
constexpr size_t kStepCount = sizeof kSteps / sizeof kSteps[0];

// The top-level menu "画面モード" as a plain popup menu.
HMENU PlainMenuLike(const tav::forms::MenuItem& top) {
    HMENU menu = CreatePopupMenu();
    UINT id = 1;
    for (const auto& item : top.Items()) {
        if (!item->Visible()) continue;
        const std::wstring text = tav::win32::Widen(item->Text());
        if (item->HasShownItems()) {
            HMENU sub = CreatePopupMenu();
            for (const auto& inner : item->Items())
                if (inner->Visible()) AppendMenuW(sub, MF_STRING, id++, tav::win32::Widen(inner->Text()).c_str());
            AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
        } else {
            AppendMenuW(menu, MF_STRING, id++, text.c_str());
        }
    }
    return menu;
}

}  // namespace

void MainWindowActionsSection(int cycles) {
    PrintHeader("Main window actions (the raw program brings a copy of the windows to the same state)");
    for (int s = 0; s < tav::EventTable::Slots; ++s) TAVUI_AttachEventFunc(TAVLIB_UI_EVENT(s), &Accept);
    if (TAVUI_Init() != TAVLIB_RESULT_OK) return;
    tav::MainForm& main = *tav::UI.Main;
    TAVUI_SetConfig(TAVLIB_UI_CONFIG_WINDOW, reinterpret_cast<void*>(TAVLIB_UI_WINDOW_SHOW), nullptr, nullptr);
    const HWND top = HwndOf(main);
    Settle(top);
    main.CheckWindowVGAMenu();
    const std::vector<HWND> bars = {HwndOf(*main.MainMenu), HwndOf(*main.MainStatus)};

    // The states each step leaves, from a first round.
    std::vector<FrameState> states = {StateOf(top, bars)};
    for (const Step& s : kSteps) {
        (main.*s.Command)();
        Settle(top);
        states.push_back(StateOf(top, bars));
    }
    const std::vector<WindowRecord> tree = CaptureTree(top);
    std::vector<HWND> made;
    MakeRaw(tree, tree, made, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    std::vector<HWND> rawBars;
    for (HWND b : bars)
        for (size_t k = 0; k < tree.size(); ++k)
            if (tree[k].Original == b) rawBars.push_back(made[k]);
    Settle(made[0]);

    std::vector<std::vector<double>> ours(kStepCount), raw(kStepCount);
    for (int i = 0; i < cycles; ++i) {
        for (size_t k = 0; k < kStepCount; ++k) {
            // Each acts as the active window, as the user's window does
            // (the system does more for the active window's changes).
            Activate(top);
            double t0 = Now();
            (main.*kSteps[k].Command)();
            Settle(top);
            ours[k].push_back(Now() - t0);
            Activate(made[0]);
            t0 = Now();
            Reach(made[0], rawBars, states[k], states[k + 1]);
            Settle(made[0]);
            raw[k].push_back(Now() - t0);
        }
    }
    for (size_t k = 0; k < kStepCount; ++k)
        PrintRow(kSteps[k].Name, Median(ours[k]), "raw, one SetWindowPos (+ style)", Median(raw[k]));

    // A menu dropped down and closed: the bar's first item, as a click opens it.
    auto* bar = dynamic_cast<tav::win32::MenuStripPeer*>(tav::win32::WindowPeer::Of(*main.MainMenu));
    const HMENU plain = PlainMenuLike(*main.DisplayModeMenuItem);
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &EndMenuWhenIdle, nullptr, GetCurrentThreadId());
    std::vector<double> menuOurs, menuRaw;
    RECT item{};
    GetWindowRect(bars[0], &item);
    for (int i = 0; i <= cycles; ++i) {
        double t0 = Now();
        if (bar) bar->AccessibleDefaultAction(0);
        Settle(top);
        if (i > 0) menuOurs.push_back(Now() - t0);
        t0 = Now();
        TrackPopupMenuEx(plain, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL | TPM_LEFTBUTTON, item.left,
                         item.bottom, made[0], nullptr);
        Settle(made[0]);
        if (i > 0) menuRaw.push_back(Now() - t0);
    }
    UnhookWindowsHookEx(hook);
    DestroyMenu(plain);
    PrintRow("first menu of the bar dropped down, closed", Median(menuOurs), "raw, TrackPopupMenuEx", Median(menuRaw));

    DestroyWindow(made[0]);
    TAVUI_Term();
    Settle();
    for (int s = 0; s < tav::EventTable::Slots; ++s) TAVUI_DetachEventFunc(TAVLIB_UI_EVENT(s));
}

void WidgetsSection(tav::forms::Platform& platform, int cycles) {
    PrintHeader("Hotkey box and still-image options dialog");
    // A key typed into a hotkey box: press and release of F5, then A.
    {
        tav::forms::Form form(platform, "HotkeyBench");
        form.ClientSize({200, 60});
        auto& box = form.Add<tav::HotkeyButton>();
        box.Bounds({10, 10, 150, 20});
        form.ShowWindow();
        const HWND top = HwndOf(form);
        Settle(top);
        const HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_READONLY, 10, 35,
                                          150, 20, top, nullptr, GetModuleHandleW(nullptr), nullptr);
        Settle(top);
        std::vector<double> ours, raw;
        const WORD keys[] = {VK_F5, 'A'};
        for (int i = 0; i <= cycles; ++i) {
            for (WORD key : keys) {
                const LPARAM scan = LPARAM(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
                double t0 = Now();
                const HWND target = HwndOf(box);
                SetFocus(target);
                PostMessageW(target, WM_KEYDOWN, key, scan | 1);
                PostMessageW(target, WM_KEYUP, key, scan | 1 | (3u << 30));
                Settle(top);
                if (i > 0) ours.push_back(Now() - t0);
                const std::wstring name = tav::win32::Widen(box.Text());
                t0 = Now();
                SetFocus(edit);
                PostMessageW(edit, WM_KEYDOWN, key, scan | 1);
                PostMessageW(edit, WM_KEYUP, key, scan | 1 | (3u << 30));
                Settle(top);
                SetWindowTextW(edit, name.c_str());
                Settle(top);
                if (i > 0) raw.push_back(Now() - t0);
            }
        }
        PrintRow("key typed into a hotkey box", Median(ours), "raw, edit control + its text", Median(raw));
        DestroyWindow(edit);
        form.Close();
        Settle();
    }
    // The still-image options dialog: opened (built, shown, painted), closed.
    {
        const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        std::vector<WindowRecord> tree;
        {
            tav::SSConfigForm form(platform);
            form.ShowWindow();
            Settle(HwndOf(form));
            tree = CaptureTree(HwndOf(form));
            form.Close();
        }
        Settle();
        std::vector<double> openOurs, closeOurs, openRaw, closeRaw;
        for (int i = 0; i < cycles; ++i) {
            double t0 = Now();
            auto form = std::make_unique<tav::SSConfigForm>(platform);
            form->ShowWindow();
            Settle(HwndOf(*form));
            openOurs.push_back(Now() - t0);
            t0 = Now();
            form->Close();
            form.reset();
            Settle();
            closeOurs.push_back(Now() - t0);

            std::vector<HWND> made;
            t0 = Now();
            MakeRaw(tree, tree, made, font);
            Settle(made[0]);
            openRaw.push_back(Now() - t0);
            t0 = Now();
            DestroyWindow(made[0]);
            Settle();
            closeRaw.push_back(Now() - t0);
        }
        char baseline[64];
        std::snprintf(baseline, sizeof baseline, "raw, %zu windows", tree.size());
        PrintRow("still-image options: open", Median(openOurs), baseline, Median(openRaw));
        PrintRow("still-image options: close", Median(closeOurs), baseline, Median(closeRaw));
    }
}

}  // namespace bench
