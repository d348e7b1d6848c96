#pragma once
// The real platform: peers are Win32 windows, the OS services are the W APIs.
// Everything runs on the thread that created the platform (the host's
// user-interface thread); only PostTask may be called from other threads.
#include <windows.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "forms/form.h"
#include "forms/platform.h"
#include "platform/win32/activation_context.h"
#include "platform/win32/font_cache.h"
#include "platform/win32/handles.h"

namespace tav::win32 {

class MessageSink;
class WindowPeer;
struct OpenMessageBox;

// Window styles of a form's frame; WindowSizeForClient and the form's peer
// both use them, so the computed outer size is the real one.
struct FrameStyle {
    DWORD Style;
    DWORD ExStyle;
};
FrameStyle FrameStyleFor(forms::FormBorderStyle border, bool minimizeBox, bool maximizeBox);

class Win32Platform final : public forms::Platform {
public:
    Win32Platform();
    ~Win32Platform() override;

    std::unique_ptr<forms::Peer> CreatePeer(forms::Control& control) override;
    forms::DialogResult RunModal(forms::Form& dialog, forms::Form* owner) override;
    forms::DialogResult ShowMessageBox(forms::Form* owner, const std::string& text, const std::string& caption,
                                       forms::MessageBoxButtons buttons, forms::MessageBoxIcon icon) override;
    void EndMessageBoxes() override;
    forms::Size WindowSizeForClient(forms::Size client, forms::FormBorderStyle style, int dpi) override;
    using forms::Platform::WindowSizeForClient;
    // The system's frame metrics changed: sizes are asked again.
    void ForgetFrameSizes() { frames_.clear(); }
    int SystemDpi() override;
    double FontScaleX(int dpi) override;
    double FontScaleY(int dpi) override;
    using forms::Platform::FontScaleX;
    using forms::Platform::FontScaleY;
    int TextWidth(const forms::Font& font, std::string_view utf8, int dpi) override;

    std::unique_ptr<forms::TimerHandle> StartTimer(int intervalMs, std::function<void()> tick) override;
    void ShowCursor(bool show) override;
    forms::Point CursorPosition() override;
    bool IsKeyDown(int virtualKey) override;
    forms::Size PrimaryScreenSize() override;
    forms::Rect WorkingArea() override;
    std::optional<forms::LocalTime> ToLocalTime(int64_t secondsSince1970) override;
    void PostMessageTo(forms::Form& window, forms::PostedMessage message) override;
    void PostTask(std::function<void()> task) override;
    std::optional<std::string> ShowOpenFileDialog(forms::Form* owner, const std::string& title,
                                                  const std::string& filter, int filterIndex) override;
    std::optional<std::string> ShowSaveFileDialog(forms::Form* owner, const std::string& title,
                                                  const std::string& filter, int filterIndex) override;
    uint32_t JoystickCount() override;
    bool ReadJoystick(uint32_t id, forms::JoystickState& joystick) override;
    // CSIDL_PERSONAL through SHGetPathFromIDListA, with a trailing backslash.
    std::string DocumentsFolderAnsi() override;
    std::string ExecutableFolder() override;
    void BrowseForFolder(const std::string& description, const std::string& initial,
                         std::function<void(std::string)> chosen) override;
    void FormDestroyed(forms::Form& form) override;

    // --- For the peers ---
    HINSTANCE Instance() const { return instance_; }
    FontCache& Fonts() { return fonts_; }
    HICON AppIcon() const { return icon_.get(); }
    const ActivationContext& VisualStyles() const { return styles_; }
    // A fresh child-window id; the ids stay clear of IDOK and IDCANCEL.
    WORD NextControlId();
    // True while RunModal runs the loop of `dialog`: its window is hidden
    // by the loop once the owner is enabled again, not by the model.
    bool InModalLoop(const forms::Form& dialog) const;
    HWND SinkWindow() const;

    // Which of our peers owns a window: asked for the child of every
    // reflected notification, so a lookup that stays in this process.
    void RegisterPeer(HWND hwnd, WindowPeer* peer) { peers_[hwnd] = peer; }
    void UnregisterPeer(HWND hwnd) { peers_.erase(hwnd); }
    WindowPeer* PeerOf(HWND hwnd) const {
        const auto it = peers_.find(hwnd);
        return it == peers_.end() ? nullptr : it->second;
    }

    // While a peer destroys its window, the messages this sets off (focus
    // and activation moving) go to the windows' default handling, not into
    // a model that is being torn down.
    bool TearingDown() const { return teardown_ > 0; }
    class TeardownScope {
    public:
        explicit TeardownScope(Win32Platform& p) : p_(p) { ++p_.teardown_; }
        ~TeardownScope() { --p_.teardown_; }
        TeardownScope(const TeardownScope&) = delete;
        TeardownScope& operator=(const TeardownScope&) = delete;

    private:
        Win32Platform& p_;
    };

private:
    void RegisterClasses();
    struct FontScale {
        int Dpi;
        double X;
        double Y;
    };
    const FontScale& MeasureDialogFont(int dpi);
    std::optional<std::string> FileDialog(forms::Form* owner, const std::string& title, const std::string& filter,
                                          int filterIndex, bool save);

    HINSTANCE instance_;
    ActivationContext styles_;
    FontCache fonts_;
    IconHandle icon_;
    IconHandle smallIcon_;
    std::shared_ptr<MessageSink> sink_;
    std::vector<const forms::Form*> modal_;
    // The message boxes open now, innermost last (each lives on the stack
    // of its ShowMessageBox call).
    std::vector<OpenMessageBox*> boxes_;
    std::unordered_map<HWND, WindowPeer*> peers_;
    // What the frame adds to a client size, by border style and DPI.
    struct FrameSize {
        forms::FormBorderStyle Style;
        int Dpi;
        forms::Size Adds;
    };
    std::vector<FrameSize> frames_;
    WORD nextId_ = 1000;
    int teardown_ = 0;
    int systemDpi_ = 0;
    // The dialog font measured at each DPI asked for.
    std::vector<FontScale> scales_;
};

// The system's code-page conversions: the ANSI code page in, the thread's out.
const text::AnsiCodec& AnsiCodec();
// The codec and the real platform, for the DLL's entry or a test program.
forms::PlatformServices Services();

}  // namespace tav::win32
