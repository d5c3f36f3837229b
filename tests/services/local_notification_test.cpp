// The repeating local notification: scheduled once per installation, 0.5 s after the start,
// with the badge rules of each start and the delay and interval choices.
#include "base/pref_keys.h"
#include "platform/core/game_time.h"
#include "platform/core/prefs.h"
#include "platform/core/settings.h"
#include "services/local_notification.h"
#include "services_fixture.h"

namespace qt {
namespace {

// The same number means different times in the two choices: 1 is a 120 s delay but a 60 s
// interval. Values outside the choices, here 3 and -1, give 0 for both.
TEST(LocalNotificationChoices, DelayAndIntervalSeconds) {
    const struct {
        int value, first, interval;
    } cases[] = {{0, 1800, 86400}, {1, 120, 60}, {2, 300, 300}, {3, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(secondsOf(State1(c.value)), c.first) << c.value;
        EXPECT_EQ(secondsOf(State2(c.value)), c.interval) << c.value;
    }
}

// Plays several app starts within one test. Frames advance game time by 1/60 s each, while the
// notifications' wall clock moves only when a test changes it, so due times can be compared
// exactly.
class LocalNotificationTest : public testing::ServicesTest {
  protected:
    LocalNotification* startApp() {
        auto* n = engine.createObject("LocalNotification")->add<LocalNotification>();
        // Set after the component is added, which is early enough because the texts are read only
        // when the wait ends and the notification is scheduled.
        n->notificationTitle = "Back to the valley";
        n->notificationText = "The herd is grazing";
        return n;
    }
    // A later start of the app over the same data folder and preferences.
    void restart() {
        engine.shutdown();
        installStandIns();
    }
    // Returns a copy, so a test can keep the list while further frames run.
    std::vector<notifications::Scheduled> scheduled() const { return notifications->state().scheduled; }
    // Reads 0 when the flag was never stored.
    int flag() const { return engine.prefs.get(keys::kNotificationScheduled); }
};

TEST_F(LocalNotificationTest, TheFirstStartSchedulesHalfASecondLaterAndStoresTheFlag) {
    startApp();
    frames(25); // 0.42 s
    EXPECT_TRUE(scheduled().empty());
    EXPECT_EQ(flag(), 0);
    // 35 frames in all are about 0.58 s, just past the half second.
    frames(10);
    const auto all = scheduled();
    ASSERT_EQ(all.size(), 1u);
    const notifications::Scheduled& s = all[0];
    // The clock stood still during the frames, so the due time is exactly 2,000,000,000 + 1800.
    EXPECT_DOUBLE_EQ(s.nextDue, wallClock + 1800);
    EXPECT_DOUBLE_EQ(s.notification.intervalSeconds, 86400);
    EXPECT_EQ(s.notification.id, 2);
    EXPECT_EQ(s.notification.title, "Back to the valley");
    EXPECT_EQ(s.notification.text, "The herd is grazing");
    EXPECT_EQ(s.notification.profile, "default");
    EXPECT_EQ(s.notification.badgeNumber, 1);
    EXPECT_EQ(s.notification.userData,
              (std::map<std::string, std::string>{
                  {"image_url", "https://content.ferncastle.example/games/android/notificationbanner/"
                                "com.ferncastle.quarrytrail.webp"}}));
    EXPECT_EQ(flag(), 1);
}

TEST_F(LocalNotificationTest, TheBannerComesFromTheContentServerOverHttpsOnly) {
    // A port is kept in the banner address. Plain http, or an address with a path and query,
    // leaves the banner out but not the notification.
    const struct {
        const char* server;
        const char* imageUrl; // nullptr: no banner
    } cases[] = {
        {"https://cdn.ferncastle.example",
         "https://cdn.ferncastle.example/games/android/notificationbanner/com.ferncastle.quarrytrail.webp"},
        {"https://cdn.ferncastle.example:8443", "https://cdn.ferncastle.example:8443/games/android/"
                                                "notificationbanner/com.ferncastle.quarrytrail.webp"},
        {"http://cdn.ferncastle.example", nullptr},
        {"https://cdn.ferncastle.example/elsewhere?x=", nullptr},
    };
    for (const auto& c : cases) {
        // The previous pass stored the flag, and with it set this start would schedule nothing.
        engine.prefs.remove(keys::kNotificationScheduled);
        engine.settings.set("contentServer", c.server);
        restart();
        startApp();
        frames(40);
        const auto all = scheduled();
        // The earlier pass's notification is carried over in the data folder, yet the count stays
        // at one while the user data changes: the new one takes the old one's place.
        ASSERT_EQ(all.size(), 1u) << c.server << ": the invitation goes out, with or without its banner";
        const auto& userData = all[0].notification.userData;
        if (c.imageUrl)
            EXPECT_EQ(userData, (std::map<std::string, std::string>{{"image_url", c.imageUrl}})) << c.server;
        else
            EXPECT_TRUE(userData.empty()) << c.server;
    }
}

TEST_F(LocalNotificationTest, ALaterStartClearsTheBadgeAndSchedulesNothingMore) {
    startApp();
    frames(40);
    restart();
    notifications->setAppBadgeNumber(4);
    // Moves the clock so that a second scheduling would show: it would be due at 2,000,001,810
    // instead of 2,000,001,800.
    wallClock += 10;
    startApp();
    frames(40);
    EXPECT_EQ(notifications->appBadgeNumber(), 0);
    ASSERT_EQ(scheduled().size(), 1u);
    EXPECT_DOUBLE_EQ(scheduled()[0].nextDue, wallClock - 10 + 1800) << "the first schedule stands";
}

TEST_F(LocalNotificationTest, ABadgeOfOneIsClearedAndPostponesTheSchedulingToTheNextStart) {
    // A badge of exactly one takes the whole first start: it is cleared and the flag stays 0. The
    // next start finds no badge and schedules as usual.
    notifications->setAppBadgeNumber(1);
    startApp();
    frames(40);
    EXPECT_EQ(notifications->appBadgeNumber(), 0);
    EXPECT_TRUE(scheduled().empty());
    EXPECT_EQ(flag(), 0);
    restart();
    startApp();
    frames(40);
    EXPECT_EQ(scheduled().size(), 1u);
    EXPECT_EQ(flag(), 1);
}

TEST_F(LocalNotificationTest, ASetFlagMeansNeverAgainEvenWithNothingScheduled) {
    // The flag alone decides; the empty list of scheduled notifications is not consulted.
    engine.prefs.set(keys::kNotificationScheduled, 1);
    startApp();
    frames(40);
    EXPECT_TRUE(scheduled().empty());
}

TEST_F(LocalNotificationTest, TheSceneChoicesSetTheDelayAndInterval) {
    auto* n = startApp();
    // The choices, like the texts, are read when the wait ends, so changing them before the first
    // frame still counts.
    n->firstTriggerInSecond = State1::twoMinute;
    n->intervalSeconds = State2::oneMinute;
    frames(40);
    ASSERT_EQ(scheduled().size(), 1u);
    EXPECT_DOUBLE_EQ(scheduled()[0].nextDue, wallClock + 120);
    EXPECT_DOUBLE_EQ(scheduled()[0].notification.intervalSeconds, 60);
}

TEST_F(LocalNotificationTest, APackageThatFailsToInitialiseSchedulesNothingAndTheNextStartTriesAgain) {
    notifications::install(nullptr); // a platform whose package does not initialise
    startApp();
    frames(40);
    EXPECT_EQ(flag(), 0);
    restart();
    startApp();
    frames(40);
    EXPECT_EQ(scheduled().size(), 1u);
}

TEST_F(LocalNotificationTest, TheWaitStandsStillWhileTheGameIsPaused) {
    startApp();
    // One frame at normal speed gets the wait under way before time stops.
    frames(1);
    engine.time.setTimeScale(0);
    // Two seconds of frames, four times the wait, so a wait counted in unscaled time would have
    // ended here.
    frames(120);
    EXPECT_TRUE(scheduled().empty());
    engine.time.setTimeScale(1);
    frames(40);
    EXPECT_EQ(scheduled().size(), 1u);
}

TEST_F(LocalNotificationTest, ALaterObjectDestroysItsOwnObject) {
    auto* first = startApp();
    // The handle turns false once its object is destroyed, where a plain pointer would dangle.
    const Handle<Object> second(engine.createObject("LocalNotification"));
    second->add<LocalNotification>();
    frames(2);
    EXPECT_FALSE(second) << "the later object is gone";
    EXPECT_EQ(LocalNotification::instance.get(), first);
    // The first object's wait runs on undisturbed by the second, and only one notification
    // results.
    frames(40);
    EXPECT_EQ(scheduled().size(), 1u);
}

} // namespace
} // namespace qt
