/*
 * Runs posted runnables on a second thread and carries their toasts and log lines back to the main
 * thread. Work enters through runOnUiThread, the loop takes it out in order, and what it leaves in
 * the queues is written or shown by animate. One mutex guards the queues and the two flags. The
 * overlay handle and its end time are used without the lock, so they belong to the thread that
 * calls animate.
 */
#include "platform/android/activity.h"

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/ui.h"

namespace qt::android {

namespace {

constexpr double kLongSeconds = 3.5, kShortSeconds = 2.0;

// A dark rounded band near the bottom of the screen, over every game canvas.
Text* buildToastOverlay(Engine& e) {
    Object* root = e.createObject("AndroidToast");
    e.dontDestroyOnLoad(root);
    auto* r = root->add<RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    root->add<Canvas>()->sortOrder = 2000;
    Object* band = e.createObject("ToastBand", root);
    auto* br = band->add<RectTransform>();
    br->anchorMin = br->anchorMax = {0.5f, 0};
    br->anchoredPosition = {0, 110};
    br->sizeDelta = {760, 70};
    auto* bg = band->add<Image>();
    bg->color = {0.12f, 0.12f, 0.12f, 0.88f};
    bg->raycastTarget = false;
    Object* label = e.createObject("ToastText", band);
    auto* lr = label->add<RectTransform>();
    lr->anchorMin = {0, 0};
    lr->anchorMax = {1, 1};
    lr->sizeDelta = {0, 0};
    auto* text = label->add<Text>();
    text->fontSize = 30;
    text->raycastTarget = false;
    // Hidden until showOnScreen has set a text.
    root->setActive(false);
    // Callers climb two parents from this label to reach the root, so the nesting of label, band
    // and root must stay.
    return text;
}

} // namespace

Activity::Activity(Engine& engine) : engine_(engine) {
    // Started in the body, when the mutex, condition variables and queues that the loop uses at
    // once are already built.
    uiThread_ = std::thread([this] { uiThreadLoop(); });
}

Activity::~Activity() {
    {
        // Set under the lock so that the loop cannot miss it between testing its condition and
        // falling asleep, which would leave the join waiting forever.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    uiThread_.join();
}

Activity* Activity::current() {
    return Engine::exists() ? Engine::current().system<Activity>() : nullptr;
}

PackageManager Activity::getPackageManager() const {
    return PackageManager(engine_);
}

void Activity::runOnUiThread(std::function<void()> runnable) {
    {
        std::lock_guard lock(mutex_);
        runnables_.push_back(std::move(runnable));
    }
    wake_.notify_all();
}

// Runnables posted before the activity stops still run.
void Activity::uiThreadLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !runnables_.empty(); });
        // Awake with an empty queue can only mean stopping; with three runnables left, the loop
        // goes round three more times first.
        if (runnables_.empty()) return;
        auto next = std::move(runnables_.front());
        runnables_.erase(runnables_.begin());
        // Set before the lock is released, so waitForUiThread never sees an empty queue while a
        // runnable is still unfinished.
        running_ = true;
        // Runnables call postToast, log or runOnUiThread, which take this same non-recursive
        // mutex.
        lock.unlock();
        next();
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
}

// Must not be called from a runnable: running_ stays true until that runnable returns, so the wait
// would never end.
void Activity::waitForUiThread() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return runnables_.empty() && !running_; });
}

void Activity::postToast(std::string text, double seconds) {
    std::lock_guard lock(mutex_);
    // Copied here before the move below; this list keeps the whole history, while animate empties
    // arrived_.
    shown_.push_back(text);
    arrived_.emplace_back(std::move(text), seconds);
}

void Activity::log(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
}

std::vector<std::string> Activity::shownToasts() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

void Activity::animate(float) {
    // Runnables are short; waiting for those posted so far keeps a scripted run's frames alike
    // from one run to the next.
    waitForUiThread();
    std::vector<std::pair<std::string, double>> arrived;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        arrived.swap(arrived_);
        lines.swap(lines_);
    }
    for (const std::string& line : lines)
        engine_.log.info(line);
    // When several toasts arrive in one frame each overwrites the one before, so the last stays
    // visible.
    for (const auto& [text, seconds] : arrived)
        showOnScreen(text, seconds);
    if (toastText_ && engine_.time.realtimeSinceStartup() >= toastUntil_) {
        Object* root = toastText_->object().parent()->parent();
        if (root->activeSelf()) root->setActive(false);
    }
}

void Activity::showOnScreen(const std::string& text, double seconds) {
    if (!toastText_) toastText_ = Handle<Text>(buildToastOverlay(engine_));
    toastText_->text = text;
    toastText_->object().parent()->parent()->setActive(true);
    // Replaces the old end time: a 3.5 s toast shown at 11.0 ends at 14.5, whatever was showing.
    toastUntil_ = engine_.time.realtimeSinceStartup() + seconds;
}

Toast Toast::makeText(const Context& context, std::string text, int duration) {
    Toast t;
    t.activity_ = context.activity;
    t.text_ = std::move(text);
    t.duration_ = duration;
    return t;
}

void Toast::show() const {
    // Any duration other than LENGTH_LONG counts as short.
    if (activity_) activity_->postToast(text_, duration_ == LENGTH_LONG ? kLongSeconds : kShortSeconds);
}

bool runsOnAndroid() {
    return Engine::current().settings.text("platform", "android") == "android";
}

} // namespace qt::android
