// Form::HeldChanges on real windows: what the model changes while a form
// holds reaches the windows once, at the end, in its final state; a control
// hidden meanwhile gets its place when it is shown again.
#include "win32_test_support.h"

#include <optional>
#include <string>
#include <vector>

#include "../e2e/position_changes.h"
#include "forms/containers.h"

namespace tav::testing {
namespace {

using namespace tav::forms;

using e2e::PositionChanges;

class HeldChangesTest : public Win32Test {};

TEST_F(HeldChangesTest, TheWindowsTakeTheFinalStateOnceAtTheEnd) {
    auto form = MakeForm("Held");
    auto& top = form->Add<Panel>("Top");
    top.Dock(DockStyle::Top);
    top.Size({420, 30});
    auto& bottom = form->Add<Panel>("Bottom");
    bottom.Dock(DockStyle::Bottom);
    bottom.Size({420, 20});
    form->ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(HwndOf(*form)) != 0; }));
    const HWND hwnd = HwndOf(*form), topBar = HwndOf(top), bottomBar = HwndOf(bottom);
    int clientChanges = 0, moves = 0;
    // What a handler reads of the window at each report.
    std::vector<std::string> seen;
    form->ClientSizeChanged += [&] {
        ++clientChanges;
        RECT c{};
        GetClientRect(hwnd, &c);
        seen.push_back("size " + std::to_string(c.right) + " x " + std::to_string(c.bottom));
    };
    form->Move += [&] {
        ++moves;
        RECT r{};
        GetWindowRect(hwnd, &r);
        seen.push_back("move " + std::to_string(r.left) + ", " + std::to_string(r.top));
    };

    PositionChanges count;
    {
        const Form::HeldChanges held(*form);
        form->TopMost(true);
        form->BorderStyle(FormBorderStyle::None);
        form->SetLocation({0, 0});
        form->ClientSize({500, 300});
        form->ClientSize({600, 360});
        bottom.Visible(false);
        // Nothing reached the windows yet, and nothing was reported.
        EXPECT_EQ(count.Of(hwnd), 0);
        EXPECT_EQ(count.Of(topBar), 0);
        EXPECT_TRUE(IsWindowVisible(bottomBar));
        EXPECT_EQ(clientChanges, 0);
        EXPECT_EQ(moves, 0);
    }
    EXPECT_EQ(count.Of(hwnd), 1) << "one SetWindowPos for frame, z-order, place and size";
    EXPECT_EQ(count.Of(topBar), 1);
    EXPECT_EQ(count.Of(bottomBar), 1) << "hidden once, not moved while hidden";
    // Each change reported in order, once the window has taken them all: a
    // handler reads the window as the report says it is. The two sizes in a
    // row (500 x 300, then 600 x 360) are one report, as they would tell the
    // handler the same.
    EXPECT_EQ(seen, (std::vector<std::string>{"size 600 x 360", "move 0, 0", "size 600 x 360"}));

    RECT outer{}, client{};
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(client.right, 600);
    EXPECT_EQ(client.bottom, 360);
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_NE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(RectInParent(topBar).right, 600);
    EXPECT_FALSE(IsWindowVisible(bottomBar));

    // Shown again, held or not, the hidden bar stands where the layout puts
    // it, also when the layout has not changed since it was hidden. It is
    // not moved while hidden, and one call moves and shows it.
    struct Case {
        const char* Name;
        bool Hold;
        forms::Size Client;
    };
    for (const Case& c : {Case{"same size", false, {600, 360}}, Case{"new size", false, {620, 380}},
                          Case{"new size, held", true, {640, 400}}}) {
        SCOPED_TRACE(c.Name);
        bottom.Visible(false);
        count.Clear();
        form->ClientSize(c.Client);
        EXPECT_EQ(count.Of(bottomBar), 0) << "moved while hidden";
        {
            std::optional<Form::HeldChanges> held;
            if (c.Hold) held.emplace(*form);
            bottom.Visible(true);
        }
        EXPECT_EQ(count.Of(bottomBar), 1);
        const RECT r = RectInParent(bottomBar);
        EXPECT_TRUE(IsWindowVisible(bottomBar));
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.right, c.Client.Width);
        EXPECT_EQ(r.top, c.Client.Height - 20);
        EXPECT_EQ(r.bottom, c.Client.Height);
    }
}

}  // namespace
}  // namespace tav::testing
