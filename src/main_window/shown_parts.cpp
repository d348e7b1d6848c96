// The parts of the main window that stay hidden until the host shows them.
#include "main_window/main_form.h"

namespace tav {

using namespace forms;

bool MainForm::ShowParts(uint32_t parts) {
    if ((parts & ~uint32_t(TAVLIB_UI_PART_ALL)) != 0) return false;
    shownParts_ = parts;
    const bool lamps = PartShown(TAVLIB_UI_PART_LOCK_STATUS);
    for (ToolStripLabel* item : {CapsLabel, CapsStatus, KanaLabel, KanaStatus}) item->Visible(lamps);
    SaveFileManagerMenuItem->Visible(PartShown(TAVLIB_UI_PART_SAVE_FILE_MANAGER) && !saveFileManagerDisabled_);
    FrameMenuItem->Visible(PartShown(TAVLIB_UI_PART_FRAME_MENU));
    FrameMenuItem->Enabled(PartShown(TAVLIB_UI_PART_FRAME_MENU));
    ShowDriveTool(PartShown(TAVLIB_UI_PART_DRIVE_TOOL));
    return true;
}

int MainForm::ShownToolBarHeight(int clientWidth) const {
    return PartShown(TAVLIB_UI_PART_DRIVE_TOOL) ? ToolBarHeight(clientWidth) : 0;
}

bool MainForm::FitDriveTool(int clientWidth) {
    const int rows = ToolBarRows(clientWidth);
    const int height = ToolBarHeight(clientWidth);
    if (rows == DriveTool->Rows() && height == DriveTool->Size().Height) return false;
    DriveTool->Rows(rows);
    DriveTool->Size({DriveTool->Size().Width, height});
    return true;
}

void MainForm::ShowDriveTool(bool show) {
    // In full screen the bar waits, hidden with the others, for the frame.
    if (IsFullScreen() || DriveTool->Visible() == show) return;
    // The bar, the new client size and the view reach the window in one go.
    const HeldChanges held(*this);
    // Its window is made where the bar will stand: placing it twice would
    // cost as much again as making it.
    if (show) {
        FitDriveTool(ClientSize().Width);
        DriveTool->Bounds({0, MenuBarHeight(), ClientSize().Width, DriveTool->Size().Height});
    }
    DriveTool->Visible(show);
    SizeForPicture();
    if (!Alive()) return;
    RepaintIfViewMoved();
}

}  // namespace tav
