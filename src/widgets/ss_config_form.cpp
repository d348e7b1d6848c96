#include "widgets/ss_config_form.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "forms/row_controls.h"
#include "widgets/ss_config_layout.h"

namespace tav {

using namespace forms;

namespace {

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

}  // namespace

SSConfigForm::SSConfigForm(Platform& platform) : Form(platform, "SSConfigForm") {
    InitializeComponent();
    Init();
}

void SSConfigForm::InitializeComponent() {
    MakeModuleDialog(std::string(SSConfigTitle), FormBorderStyle::FixedDialog,
                     {SSConfigClientWidth, SSConfigClientHeight});

    const RowControls<SSConfigLayout> rows(*this);
    rows.Bind<"ImageFormatGroupBox">(ImageFormatGroupBox);
    rows.Bind<"BmpRadioButton">(BmpRadioButton);
    rows.Bind<"PngRadioButton">(PngRadioButton);
    rows.Bind<"PngGroupBox">(PngGroupBox);
    rows.Bind<"PngCmpLvLabel">(PngCmpLvLabel);
    rows.Bind<"PngCmpLvTrackBar">(PngCmpLvTrackBar);
    rows.Bind<"PngCmpLvValLabel">(PngCmpLvValLabel);
    rows.Bind<"JpegRadioButton">(JpegRadioButton);
    rows.Bind<"JpegGroupBox">(JpegGroupBox);
    rows.Bind<"JpegQuoLabel">(JpegQuoLabel);
    rows.Bind<"JpegQuoTrackBar">(JpegQuoTrackBar);
    rows.Bind<"JpegQuoValLabel">(JpegQuoValLabel);
    rows.Bind<"OKButton">(OKButton);
    rows.Bind<"CancelButton">(CancelButton);

    // The PNG and JPEG choices sit on the top edges of their caption-less
    // groups and stand in for the captions, so they are drawn in front.
    PngRadioButton->BringToFront();
    JpegRadioButton->BringToFront();
    ApplyRange(*PngCmpLvTrackBar, SSConfigPngRange);
    ApplyRange(*JpegQuoTrackBar, SSConfigJpegRange);
    // A slider and a caption-less group have no text of their own: screen
    // readers call them by the label beside them and the choice on their edge.
    PngCmpLvTrackBar->AccessibleName = PngCmpLvLabel->Text();
    JpegQuoTrackBar->AccessibleName = JpegQuoLabel->Text();
    PngGroupBox->AccessibleName = PngRadioButton->Text();
    JpegGroupBox->AccessibleName = JpegRadioButton->Text();

    Connect(OKButton->Click, *this, &SSConfigForm::OKButton_Click);
    Connect(CancelButton->Click, *this, &SSConfigForm::CancelButton_Click);
    Connect(FormClosing, *this, &SSConfigForm::SSConfigForm_FormClosing);
}

void SSConfigForm::Init() {
    Connect(PngCmpLvTrackBar->Scroll, *this, &SSConfigForm::PngCmpLvTrackBar_Scroll);
    Connect(JpegQuoTrackBar->Scroll, *this, &SSConfigForm::JpegQuoTrackBar_Scroll);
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
