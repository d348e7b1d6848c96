#include "widgets/ss_config_form.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/ss_config_layout.h"

namespace tav {

using namespace forms;

namespace {

std::unique_ptr<Control> MakeControl(const SSConfigLayoutRow& row) {
    std::string name(row.Name);
    switch (row.Kind) {
    case SSConfigControlKind::GroupBox: return std::make_unique<GroupBox>(name);
    case SSConfigControlKind::RadioButton: return std::make_unique<RadioButton>(name);
    case SSConfigControlKind::Label: return std::make_unique<Label>(name);
    case SSConfigControlKind::TrackBar: return std::make_unique<TrackBar>(name);
    case SSConfigControlKind::Button: break;
    }
    return std::make_unique<Button>(name);
}

// "{0}" in the format becomes the value in decimal.
std::string FormatValue(std::string_view format, int value) {
    std::string text(format);
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

void ApplyRange(TrackBar& bar, const SSConfigTrackBarRange& range) {
    bar.SetRange(range.Minimum, range.Maximum);
    bar.SmallChange = range.SmallChange;
    bar.LargeChange = range.LargeChange;
    bar.TickFrequency = range.TickFrequency;
}

template <class T>
T* Named(Control& root, std::string_view name) {
    return static_cast<T*>(root.Find(std::string(name)));
}

}  // namespace

SSConfigForm::SSConfigForm(Platform& platform) : Form(platform, "SSConfigForm") {
    InitializeComponent();
    Init();
}

void SSConfigForm::InitializeComponent() {
    MakeModuleDialog(std::string(SSConfigTitle), FormBorderStyle::FixedDialog,
                     {SSConfigClientWidth, SSConfigClientHeight});

    for (const SSConfigLayoutRow& row : SSConfigLayout) {
        std::unique_ptr<Control> c = MakeControl(row);
        ApplyLayoutRow(*c, row);
        Control* parent = row.Parent.empty() ? this : Find(std::string(row.Parent));
        parent->AddControl(std::move(c));
    }

    ImageFormatGroupBox = Named<GroupBox>(*this, "ImageFormatGroupBox");
    BmpRadioButton = Named<RadioButton>(*this, "BmpRadioButton");
    PngRadioButton = Named<RadioButton>(*this, "PngRadioButton");
    PngGroupBox = Named<GroupBox>(*this, "PngGroupBox");
    PngCmpLvLabel = Named<Label>(*this, "PngCmpLvLabel");
    PngCmpLvTrackBar = Named<TrackBar>(*this, "PngCmpLvTrackBar");
    PngCmpLvValLabel = Named<Label>(*this, "PngCmpLvValLabel");
    JpegRadioButton = Named<RadioButton>(*this, "JpegRadioButton");
    JpegGroupBox = Named<GroupBox>(*this, "JpegGroupBox");
    JpegQuoLabel = Named<Label>(*this, "JpegQuoLabel");
    JpegQuoTrackBar = Named<TrackBar>(*this, "JpegQuoTrackBar");
    JpegQuoValLabel = Named<Label>(*this, "JpegQuoValLabel");
    OKButton = Named<Button>(*this, "OKButton");
    CancelButton = Named<Button>(*this, "CancelButton");

    // The PNG and JPEG choices sit on the top edges of their caption-less
    // groups and stand in for the captions, so they are drawn in front.
    PngRadioButton->BringToFront();
    JpegRadioButton->BringToFront();
    for (Label* value : {PngCmpLvValLabel, JpegQuoValLabel}) {
        value->AutoSize = false;
        value->TextAlign = ContentAlignment::TopRight;
    }
    ApplyRange(*PngCmpLvTrackBar, SSConfigPngRange);
    ApplyRange(*JpegQuoTrackBar, SSConfigJpegRange);
    // A slider and a caption-less group have no text of their own: screen
    // readers call them by the label beside them and the choice on their edge.
    PngCmpLvTrackBar->AccessibleName = PngCmpLvLabel->Text();
    JpegQuoTrackBar->AccessibleName = JpegQuoLabel->Text();
    PngGroupBox->AccessibleName = PngRadioButton->Text();
    JpegGroupBox->AccessibleName = JpegRadioButton->Text();

    OKButton->Click += [this] { OKButton_Click(); };
    CancelButton->Click += [this] { CancelButton_Click(); };
    FormClosing += [this](FormClosingEventArgs& e) { SSConfigForm_FormClosing(e); };
}

void SSConfigForm::Init() {
    PngCmpLvTrackBar->Scroll += [this] { PngCmpLvTrackBar_Scroll(); };
    JpegQuoTrackBar->Scroll += [this] { JpegQuoTrackBar_Scroll(); };
    GrpType(TAVLIB_UI_GRP_PNG);
    PngCompLevel(6);
    JpegQuality(80);
}

void SSConfigForm::GrpType(TAVLIB_UI_GRP_TYPE type) {
    BmpRadioButton->Checked(false);
    PngRadioButton->Checked(false);
    JpegRadioButton->Checked(false);
    switch (type) {
    case TAVLIB_UI_GRP_BMP: BmpRadioButton->Checked(true); break;
    case TAVLIB_UI_GRP_PNG: PngRadioButton->Checked(true); break;
    case TAVLIB_UI_GRP_JPEG: JpegRadioButton->Checked(true); break;
    default: break;
    }
    _GrpType = type;
}

void SSConfigForm::PngCompLevel(int32_t level) {
    level = std::clamp(level, SSConfigPngRange.Minimum, SSConfigPngRange.Maximum);
    PngCmpLvTrackBar->Value(level);
    PngCmpLvTrackBar_Scroll();
    _PngCompLevel = level;
}

void SSConfigForm::JpegQuality(int32_t quality) {
    quality = std::clamp(quality, SSConfigJpegRange.Minimum, SSConfigJpegRange.Maximum);
    JpegQuoTrackBar->Value(quality);
    JpegQuoTrackBar_Scroll();
    _JpegQuality = quality;
}

void SSConfigForm::PngCmpLvTrackBar_Scroll() {
    PngCmpLvValLabel->Text(FormatValue(SSConfigPngValueFormat, PngCmpLvTrackBar->Value()));
}

void SSConfigForm::JpegQuoTrackBar_Scroll() {
    JpegQuoValLabel->Text(FormatValue(SSConfigJpegValueFormat, JpegQuoTrackBar->Value()));
}

void SSConfigForm::OKButton_Click() {
    if (PngRadioButton->Checked()) _GrpType = TAVLIB_UI_GRP_PNG;
    else if (JpegRadioButton->Checked()) _GrpType = TAVLIB_UI_GRP_JPEG;
    else _GrpType = TAVLIB_UI_GRP_BMP;
    _PngCompLevel = PngCmpLvTrackBar->Value();
    _JpegQuality = JpegQuoTrackBar->Value();
    HideWindow();
}

void SSConfigForm::CancelButton_Click() {
    RestoreControls();
    HideWindow();
}

void SSConfigForm::RestoreControls() {
    GrpType(_GrpType);
    PngCompLevel(_PngCompLevel);
    JpegQuality(_JpegQuality);
}

// The close box (or any other close) ends this opening as Cancel does and
// keeps the window for the next one: the close itself is refused and the
// dialog only hides.
void SSConfigForm::SSConfigForm_FormClosing(FormClosingEventArgs& e) {
    e.Cancel = true;
    RestoreControls();
    HideWindow();
}

}  // namespace tav
