// The notifications stand-in: its file round trip and a corrupt file, the badge, replacing a
// schedule, occurrences that fell due while the game was away, and showing due notifications
// on its own thread while the game runs.
#include "platform/core/log.h"
#include "platform/notifications/desktop_notifications.h"
#include "support/temp_folder.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace qt::notifications {
namespace {
using namespace std::chrono_literals;

// Stores titles in a list owned by the fixture, so they can still be read when the object that
// owns the presenter is gone. The lock is needed because show may run on the watcher thread while
// the test reads the list.
class RecordingPresenter : public Presenter {
  public:
    explicit RecordingPresenter(std::vector<std::string>& shown, std::mutex& mutex)
        : shown_(shown), mutex_(mutex) {}
    void show(const RepeatingNotification& n) override {
        const std::lock_guard lock(mutex_);
        shown_.push_back(n.title);
    }

  private:
    std::vector<std::string>& shown_;
    std::mutex& mutex_;
};

// `first` counts from the moment of scheduling, not from 1970: 1800 at clock 1,000,000 falls due
// at 1,001,800. The id is fixed at 2, so two invitations name the same schedule.
RepeatingNotification invitation(double first, double interval) {
    RepeatingNotification n;
    n.firstTriggerSeconds = first;
    n.intervalSeconds = interval;
    n.title = "Back to the valley";
    n.text = "The herd is grazing";
    n.id = 2;
    n.userData = {{"image_url", "https://content.example/banner.webp"}};
    n.profile = "default";
    n.badgeNumber = 1;
    return n;
}

class DesktopNotificationsTest : public ::testing::Test {
  protected:
    testing::TempFolder data;
    Log log;
    std::vector<std::string> errors;
    // Atomic because the watcher thread reads it through Options::clock while a test moves it
    // forward. Time stands still unless a test changes it.
    std::atomic<double> clock = 1'000'000.0; // seconds since 1970
    std::mutex shownMutex;
    std::vector<std::string> shown;

    DesktopNotificationsTest() {
        log.setSink([this](bool error, const std::string& line) {
            if (error) errors.push_back(line);
        });
    }

    // Each call builds a new instance on the same data folder, so a second call acts as a restart
    // of the game. With watch off, a test has to call deliverDue itself.
    std::unique_ptr<DesktopNotifications> start(bool watch = false) {
        DesktopNotifications::Options o;
        o.dataDir = data.str();
        o.watch = watch;
        o.poll = 5ms;
        o.clock = [this] { return clock.load(); };
        auto sdk = std::make_unique<DesktopNotifications>(
            o, log, std::make_unique<RecordingPresenter>(shown, shownMutex));
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(sdk->initialize({}));
        return sdk;
    }
};

TEST_F(DesktopNotificationsTest, TheScheduleAndBadgeSurviveARestart) {
    {
        // The inner scope destroys this instance before the file is read and before the second one
        // starts.
        auto sdk = start();
        sdk->setAppBadgeNumber(3);
        sdk->scheduleRepeating(invitation(1800, 86400));
    }
    const auto state = parseNotificationState(testing::readFile(data / "notifications.json"));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->badge, 3);
    ASSERT_EQ(state->scheduled.size(), 1u);
    const Scheduled& s = state->scheduled[0];
    EXPECT_DOUBLE_EQ(s.nextDue, 1'000'000.0 + 1800);
    EXPECT_EQ(s.notification.title, "Back to the valley");
    EXPECT_EQ(s.notification.text, "The herd is grazing");
    EXPECT_EQ(s.notification.userData.at("image_url"), "https://content.example/banner.webp");
    EXPECT_EQ(s.notification.profile, "default");
    EXPECT_EQ(s.notification.badgeNumber, 1);
    EXPECT_DOUBLE_EQ(s.notification.intervalSeconds, 86400);

    auto again = start();
    EXPECT_EQ(again->appBadgeNumber(), 3);
    EXPECT_EQ(again->state().scheduled.size(), 1u);
    // Comparing the JSON forms covers the whole written state, including fields not checked one by
    // one above.
    EXPECT_EQ(toJson(again->state()), toJson(*state));
}

TEST_F(DesktopNotificationsTest, ACorruptFileIsKeptAsideAndTheStateStartsEmpty) {
    // In order: cut off in the middle, an array at the top, no schedule list, a schedule that is
    // not a list, and an entry with only its id.
    const char* bad[] = {"{\"badge\": ", "[]", R"({"badge": 1})", R"({"badge": 1, "scheduled": {}})",
                         R"({"badge": 1, "scheduled": [{"id": 2}]})"};
    for (const char* text : bad) {
        testing::writeFile(data / "notifications.json", text);
        errors.clear();
        auto sdk = start();
        EXPECT_EQ(sdk->appBadgeNumber(), 0) << text;
        EXPECT_TRUE(sdk->state().scheduled.empty()) << text;
        // The copy from the previous pass is still there, so matching the current text also shows
        // that an older copy is replaced.
        EXPECT_EQ(testing::readFile(data / "notifications.json.corrupt"), text);
        EXPECT_EQ(errors.size(), 1u) << text;
    }
}

// Not a file of the stand-in's size in its place: an endless device (which filled memory until the
// start aborted), a pipe that never answers, a huge file. Each is set aside unread, with a line.
TEST_F(DesktopNotificationsTest, ADeviceAPipeOrAHugeFileIsSetAsideUnread) {
    namespace fs = std::filesystem;
    const fs::path file = data / "notifications.json";
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"/dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"200 MB", [&] {
             testing::writeFile(file, "{");
             // Growing the file by resizing avoids writing the content: 200 << 20 is 209,715,200
             // bytes, of which only the first was written.
             fs::resize_file(file, 200 << 20);
         }}};
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        // Removing a symbolic link removes the link and not the device behind it.
        fs::remove(file);
        fs::remove(data / "notifications.json.corrupt");
        make();
        errors.clear();
        auto sdk = start();
        EXPECT_EQ(sdk->appBadgeNumber(), 0);
        // symlink_status looks at the entry itself, so a link that was moved aside counts without
        // being followed.
        EXPECT_TRUE(fs::exists(fs::symlink_status(data / "notifications.json.corrupt")));
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(DesktopNotificationsTest, SchedulingTheSameIdAgainReplacesIt) {
    auto sdk = start();
    sdk->scheduleRepeating(invitation(1800, 86400));
    sdk->scheduleRepeating(invitation(120, 60));
    const auto state = sdk->state();
    ASSERT_EQ(state.scheduled.size(), 1u);
    EXPECT_DOUBLE_EQ(state.scheduled[0].nextDue, 1'000'000.0 + 120);
}

TEST_F(DesktopNotificationsTest, ADueNotificationShowsOnceSetsTheBadgeAndMovesOnByItsInterval) {
    auto sdk = start();
    sdk->scheduleRepeating(invitation(120, 60));
    // One second short of the due time of 120. The next step reaches it exactly, which counts as
    // due and moves the schedule to 180; a further 60 seconds reach that one too.
    clock = clock + 119;
    EXPECT_EQ(sdk->deliverDue(), 0);
    clock = clock + 1;
    EXPECT_EQ(sdk->deliverDue(), 1);
    EXPECT_EQ(sdk->appBadgeNumber(), 1);
    EXPECT_EQ(sdk->deliverDue(), 0);
    EXPECT_DOUBLE_EQ(sdk->state().scheduled[0].nextDue, 1'000'000.0 + 180);
    clock = clock + 60;
    EXPECT_EQ(sdk->deliverDue(), 1);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(DesktopNotificationsTest, OccurrencesWhileTheGameWasAwaySetTheBadgeWithoutShowing) {
    // The temporary instance is destroyed at the end of this statement, so nothing is running
    // while the clock moves on.
    start()->scheduleRepeating(invitation(1800, 86400));
    // They were due 1800, 88,200, 174,600 and 261,000 seconds after the start, and the clock now
    // stands at 261,005. The next one is at 347,400.
    clock = clock + 1800 + 3 * 86400 + 5; // four occurrences passed
    auto sdk = start();
    // The badge takes the notification's own number and does not add up, so four missed
    // occurrences still give 1.
    EXPECT_EQ(sdk->appBadgeNumber(), 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_DOUBLE_EQ(sdk->state().scheduled[0].nextDue, 1'000'000.0 + 1800 + 4 * 86400);
}

TEST_F(DesktopNotificationsTest, ANotificationWithoutAnIntervalShowsOnceAndIsDone) {
    auto sdk = start();
    // A delay of 0 is due at the current clock, so it is delivered without moving time. An
    // interval of 0 then takes the entry off the schedule.
    sdk->scheduleRepeating(invitation(0, 0));
    EXPECT_EQ(sdk->deliverDue(), 1);
    EXPECT_TRUE(sdk->state().scheduled.empty());
}

TEST_F(DesktopNotificationsTest, TheWatcherThreadShowsDueNotificationsWhileTheGameRuns) {
    auto sdk = start(/*watch=*/true);
    sdk->scheduleRepeating(invitation(60, 60));
    clock = clock + 60;
    // The deadline uses real time because the fixture's clock stands still while the loop waits
    // for the thread.
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    auto count = [&] {
        const std::lock_guard lock(shownMutex);
        return shown.size();
    };
    while (count() == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(2ms);
    // Exactly one, however often the thread polls: the next occurrence is 60 seconds ahead on a
    // clock that no longer moves.
    EXPECT_EQ(count(), 1u);
    EXPECT_EQ(sdk->appBadgeNumber(), 1);
}

TEST_F(DesktopNotificationsTest, WithoutADataFolderThePackageDoesNotInitialise) {
    // Built directly because start() fills in the data folder and expects initialize to succeed.
    DesktopNotifications sdk({}, log, nullptr);
    EXPECT_FALSE(sdk.initialize({}));
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace qt::notifications
