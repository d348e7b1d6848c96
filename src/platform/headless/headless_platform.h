#pragma once
// The scriptable platform for tests: every OS service is a fake with a log.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/platform.h"

namespace tav::headless {

using namespace tav::forms;

struct MessageBoxCall {
    const Form* Owner;
    std::string Text;
    std::string Caption;
    MessageBoxButtons Buttons;
    MessageBoxIcon Icon;
};

struct PostedRecord {
    uintptr_t Handle;
    forms::PostedMessage Message;
};

class HeadlessPlatform : public Platform {
public:
    // Frame of a fixed-dialog window: 3 px borders and a 23 px caption.
    static constexpr int FrameWidth = 6;
    static constexpr int FrameHeight = 29;

    HeadlessPlatform();
    ~HeadlessPlatform() override;

    std::unique_ptr<Peer> CreatePeer(Control& control) override;
    DialogResult RunModal(Form& dialog, Form* owner) override;
    DialogResult ShowMessageBox(Form* owner, const std::string& text, const std::string& caption,
                                MessageBoxButtons buttons, MessageBoxIcon icon) override;
    void EndMessageBoxes() override;
    // The frame's borders and caption grow with the DPI as the system's do.
    Size WindowSizeForClient(Size client, FormBorderStyle style, int dpi) override;
    using Platform::WindowSizeForClient;
    // The system DPI new windows start with; the font scales with it.
    int SystemDpi() override { return dpi_; }
    void SetDpi(int dpi) { dpi_ = dpi; }
    std::unique_ptr<TimerHandle> StartTimer(int intervalMs, std::function<void()> tick) override;
    void ShowCursor(bool show) override;
    Point CursorPosition() override { return cursorPos_; }
    void SetCursorPosition(Point p) { cursorPos_ = p; }
    bool IsKeyDown(int virtualKey) override { return keysDown_.count(virtualKey) != 0; }
    Size PrimaryScreenSize() override { return screen_; }
    // The real dialog font against the 6 x 12 base: at 96 DPI 1.0 unless a
    // test sets it, growing with the DPI.
    double FontScaleX(int dpi) override { return fontScaleX_ * NormalizeDpi(dpi) / BaseDpi; }
    double FontScaleY(int dpi) override { return fontScaleY_ * NormalizeDpi(dpi) / BaseDpi; }
    void SetFontScale(double sx, double sy) {
        fontScaleX_ = sx;
        fontScaleY_ = sy;
    }
    Rect WorkingArea() override { return workArea_; }
    std::optional<LocalTime> ToLocalTime(int64_t secondsSince1970) override;
    void PostMessageTo(Form& window, forms::PostedMessage message) override;
    void PostTask(std::function<void()> task) override { tasks_.push_back(std::move(task)); }
    std::optional<std::string> ShowOpenFileDialog(Form* owner, const std::string& title, const std::string& filter,
                                                  int filterIndex) override {
        return FileDialog(owner, title, filter, filterIndex, false);
    }
    std::optional<std::string> ShowSaveFileDialog(Form* owner, const std::string& title, const std::string& filter,
                                                  int filterIndex) override {
        return FileDialog(owner, title, filter, filterIndex, true);
    }
    uint32_t JoystickCount() override { return uint32_t(joysticks_.size()); }
    bool ReadJoystick(uint32_t id, forms::JoystickState& joystick) override;
    std::string DocumentsFolderAnsi() override { return documents_; }
    std::string ExecutableFolder() override { return executable_; }
    void BrowseForFolder(const std::string& description, const std::string& initial,
                         std::function<void(std::string)> chosen) override;
    void FormVisibilityChanged(Form& form, bool shown) override;
    void FormDestroyed(Form& form) override {
        if (active_ == &form) active_ = nullptr;
    }

    // --- Script ---
    // Message boxes take their answers from this queue, oldest first.
    void QueueAnswer(DialogResult answer) { answers_.push_back(answer); }
    const std::vector<MessageBoxCall>& MessageBoxes() const { return boxes_; }
    int UnansweredMessageBoxes() const { return unanswered_; }
    // What happens while a box is open, before the user answers it: the
    // host's own timers and window procedures running in the box's loop.
    // A box that the module ended meanwhile returns Cancel and takes no answer.
    using WhileBoxOpen = std::function<void(const MessageBoxCall&)>;
    void WhileMessageBoxOpen(WhileBoxOpen run) { whileBoxOpen_ = std::move(run); }
    // Boxes on screen now: shown, neither answered nor ended yet.
    int OpenMessageBoxes() const;
    int EndedMessageBoxes() const { return ended_; }
    // The "user" inside a modal dialog, by form name. It runs while the
    // dialog is shown; if the dialog is still open afterwards it is cancelled.
    using Driver = std::function<void(Form&)>;
    void RegisterDialogDriver(const std::string& formName, Driver driver) { drivers_[formName] = std::move(driver); }
    const std::vector<std::string>& ModalDialogs() const { return modals_; }

    // Activation, as the window manager gives it.
    void Activate(Form* form);
    Form* ActiveForm() const { return active_; }

    void SetScreen(Size screen, Rect workArea) {
        screen_ = screen;
        workArea_ = workArea;
    }
    void SetKeyDown(int virtualKey, bool down) {
        if (down) keysDown_.insert(virtualKey);
        else keysDown_.erase(virtualKey);
    }
    // Local time is UTC plus this offset (no daylight saving).
    void SetUtcOffsetSeconds(int64_t offset) { utcOffset_ = offset; }

    // File dialogs answer from this queue (nullopt = cancel) and are recorded.
    struct FileDialogCall {
        const Form* Owner;
        std::string Title;
        std::string Filter;
        int FilterIndex;
        bool Save;
    };
    void QueueFileAnswer(std::optional<std::string> path) { fileAnswers_.push_back(std::move(path)); }
    const std::vector<FileDialogCall>& FileDialogs() const { return fileDialogs_; }

    // Joysticks: what a readable one shows; reads are counted.
    struct Joystick {
        bool Readable = true;
        forms::JoystickState State;
    };
    std::vector<Joystick>& Joysticks() { return joysticks_; }
    int JoystickCalls() const { return joyCalls_; }
    void SetFolders(std::string documentsAnsi, std::string executable) {
        documents_ = std::move(documentsAnsi);
        executable_ = std::move(executable);
    }
    // Folder dialogs opened so far, with the description and initial folder;
    // the test answers each with AnswerFolderBrowser (nullopt = cancel).
    struct FolderBrowserCall {
        std::string Description;
        std::string Initial;
    };
    const std::vector<FolderBrowserCall>& FolderBrowsers() const { return browsers_; }
    void AnswerFolderBrowser(size_t index, std::optional<std::string> folder);

    // Advances the clock; due timers fire in time order.
    void AdvanceClock(int64_t ms);
    int64_t NowMs() const { return now_; }
    int RunningTimers() const { return int(timers_.size()); }

    int CursorShowCount() const { return cursorCount_; }
    const std::vector<bool>& CursorCalls() const { return cursorCalls_; }
    const std::vector<PostedRecord>& PostedMessages() const { return posted_; }
    int RunPostedTasks();
    int PeersCreated() const { return peersCreated_; }
    int LivePeers() const { return livePeers_; }
    // What the peers were asked to tell screen readers, by control name.
    struct AccessibilityNote {
        std::string Control;
        AccessibleEvent Event;
        int Child;
        bool operator==(const AccessibilityNote&) const = default;
    };
    const std::vector<AccessibilityNote>& AccessibilityNotes() const { return accessibilityNotes_; }
    void ClearAccessibilityNotes() { accessibilityNotes_.clear(); }

private:
    int dpi_ = BaseDpi;
    struct TimerEntry {
        int IntervalMs;
        int64_t Due;
        std::function<void()> Tick;
    };
    class HeadlessTimer;
    class HeadlessPeer;

    std::deque<DialogResult> answers_;
    std::vector<MessageBoxCall> boxes_;
    int unanswered_ = 0;
    WhileBoxOpen whileBoxOpen_;
    // The boxes open now, innermost last: whether each one was ended.
    std::vector<bool*> open_;
    int ended_ = 0;
    std::map<std::string, Driver> drivers_;
    std::vector<std::string> modals_;
    Form* active_ = nullptr;
    Size screen_{1024, 768};
    double fontScaleX_ = 1.0;
    double fontScaleY_ = 1.0;
    Rect workArea_{0, 0, 1024, 728};
    std::set<int> keysDown_;
    int64_t utcOffset_ = int64_t{9} * 3600;
    int64_t now_ = 0;
    int nextTimerId_ = 1;
    std::map<int, TimerEntry> timers_;
    int cursorCount_ = 0;
    Point cursorPos_;
    std::vector<bool> cursorCalls_;
    std::vector<PostedRecord> posted_;
    std::deque<std::function<void()>> tasks_;
    std::optional<std::string> FileDialog(Form* owner, const std::string& title, const std::string& filter,
                                          int filterIndex, bool save);
    std::deque<std::optional<std::string>> fileAnswers_;
    std::vector<FileDialogCall> fileDialogs_;
    std::vector<Joystick> joysticks_;
    int joyCalls_ = 0;
    std::string documents_;
    std::string executable_;
    std::vector<FolderBrowserCall> browsers_;
    std::vector<std::function<void(std::string)>> browserAnswers_;
    int peersCreated_ = 0;
    int livePeers_ = 0;
    std::vector<AccessibilityNote> accessibilityNotes_;
    uintptr_t nextHandle_ = 0x10000;
};

// Code page 932 as a Japanese Windows converts it, through iconv.
const text::AnsiCodec& AnsiCodec();
// The codec and a fresh scriptable platform, for a test program to hand to
// the core at start.
forms::PlatformServices Services();

}  // namespace tav::headless
