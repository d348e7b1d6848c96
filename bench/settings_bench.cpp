// The settings dialog: open (built, shown and painted), the first switch to
// each page, close; against a raw program that makes the same windows (the
// classes, styles, places, texts and entries found in the dialog's own tree)
// with plain calls at the same moments.
#include "sections.h"

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>

#include "bench_support.h"
#include "forms/containers.h"
#include "module/session.h"
#include "settings/env_config.h"
#include "settings_dialog/env_config_form.h"

namespace bench {
namespace {

HWND HwndOf(tav::forms::Control& c) { return reinterpret_cast<HWND>(c.Handle()); }

// What each step made: the windows that appeared.
struct Steps {
    std::vector<WindowRecord> All;
    std::vector<std::vector<WindowRecord>> Made;  // [0] open, [1..] page switches
};

struct Timings {
    std::vector<std::vector<double>> Step;  // open, pages..., close
};

void MeasureModule(tav::forms::Platform& platform, int cycles, Timings& t, Steps* steps) {
    const std::shared_ptr<tav::Session> session = tav::Session::Make(platform);
    for (int i = 0; i < cycles; ++i) {
        double t0 = Now();
        auto form = std::make_unique<tav::EnvConfigForm>(session);
        form->ShowWindow();
        const HWND top = HwndOf(*form);
        Settle(top);
        t.Step[0].push_back(Now() - t0);
        std::vector<WindowRecord> before;
        if (steps) {
            before = CaptureTree(top);
            steps->Made.push_back(before);
        }
        const int pages = form->Tab->PageCount();
        for (int p = 1; p < pages; ++p) {
            t0 = Now();
            form->Tab->SelectedIndex(p);
            Settle(top);
            t.Step[size_t(p)].push_back(Now() - t0);
            if (steps) {
                std::vector<WindowRecord> after = CaptureTree(top);
                steps->Made.push_back(NewWindows(before, after));
                before = std::move(after);
            }
        }
        if (steps) steps->All = before;
        t0 = Now();
        form->Close();
        form.reset();
        Settle();
        t.Step.back().push_back(Now() - t0);
    }
}

void MeasureRaw(const Steps& steps, int cycles, Timings& t, HFONT font) {
    // The main tab control: the one right in the dialog (the controller
    // tabs sit inside pages); its pages are the frames beside it.
    size_t tab = 0;
    while (tab < steps.All.size() && (steps.All[tab].Class != WC_TABCONTROLW || steps.All[tab].Parent != 0)) ++tab;
    for (int i = 0; i < cycles; ++i) {
        std::vector<HWND> made;
        double t0 = Now();
        MakeRaw(steps.All, steps.Made[0], made, font);
        const HWND top = made[0];
        Settle(top);
        t.Step[0].push_back(Now() - t0);
        for (size_t p = 1; p < steps.Made.size(); ++p) {
            t0 = Now();
            // The page shown so far goes; the new page's windows come.
            for (size_t k = 0; k < steps.All.size(); ++k) {
                const WindowRecord& r = steps.All[k];
                if (made[k] && r.Parent == steps.All[tab].Parent && int(k) != int(tab) && r.Class == L"TavTabPage" &&
                    IsWindowVisible(made[k]))
                    ShowWindow(made[k], SW_HIDE);
            }
            MakeRaw(steps.All, steps.Made[p], made, font);
            if (made[tab]) SendMessageW(made[tab], TCM_SETCURSEL, p, 0);
            Settle(top);
            t.Step[p].push_back(Now() - t0);
        }
        t0 = Now();
        DestroyWindow(top);
        Settle();
        t.Step.back().push_back(Now() - t0);
    }
}

}  // namespace

void SettingsDialogSection(tav::forms::Platform& platform, int cycles) {
    PrintHeader("Settings dialog (the raw program makes the same windows with plain calls)");
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    Steps steps;
    Timings warm{std::vector<std::vector<double>>(8)};
    MeasureModule(platform, 1, warm, &steps);
    const size_t count = steps.Made.size() + 1;  // open, switches, close
    Timings ours{std::vector<std::vector<double>>(count)}, raw{std::vector<std::vector<double>>(count)};
    // One cycle of each in turn, so that both meet the same load of the
    // machine and the display.
    for (int i = 0; i < cycles; ++i) {
        MeasureModule(platform, 1, ours, nullptr);
        MeasureRaw(steps, 1, raw, font);
    }
    char label[80], baseline[80];
    for (size_t s = 0; s < count; ++s) {
        if (s == 0) std::snprintf(label, sizeof label, "open");
        else if (s + 1 == count) std::snprintf(label, sizeof label, "close");
        else std::snprintf(label, sizeof label, "first switch to page %zu", s + 1);
        const size_t windows = s + 1 == count ? steps.All.size() : steps.Made[s].size();
        std::snprintf(baseline, sizeof baseline, "raw, %zu windows", windows);
        PrintRow(label, Median(ours.Step[s]), baseline, Median(raw.Step[s]));
    }
}

}  // namespace bench
