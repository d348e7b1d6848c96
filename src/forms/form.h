#pragma once
// A top-level window: owner, modal display, activation, closing.
#include <optional>
#include <vector>

#include "forms/control.h"
#include "forms/platform.h"

namespace tav::forms {

class MenuStrip;

enum class FormStartPosition { Manual, CenterScreen, CenterParent, WindowsDefaultLocation };
enum class CloseReason { None, UserClosing, Program };

struct FormClosingEventArgs {
    CloseReason Reason = CloseReason::None;
    bool Cancel = false;
};

class Form : public Control {
public:
    Form(Platform& platform, std::string name);
    ~Form() override;

    Platform& GetFormPlatform() { return platform_; }

    bool IsShown() const override { return Visible(); }
    forms::Size ClientSize() const override { return clientSize_; }
    // Each side is kept within 0 and the largest window the system makes.
    void ClientSize(forms::Size client);
    static constexpr int MaxWindowSide = 32767;
    // The outer size follows the client size and the frame.
    forms::Size OuterSize() const { return Size(); }
    // Sets the outer size; the client size follows from the frame.
    void OuterSize(forms::Size outer);
    // Moves the window as the program does; raises Move when it changed.
    void SetLocation(Point location) { NotifyMoved(location); }

    FormBorderStyle BorderStyle() const { return border_; }
    void BorderStyle(FormBorderStyle style);
    bool TopMost() const { return topMost_; }
    void TopMost(bool topMost);

    // While one lives, the window's frame, z-order, place and size, its
    // controls' bounds and visibility and repaints change in the model only;
    // at the end the window takes them at once, one frame change and one
    // move, its controls shown in their places, then one repaint, as a
    // program that knows the final state would do. The Move and
    // ClientSizeChanged reports of the changes come after that, in the order
    // the changes were made, so that a handler reading the window finds it
    // as the report says. The form lives until the hold ends, even if a
    // handler drops it meanwhile.
    class HeldChanges {
    public:
        explicit HeldChanges(Form& form) : keep_(form.platform_), form_(form) { ++form_.holdDepth_; }
        ~HeldChanges() {
            if (--form_.holdDepth_ == 0) form_.EndHold();
        }
        HeldChanges(const HeldChanges&) = delete;
        HeldChanges& operator=(const HeldChanges&) = delete;

    private:
        DispatchScope keep_;
        Form& form_;
    };
    bool HoldsChanges() const { return holdDepth_ > 0; }
    bool MaximizeBox = false;
    bool MinimizeBox = false;
    bool ShowIcon = false;
    bool AutoScroll = false;
    bool ImeDisabled = false;
    // Dialogs scale their 6 x 12 layout to the real font; the main window not.
    bool AutoScaleFont = true;
    SystemColor ClientBackColor = SystemColor::Control;
    // The part of the client area that another program paints (a host's
    // picture), if any: the window paints the rest in ClientBackColor on
    // every paint, however the paint was asked for.
    virtual std::optional<Rect> ForeignPaintedArea() const { return std::nullopt; }
    FormStartPosition StartPosition = FormStartPosition::CenterParent;
    MenuStrip* MainMenuStrip = nullptr;

    Form* Owner() const { return owner_; }
    void Owner(Form* owner) { owner_ = owner; }

    // Shows modelessly; the first showing places the window by StartPosition.
    void ShowWindow();
    void HideWindow();
    // Shows modally, owned by `owner`; returns once the form is closed or hidden.
    forms::DialogResult ShowDialog(Form* owner);
    bool Modal() const { return modal_; }
    forms::DialogResult DialogResult() const { return dialogResult_; }
    // Setting a result on a modal form ends its modal loop, as the toolkit does.
    void DialogResult(forms::DialogResult result);
    // Closes with this result (what OK and Cancel buttons do).
    bool CloseWith(forms::DialogResult result) {
        dialogResult_ = result;
        return Close(CloseReason::Program);
    }
    // Runs FormClosing; closes unless a handler cancels. Returns whether closed.
    bool Close(CloseReason reason = CloseReason::Program);
    // The modal loop ends with the dialog open (the program's end: a quit
    // message). No handler may refuse that, so FormClosing does not run;
    // the dialog hides and FormClosed runs, as after any close. Nothing
    // when it closed already.
    void EndWithoutClosing();

    bool IsActive() const { return active_; }
    // The first control that Tab reaches; it has the focus when the form
    // is shown with no control focused.
    Control* FirstInTabOrder();
    // Shows the next (or the previous) page of the page control around the
    // focus, or of the form's first one. False when there is none.
    bool SwitchPage(bool forward);
    Control* FocusedControl() const { return focused_; }
    void SetFocusedControl(Control* control, bool fromPlatform = false);
    // Called when a focused control goes away.
    void ForgetFocus(Control* control);

    // Notifications from the platform.
    void NotifyActivated();
    void NotifyDeactivated();
    void NotifyMoved(Point location);
    void NotifyClientSizeChanged(forms::Size client);

    Event<> Activated;
    Event<> Deactivate;
    Event<> Move;
    Event<> ClientSizeChanged;
    Event<FormClosingEventArgs&> FormClosing;
    Event<> FormClosed;
    Event<> Shown;

    // The frame every module dialog has: a fixed border, no minimize or
    // maximize box, no icon, centred on its owner, with this title and
    // client size at the 6 x 12 base.
    void MakeModuleDialog(std::string title, FormBorderStyle border, forms::Size client) {
        Text(std::move(title));
        BorderStyle(border);
        MaximizeBox = false;
        MinimizeBox = false;
        ShowIcon = false;
        StartPosition = FormStartPosition::CenterParent;
        ClientSize(client);
    }

    // Scales the layout from the 6 x 12 base to the real font at the
    // window's DPI; the first showing does it, once. Dialogs only.
    void ScaleToFont();
    // A window larger than the primary display is shrunk to it and centred.
    void FitToScreen();

    // The DPI the window is laid out for: the system's at construction, the
    // display's once the platform reports another one.
    int Dpi() const { return dpi_; }
    // The window went to a display of another DPI: fonts are made anew, a
    // dialog's layout is scaled again from its base, and the window moves
    // to `suggested` (its top left) when the platform proposes a place.
    // DpiChanged then lets the window lay out what it sizes itself.
    void ChangeDpi(int dpi, std::optional<Point> suggested = std::nullopt);
    Event<> DpiChanged;

protected:
    void OnVisibleChanged() override;
    // Tab and Shift+Tab move the focus through the tab stops in tab order;
    // the arrows move it among the focused control's siblings.
    bool ProcessDialogKey(int keyData) override;

private:
    // Raises a Move or ClientSizeChanged report, or keeps it for the end
    // of the hold.
    void Report(Event<>& report);
    void EndHold();
    void PlaceAtFirstShow();
    void SetOuterFromClient();
    // False when there was nothing to change.
    bool ApplyFontScale(double sx, double sy);

    Platform& platform_;
    forms::Size clientSize_;
    FormBorderStyle border_ = FormBorderStyle::FixedDialog;
    bool topMost_ = false;
    int holdDepth_ = 0;
    // The reports held back with the changes, in order.
    std::vector<Event<>*> heldReports_;
    Form* owner_ = nullptr;
    bool modal_ = false;
    // FormClosed was raised since the modal loop began.
    bool closed_ = false;
    bool shownOnce_ = false;
    bool active_ = false;
    bool scaled_ = false;
    int dpi_ = BaseDpi;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    // The client size at the 6 x 12 base, kept by the first scaling.
    std::optional<forms::Size> baseClient_;
    forms::DialogResult dialogResult_ = forms::DialogResult::None;
    Control* focused_ = nullptr;
};

}  // namespace tav::forms
