#pragma once
// The main window: the frame around the host's game picture, its menu bar,
// drive tool bar and status bar, the pause protocol and the frame's input.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "forms/form.h"
#include "forms/image_list.h"
#include "forms/menu_strip.h"
#include "forms/timer.h"
#include "forms/tool_strip.h"
#include "tavui.h"

namespace tav {

class EnvConfigForm;
class Session;

class MainForm : public forms::Form {
public:
    // Heights of the bars in the layout at 96 DPI; the client size adds both.
    static constexpr int MenuHeight = 24;
    static constexpr int StatusHeight = 22;
    static constexpr int ToolHeight = 28;
    // The same at the window's DPI: what the bars really take. The menu bar
    // is a row that tall for each row its items take at the client's width
    // (or at `clientWidth`).
    int MenuBarHeight() const { return MenuBarHeight(ClientSize().Width); }
    int MenuBarHeight(int clientWidth) const;
    int StatusBarHeight() const { return forms::ScaleForDpi(StatusHeight, Dpi()); }
    // The drive tool bar: one row, or two (drive 2 below drive 1) where
    // its items do not fit the client's width (or `clientWidth`).
    int ToolBarHeight() const { return ToolBarHeight(ClientSize().Width); }
    int ToolBarHeight(int clientWidth) const {
        return ToolBarRows(clientWidth) * forms::ScaleForDpi(ToolHeight, Dpi());
    }
    int ToolBarRows(int clientWidth) const { return DriveTool->OneRowWidth(Dpi()) <= clientWidth ? 1 : 2; }

    // What the exit command calls to drop the window (it stays until the
    // handlers running then have returned).
    using Release = std::function<void(MainForm&)>;
    explicit MainForm(std::shared_ptr<Session> session, Release release = {});
    ~MainForm() override;

    // Stops timers and hides the window, once its session has ended: the
    // handlers still running see the module gone.
    void Dispose();

    // --- Frame and display modes ---
    bool GetGameViewRect(TAVLIB_UI_RECT* rect) const;
    // The host paints the game view; the window everything around it.
    std::optional<forms::Rect> ForeignPaintedArea() const override;
    bool SetGameViewSize(int32_t width, int32_t height);
    bool IsFullScreen() const;
    TAVLIB_UI_MENU_WINDOW_TYPE WindowType() const;
    void CheckFullScreenMenu();
    void CheckWindowVGAMenu();
    void CheckWindowSVGAMenu();
    void CheckWindowXGAMenu();
    void ShowMainWindow();
    void HideMainWindow();
    void SetTitle(std::string utf8);
    // Client size for a game-view size: the picture plus both bars.
    void Size(int32_t width, int32_t height);
    using forms::Control::Size;
    void FullScreen();
    // False when the module ended on the way.
    bool Window();

    void FullScreenMenuItem_Click();
    void WindowVGAMenuItem_Click();
    void WindowSVGAMenuItem_Click();
    void WindowXGAMenuItem_Click();

    // --- Menu commands and the pause protocol ---
    void CheckFrameAutoMenu();
    void CheckFrameLowMenu();
    void CheckFrameMiddleMenu();
    void CheckFrameHighMenu();
    TAVLIB_UI_MENU_FRAME_TYPE Frame() const;
    void SetQuickMenu(int32_t index, const int64_t* time);
    void EnableQuickMenu(bool enable);
    void DisableSaveFileManager();

    // The pause protocol's requests; each is false when the module ended
    // (before it or in the host's answer), and the caller returns.
    bool RequestPause();
    bool RequestResume();
    bool CancelPause();

    void PauseMenuItem_Click();
    void RestartMenuItem_Click();
    void ExitMenuItem_Click();
    void EnvConfigMenuItem_Click();
    void SaveFileManagerMenuItem_Click();
    void DebugToolStripMenuItem_Click();
    void QuickSaveMenuItem_Click(int index);
    void QuickLoadMenuItem_Click(int index);
    void MainMenu_Active();
    void MainMenu_Deactive();
    void MainForm_Activated();
    void MainForm_Deactivate();
    void MainForm_Closing(forms::FormClosingEventArgs& e);

    // --- Drive tool bar and status bar ---
    void SelectDrive(int32_t drive, int32_t index);
    void SetDriveList(int32_t drive, const char* const* titles);
    void AddDriveList(int32_t drive, const char* title);
    void SetDriveStatus(int32_t drive, uint32_t status);
    void SetDriveLabel(int32_t drive, const char* label);
    void SwapDrive();
    void SetStatus(uint32_t type, uint32_t status);
    void SetDriveStatusImage(int32_t drive, uint32_t status);
    void SetStatusImage(uint32_t type, uint32_t status);
    void CapsStatus_Click();
    void KanaStatus_Click();

    // --- Parts shown at the host's word (TAVLIB_UI_PART_* bits) ---
    // Shows the parts whose bits are set and hides the others; false,
    // changing nothing, for a bit outside TAVLIB_UI_PART_ALL.
    bool ShowParts(uint32_t parts);
    uint32_t ShownParts() const { return shownParts_; }
    bool PartShown(uint32_t part) const { return (shownParts_ & part) != 0; }

    // --- Input ---
    void EnableMouseMenu(bool enable);
    void PressPrintScreenKey();
    // Both false when the module ended in the host's answer.
    bool ShowMouseCursor();
    void HideMouseCursor();
    bool MouseMenuItem_Click();
    void MouseTimer();

    // --- Records ---
    struct _Game {
        int32_t Width = 640;
        int32_t Height = 400;
        float Ratio = 1.0f;
    } Game;
    struct __Window {
        forms::Point Location;
        forms::Size Size;
        bool Pause = false;
        bool Active = false;
    } _Window;
    struct _MouseCursor {
        bool Hiding = false;
        int32_t HideCnt = 0;
        std::unique_ptr<forms::Timer> Timer;
        struct _Old {
            int32_t X = 0;
            int32_t Y = 0;
        } Position;
        bool Capture = false;
    } MouseCursor;
    struct _Tool {
        int32_t Drive1Select = -1;
        int32_t Drive2Select = -1;
    } Tool;
    struct _Status {
        bool Pause = false;
        bool Caps = false;
        bool Kana = false;
    } Status;

    // The open settings dialog and save-file manager, none when closed.
    std::unique_ptr<forms::Form> Config;
    std::unique_ptr<forms::Form> Manager;

    // --- Controls, named as the layout names them ---
    forms::MenuStrip* MainMenu = nullptr;
    forms::ToolStrip* DriveTool = nullptr;
    forms::StatusStrip* MainStatus = nullptr;

    forms::MenuItem* DisplayModeMenuItem = nullptr;
    forms::MenuItem* FullScreenMenuItem = nullptr;
    forms::MenuItem* WindowMenuItem = nullptr;
    forms::MenuItem* WindowVGAMenuItem = nullptr;
    forms::MenuItem* WindowSVGAMenuItem = nullptr;
    forms::MenuItem* WindowXGAMenuItem = nullptr;
    forms::MenuItem* ConfigMenuItem = nullptr;
    forms::MenuItem* FrameMenuItem = nullptr;
    forms::MenuItem* FrameAutoMenuItem = nullptr;
    forms::MenuItem* FrameLowMenuItem = nullptr;
    forms::MenuItem* FrameMiddleMenuItem = nullptr;
    forms::MenuItem* FrameHighMenuItem = nullptr;
    forms::MenuItem* EnvConfigMenuItem = nullptr;
    forms::MenuItem* SaveFileManagerMenuItem = nullptr;
    forms::MenuItem* QuickSaveMenuItem = nullptr;
    forms::MenuItem* QuickLoadMenuItem = nullptr;
    forms::MenuItem* DebugToolStripMenuItem = nullptr;
    forms::MenuItem* ControlMenuItem = nullptr;
    forms::MenuItem* RestartMenuItem = nullptr;
    forms::MenuItem* ExitMenuItem = nullptr;
    forms::MenuItem* PauseMenuItem = nullptr;
    forms::MenuItem* MouseMenuItem = nullptr;

    forms::ToolStripLabel* Drive1Label = nullptr;
    forms::ToolStripLabel* Drive1Status = nullptr;
    forms::ToolStripComboBox* Drive1List = nullptr;
    forms::ToolStripSeparator* DriveSeparator = nullptr;
    forms::ToolStripLabel* Drive2Label = nullptr;
    forms::ToolStripLabel* Drive2Status = nullptr;
    forms::ToolStripComboBox* Drive2List = nullptr;

    forms::ToolStripLabel* MiscStatus = nullptr;
    forms::ToolStripLabel* PauseLabel = nullptr;
    forms::ToolStripLabel* PauseStatus = nullptr;
    forms::ToolStripLabel* CapsLabel = nullptr;
    forms::ToolStripLabel* CapsStatus = nullptr;
    forms::ToolStripLabel* KanaLabel = nullptr;
    forms::ToolStripLabel* KanaStatus = nullptr;

    forms::ImageList DriveStatusImageList;
    forms::ImageList StatusImageList;

    // The settings dialog as the menu opens it, wired to this window; each
    // opening creates a new one.
    std::unique_ptr<EnvConfigForm> CreateEnvConfigDialog();

private:
    // The game view the window last painted around.
    forms::Rect paintedView_;
    void Init();
    // Bars and lamps at the window's DPI; the picture keeps its size.
    void MainForm_DpiChanged();
    // Items shown or hidden may change the menu bar's rows: a framed window
    // grows or shrinks by them and keeps its picture.
    void MainMenu_LayoutChanged();
    void InitMenu();
    void InitTool();
    void InitStatus();
    void InitQuickMenu();
    void InitMouseMenu() { EnableMouseMenu(false); }
    void CreateQuickMenu(forms::MenuItem& parent, int n, bool load);
    void ChooseWindowType(TAVLIB_UI_MENU_WINDOW_TYPE type, forms::MenuItem& item, float ratio);
    void ChooseFrame(TAVLIB_UI_MENU_FRAME_TYPE type, forms::MenuItem& item);
    void CheckOnly(forms::MenuItem& item, std::initializer_list<forms::MenuItem*> group);
    // A view that moved leaves the old picture around it: the window
    // repaints (once the held changes end, if they are held).
    void RepaintIfViewMoved();
    void Drive_Select(int32_t drive);
    void StatusToggle(TAVLIB_UI_STATUS_TYPE type);
    void KeyDown_(forms::KeyEventArgs& e);
    void ToolKeyDown(forms::KeyEventArgs& e);
    void PartKeyDown(int keyCode);
    void MouseMove_(const forms::MouseEventArgs& e);
    void MouseClick_(const forms::MouseEventArgs& e);
    // Shows a module dialog modally inside the pause bracket (fitted to the
    // display first); false when this window went away meanwhile.
    bool ShowInBracket(std::unique_ptr<forms::Form>& slot, std::unique_ptr<forms::Form> dialog);
    // A yes/no question; nothing when the module ended while it was open.
    std::optional<forms::DialogResult> Ask(const char* text, const char* caption);
    bool BackgroundRun() const;
    forms::ComboBox* DriveList(int32_t drive);

    // Whether the module this window belongs to still lives; a handler
    // returns at once when the host ended it from inside a callback.
    bool Alive() const;

    // The drive tool bar's height while it stands in a framed window.
    int ShownToolBarHeight() const { return ShownToolBarHeight(ClientSize().Width); }
    int ShownToolBarHeight(int clientWidth) const;
    void ShowDriveTool(bool show);
    // The drive tool bar's rows and height for a client `clientWidth` wide;
    // false when they were so already.
    bool FitDriveTool(int clientWidth);
    // The client size for the game picture at the window's scale.
    void SizeForPicture();

    std::shared_ptr<Session> session_;
    Release release_;
    uint32_t shownParts_ = 0;
    // DisableSaveFileManager hides the manager's item for good.
    bool saveFileManagerDisabled_ = false;
    // The exit question is open: the activation it gives back does not
    // resume, since a Yes leaves the game paused.
    bool askingToLeave_ = false;
};

}  // namespace tav
