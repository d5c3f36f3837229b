/*
 * Exercises the Android package queries, activity starts and quit call against an engine on the
 * desktop. The installed packages come from a setting, launch intents are derived from that list,
 * and starting one ends as a log line, so the tests change the setting and read the results or the
 * captured log. The calls take no engine argument; the fixture's engine is the one they act on.
 */
#include "platform/android/package_manager.h"
#include "platform/android/quit_helper.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qt::android {
namespace {

class PackageManagerTest : public ::testing::Test {
  protected:
    Engine engine;
    std::vector<std::string> lines;
    PackageManagerTest() {
        engine.log.setSink(
            [this](bool error, const std::string& l) { lines.push_back((error ? "E " : "") + l); });
    }
    // Queries the manager anew on each call and keeps the names in the order of the setting, so a
    // test sees a changed setting at once.
    std::vector<std::string> installed() {
        std::vector<std::string> names;
        for (const PackageInfo& p : currentActivityPackageManager().getInstalledPackages(0))
            names.push_back(p.packageName);
        return names;
    }
};

TEST_F(PackageManagerTest, TheInstalledListIsTheSettingReadOnEveryQuery) {
    EXPECT_TRUE(installed().empty());
    engine.settings.set("installedPackages",
                        nlohmann::json::array({"com.twitter.android", "com.facebook.katana"}));
    EXPECT_EQ(installed(), (std::vector<std::string>{"com.twitter.android", "com.facebook.katana"}));
    engine.settings.set("installedPackages", nlohmann::json::array());
    EXPECT_TRUE(installed().empty());
}

TEST_F(PackageManagerTest, AMalformedListIsLoggedAndReadsEmpty) {
    // Three shapes are refused: a bare text, an array of numbers, and an array mixing a valid name
    // with a 7. The last shows that one wrong entry empties the whole list rather than being
    // skipped.
    for (const nlohmann::json& bad : {nlohmann::json("com.twitter.android"), nlohmann::json({1, 2}),
                                      nlohmann::json::array({"com.twitter.android", 7})}) {
        engine.settings.set("installedPackages", bad);
        EXPECT_TRUE(installed().empty()) << bad.dump();
        EXPECT_EQ(lines.back(), "E setting installedPackages must be an array of texts; using none");
    }
}

// Only an installed package, by its exact name, has a launch intent.
TEST_F(PackageManagerTest, LaunchIntentsNeedTheExactInstalledName) {
    engine.settings.set("installedPackages", nlohmann::json::array({"com.twitter.android"}));
    const PackageManager pm = currentActivityPackageManager();
    const auto intent = pm.getLaunchIntentForPackage("com.twitter.android");
    // Stops the test when there is no intent, since the lines below dereference it.
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->action, Intent::kActionMain);
    EXPECT_EQ(intent->package, "com.twitter.android");
    EXPECT_FALSE(pm.getLaunchIntentForPackage("com.twitter"));
    EXPECT_FALSE(pm.getLaunchIntentForPackage("com.facebook.katana"));
    startActivity(*intent);
    EXPECT_EQ(lines.back(), "android: start activity android.intent.action.MAIN com.twitter.android");
}

TEST_F(PackageManagerTest, TheQuitPluginEndsTheRun) {
    // The exit only leaves a request on the engine, visible at once without running a frame.
    QuitHelper::Instance().AN_Exit();
    EXPECT_TRUE(engine.quitRequested());
}

} // namespace
} // namespace qt::android
