#pragma once
// The services the behaviour needs from the operating system. Two
// implementations: real Win32 and a scriptable headless one for tests.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "forms/dpi.h"
#include "forms/font.h"
#include "forms/geometry.h"
#include "forms/text_width.h"
#include "text/ansi_text.h"

namespace tav::forms {

class Control;
class Form;
class Peer;

enum class DialogResult { None, OK, Cancel, Yes, No, Abort, Retry, Ignore };
enum class MessageBoxButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MessageBoxIcon { None, Question, Information, Warning, Error };
enum class FormBorderStyle { None, FixedDialog, FixedSingle, Sizable };

struct LocalTime {
    int Year = 0;
    int Month = 0;  // 1..12
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

// One joystick as the platform reads it: axes X, Y, Z, R, U and V, each with
// its range (an axis the device does not report is absent); the hat's
// position in hundredths of a degree when the device has one (0xFFFF in the
// low half: centred); the buttons down as bits, and the number the device
// gives for a pressed button (0: none pressed).
struct JoystickAxis {
    bool Present = false;
    uint32_t Min = 0, Max = 0, Position = 0;
};
struct JoystickState {
    std::array<JoystickAxis, 6> Axes{};
    bool HasHat = false;
    uint32_t Hat = 0;
    uint32_t ButtonCount = 0;
    uint32_t Buttons = 0;
    uint32_t PressedButton = 0;
};

// The messages the behaviour posts to a window of its own: the end of the
// thread's message loop, and the debug item's private message.
enum class PostedMessage { Quit, Debug };

// A running timer; destroying it stops it.
class TimerHandle {
public:
    virtual ~TimerHandle() = default;
};

// Anything kept alive until the outermost dispatch returns.
class Deferred {
public:
    virtual ~Deferred() = default;
};

template <class T>
class DeferredBox final : public Deferred {
public:
    explicit DeferredBox(std::unique_ptr<T> p) : p_(std::move(p)) {}
private:
    std::unique_ptr<T> p_;
};

class Platform {
public:
    Platform();
    virtual ~Platform();

    // Peers and windows.
    virtual std::unique_ptr<Peer> CreatePeer(Control& control) = 0;
    // Runs the modal loop of `dialog`; returns when it is closed or hidden.
    virtual DialogResult RunModal(Form& dialog, Form* owner) = 0;
    virtual DialogResult ShowMessageBox(Form* owner, const std::string& text, const std::string& caption,
                                        MessageBoxButtons buttons, MessageBoxIcon icon) = 0;
    // Ends every message box ShowMessageBox has open: each call returns
    // DialogResult::Cancel as soon as control is back in the box's loop.
    virtual void EndMessageBoxes() = 0;
    // Outer window size for a client size with the given frame, with the
    // frame's metrics at `dpi`.
    virtual Size WindowSizeForClient(Size client, FormBorderStyle style, int dpi) = 0;
    Size WindowSizeForClient(Size client, FormBorderStyle style) {
        return WindowSizeForClient(client, style, SystemDpi());
    }
    // The DPI new windows start with: the system's as this process sees it
    // (the base when the process leaves the scaling to the system).
    virtual int SystemDpi() { return BaseDpi; }
    // Scale of the real dialog font at `dpi` against the 6 x 12 layout base.
    virtual double FontScaleX(int dpi) { return NormalizeDpi(dpi) / double(BaseDpi); }
    virtual double FontScaleY(int dpi) { return NormalizeDpi(dpi) / double(BaseDpi); }
    double FontScaleX() { return FontScaleX(SystemDpi()); }
    // The width in pixels of one line of `utf8` in `font` at `dpi`.
    virtual int TextWidth(const Font& font, std::string_view utf8, int dpi) {
        return EstimatedTextWidth(font, utf8, dpi);
    }
    double FontScaleY() { return FontScaleY(SystemDpi()); }

    // OS services.
    virtual std::unique_ptr<TimerHandle> StartTimer(int intervalMs, std::function<void()> tick) = 0;
    virtual void ShowCursor(bool show) = 0;
    // Pointer position in screen coordinates.
    virtual Point CursorPosition() { return {}; }
    virtual bool IsKeyDown(int virtualKey) = 0;
    virtual Size PrimaryScreenSize() = 0;
    virtual Rect WorkingArea() = 0;
    virtual std::optional<LocalTime> ToLocalTime(int64_t secondsSince1970) = 0;
    // The quit message goes to the window's thread: the window may be gone
    // by the time it is read.
    virtual void PostMessageTo(Form& window, PostedMessage message) = 0;
    virtual void PostTask(std::function<void()> task) = 0;
    // File dialogs owned by `owner`; the chosen path, or nullopt when the
    // user cancelled. `filter` is "name|pattern|name|pattern", index from 1.
    virtual std::optional<std::string> ShowOpenFileDialog(Form* owner, const std::string& title,
                                                          const std::string& filter, int filterIndex) = 0;
    virtual std::optional<std::string> ShowSaveFileDialog(Form* owner, const std::string& title,
                                                          const std::string& filter, int filterIndex) = 0;

    // Joysticks: ids 0 to JoystickCount() - 1; false when one cannot be read.
    virtual uint32_t JoystickCount() { return 0; }
    virtual bool ReadJoystick(uint32_t, JoystickState&) { return false; }

    // The user's documents folder as ANSI text (empty when it cannot be
    // found) and the folder of the host program.
    virtual std::string DocumentsFolderAnsi() { return {}; }
    virtual std::string ExecutableFolder() { return {}; }
    // Shows a folder selection dialog on a thread of its own, without owner.
    // `chosen` runs on this thread with the folder, only when the user
    // confirmed; the caller makes sure its target still exists then.
    virtual void BrowseForFolder(const std::string& description, const std::string& initial,
                                 std::function<void(std::string)> chosen) = 0;

    // A form was shown or hidden by the program. The OS activates a window
    // it shows and takes the activation from one it hides; the real
    // platform needs nothing here, the scriptable one imitates it.
    virtual void FormVisibilityChanged(Form&, bool) {}
    // A form is going away; the platform drops anything it holds of it.
    virtual void FormDestroyed(Form&) {}

    // Dispatch depth of the platform's own thread (the one that made it,
    // the host's user-interface thread): entries from the OS or a test into
    // the behaviour. Objects handed to DeferDelete() live until the
    // outermost entry returns, so a handler may go on running after the host
    // dropped its window. An entry on any other thread (a host calling in
    // from where it must not) neither counts nor flushes: it holds none of
    // this thread's handlers open, and it must not destroy their windows.
    void EnterDispatch();
    void LeaveDispatch();
    int DispatchDepth() const { return depth_; }
    // On the platform's own thread only, as everything that drops windows.
    template <class T>
    void DeferDelete(std::unique_ptr<T> p) {
        if (!p) return;
        deferred_.push_back(std::make_unique<DeferredBox<T>>(std::move(p)));
        if (depth_ == 0) FlushDeferred();
    }
    void FlushDeferred();

private:
    const std::thread::id thread_;
    int depth_ = 0;
    std::vector<std::unique_ptr<Deferred>> deferred_;
};

// Holds the platform's dispatch depth for the lifetime of one entry.
class DispatchScope {
public:
    explicit DispatchScope(Platform& p) : p_(p) { p_.EnterDispatch(); }
    ~DispatchScope() { p_.LeaveDispatch(); }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
private:
    Platform& p_;
};

// A dispatch scope when there is a platform (a detached control has none).
class MaybeDispatchScope {
public:
    explicit MaybeDispatchScope(Platform* p) : p_(p) {
        if (p_) p_->EnterDispatch();
    }
    ~MaybeDispatchScope() {
        if (p_) p_->LeaveDispatch();
    }
    MaybeDispatchScope(const MaybeDispatchScope&) = delete;
    MaybeDispatchScope& operator=(const MaybeDispatchScope&) = delete;
private:
    Platform* p_;
};

}  // namespace tav::forms

namespace tav::forms {

// What a platform library gives the core at start: its text conversions and
// how to make the platform the windows live on.
struct PlatformServices {
    const text::AnsiCodec* Codec = nullptr;
    std::unique_ptr<Platform> (*Create)() = nullptr;
};

// Hands the core the services of the platform it runs on: the DLL's entry
// (in the Win32 platform) or a test program's main calls it once, before
// the first host call. Each session made from then on converts its text
// with the codec.
void UseServices(const PlatformServices& services);
// The services handed over; empty before.
const PlatformServices& GivenServices();

}  // namespace tav::forms
