#pragma once
// The modal dialog "静止画の設定": the file format of still-image captures,
// the PNG compression level and the JPEG quality. It keeps its three values
// itself; one instance serves every opening, so OK's values survive until
// its owner drops it.
#include <cstdint>

#include "forms/button.h"
#include "forms/combo_box.h"
#include "forms/containers.h"
#include "forms/form.h"
#include "forms/label.h"
#include "tavui.h"

namespace tav {

class SSConfigForm : public forms::Form {
public:
    explicit SSConfigForm(forms::Platform& platform);

    // Any value is kept as given; one outside BMP, PNG and JPEG checks no
    // format.
    void GrpType(TAVLIB_UI_GRP_TYPE type);
    TAVLIB_UI_GRP_TYPE GrpType() const { return _GrpType; }
    // Clamped to 0..9.
    void PngCompLevel(int32_t level);
    int32_t PngCompLevel() const { return _PngCompLevel; }
    // Clamped to 0..100.
    void JpegQuality(int32_t quality);
    int32_t JpegQuality() const { return _JpegQuality; }

    void OKButton_Click();
    void CancelButton_Click();

    forms::GroupBox* ImageFormatGroupBox = nullptr;
    forms::RadioButton* BmpRadioButton = nullptr;
    forms::RadioButton* PngRadioButton = nullptr;
    forms::GroupBox* PngGroupBox = nullptr;
    forms::Label* PngCmpLvLabel = nullptr;
    forms::TrackBar* PngCmpLvTrackBar = nullptr;
    forms::Label* PngCmpLvValLabel = nullptr;
    forms::RadioButton* JpegRadioButton = nullptr;
    forms::GroupBox* JpegGroupBox = nullptr;
    forms::Label* JpegQuoLabel = nullptr;
    forms::TrackBar* JpegQuoTrackBar = nullptr;
    forms::Label* JpegQuoValLabel = nullptr;
    forms::Button* OKButton = nullptr;
    forms::Button* CancelButton = nullptr;

private:
    void InitializeComponent();
    void Init();
    void PngCmpLvTrackBar_Scroll();
    void JpegQuoTrackBar_Scroll();
    void SSConfigForm_FormClosing(forms::FormClosingEventArgs& e);
    void RestoreControls();

    TAVLIB_UI_GRP_TYPE _GrpType = TAVLIB_UI_GRP_PNG;
    int32_t _PngCompLevel = 6;
    int32_t _JpegQuality = 80;
};

}  // namespace tav
