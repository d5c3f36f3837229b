// App activations reach the social SDK at creation and on each return to the foreground.
#include "services/facebook_event.h"
#include "services_fixture.h"

namespace qt {
namespace {

using Events = std::vector<std::string>;

class FacebookEventTest : public testing::ServicesTest {};

TEST_F(FacebookEventTest, OpeningTheAppInitialisesOnceAndActivatesOnCompletion) {
    engine.createObject("events")->add<FacebookEvent>();
    EXPECT_TRUE(analyticsEvents().empty()) << "the SDK answers later";
    frames(3);
    // The order matters: activation is recorded only after initialisation, once frames have let
    // the SDK answer.
    EXPECT_EQ(analyticsEvents(), (Events{"sdkInitialize", "activateApp"}));
}

TEST_F(FacebookEventTest, ReturningToTheForegroundActivatesAndGoingToTheBackgroundDoesNot) {
    engine.createObject("events")->add<FacebookEvent>();
    frames(2);
    engine.notifyApplicationPause(true);
    frames(2);
    // Unchanged after two frames in the background, so the pause itself recorded nothing.
    EXPECT_EQ(analyticsEvents(), (Events{"sdkInitialize", "activateApp"}));
    engine.notifyApplicationPause(false);
    frames(1);
    // The third entry comes from the return to the foreground; the SDK is not initialised a second
    // time.
    EXPECT_EQ(analyticsEvents(), (Events{"sdkInitialize", "activateApp", "activateApp"}));
}

TEST_F(FacebookEventTest, AnotherObjectOnceTheSdkIsReadyActivatesAtOnce) {
    engine.createObject("first")->add<FacebookEvent>();
    frames(2);
    engine.createObject("second")->add<FacebookEvent>();
    // No frame runs after the second object is created, so its activation must be recorded during
    // creation, and without another sdkInitialize.
    EXPECT_EQ(analyticsEvents(), (Events{"sdkInitialize", "activateApp", "activateApp"}));
}

TEST_F(FacebookEventTest, TheTestEventCarriesItsValueTextAndLocalTime) {
    auto* events = engine.createObject("events")->add<FacebookEvent>();
    frames(2);
    events->LogEvent();
    events->LogTestingAppEvent("logged in", "noon", 2.5);
    const auto records = analytics();
    // Records 0 and 1 are the initialisation and activation from start-up, so the two logged
    // events sit at 2 and 3.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2]["event"], "TestingAppEvent");
    EXPECT_FLOAT_EQ(records[2]["value"].get<float>(), 10.0f);
    EXPECT_EQ(records[2]["parameters"]["TestEvent"], "Log Event");
    // This call takes no time argument and the text varies from run to run, so only its presence
    // is checked.
    EXPECT_FALSE(records[2]["parameters"]["Time"].get<std::string>().empty());
    EXPECT_FLOAT_EQ(records[3]["value"].get<float>(), 2.5f);
    // Comparing the whole object also catches an unexpected extra parameter.
    EXPECT_EQ(records[3]["parameters"], nlohmann::json({{"TestEvent", "logged in"}, {"Time", "noon"}}));
}

} // namespace
} // namespace qt
