#pragma once
// The Android activity that hosts the game, as the bridge reaches it (the static field
// "currentActivity" of the engine's player class): its UI thread, its application context and its
// package manager. The UI thread is a thread of its own that runs posted runnables in order, as
// Android's does; toasts made there are shown over the game by the main thread. One activity per
// engine, a system of it, reachable through `current()` while it exists; it joins its UI thread
// before it goes.
//
//   android::Activity* activity = android::Activity::current();
//   activity->runOnUiThread([text] { ... android::Toast::makeText(context, text, LENGTH_LONG).show(); });

#include "platform/android/package_manager.h"
#include "platform/core/engine_system.h"
#include "platform/core/handle.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qt {
class Engine;
class Text;
} // namespace qt

namespace qt::android {

class Activity;

struct Context {
    Activity* activity = nullptr;
};

class Activity : public EngineSystem {
  public:
    // Starts its UI thread.
    explicit Activity(Engine& engine);
    ~Activity() override;
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;

    // The activity of the running engine, or nullptr when it has none.
    static Activity* current();
    const char* name() const { return "com.ferncastle.quarrytrail/.GameActivity"; }

    // Any thread: the runnable runs on the UI thread after every one posted before it.
    void runOnUiThread(std::function<void()> runnable);
    Context getApplicationContext() { return {this}; }
    PackageManager getPackageManager() const;

    // UI thread: a toast to show for `seconds` (the main thread puts it on screen).
    void postToast(std::string text, double seconds);
    // Any thread: a diagnostic line, written to the game's log by the main thread in its next frame.
    void log(std::string line);
    // Until every runnable posted so far has run (tests, and the end of a run).
    void waitForUiThread();
    // The toasts the UI thread has shown so far, oldest first (any thread).
    std::vector<std::string> shownToasts() const;

    // Step 6: once the runnables posted so far have run, the UI thread's log lines are written, the
    // newest toast goes on screen, and off once its time is up.
    void animate(float) override;

  private:
    void uiThreadLoop();
    void showOnScreen(const std::string& text, double seconds);

    Engine& engine_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::function<void()>> runnables_;
    bool running_ = false; // a runnable is running now
    bool stopping_ = false;
    std::vector<std::pair<std::string, double>> arrived_; // toasts not yet on screen
    std::vector<std::string> lines_;                      // log lines not yet written
    std::vector<std::string> shown_;
    Handle<Text> toastText_;
    double toastUntil_ = 0; // real time
    std::thread uiThread_;
};

// Android's toast: a short notice at the bottom of the screen.
class Toast {
  public:
    static constexpr int LENGTH_SHORT = 0, LENGTH_LONG = 1;
    // The text is the toast's own copy.
    static Toast makeText(const Context& context, std::string text, int duration);
    // On the UI thread.
    void show() const;

  private:
    Activity* activity_ = nullptr;
    std::string text_;
    int duration_ = LENGTH_SHORT;
};

// Whether the game runs on Android: the stand-in says so unless the "platform" setting names
// another ("android" by default).
bool runsOnAndroid();

} // namespace qt::android
