#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <limits>

namespace tav::headless {

class HeadlessPlatform::HeadlessPeer final : public Peer {
public:
    HeadlessPeer(HeadlessPlatform& p, uintptr_t handle, std::string control)
        : p_(p), handle_(handle), control_(std::move(control)) {
        ++p_.livePeers_;
    }
    ~HeadlessPeer() override { --p_.livePeers_; }
    void Update(Property) override {}
    uintptr_t Handle() const override { return handle_; }
    void AccessibilityChanged(AccessibleEvent e, int child) override {
        p_.accessibilityNotes_.push_back({control_, e, child});
    }

private:
    HeadlessPlatform& p_;
    uintptr_t handle_;
    std::string control_;
};

class HeadlessPlatform::HeadlessTimer final : public TimerHandle {
public:
    HeadlessTimer(HeadlessPlatform& p, int id) : p_(p), id_(id) {}
    ~HeadlessTimer() override { p_.timers_.erase(id_); }

private:
    HeadlessPlatform& p_;
    int id_;
};

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<Peer> HeadlessPlatform::CreatePeer(Control& control) {
    ++peersCreated_;
    nextHandle_ += 4;
    return std::make_unique<HeadlessPeer>(*this, nextHandle_, control.Name());
}

void HeadlessPlatform::Activate(Form* form) {
    if (form == active_) return;
    Form* old = active_;
    active_ = form;
    if (old) old->NotifyDeactivated();
    if (form) form->NotifyActivated();
}

void HeadlessPlatform::FormVisibilityChanged(Form& form, bool shown) {
    // A modal dialog's activation is the modal loop's: it gives it back
    // to the owner after the dialog's closing handlers have run.
    if (form.Modal()) return;
    if (shown) Activate(&form);
    else if (active_ == &form) Activate(form.Owner());
}

DialogResult HeadlessPlatform::RunModal(Form& dialog, Form* owner) {
    DispatchScope scope(*this);
    modals_.push_back(dialog.Name());
    Form* previous = active_;
    dialog.ShowWindow();
    Activate(&dialog);
    if (auto it = drivers_.find(dialog.Name()); it != drivers_.end()) {
        Driver driver = it->second;
        driver(dialog);
    }
    if (dialog.Visible()) dialog.Close(CloseReason::UserClosing);
    if (dialog.Visible()) dialog.HideWindow();  // a closing handler refused: the test ends it anyway
    // The owner gets the activation back before the dialog call returns.
    Activate(owner ? owner : previous);
    return dialog.DialogResult() == DialogResult::None ? DialogResult::Cancel : dialog.DialogResult();
}

DialogResult HeadlessPlatform::ShowMessageBox(Form* owner, const std::string& text, const std::string& caption,
                                              MessageBoxButtons buttons, MessageBoxIcon icon) {
    DispatchScope scope(*this);
    const MessageBoxCall call{owner, text, caption, buttons, icon};
    boxes_.push_back(call);
    // The box takes the activation from the active window while it is open.
    Form* previous = active_;
    Activate(nullptr);
    bool ended = false;
    open_.push_back(&ended);
    if (whileBoxOpen_) {
        WhileBoxOpen run = whileBoxOpen_;  // it may set another
        run(call);
    }
    open_.pop_back();
    DialogResult answer = DialogResult::Cancel;
    if (!ended) {
        if (answers_.empty()) {
            ++unanswered_;
            answer = DialogResult::None;
        } else {
            answer = answers_.front();
            answers_.pop_front();
        }
    }
    Activate(owner ? owner : previous);
    return answer;
}

int HeadlessPlatform::OpenMessageBoxes() const {
    return int(std::count_if(open_.begin(), open_.end(), [](const bool* ended) { return !*ended; }));
}

void HeadlessPlatform::EndMessageBoxes() {
    for (bool* ended : open_) {
        if (!*ended) ++ended_;
        *ended = true;
    }
}

Size HeadlessPlatform::WindowSizeForClient(Size client, FormBorderStyle style, int dpi) {
    if (style == FormBorderStyle::None) return client;
    return {client.Width + ScaleForDpi(FrameWidth, dpi), client.Height + ScaleForDpi(FrameHeight, dpi)};
}

std::unique_ptr<TimerHandle> HeadlessPlatform::StartTimer(int intervalMs, std::function<void()> tick) {
    const int id = nextTimerId_++;
    const int interval = intervalMs > 0 ? intervalMs : 1;
    timers_[id] = TimerEntry{interval, now_ + interval, std::move(tick)};
    return std::make_unique<HeadlessTimer>(*this, id);
}

void HeadlessPlatform::AdvanceClock(int64_t ms) {
    const int64_t end = now_ + ms;
    for (;;) {
        int dueId = 0;
        int64_t due = std::numeric_limits<int64_t>::max();
        for (auto& [id, t] : timers_) {
            if (t.Due <= end && t.Due < due) {
                due = t.Due;
                dueId = id;
            }
        }
        if (dueId == 0) break;
        now_ = due;
        auto& t = timers_.at(dueId);
        t.Due += t.IntervalMs;
        auto tick = t.Tick;  // the tick may stop (erase) its own timer
        tick();
    }
    now_ = end;
}

void HeadlessPlatform::ShowCursor(bool show) {
    cursorCount_ += show ? 1 : -1;
    cursorCalls_.push_back(show);
}

namespace {
// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2 ? 1 : 0));
}
}  // namespace

std::optional<LocalTime> HeadlessPlatform::ToLocalTime(int64_t secondsSince1970) {
    // The same range the Windows C runtime converts: 1970 to 3000.
    constexpr int64_t kMax = 32535215999LL;
    if (secondsSince1970 < 0 || secondsSince1970 > kMax) return std::nullopt;
    const int64_t local = secondsSince1970 + utcOffset_;
    if (local < 0) return std::nullopt;
    int64_t days = local / 86400;
    int64_t rem = local % 86400;
    LocalTime t;
    CivilFromDays(days, t.Year, t.Month, t.Day);
    t.Hour = int(rem / 3600);
    t.Minute = int(rem % 3600 / 60);
    t.Second = int(rem % 60);
    return t;
}

void HeadlessPlatform::PostMessageTo(Form& window, forms::PostedMessage message) {
    posted_.push_back({window.Handle(), message});
}

std::optional<std::string> HeadlessPlatform::FileDialog(Form* owner, const std::string& title,
                                                        const std::string& filter, int filterIndex, bool save) {
    DispatchScope scope(*this);
    fileDialogs_.push_back({owner, title, filter, filterIndex, save});
    // Like any modal dialog it takes the activation while it is open.
    Form* previous = active_;
    Activate(nullptr);
    std::optional<std::string> answer;
    if (!fileAnswers_.empty()) {
        answer = fileAnswers_.front();
        fileAnswers_.pop_front();
    }
    Activate(owner ? owner : previous);
    return answer;
}

bool HeadlessPlatform::ReadJoystick(uint32_t id, forms::JoystickState& joystick) {
    ++joyCalls_;
    if (id >= joysticks_.size() || !joysticks_[id].Readable) return false;
    joystick = joysticks_[id].State;
    return true;
}

void HeadlessPlatform::BrowseForFolder(const std::string& description, const std::string& initial,
                                       std::function<void(std::string)> chosen) {
    browsers_.push_back({description, initial});
    browserAnswers_.push_back(std::move(chosen));
}

void HeadlessPlatform::AnswerFolderBrowser(size_t index, std::optional<std::string> folder) {
    if (index >= browserAnswers_.size() || !browserAnswers_[index]) return;
    auto chosen = std::move(browserAnswers_[index]);
    browserAnswers_[index] = nullptr;
    // The dialog's thread hands the result to the window thread.
    if (folder) PostTask([chosen, f = *folder] { chosen(f); });
}

int HeadlessPlatform::RunPostedTasks() {
    int n = 0;
    while (!tasks_.empty()) {
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        DispatchScope scope(*this);
        task();
        ++n;
    }
    return n;
}

}  // namespace tav::headless
