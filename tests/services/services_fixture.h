#pragma once
// An engine with the desktop stand-ins of the three outside SDKs installed over a fresh data
// folder (notifications on a clock the test moves, without their watcher thread), an
// in-memory preference store, and the log collected as "F<frame> text" lines.

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/messaging/inbox_messaging.h"
#include "platform/notifications/desktop_notifications.h"
#include "platform/social/analytics_file.h"
#include "support/temp_folder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace qt::testing {

class ServicesTest : public ::testing::Test {
  protected:
    TempFolder data;
    std::mutex logMutex;
    std::vector<std::string> logLines; // the SDKs' threads may write too
    Engine engine;
    double wallClock = 2'000'000'000.0; // seconds since 1970, for the notifications stand-in
    std::unique_ptr<social::AnalyticsFile> social;
    std::unique_ptr<messaging::InboxMessaging> messaging;
    std::unique_ptr<notifications::DesktopNotifications> notifications;

    ServicesTest() {
        engine.prefs.open("", &engine.log);
        engine.setDataDir(data.str());
        engine.log.setSink([this](bool error, const std::string& line) {
            const std::lock_guard lock(logMutex);
            logLines.push_back("F" + std::to_string(engine.time.frameCount()) + (error ? " ERROR " : " ") +
                               line);
        });
        installStandIns();
    }
    ~ServicesTest() override { removeStandIns(); }

    // A new app start over the same data folder.
    void installStandIns(messaging::DependencyStatus status = messaging::DependencyStatus::Available) {
        removeStandIns();
        social = std::make_unique<social::AnalyticsFile>(data.str(), engine.mainThread, engine.log);
        messaging::InboxMessaging::Options m;
        m.dataDir = data.str();
        m.status = status;
        m.poll = std::chrono::milliseconds(10);
        messaging = std::make_unique<messaging::InboxMessaging>(m, engine.mainThread, engine.log);
        notifications::DesktopNotifications::Options n;
        n.dataDir = data.str();
        n.watch = false;
        n.clock = [this] { return wallClock; };
        notifications = std::make_unique<notifications::DesktopNotifications>(n, engine.log, nullptr);
        social::install(social.get());
        messaging::install(messaging.get());
        notifications::install(notifications.get());
    }
    void removeStandIns() {
        social::install(nullptr);
        messaging::install(nullptr);
        notifications::install(nullptr);
        notifications.reset();
        messaging.reset();
        social.reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(1.0 / 60.0);
    }
    // Frames until `done` holds, for work that comes from the SDKs' threads.
    template <class Done> bool framesUntil(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    std::vector<std::string> log() {
        const std::lock_guard lock(logMutex);
        return logLines;
    }
    // The log lines without their frame numbers.
    std::vector<std::string> logTexts() {
        std::vector<std::string> out;
        for (const std::string& line : log())
            out.push_back(line.substr(line.find(' ') + 1));
        return out;
    }

    std::vector<nlohmann::json> analytics() const {
        std::vector<nlohmann::json> out;
        std::istringstream in(readFile(data / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<std::string> analyticsEvents() const {
        std::vector<std::string> out;
        for (const auto& record : analytics())
            out.push_back(record["event"]);
        return out;
    }
};

} // namespace qt::testing
