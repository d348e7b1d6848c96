#include "main_window/main_form.h"

#include <algorithm>

#include "main_window/lamp_images.h"
#include "main_window/main_menu_items.h"
#include "module/session.h"
#include "settings/env_config.h"

namespace tav {

using namespace forms;

namespace {
Font BarFont() { return Font{"MS UI Gothic", 9.0f, FontStyle::Regular, 128}; }

// Single precision widened to double, times the ratio, truncated.
int32_t Scaled(int32_t value, float ratio) {
    const double r = double(float(value)) * double(ratio);
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return int32_t(r);
}
}  // namespace

MainForm::MainForm(std::shared_ptr<Session> session, Release release)
    : Form(session->Platform(), "MainForm"), session_(std::move(session)), release_(std::move(release)) {
    Text("TAV");
    BorderStyle(FormBorderStyle::FixedDialog);
    MaximizeBox = false;
    MinimizeBox = true;
    ShowIcon = true;
    StartPosition = FormStartPosition::CenterScreen;
    ClientBackColor = SystemColor::Black;
    ImeDisabled = true;
    AutoScaleFont = false;
    ClientSize({632, 452});

    MainMenu = &Add<MenuStrip>("MainMenu");
    MainMenu->Bounds({0, 0, 632, MenuBarHeight()});
    MainMenu->Dock(DockStyle::Top);
    MainMenu->Font(BarFont());
    MainMenu->BackColor = SystemColor::Control;
    MainMenuStrip = MainMenu;

    DriveTool = &Add<ToolStrip>("DriveTool");
    DriveTool->Bounds({0, MenuBarHeight(), 632, forms::ScaleForDpi(ToolHeight, Dpi())});
    DriveTool->Dock(DockStyle::Top);
    DriveTool->Font(BarFont());
    DriveTool->BackColor = SystemColor::Control;
    DriveTool->Visible(false);

    MainStatus = &Add<StatusStrip>("MainStatus");
    MainStatus->Bounds({0, 452 - StatusBarHeight(), 632, StatusBarHeight()});
    MainStatus->Dock(DockStyle::Bottom);
    MainStatus->Font(BarFont());
    MainStatus->BackColor = SystemColor::Control;
    MainStatus->SizingGrip = false;

    InitMenu();
    InitTool();
    InitStatus();
    Init();
}

MainForm::~MainForm() {
    // The module's main window: once it goes (after the exit command, or
    // with the holder) the module has ended. A window whose module ended
    // earlier was disposed then.
    if (!Alive()) return;
    session_->End();
    Dispose();
}

void MainForm::Dispose() {
    // The dialogs end with the window: their modal loops return and none of
    // them stays on screen, whatever handler of theirs is running now.
    for (forms::Form* dialog : {Config.get(), Manager.get()})
        if (dialog && dialog->Visible()) dialog->HideWindow();
    if (MouseCursor.Timer) MouseCursor.Timer->Stop();
    if (MouseCursor.Hiding) {
        GetFormPlatform().ShowCursor(true);
        MouseCursor.Hiding = false;
    }
    // An open save-file manager ends with the window; its modal loop returns.
    if (Manager) Manager->CloseWith(forms::DialogResult::Cancel);
    HideWindow();
}

void MainForm::InitMenu() {
    // The name Windows gives the menu bar under a window's title bar.
    MainMenu->AccessibleName = "アプリケーション";
    for (const MainMenuRow& row : MainMenuRows) {
        auto item = std::make_unique<MenuItem>(std::string(row.Name), std::string(row.Text));
        item->Alignment = row.Alignment;
        item->Visible(row.Visible);
        item->Enabled(row.Enabled);
        if (row.Parent.empty()) MainMenu->Add(std::move(item));
        else MainMenu->FindItem(std::string(row.Parent))->Add(std::move(item));
    }
    auto item = [this](const char* name) { return MainMenu->FindItem(name); };
    DisplayModeMenuItem = item("DisplayModeMenuItem");
    FullScreenMenuItem = item("FullScreenMenuItem");
    WindowMenuItem = item("WindowMenuItem");
    WindowVGAMenuItem = item("WindowVGAMenuItem");
    WindowSVGAMenuItem = item("WindowSVGAMenuItem");
    WindowXGAMenuItem = item("WindowXGAMenuItem");
    ConfigMenuItem = item("ConfigMenuItem");
    FrameMenuItem = item("FrameMenuItem");
    FrameAutoMenuItem = item("FrameAutoMenuItem");
    FrameLowMenuItem = item("FrameLowMenuItem");
    FrameMiddleMenuItem = item("FrameMiddleMenuItem");
    FrameHighMenuItem = item("FrameHighMenuItem");
    EnvConfigMenuItem = item("EnvConfigMenuItem");
    SaveFileManagerMenuItem = item("SaveFileManagerMenuItem");
    QuickSaveMenuItem = item("QuickSaveMenuItem");
    QuickLoadMenuItem = item("QuickLoadMenuItem");
    DebugToolStripMenuItem = item("DebugToolStripMenuItem");
    ControlMenuItem = item("ControlMenuItem");
    RestartMenuItem = item("RestartMenuItem");
    ExitMenuItem = item("ExitMenuItem");
    PauseMenuItem = item("PauseMenuItem");
    MouseMenuItem = item("MouseMenuItem");

    FullScreenMenuItem->Click += [this] { FullScreenMenuItem_Click(); };
    WindowVGAMenuItem->Click += [this] { WindowVGAMenuItem_Click(); };
    WindowSVGAMenuItem->Click += [this] { WindowSVGAMenuItem_Click(); };
    WindowXGAMenuItem->Click += [this] { WindowXGAMenuItem_Click(); };
    FrameAutoMenuItem->Click += [this] { ChooseFrame(TAVLIB_UI_MENU_FRAME_AUTO, *FrameAutoMenuItem); };
    FrameLowMenuItem->Click += [this] { ChooseFrame(TAVLIB_UI_MENU_FRAME_LOW, *FrameLowMenuItem); };
    FrameMiddleMenuItem->Click += [this] { ChooseFrame(TAVLIB_UI_MENU_FRAME_MIDDLE, *FrameMiddleMenuItem); };
    FrameHighMenuItem->Click += [this] { ChooseFrame(TAVLIB_UI_MENU_FRAME_HIGH, *FrameHighMenuItem); };
    EnvConfigMenuItem->Click += [this] { EnvConfigMenuItem_Click(); };
    SaveFileManagerMenuItem->Click += [this] { SaveFileManagerMenuItem_Click(); };
    DebugToolStripMenuItem->Click += [this] { DebugToolStripMenuItem_Click(); };
    RestartMenuItem->Click += [this] { RestartMenuItem_Click(); };
    ExitMenuItem->Click += [this] { ExitMenuItem_Click(); };
    PauseMenuItem->Click += [this] { PauseMenuItem_Click(); };
    MouseMenuItem->Click += [this] { MouseMenuItem_Click(); };
}

void MainForm::Init() {
    // The pause bracket around the menu bar.
    MainMenu->MenuActivate += [this] { MainMenu_Active(); };
    MainMenu->MenuDeactivate += [this] { MainMenu_Deactive(); };
    // The mouse item starts hidden and disabled.
    InitMouseMenu();
    // The quick menus read the settings model.
    InitQuickMenu();
    // Keys on the drive tool bar go on to the window's handling.
    DriveTool->KeyDown += [this](KeyEventArgs& e) { ToolKeyDown(e); };
    Drive1List->KeyDown += [this](KeyEventArgs& e) { ToolKeyDown(e); };
    Drive2List->KeyDown += [this](KeyEventArgs& e) { ToolKeyDown(e); };
    // Drive selections; the lists are empty and disabled.
    Drive1List->List.SelectedIndexChanged += [this] { Drive_Select(0); };
    Drive2List->List.SelectedIndexChanged += [this] { Drive_Select(1); };
    Drive1List->Enabled(false);
    Drive2List->Enabled(false);
    // Lamps.
    DriveStatusImageList = MakeDriveStatusImageList(Dpi());
    StatusImageList = MakeStatusImageList(Dpi());
    DriveTool->Images = &DriveStatusImageList;
    MainStatus->Images = &StatusImageList;
    SetDriveStatusImage(0, TAVLIB_UI_DRIVESTATUS_INACTIVE);
    SetDriveStatusImage(1, TAVLIB_UI_DRIVESTATUS_INACTIVE);
    SetStatusImage(TAVLIB_UI_STATUS_TYPE_PAUSE, TAVLIB_UI_STATUS_INACTIVE);
    SetStatusImage(TAVLIB_UI_STATUS_TYPE_CAPS, TAVLIB_UI_STATUS_INACTIVE);
    SetStatusImage(TAVLIB_UI_STATUS_TYPE_KANA, TAVLIB_UI_STATUS_INACTIVE);
    // The window's own notifications.
    KeyDown += [this](KeyEventArgs& e) { KeyDown_(e); };
    Move += [this] {
        if (Alive()) session_->Raise(TAVLIB_UI_EVENT_WINDOW, EventArg::Number(TAVLIB_UI_WINDOW_MOVE));
    };
    ClientSizeChanged += [this] {
        if (Alive()) session_->Raise(TAVLIB_UI_EVENT_WINDOW, EventArg::Number(TAVLIB_UI_WINDOW_SIZE_CHANGED));
    };
    MouseMove += [this](const MouseEventArgs& e) { MouseMove_(e); };
    MouseClick += [this](const MouseEventArgs& e) { MouseClick_(e); };
    Activated += [this] { MainForm_Activated(); };
    Deactivate += [this] { MainForm_Deactivate(); };
    FormClosing += [this](FormClosingEventArgs& e) { MainForm_Closing(e); };
    DpiChanged += [this] { MainForm_DpiChanged(); };
    // The cursor timer, stopped.
    MouseCursor.Timer = std::make_unique<forms::Timer>(GetFormPlatform());
    MouseCursor.Timer->Interval = 1000;
    MouseCursor.Timer->Tick += [this] { MouseTimer(); };
    // No dialog open.
    Config.reset();
    // A 640 x 400 picture at scale 1.0.
    Game = _Game{640, 400, 1.0f};
    Size(640, 400);
    // Items nobody shows.
    SaveFileManagerMenuItem->Visible(false);
    DebugToolStripMenuItem->Visible(false);
    FrameMenuItem->Visible(false);
    FrameMenuItem->Enabled(false);
    // From here on the bar's rows follow its items.
    MainMenu->LayoutChanged += [this] { MainMenu_LayoutChanged(); };
    MainMenu_LayoutChanged();
}

int MainForm::MenuBarHeight(int clientWidth) const {
    return MainMenu->Layout(clientWidth, Dpi()).Rows * forms::ScaleForDpi(MenuHeight, Dpi());
}

void MainForm::MainMenu_LayoutChanged() {
    if (!Alive() || MenuBarHeight() == MainMenu->Size().Height) return;
    if (IsFullScreen()) {
        // The display's size stays; the bar the pointer brings up takes its rows.
        MainMenu->Size({MainMenu->Size().Width, MenuBarHeight()});
        PerformLayout();
        return;
    }
    SizeForPicture();
}

void MainForm::MainForm_DpiChanged() {
    if (!Alive()) return;
    MainMenu->Size({MainMenu->Size().Width, MenuBarHeight()});
    FitDriveTool(ClientSize().Width);
    MainStatus->Size({MainStatus->Size().Width, StatusBarHeight()});
    PerformLayout();
    // The strips keep pointing at the same lists; their images are new.
    DriveStatusImageList = MakeDriveStatusImageList(Dpi());
    StatusImageList = MakeStatusImageList(Dpi());
    DriveTool->ItemChanged();
    MainStatus->ItemChanged();
    // Full screen keeps the display's size; a framed window keeps its
    // picture (the game at its scale) and takes the bars at the new DPI.
    if (!IsFullScreen()) SizeForPicture();
}

bool MainForm::Alive() const { return session_->Alive(); }

bool MainForm::BackgroundRun() const { return session_->Config().BackgroundRun(); }

void MainForm::ShowMainWindow() { ShowWindow(); }
void MainForm::HideMainWindow() { HideWindow(); }
void MainForm::SetTitle(std::string utf8) { Text(std::move(utf8)); }

void MainForm::Size(int32_t width, int32_t height) {
    // The bars' rows at the new width; the picture keeps its height below them.
    const int bar = MenuBarHeight(width);
    bool barChanged = bar != MainMenu->Size().Height;
    if (barChanged) MainMenu->Size({MainMenu->Size().Width, bar});
    // A hidden drive tool bar is left as it is until it shows.
    if (PartShown(TAVLIB_UI_PART_DRIVE_TOOL) && FitDriveTool(width)) barChanged = true;
    const forms::Size before = ClientSize();
    const int64_t h = int64_t(bar) + ShownToolBarHeight(width) + height + StatusBarHeight();
    ClientSize({width, int32_t(std::clamp<int64_t>(h, INT32_MIN, INT32_MAX))});
    if (barChanged && ClientSize() == before) PerformLayout();
}

void MainForm::SizeForPicture() { Size(Scaled(Game.Width, Game.Ratio), Scaled(Game.Height, Game.Ratio)); }

bool MainForm::SetGameViewSize(int32_t width, int32_t height) {
    // Zero or negative sizes would give a window without a picture area.
    if (width <= 0 || height <= 0) return false;
    Game.Width = width;
    Game.Height = height;
    Size(Scaled(width, Game.Ratio), Scaled(height, Game.Ratio));
    RepaintIfViewMoved();
    return true;
}

bool MainForm::GetGameViewRect(TAVLIB_UI_RECT* rect) const {
    if (!rect) return false;
    const forms::Size c = ClientSize();
    if (!IsFullScreen()) {
        *rect = {0, MenuBarHeight() + ShownToolBarHeight(), c.Width, c.Height - StatusBarHeight()};
        return true;
    }
    if (Game.Width <= 0 || Game.Height <= 0) {
        *rect = {0, 0, c.Width, c.Height};
        return true;
    }
    // 64-bit intermediates: a large picture on a large display must not wrap.
    const int64_t w = int64_t(Game.Width) * c.Height / Game.Height;
    if (c.Width > w) {
        const int32_t m = int32_t((c.Width - w) / 2);
        *rect = {m, 0, c.Width - m, c.Height};
    } else if (c.Width < w) {
        const int64_t h = int64_t(Game.Height) * c.Width / Game.Width;
        const int32_t m = int32_t((c.Height - h) / 2);
        *rect = {0, m, c.Width, c.Height - m};
    } else {
        *rect = {0, 0, c.Width, c.Height};
    }
    return true;
}

std::optional<forms::Rect> MainForm::ForeignPaintedArea() const {
    TAVLIB_UI_RECT r{};
    GetGameViewRect(&r);
    return forms::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void MainForm::RepaintIfViewMoved() {
    const std::optional<forms::Rect> view = ForeignPaintedArea();
    if (!view || *view == paintedView_) return;
    paintedView_ = *view;
    // Where the bars stand all round the view (a framed window), they paint
    // themselves; only a band around it that no shown bar covers (full
    // screen's letterbox) may keep an earlier frame.
    const forms::Size c = ClientSize();
    const forms::Rect bands[] = {{0, 0, c.Width, view->Y},
                                 {0, view->Bottom(), c.Width, c.Height - view->Bottom()},
                                 {0, view->Y, view->X, view->Height},
                                 {view->Right(), view->Y, c.Width - view->Right(), view->Height}};
    for (const forms::Rect& band : bands) {
        if (band.Width <= 0 || band.Height <= 0) continue;
        // Bars stacked one below the other (menu and drive tool bar) cover
        // a band together.
        for (int y = band.Y; y < band.Bottom();) {
            const auto bar = std::find_if(Controls().begin(), Controls().end(), [&](const auto& c) {
                const forms::Rect b = c->Bounds();
                return c->Visible() && b.X <= band.X && b.Right() >= band.Right() && b.Y <= y && b.Bottom() > y;
            });
            if (bar == Controls().end()) {
                Invalidate();
                return;
            }
            y = (*bar)->Bounds().Bottom();
        }
    }
}

bool MainForm::IsFullScreen() const { return FullScreenMenuItem->Checked(); }

TAVLIB_UI_MENU_WINDOW_TYPE MainForm::WindowType() const {
    if (WindowSVGAMenuItem->Checked()) return TAVLIB_UI_MENU_WINDOW_SVGA;
    if (WindowXGAMenuItem->Checked()) return TAVLIB_UI_MENU_WINDOW_XGA;
    return TAVLIB_UI_MENU_WINDOW_VGA;
}

void MainForm::CheckOnly(MenuItem& item, std::initializer_list<MenuItem*> group) {
    for (MenuItem* other : group) other->Checked(other == &item);
    // The full-screen mark decides where the view lies (a display-mode
    // command repaints once, when its held changes end).
    RepaintIfViewMoved();
}

void MainForm::CheckFullScreenMenu() {
    CheckOnly(*FullScreenMenuItem, {FullScreenMenuItem, WindowVGAMenuItem, WindowSVGAMenuItem, WindowXGAMenuItem});
}
void MainForm::CheckWindowVGAMenu() {
    CheckOnly(*WindowVGAMenuItem, {FullScreenMenuItem, WindowVGAMenuItem, WindowSVGAMenuItem, WindowXGAMenuItem});
}
void MainForm::CheckWindowSVGAMenu() {
    CheckOnly(*WindowSVGAMenuItem, {FullScreenMenuItem, WindowVGAMenuItem, WindowSVGAMenuItem, WindowXGAMenuItem});
}
void MainForm::CheckWindowXGAMenu() {
    CheckOnly(*WindowXGAMenuItem, {FullScreenMenuItem, WindowVGAMenuItem, WindowSVGAMenuItem, WindowXGAMenuItem});
}

void MainForm::FullScreenMenuItem_Click() {
    if (IsFullScreen()) return;
    // Where leaving full screen puts the window back.
    _Window.Location = Location();
    if (!session_->Raise(TAVLIB_UI_EVENT_MENU, EventArg::Number(TAVLIB_UI_MENU_FULLSCREEN)).Accepted()) return;
    const HeldChanges held(*this);
    CheckFullScreenMenu();
    FullScreen();
}

void MainForm::FullScreen() {
    // The window takes its new frame, place and size in one go at the end.
    const HeldChanges held(*this);
    TopMost(true);
    BorderStyle(FormBorderStyle::None);
    SetLocation({0, 0});
    _Window.Size = OuterSize();
    OuterSize(GetFormPlatform().PrimaryScreenSize());
    if (!Alive()) return;
    MainMenu->Visible(false);
    DriveTool->Visible(false);
    MainStatus->Visible(false);
    RepaintIfViewMoved();
    HideMouseCursor();
}

bool MainForm::Window() {
    TopMost(false);
    BorderStyle(FormBorderStyle::FixedDialog);
    // The move and the new size each report to the host.
    SetLocation(_Window.Location);
    if (!Alive()) return false;
    OuterSize(_Window.Size);
    if (!Alive()) return false;
    MainMenu->Visible(true);
    DriveTool->Visible(PartShown(TAVLIB_UI_PART_DRIVE_TOOL));
    MainStatus->Visible(true);
    if (!ShowMouseCursor()) return false;
    Invalidate();
    return true;
}

void MainForm::ChooseWindowType(TAVLIB_UI_MENU_WINDOW_TYPE type, MenuItem& item, float ratio) {
    if (item.Checked()) return;
    if (!session_->Raise(TAVLIB_UI_EVENT_MENU, EventArg::Number(TAVLIB_UI_MENU_WINDOW), EventArg::Number(type))
             .Accepted())
        return;
    const bool wasFullScreen = IsFullScreen();
    // Marks, frame, place and size reach the window in one go at the end.
    const HeldChanges held(*this);
    CheckOnly(item, {FullScreenMenuItem, WindowVGAMenuItem, WindowSVGAMenuItem, WindowXGAMenuItem});
    if (wasFullScreen && !Window()) return;
    Game.Ratio = ratio;
    Size(Scaled(Game.Width, ratio), Scaled(Game.Height, ratio));
    RepaintIfViewMoved();
}

void MainForm::WindowVGAMenuItem_Click() { ChooseWindowType(TAVLIB_UI_MENU_WINDOW_VGA, *WindowVGAMenuItem, 1.0f); }
void MainForm::WindowSVGAMenuItem_Click() { ChooseWindowType(TAVLIB_UI_MENU_WINDOW_SVGA, *WindowSVGAMenuItem, 1.25f); }
void MainForm::WindowXGAMenuItem_Click() { ChooseWindowType(TAVLIB_UI_MENU_WINDOW_XGA, *WindowXGAMenuItem, 1.6f); }

}  // namespace tav
