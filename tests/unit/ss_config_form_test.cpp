// The still-image options dialog: layout, writers, OK, Cancel, the close box
// and reuse of one instance across openings.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "forms/form.h"
#include "platform/headless/headless_platform.h"
#include "widgets/ss_config_form.h"
#include "widgets/ss_config_layout.h"

namespace {

using tav::SSConfigForm;
using tav::forms::ControlKind;
using tav::forms::DialogResult;

ControlKind KindOf(tav::forms::RowKind kind) {
    switch (kind) {
    case tav::forms::RowKind::GroupBox: return ControlKind::GroupBox;
    case tav::forms::RowKind::RadioButton: return ControlKind::RadioButton;
    case tav::forms::RowKind::Label:
    case tav::forms::RowKind::RightLabel: return ControlKind::Label;
    case tav::forms::RowKind::TrackBar: return ControlKind::TrackBar;
    default: break;
    }
    return ControlKind::Button;
}

// What the dialog shows, in one comparable value.
struct Shown {
    bool Bmp, Png, Jpeg;
    int PngLevel;
    std::string PngLabel;
    int JpegQuality;
    std::string JpegLabel;
    friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{" << s.Bmp << s.Png << s.Jpeg << ", " << s.PngLevel << " '" << s.PngLabel << "', " << s.JpegQuality << " '"
        << s.JpegLabel << "'}";
}

class StillImageOptions : public ::testing::Test {
protected:
    StillImageOptions() : owner(platform, "EnvConfigForm") {
        owner.ClientSize({484, 464});
        owner.ShowWindow();
        platform.Activate(&owner);
    }

    Shown Controls() const {
        return {dialog.BmpRadioButton->Checked(), dialog.PngRadioButton->Checked(), dialog.JpegRadioButton->Checked(),
                dialog.PngCmpLvTrackBar->Value(), dialog.PngCmpLvValLabel->Text(),  dialog.JpegQuoTrackBar->Value(),
                dialog.JpegQuoValLabel->Text()};
    }

    void Stored(int type, int level, int quality) const {
        EXPECT_EQ(int(dialog.GrpType()), type);
        EXPECT_EQ(dialog.PngCompLevel(), level);
        EXPECT_EQ(dialog.JpegQuality(), quality);
    }

    tav::headless::HeadlessPlatform platform;
    tav::forms::Form owner;
    SSConfigForm dialog{platform};
};

TEST_F(StillImageOptions, DialogFrame) {
    EXPECT_EQ(dialog.Name(), "SSConfigForm");
    EXPECT_EQ(dialog.Text(), "静止画の設定");
    EXPECT_EQ(dialog.ClientSize(), (tav::forms::Size{284, 253}));
    EXPECT_EQ(dialog.BorderStyle(), tav::forms::FormBorderStyle::FixedDialog);
    EXPECT_FALSE(dialog.MinimizeBox);
    EXPECT_FALSE(dialog.MaximizeBox);
    EXPECT_FALSE(dialog.ShowIcon);
    EXPECT_EQ(dialog.StartPosition, tav::forms::FormStartPosition::CenterParent);
    EXPECT_FALSE(dialog.Visible());
}

TEST_F(StillImageOptions, LayoutRowsAreBuilt) {
    for (const auto& row : tav::SSConfigLayout) {
        SCOPED_TRACE(std::string(row.Name));
        tav::forms::Control* c = dialog.Find(std::string(row.Name));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Kind(), KindOf(row.Kind));
        const std::string parent = row.Parent.empty() ? "SSConfigForm" : std::string(row.Parent);
        ASSERT_NE(c->Parent(), nullptr);
        EXPECT_EQ(c->Parent()->Name(), parent);
        EXPECT_EQ(c->Bounds(), (tav::forms::Rect{row.X, row.Y, row.Width, row.Height}));
        EXPECT_EQ(c->TabIndex, row.TabIndex);
        EXPECT_TRUE(c->Visible());
        // The value labels are rewritten at construction; every other text
        // is the row's.
        if (row.Name != "PngCmpLvValLabel" && row.Name != "JpegQuoValLabel") {
            EXPECT_EQ(c->Text(), row.Text);
        }
    }
    // The three formats share one parent, so they exclude each other.
    EXPECT_EQ(dialog.BmpRadioButton->Parent(), dialog.ImageFormatGroupBox);
    EXPECT_EQ(dialog.PngRadioButton->Parent(), dialog.JpegRadioButton->Parent());
    // The PNG and JPEG choices are in front of the groups whose top edge they
    // cover (the first child is the front one).
    auto zIndex = [](const tav::forms::Control& c) {
        const auto& sib = c.Parent()->Controls();
        for (size_t i = 0; i < sib.size(); ++i)
            if (sib[i].get() == &c) return int(i);
        return -1;
    };
    EXPECT_LT(zIndex(*dialog.PngRadioButton), zIndex(*dialog.PngGroupBox));
    EXPECT_LT(zIndex(*dialog.JpegRadioButton), zIndex(*dialog.JpegGroupBox));
    for (auto* value : {dialog.PngCmpLvValLabel, dialog.JpegQuoValLabel}) {
        EXPECT_FALSE(value->AutoSize);
        EXPECT_EQ(value->TextAlign, tav::forms::ContentAlignment::TopRight);
    }
    EXPECT_TRUE(dialog.PngCmpLvLabel->AutoSize);
}

TEST_F(StillImageOptions, TrackBarRanges) {
    const struct {
        tav::forms::TrackBar* Bar;
        int Min, Max, Small, Large, Tick;
    } cases[] = {
        {dialog.PngCmpLvTrackBar, 0, 9, 1, 1, 1},
        {dialog.JpegQuoTrackBar, 0, 100, 1, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bar->Name());
        EXPECT_EQ(c.Bar->Minimum(), c.Min);
        EXPECT_EQ(c.Bar->Maximum(), c.Max);
        EXPECT_EQ(c.Bar->SmallChange, c.Small);
        EXPECT_EQ(c.Bar->LargeChange, c.Large);
        EXPECT_EQ(c.Bar->TickFrequency, c.Tick);
    }
}

TEST_F(StillImageOptions, StartsAsPngSixAndEighty) {
    Stored(TAVLIB_UI_GRP_PNG, 6, 80);
    EXPECT_EQ(Controls(), (Shown{false, true, false, 6, "6", 80, "80 %"}));
}

TEST_F(StillImageOptions, WritersClampAndShow) {
    const struct {
        bool Png;  // else JPEG
        int Written;
        int Stored;
        const char* Label;
    } cases[] = {
        {true, -3, 0, "0"},    {true, 12, 9, "9"},      {true, 9, 9, "9"},          {true, 0, 0, "0"},
        {true, 4, 4, "4"},     {true, INT_MIN, 0, "0"}, {true, INT_MAX, 9, "9"},    {false, 150, 100, "100 %"},
        {false, -1, 0, "0 %"}, {false, 35, 35, "35 %"}, {false, 100, 100, "100 %"}, {false, INT_MIN, 0, "0 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Png ? "PNG " : "JPEG ") << c.Written);
        if (c.Png) {
            dialog.PngCompLevel(c.Written);
            EXPECT_EQ(dialog.PngCompLevel(), c.Stored);
            EXPECT_EQ(dialog.PngCmpLvTrackBar->Value(), c.Stored);
            EXPECT_EQ(dialog.PngCmpLvValLabel->Text(), c.Label);
        } else {
            dialog.JpegQuality(c.Written);
            EXPECT_EQ(dialog.JpegQuality(), c.Stored);
            EXPECT_EQ(dialog.JpegQuoTrackBar->Value(), c.Stored);
            EXPECT_EQ(dialog.JpegQuoValLabel->Text(), c.Label);
        }
    }
}

TEST_F(StillImageOptions, GrpTypeChecksOneOrNoneAndOkStoresWhatIsChecked) {
    const struct {
        int Written;
        bool Bmp, Png, Jpeg;
        int StoredByOk;
    } cases[] = {
        {TAVLIB_UI_GRP_BMP, true, false, false, TAVLIB_UI_GRP_BMP},
        {TAVLIB_UI_GRP_PNG, false, true, false, TAVLIB_UI_GRP_PNG},
        {TAVLIB_UI_GRP_JPEG, false, false, true, TAVLIB_UI_GRP_JPEG},
        {5, false, false, false, TAVLIB_UI_GRP_BMP},
        {-1, false, false, false, TAVLIB_UI_GRP_BMP},
        {3, false, false, false, TAVLIB_UI_GRP_BMP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Written);
        // Start from a different choice so that a stale check would show.
        dialog.GrpType(c.Written == TAVLIB_UI_GRP_JPEG ? TAVLIB_UI_GRP_BMP : TAVLIB_UI_GRP_JPEG);
        dialog.GrpType(TAVLIB_UI_GRP_TYPE(c.Written));
        EXPECT_EQ(dialog.BmpRadioButton->Checked(), c.Bmp);
        EXPECT_EQ(dialog.PngRadioButton->Checked(), c.Png);
        EXPECT_EQ(dialog.JpegRadioButton->Checked(), c.Jpeg);
        EXPECT_EQ(int(dialog.GrpType()), c.Written);
        dialog.OKButton->PerformClick();
        EXPECT_EQ(int(dialog.GrpType()), c.StoredByOk);
    }
}

TEST_F(StillImageOptions, UserMovesChangeOnlyTheControls) {
    dialog.JpegQuoTrackBar->UserScroll(35);
    dialog.PngCmpLvTrackBar->UserScroll(2);
    dialog.BmpRadioButton->PerformClick();
    EXPECT_EQ(Controls(), (Shown{true, false, false, 2, "2", 35, "35 %"}));
    Stored(TAVLIB_UI_GRP_PNG, 6, 80);
}

TEST_F(StillImageOptions, BmpLeavesThePngAndJpegControlsEnabledAndOkStoresThemAnyway) {
    dialog.BmpRadioButton->PerformClick();
    dialog.PngCmpLvTrackBar->UserScroll(1);
    dialog.JpegQuoTrackBar->UserScroll(55);
    for (auto* c : std::vector<tav::forms::Control*>{dialog.PngGroupBox, dialog.PngCmpLvLabel, dialog.PngCmpLvTrackBar,
                                                     dialog.PngCmpLvValLabel, dialog.JpegGroupBox, dialog.JpegQuoLabel,
                                                     dialog.JpegQuoTrackBar, dialog.JpegQuoValLabel,
                                                     dialog.PngRadioButton, dialog.JpegRadioButton})
        EXPECT_TRUE(c->Enabled()) << c->Name();
    dialog.OKButton->PerformClick();
    Stored(TAVLIB_UI_GRP_BMP, 1, 55);
}

// One opening per row; the same instance throughout. Each row: what the user
// does, how the opening ends, and what is stored and shown afterwards.
TEST_F(StillImageOptions, OpeningsReuseOneInstance) {
    enum class End { Ok, Cancel, CloseBox };
    const struct {
        const char* Name;
        int Type;
        int Level;
        int Quality;
        End How;
        int StoredType, StoredLevel, StoredQuality;
    } openings[] = {
        {"JPEG 35, OK", TAVLIB_UI_GRP_JPEG, 6, 35, End::Ok, TAVLIB_UI_GRP_JPEG, 6, 35},
        {"BMP level 2, Cancel", TAVLIB_UI_GRP_BMP, 2, 35, End::Cancel, TAVLIB_UI_GRP_JPEG, 6, 35},
        {"PNG 90, close box", TAVLIB_UI_GRP_PNG, 6, 90, End::CloseBox, TAVLIB_UI_GRP_JPEG, 6, 35},
        {"PNG 9 and 0, OK", TAVLIB_UI_GRP_PNG, 9, 0, End::Ok, TAVLIB_UI_GRP_PNG, 9, 0},
    };
    Shown expectAtOpen = Controls();
    for (const auto& o : openings) {
        SCOPED_TRACE(o.Name);
        bool ran = false;
        platform.RegisterDialogDriver("SSConfigForm", [&](tav::forms::Form& f) {
            ran = true;
            EXPECT_EQ(&f, &dialog);
            EXPECT_TRUE(f.Visible());
            EXPECT_EQ(platform.ActiveForm(), &dialog);
            // Between openings the controls show the stored values.
            EXPECT_EQ(Controls(), expectAtOpen);
            auto* radio = o.Type == TAVLIB_UI_GRP_BMP   ? dialog.BmpRadioButton
                          : o.Type == TAVLIB_UI_GRP_PNG ? dialog.PngRadioButton
                                                        : dialog.JpegRadioButton;
            radio->PerformClick();
            dialog.PngCmpLvTrackBar->UserScroll(o.Level);
            dialog.JpegQuoTrackBar->UserScroll(o.Quality);
            if (o.How == End::Ok) dialog.OKButton->PerformClick();
            if (o.How == End::Cancel) dialog.CancelButton->PerformClick();
            // For End::CloseBox the platform closes it with the close box.
            if (o.How != End::CloseBox) {
                EXPECT_FALSE(f.Visible());
            }
        });
        dialog.ShowDialog(&owner);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(dialog.Visible());
        EXPECT_EQ(platform.ActiveForm(), &owner);
        Stored(o.StoredType, o.StoredLevel, o.StoredQuality);
        const std::string quality = std::to_string(o.StoredQuality) + " %";
        EXPECT_EQ(Controls(), (Shown{o.StoredType == TAVLIB_UI_GRP_BMP, o.StoredType == TAVLIB_UI_GRP_PNG,
                                     o.StoredType == TAVLIB_UI_GRP_JPEG, o.StoredLevel, std::to_string(o.StoredLevel),
                                     o.StoredQuality, quality}));
        expectAtOpen = Controls();
    }
    EXPECT_EQ(platform.ModalDialogs(), (std::vector<std::string>(4, "SSConfigForm")));
}

TEST_F(StillImageOptions, CloseBoxOnlyHidesAndRevertsTheControls) {
    dialog.GrpType(TAVLIB_UI_GRP_TYPE(7));
    dialog.ShowWindow();
    dialog.JpegRadioButton->PerformClick();
    dialog.JpegQuoTrackBar->UserScroll(35);
    EXPECT_FALSE(dialog.Close(tav::forms::CloseReason::UserClosing));
    EXPECT_FALSE(dialog.Visible());
    Stored(7, 6, 80);
    EXPECT_EQ(Controls(), (Shown{false, false, false, 6, "6", 80, "80 %"}));
    // Still usable afterwards.
    dialog.ShowWindow();
    EXPECT_TRUE(dialog.Visible());
}

}  // namespace
