// Messaging start-up, the token and the log lines of a message, with the messaging stand-in's
// threads behind them.
#include "platform/core/scene_registry.h"
#include "platform/messaging/messaging_sdk.h"
#include "services/game_events.h"
#include "services_fixture.h"

#include <algorithm>
#include <filesystem>

namespace qt {
namespace {

using Lines = std::vector<std::string>;

class GameEventsTest : public testing::ServicesTest {
  protected:
    // Matches a whole line, not a part of one. A stored "F12   a: 1" is cut after its first space,
    // so the text to ask for is "  a: 1" with its indent.
    bool logged(const std::string& text) {
        const auto lines = logTexts();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // The lines from the first one that starts with `first`.
    Lines linesFrom(const std::string& first) {
        const auto lines = logTexts();
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.rfind(first, 0) == 0; });
        // With no match this is an empty list, so the caller's comparison fails with a readable
        // difference.
        return Lines(it, lines.end());
    }
    void drop(const std::string& name, const std::string& json) {
        testing::writeFile(data / ("inbox/" + name + ".tmp"), json);
        // The .json name appears only once the content is complete, so the polling thread can't
        // pick up a half-written message.
        std::filesystem::rename(data / ("inbox/" + name + ".tmp"), data / ("inbox/" + name + ".json"));
    }
};

TEST_F(GameEventsTest, AMessageDroppedIntoTheInboxIsLoggedLineByLine) {
    engine.createObject("GameEvents")->add<GameEvents>();
    // The exact match also shows that nothing follows the colon. Waiting here lets start-up finish
    // before a message is dropped.
    ASSERT_TRUE(framesUntil([&] { return logged("Received Registration Token: "); }));
    EXPECT_TRUE(messaging->analyticsCollectionEnabled());
    drop("m1", R"({"from": "x", "data": {"a": "1"}})");
    ASSERT_TRUE(framesUntil([&] { return logged("  a: 1"); }));
    EXPECT_EQ(linesFrom("Received a new message"),
              (Lines{"Received a new message from: x", "from: x", "data:", "  a: 1"}));
    // All four in one frame: the message arrived whole on the main thread.
    const auto lines = log();
    // Compares the frame prefixes, such as "F57", of the last line and the fourth from the end.
    EXPECT_EQ(lines.back().substr(0, lines.back().find(' ')),
              lines[lines.size() - 4].substr(0, lines[lines.size() - 4].find(' ')));
}

TEST_F(GameEventsTest, ATokenIsNeverWrittenOut) {
    engine.createObject("GameEvents")->add<GameEvents>();
    ASSERT_TRUE(framesUntil([&] { return logged("Received Registration Token: "); }));
    const std::string token = testing::readFile(data / "messaging/token").substr(0, 64);
    ASSERT_EQ(token.size(), 64u);
    for (const std::string& line : log())
        EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(GameEventsTest, MessageLinesForEachShape) {
    auto* events = engine.createObject("GameEvents")->add<GameEvents>();
    // An empty sender drops the "from:" line and empty data drops the "data:" block. Keys come out
    // sorted, and a line break is escaped so that one message can't forge extra log lines.
    const struct {
        messaging::Message message;
        Lines lines;
    } cases[] = {
        {{"x", {{"a", "1"}}}, {"Received a new message from: x", "from: x", "data:", "  a: 1"}},
        {{"", {}}, {"Received a new message from: "}},
        {{"", {{"b", "2"}, {"a", "1"}}}, {"Received a new message from: ", "data:", "  a: 1", "  b: 2"}},
        {{"line\nbreak", {}}, {"Received a new message from: line\\nbreak", "from: line\\nbreak"}},
    };
    for (const auto& c : cases) {
        logLines.clear();
        // Called directly with no frame run, so the lines must be written within the call itself.
        events->OnMessageReceived(*messaging, {c.message});
        EXPECT_EQ(logTexts(), c.lines);
    }
}

TEST_F(GameEventsTest, UnavailablePrerequisitesGiveOneErrorLineAndNothingElse) {
    // Must come before the component is added, as start-up asks whichever SDK is installed at that
    // moment.
    installStandIns(messaging::DependencyStatus::UnavailableMissing);
    engine.createObject("GameEvents")->add<GameEvents>();
    ASSERT_TRUE(framesUntil([&] { return !log().empty(); }));
    frames(5);
    EXPECT_EQ(logTexts(),
              (Lines{"ERROR Could not resolve all messaging SDK dependencies: UnavailableMissing"}));
    EXPECT_FALSE(messaging->analyticsCollectionEnabled());
    drop("m1", R"({"from": "x"})");
    frames(20);
    EXPECT_TRUE(std::filesystem::exists(data / "inbox/m1.json")) << "nobody listens, nothing is taken";
}

// Counts what the game asks of the SDK.
class CountingMessaging : public messaging::MessagingSdk {
  public:
    int checks = 0;
    // The handler is dropped unanswered, so start-up goes no further than the check.
    void checkAndFixDependencies(StatusHandler) override { ++checks; }
    void setAnalyticsCollectionEnabled(bool) override {}
    void subscribeTokenReceived(TokenHandler) override {}
    void subscribeMessageReceived(MessageHandler) override {}
};

TEST_F(GameEventsTest, OnlyTheFirstObjectStartsMessagingAndSurvivesSceneLoads) {
    CountingMessaging counting;
    messaging::install(&counting);
    const Handle<Object> first(engine.createObject("GameEvents"));
    first->add<GameEvents>();
    const Handle<Object> later(engine.createObject("GameEvents"));
    later->add<GameEvents>();
    // Both objects were added without a frame in between, so the later one must already have held
    // back while being added; its object goes only with the next frame.
    EXPECT_EQ(counting.checks, 1);
    frames(1);
    EXPECT_FALSE(later) << "the later object is gone";
    EXPECT_EQ(GameEvents::instance.get(), first->get<GameEvents>());
    engine.scenes.add(7, "Blank", [](Engine&) {});
    engine.loadScene(7);
    frames(2);
    EXPECT_TRUE(first) << "it survives the load";
    // The installed pointer refers to a local of this test, so it is withdrawn before that local
    // is destroyed.
    messaging::install(nullptr);
}

} // namespace
} // namespace qt
