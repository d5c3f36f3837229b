// The social SDK's stand-in: initialisation completes at the next drain of the main-thread
// queue, and every initialisation, activation and app event is one JSON line of the file.
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/social/analytics_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qt::social {
namespace {

using nlohmann::json;

// Gives each test a temporary folder, a queue that moves only when the test drains it, and a log
// whose lines are kept for checking. The tests create their AnalyticsFile in the test body, so it
// is gone before the folder, queue and log it was given.
class AnalyticsFileTest : public ::testing::Test {
  protected:
    testing::TempFolder data;
    MainThreadQueue queue;
    Log log;
    std::vector<std::string> logLines;
    AnalyticsFileTest() {
        // The sink writes to logLines, which is declared after log; both exist by the time the
        // constructor body runs.
        log.setSink([this](bool, const std::string& line) { logLines.push_back(line); });
    }

    std::vector<json> records() const {
        // The file is read afresh on each call, often while the writer still exists, so a record
        // has to be on disk when the call that made it returns. A line that is not valid JSON
        // makes json::parse throw and fails the test.
        std::vector<json> out;
        std::istringstream in(testing::readFile(data / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);)
            out.push_back(json::parse(line));
        return out;
    }
};

TEST_F(AnalyticsFileTest, InitialisationCompletesAtTheNextDrainAndCallsEveryWaitingCallbackOnce) {
    AnalyticsFile sdk(data.str(), queue, log);
    int completions = 0;
    sdk.init([&] { ++completions; });
    sdk.init([&] { ++completions; }); // a second caller while it is under way
    EXPECT_FALSE(sdk.isInitialized());
    EXPECT_EQ(completions, 0);
    queue.drain();
    EXPECT_TRUE(sdk.isInitialized());
    EXPECT_EQ(completions, 2);
    // A second drain shows that the callbacks are let go after their one call.
    queue.drain();
    EXPECT_EQ(completions, 2);
    const auto lines = records();
    ASSERT_EQ(lines.size(), 1u) << "one initialisation recorded";
    EXPECT_EQ(lines[0]["event"], "sdkInitialize");
}

TEST_F(AnalyticsFileTest, ActivationsAndAppEventsAreOneLineEachWithNameValueParametersAndTime) {
    AnalyticsFile sdk(data.str(), queue, log);
    sdk.activateApp();
    sdk.logAppEvent("TestingAppEvent", 10.0f, {{"TestEvent", "Log Event"}, {"Time", "noon"}});
    sdk.logAppEvent("Plain", std::nullopt, {});
    const auto lines = records();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "activateApp");
    // Without a value the key is left out altogether, whereas empty parameters are still written,
    // as an empty object.
    EXPECT_FALSE(lines[0].contains("value"));
    EXPECT_EQ(lines[1]["event"], "TestingAppEvent");
    EXPECT_FLOAT_EQ(lines[1]["value"].get<float>(), 10.0f);
    EXPECT_EQ(lines[1]["parameters"], json({{"TestEvent", "Log Event"}, {"Time", "noon"}}));
    EXPECT_EQ(lines[2]["parameters"], json::object());
    // The time itself changes with each run, so only the length of its text is compared, 24
    // characters.
    for (const json& line : lines)
        EXPECT_EQ(line["time"].get<std::string>().size(), std::string("2026-12-24T00:00:00.000Z").size());
}

TEST_F(AnalyticsFileTest, AnEarlierFileIsAppendedTo) {
    // The earlier record ends with a newline, so the appended one starts on a line of its own.
    testing::writeFile(data / "analytics.jsonl", "{\"event\":\"activateApp\",\"time\":\"earlier\"}\n");
    // The temporary object is destroyed at the end of this statement, before the file is read.
    AnalyticsFile(data.str(), queue, log).activateApp();
    const auto lines = records();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["time"], "earlier");
}

TEST_F(AnalyticsFileTest, WithoutAWritableFileItSaysSoOnceAndRecordsNothing) {
    std::filesystem::create_directories(data / "analytics.jsonl"); // a folder where the file should be
    AnalyticsFile sdk(data.str(), queue, log);
    sdk.activateApp();
    sdk.activateApp();
    // Two calls failed to write, but only the first may log it.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("cannot write"), std::string::npos);

    // Drops the first object's message, so that the count below belongs to the second object
    // alone.
    logLines.clear();
    AnalyticsFile inMemory("", queue, log);
    inMemory.activateApp();
    EXPECT_EQ(logLines.size(), 1u);
}

} // namespace
} // namespace qt::social
