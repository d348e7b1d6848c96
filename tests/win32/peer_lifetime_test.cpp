// Windows that go away under their own handlers, and create/show/destroy
// cycles that must give back every GDI and USER object.
#include "win32_test_support.h"

#include <commctrl.h>

#include "../e2e/gui_resources.h"
#include "forms/button.h"
#include "forms/combo_box.h"
#include "forms/containers.h"
#include "forms/label.h"
#include "forms/list_view.h"
#include "forms/menu_strip.h"
#include "forms/text_box.h"
#include "forms/timer.h"
#include "forms/tool_strip.h"

namespace tav::testing {
namespace {

using namespace tav::forms;

// How the handler lets go of its form: at once, or as the host's Term does.
enum class Drop { Now, Deferred };

class DroppedUnderItsHandler : public Win32Test, public ::testing::WithParamInterface<Drop> {
protected:
    void DropForm() {
        if (GetParam() == Drop::Now) form.reset();
        else platform.DeferDelete(std::move(form));
    }
    std::unique_ptr<Form> form;
};

TEST_P(DroppedUnderItsHandler, ButtonClick) {
    form = MakeForm("Dropped");
    auto& button = form->Add<Button>("CloseButton");
    button.Bounds({10, 10, 80, 24});
    button.Click += [this] { DropForm(); };
    form->ShowWindow();
    const HWND window = HwndOf(*form);
    const HWND buttonWindow = HwndOf(button);
    SendMessageW(buttonWindow, BM_CLICK, 0, 0);
    Settle();
    EXPECT_EQ(form, nullptr);
    EXPECT_FALSE(IsWindow(buttonWindow));
    EXPECT_FALSE(IsWindow(window));
}

TEST_P(DroppedUnderItsHandler, KeyDownOnTheFormItself) {
    form = MakeForm("Dropped");
    form->KeyDown += [this](KeyEventArgs& e) {
        DropForm();
        e.Handled = true;
    };
    form->ShowWindow();
    const HWND window = HwndOf(*form);
    PostMessageW(window, WM_KEYDOWN, 'Q', 0);
    PostMessageW(window, WM_CHAR, 'q', 0);
    Settle();
    EXPECT_EQ(form, nullptr);
    EXPECT_FALSE(IsWindow(window));
}

TEST_P(DroppedUnderItsHandler, CommandOfTheMenuBar) {
    form = MakeForm("Dropped");
    auto& menu = form->Add<MenuStrip>("Menu");
    menu.Bounds({0, 0, 420, 24});
    menu.Dock(DockStyle::Top);
    MenuItem& exit = menu.Add("ExitItem", "終了");
    int deactivations = 0;
    menu.MenuDeactivate += [&] { ++deactivations; };
    exit.Click += [this] { DropForm(); };
    form->ShowWindow();
    const HWND window = HwndOf(*form);
    const HWND bar = HwndOf(menu);
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    Settle();
    EXPECT_EQ(form, nullptr);
    EXPECT_FALSE(IsWindow(window));
    // Deferred, the bar still closes; dropped at once, nothing is left to tell.
    EXPECT_EQ(deactivations, GetParam() == Drop::Deferred ? 1 : 0);
}

TEST_P(DroppedUnderItsHandler, TimerTickOfAFormTimer) {
    form = MakeForm("Dropped");
    form->ShowWindow();
    const HWND window = HwndOf(*form);
    auto timer = std::make_unique<Timer>(platform);
    timer->Interval = 10;
    int ticks = 0;
    timer->Tick += [&] {
        ++ticks;
        DropForm();
        timer->Stop();
    };
    timer->Start();
    PumpUntil([&] { return ticks > 0; });
    Pump(40);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(IsWindow(window));
}

INSTANTIATE_TEST_SUITE_P(Drops, DroppedUnderItsHandler, ::testing::Values(Drop::Now, Drop::Deferred),
                         [](const auto& info) { return info.param == Drop::Now ? "Now" : "Deferred"; });

// A dialog-sized form with about thirty controls of every kind.
std::unique_ptr<Form> BuildBusyForm(Platform& platform, ImageList& lamps) {
    auto form = std::make_unique<Form>(platform, "Busy");
    form->Text("環境設定");
    form->ClientSize({500, 420});
    form->StartPosition = FormStartPosition::Manual;
    form->SetLocation({40, 40});
    auto& menu = form->Add<MenuStrip>("Menu");
    menu.Bounds({0, 0, 500, 24});
    menu.Dock(DockStyle::Top);
    menu.Add("File", "ファイル").Add("Open", "開く");
    menu.Add("Help", "ヘルプ").Alignment = ItemAlignment::Right;
    auto& status = form->Add<StatusStrip>("Status");
    status.Bounds({0, 398, 500, 22});
    status.Dock(DockStyle::Bottom);
    status.Images = &lamps;
    status.AddItem(std::make_unique<ToolStripLabel>("Misc")).Spring = true;
    auto& lamp = status.AddItem(std::make_unique<ToolStripLabel>("Lamp"));
    lamp.ImageOnly = true;
    lamp.ImageIndex(0);
    auto& tool = form->Add<ToolStrip>("Tool");
    tool.Bounds({0, 24, 500, 28});
    tool.Dock(DockStyle::Top);
    tool.Images = &lamps;
    auto& list = tool.AddItem(std::make_unique<ToolStripComboBox>("DriveList"));
    list.Size = {180, 23};
    list.List.AddItem("Disk");
    auto& tabs = form->Add<TabControl>("Tabs");
    tabs.Bounds({8, 60, 484, 300});
    // The second page gets its windows only when it is selected.
    auto& first = tabs.AddPage(std::make_unique<TabPage>("SystemPage"));
    first.Text("システム");
    auto& second = tabs.AddPage(std::make_unique<TabPage>("SoundPage"));
    second.Text("サウンド");
    second.Add<CheckBox>("SoundCheck").Bounds({8, 8, 120, 20});
    auto& group = first.Add<GroupBox>("Group");
    group.Text("グループ");
    group.Bounds({6, 6, 220, 120});
    for (int i = 0; i < 3; ++i) {
        auto& radio = group.Add<RadioButton>("Radio" + std::to_string(i));
        radio.Text("選択");
        radio.Bounds({8, 18 + 30 * i, 100, 20});
    }
    for (int i = 0; i < 3; ++i) {
        auto& check = first.Add<CheckBox>("Check" + std::to_string(i));
        check.Text("チェック");
        check.Bounds({240, 10 + 24 * i, 120, 20});
    }
    auto& label = first.Add<Label>("Label");
    label.Text("音量");
    label.Bounds({240, 84, 60, 16});
    auto& text = first.Add<TextBox>("Text");
    text.Text("C:\\TAV");
    text.Bounds({240, 104, 200, 20});
    auto& combo = first.Add<ComboBox>("Combo");
    combo.AddItem("一");
    combo.AddItem("二");
    combo.Bounds({240, 130, 120, 20});
    auto& bar = first.Add<TrackBar>("Track");
    bar.Bounds({6, 140, 200, 40});
    for (int i = 0; i < 4; ++i) {
        auto& assign = first.Add<Button>("Assign" + std::to_string(i));
        assign.OwnerDraw = true;
        assign.Text("Ａ");
        assign.Bounds({240 + 44 * i, 160, 40, 24});
    }
    auto& rows = first.Add<ListView>("Rows");
    rows.AddColumn({"番号", 40});
    rows.AddItem({{"1"}});
    rows.Bounds({6, 190, 300, 60});
    auto& panel = first.Add<Panel>("Panel");
    panel.Border = BorderStyle3::Fixed3D;
    panel.Bounds({320, 190, 100, 60});
    panel.Add<Button>("Inner").Bounds({4, 4, 60, 24});
    auto& ok = form->Add<Button>("OK");
    ok.Text("OK");
    ok.Bounds({330, 366, 75, 23});
    auto& cancel = form->Add<Button>("Cancel");
    cancel.Text("キャンセル");
    cancel.Bounds({412, 366, 75, 23});
    return form;
}

ImageList Lamps() {
    ImageList lamps;
    for (uint32_t colour : {0xFF000000u, 0xFFFF0000u}) {
        Image image{16, 16, std::vector<uint32_t>(256, 0)};
        for (int y = 6; y <= 10; ++y)
            for (int x = 1; x <= 14; ++x) image.Pixels[size_t(y * 16 + x)] = colour;
        lamps.Images.push_back(image);
        lamps.Keys.push_back(colour == 0xFF000000u ? "StatusInactive" : "StatusActive");
    }
    return lamps;
}

TEST_F(Win32Test, CreateShowDestroyCyclesGiveBackEveryHandle) {
    ImageList lamps = Lamps();
    auto cycle = [&] {
        auto form = BuildBusyForm(platform, lamps);
        form->ShowWindow();
        UpdateWindow(HwndOf(*form));
        static_cast<TabControl*>(form->Find("Tabs"))->SelectedIndex(1);
        Pump(0);
        form->HideWindow();
    };
    // The first cycle fills what the platform keeps for good: fonts, classes.
    cycle();
    Settle();
    const e2e::GuiCounts before = e2e::CountGuiResources();
    for (int i = 0; i < LeakTestCycles(); ++i) cycle();
    Settle();
    const e2e::GuiCounts after = e2e::CountGuiResources();
    EXPECT_EQ(after.Gdi, before.Gdi) << before << " -> " << after;
    EXPECT_EQ(after.User, before.User) << before << " -> " << after;
}

}  // namespace
}  // namespace tav::testing
