// The drive tool bar and the status bar of the main window.
#include "main_window/lamp_images.h"
#include "main_window/main_form.h"
#include "module/session.h"

namespace tav {

using namespace forms;

namespace {
template <class T>
T& AddNamed(ToolStrip& strip, const char* name) {
    return strip.AddItem(std::make_unique<T>(name));
}

ToolStripComboBox& AddDriveListItem(ToolStrip& strip, const char* name, Padding margin) {
    auto& list = AddNamed<ToolStripComboBox>(strip, name);
    list.Size = {180, 23};
    list.Margin = margin;
    list.FlatStyle = true;
    list.List.DropDownHeight = 300;
    list.List.MaxDropDownItems = 32;
    list.List.IntegralHeight = false;
    return list;
}

ToolStripLabel& AddLabel(ToolStrip& strip, const char* name, const char* text) {
    auto& label = AddNamed<ToolStripLabel>(strip, name);
    label.Text(text);
    return label;
}

// A lamp has no text: a screen reader reads its label and what it shows,
// and what it shows again as its value.
template <size_t N>
void NameLamp(ToolStripLabel& lamp, const ToolStripLabel& label, const std::array<std::string_view, N>& states) {
    const int image = lamp.ImageIndex();
    if (image < 0 || size_t(image) >= N) return;
    const std::string shown(states[size_t(image)]);
    lamp.AccessibleName(label.Text() + " " + shown);
    lamp.AccessibleValue(shown);
}

// A drive's list is read by the drive's label, which is no window before
// it: as an item of the bar and as the window it is.
void NameDriveList(ToolStripComboBox& list, const ToolStripLabel& label) {
    list.AccessibleName(label.Text());
    if (list.List.AccessibleName == label.Text()) return;
    list.List.AccessibleName = label.Text();
    list.List.AccessibilityNotifyClients(AccessibleEvent::NameChange);
}

ToolStripLabel& AddLamp(ToolStrip& strip, const char* name) {
    auto& lamp = AddNamed<ToolStripLabel>(strip, name);
    lamp.ImageOnly = true;
    return lamp;
}
}  // namespace

void MainForm::InitTool() {
    DriveTool->AccessibleName = "ドライブ";
    // The labels size themselves to their text, as strip labels do: the
    // layout's 46 pixels would cut "ドライブ1" in the bars' font.
    Drive1Label = &AddLabel(*DriveTool, "Drive1Label", "ドライブ1");
    Drive1Status = &AddLamp(*DriveTool, "Drive1Status");
    Drive1List = &AddDriveListItem(*DriveTool, "Drive1List", {5, 2, 3, 3});
    DriveSeparator = &AddNamed<ToolStripSeparator>(*DriveTool, "DriveSeparator");
    DriveSeparator->Size = {6, 23};
    DriveSeparator->Margin = {0, 1, 0, 4};
    Drive2Label = &AddLabel(*DriveTool, "Drive2Label", "ドライブ2");
    Drive2Status = &AddLamp(*DriveTool, "Drive2Status");
    Drive2List = &AddDriveListItem(*DriveTool, "Drive2List", {5, 2, 1, 3});
    Drive2List->ItemPadding = {0, 1, 0, 2};
    Drive2List->CharSet = forms::AnsiCharSet;
    // On two rows, drive 2 (or after a swap drive 1) takes the second.
    Drive1Label->RowBreak = true;
    Drive2Label->RowBreak = true;
    NameDriveList(*Drive1List, *Drive1Label);
    NameDriveList(*Drive2List, *Drive2Label);
}

void MainForm::InitStatus() {
    // Windows' own status bar has no name; readers call it by its role.
    MainStatus->AccessibleName = "ステータス バー";
    MiscStatus = &AddLabel(*MainStatus, "MiscStatus", "");
    MiscStatus->Spring = true;
    PauseLabel = &AddLabel(*MainStatus, "PauseLabel", "PAUSE");
    PauseLabel->ItemPadding = {6, 0, 0, 0};
    PauseStatus = &AddLamp(*MainStatus, "PauseStatus");
    PauseStatus->ItemPadding = {0, 0, 6, 0};
    CapsLabel = &AddLabel(*MainStatus, "CapsLabel", "CAPS");
    CapsLabel->ItemPadding = {6, 0, 0, 0};
    CapsStatus = &AddLamp(*MainStatus, "CapsStatus");
    KanaLabel = &AddLabel(*MainStatus, "KanaLabel", "カナ");
    KanaLabel->ItemPadding = {8, 0, 0, 0};
    KanaStatus = &AddLamp(*MainStatus, "KanaStatus");
    KanaStatus->ItemPadding = {0, 0, 6, 0};
    for (ToolStripLabel* hidden : {CapsLabel, CapsStatus, KanaLabel, KanaStatus}) hidden->Visible(false);
    for (ToolStripLabel* indicator : {PauseLabel, PauseStatus, CapsLabel, CapsStatus, KanaLabel, KanaStatus})
        indicator->BackColor = SystemColor::ControlDark;

    PauseLabel->Click += [this] { PauseMenuItem_Click(); };
    PauseStatus->Click += [this] { PauseMenuItem_Click(); };
    CapsLabel->Click += [this] { CapsStatus_Click(); };
    CapsStatus->Click += [this] { CapsStatus_Click(); };
    KanaLabel->Click += [this] { KanaStatus_Click(); };
    KanaStatus->Click += [this] { KanaStatus_Click(); };
}

ComboBox* MainForm::DriveList(int32_t drive) {
    if (drive == 0) return &Drive1List->List;
    if (drive == 1) return &Drive2List->List;
    return nullptr;
}

void MainForm::SelectDrive(int32_t drive, int32_t index) {
    ComboBox* list = DriveList(drive);
    if (!list) return;
    int32_t& remembered = drive == 0 ? Tool.Drive1Select : Tool.Drive2Select;
    // The remembered index changes first, so the list's handler sees nothing new.
    remembered = index >= 0 && index < int32_t(list->Items().size()) ? index : -1;
    list->SelectedIndex(remembered);
}

void MainForm::SetDriveList(int32_t drive, const char* const* titles) {
    ComboBox* list = DriveList(drive);
    if (!list || !titles) return;
    std::vector<std::string> entries;
    for (const char* const* t = titles; *t; ++t) entries.push_back(session_->Codec().FromAnsi(*t));
    list->AddItems(std::move(entries));
    ToolStripComboBox& item = drive == 0 ? *Drive1List : *Drive2List;
    if (!item.Enabled() && !list->Items().empty()) item.Enabled(true);
}

void MainForm::AddDriveList(int32_t drive, const char* title) {
    ComboBox* list = DriveList(drive);
    if (!list || !title) return;
    list->AddItem(session_->Codec().FromAnsi(title));
    ToolStripComboBox& item = drive == 0 ? *Drive1List : *Drive2List;
    if (!item.Enabled()) item.Enabled(true);
}

void MainForm::SetDriveLabel(int32_t drive, const char* label) {
    if (!label || (drive != 0 && drive != 1)) return;
    ToolStripLabel& text = *(drive == 0 ? Drive1Label : Drive2Label);
    text.Text(session_->Codec().FromAnsi(label));
    NameDriveList(*(drive == 0 ? Drive1List : Drive2List), text);
    NameLamp(*(drive == 0 ? Drive1Status : Drive2Status), text, DriveLampStates);
    // A longer label may not leave the items room on one row any more.
    if (PartShown(TAVLIB_UI_PART_DRIVE_TOOL) && !IsFullScreen() && ToolBarRows(ClientSize().Width) != DriveTool->Rows())
        SizeForPicture();
}

void MainForm::SetDriveStatus(int32_t drive, uint32_t status) {
    if (status > TAVLIB_UI_DRIVESTATUS_WRITE) return;
    SetDriveStatusImage(drive, status);
}

void MainForm::SetDriveStatusImage(int32_t drive, uint32_t status) {
    if (status > TAVLIB_UI_DRIVESTATUS_WRITE || (drive != 0 && drive != 1)) return;
    ToolStripLabel& lamp = *(drive == 0 ? Drive1Status : Drive2Status);
    lamp.ImageIndex(int(status));
    NameLamp(lamp, *(drive == 0 ? Drive1Label : Drive2Label), DriveLampStates);
}

void MainForm::SwapDrive() {
    DriveTool->Reorder({Drive2Label, Drive2Status, Drive2List, DriveSeparator, Drive1Label, Drive1Status, Drive1List});
}

void MainForm::Drive_Select(int32_t drive) {
    if (!Alive()) return;
    ComboBox& list = *DriveList(drive);
    int32_t& remembered = drive == 0 ? Tool.Drive1Select : Tool.Drive2Select;
    const int32_t selected = list.SelectedIndex();
    if (selected != remembered) {
        if (!session_->Raise(TAVLIB_UI_EVENT_DRIVE, EventArg::Number(TAVLIB_UI_DRIVE_SELECT), EventArg::Number(drive),
                             EventArg::Number(selected)))
            return;
        remembered = selected;
    }
    // Keys go on to the window, not to the list.
    DriveTool->Focus();
}

void MainForm::SetStatus(uint32_t type, uint32_t status) {
    const bool active = status == TAVLIB_UI_STATUS_ACTIVE;
    switch (type) {
    case TAVLIB_UI_STATUS_TYPE_CAPS: Status.Caps = active; break;
    case TAVLIB_UI_STATUS_TYPE_KANA: Status.Kana = active; break;
    case TAVLIB_UI_STATUS_TYPE_PAUSE: Status.Pause = active; break;
    default: break;
    }
    SetStatusImage(type, status);
}

void MainForm::SetStatusImage(uint32_t type, uint32_t status) {
    if (status > TAVLIB_UI_STATUS_ACTIVE) return;
    ToolStripLabel* lamp = nullptr;
    ToolStripLabel* label = nullptr;
    switch (type) {
    case TAVLIB_UI_STATUS_TYPE_CAPS: lamp = CapsStatus, label = CapsLabel; break;
    case TAVLIB_UI_STATUS_TYPE_KANA: lamp = KanaStatus, label = KanaLabel; break;
    case TAVLIB_UI_STATUS_TYPE_PAUSE: lamp = PauseStatus, label = PauseLabel; break;
    default: return;
    }
    lamp->ImageIndex(int(status));
    NameLamp(*lamp, *label, StatusLampStates);
}

void MainForm::StatusToggle(TAVLIB_UI_STATUS_TYPE type) {
    if (!Alive()) return;
    if (!session_->Raise(TAVLIB_UI_EVENT_STATUS, EventArg::Number(type)).Accepted()) return;
    bool& flag = type == TAVLIB_UI_STATUS_TYPE_CAPS ? Status.Caps : Status.Kana;
    flag = !flag;
    SetStatusImage(type, flag ? TAVLIB_UI_STATUS_ACTIVE : TAVLIB_UI_STATUS_INACTIVE);
}

void MainForm::CapsStatus_Click() { StatusToggle(TAVLIB_UI_STATUS_TYPE_CAPS); }
void MainForm::KanaStatus_Click() { StatusToggle(TAVLIB_UI_STATUS_TYPE_KANA); }

}  // namespace tav
