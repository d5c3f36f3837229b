#include "platform/core/behaviour.h"
#include "platform/core/game_time.h"
#include "platform/navigation/navigation_fixture.h"

namespace qt::testing {
namespace {

// Leaves out the height, because an agent stands on the mesh, which can lie slightly above or
// below the ground that a waypoint names.
float flatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// Follows waypoints the way the game's dinosaurs do: a new destination each time the arrival
// test passes (remaining distance within the stopping distance, and no path or no velocity).
class WaypointWalker : public Behaviour {
    QT_COMPONENT(WaypointWalker)
  public:
    std::vector<Vec3> waypoints;
    std::vector<Vec3> arrivals; // where the agent stood each time it passed the test
    // Index of the waypoint to hand out next. Once it reaches the end no destination is set any
    // more, but arrivals still grows in every frame that passes the test.
    size_t next = 0;
    void update() override {
        NavMeshAgent* agent = object().get<NavMeshAgent>();
        // A destination that was set but not yet planned has no path, which the test below could
        // take for an arrival.
        if (agent->pathPending()) return;
        const Vec3 v = agent->velocity();
        if (agent->remainingDistance() <= agent->stoppingDistance &&
            (!agent->hasPath() || glm::dot(v, v) == 0)) {
            // The first pass comes before any destination was given, so arrivals[0] is the start
            // and arrivals[i + 1] belongs to waypoints[i].
            arrivals.push_back(object().position());
            if (next < waypoints.size()) agent->setDestination(waypoints[next++]);
        }
    }
};

class AgentTest : public NavigationTest {
  protected:
    // The data folder is new for each test, so the mesh must be built and can't come from the
    // cache. A fatal ASSERT can't be used in a constructor, hence EXPECT.
    AgentTest() { EXPECT_EQ(buildMesh(), navigation::BuildResult::Built); }
};

TEST_F(AgentTest, ReachesWaypointsInOrderAroundTheWallAndUpTheSlope) {
    NavMeshAgent* agent = agentAt({-25, 0, 0});
    agent->stoppingDistance = 0.5f;
    auto* walker = agent->object().add<WaypointWalker>();
    walker->waypoints = {{-25, 0, -12}, {0, 0, -4}, {22, 5, 5}, {-5, 0, 10}};
    // Stops in the very frame of the fifth arrival; a later stop would find more entries, since
    // the walker goes on recording while it stands at the last waypoint. The limit is 90 seconds
    // of game time.
    framesUntil([&] { return walker->arrivals.size() == 5; }, 60 * 90);
    ASSERT_EQ(walker->arrivals.size(), 5u); // the start, then each waypoint
    for (size_t i = 0; i < walker->waypoints.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(flatDistance(walker->arrivals[i + 1], walker->waypoints[i]),
                  agent->stoppingDistance + 0.05f);
        // The mesh keeps within a voxel of the ground: a cell height, and a cell's rise near the slope.
        EXPECT_NEAR(walker->arrivals[i + 1].y,
                    world.terrain->sample(walker->arrivals[i + 1].x, walker->arrivals[i + 1].z), 0.3f);
    }
}

TEST_F(AgentTest, PathIsPendingUntilTheAgentsStepOfTheFrame) {
    struct Probe : public Behaviour {
        QT_COMPONENT(Probe)
        NavMeshAgent* agent = nullptr;
        std::vector<std::string> seen;
        void update() override {
            // The first frame has count 0, so this happens in the second one and the first shows
            // the agent before any destination.
            if (gameTime().frameCount() == 1) agent->setDestination({-5, 0, -20});
            seen.push_back("update " + std::to_string(agent->pathPending()) +
                           std::to_string(agent->hasPath()));
        }
        void lateUpdate() override {
            seen.push_back("late " + std::to_string(agent->pathPending()) + std::to_string(agent->hasPath()));
        }
    };
    NavMeshAgent* agent = agentAt({-25, 0, -20});
    Probe* probe = agent->object().add<Probe>();
    probe->agent = agent;
    frames(3);
    // The digits are pathPending and then hasPath. The second frame reads 10 in update, right
    // after the destination was set, and 01 in lateUpdate, so the planning happened between the
    // two.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"update 00", "late 00", "update 10", "late 01",
                                                     "update 01", "late 01"}));
    EXPECT_NEAR(agent->remainingDistance(), 20, 0.3f); // planned, barely started
}

TEST_F(AgentTest, ArrivingClearsThePathAndTheAgentStands) {
    NavMeshAgent* agent = agentAt({-25, 0, -20});
    agent->stoppingDistance = 2;
    ASSERT_TRUE(agent->setDestination({-5, 0, -20}));
    frames(1);
    EXPECT_TRUE(agent->hasPath());
    // From x = -25 to x = -5 is 20 m; the tolerance covers the first step.
    EXPECT_NEAR(agent->remainingDistance(), 20, 0.2f);
    framesUntil([&] { return !agent->hasPath(); }, 60 * 10);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0);
    EXPECT_EQ(agent->velocity(), Vec3(0));
    const Vec3 stood = agent->object().position();
    // It stops 2 m short of the destination, near x = -7, and isn't drawn on to the point itself.
    EXPECT_NEAR(flatDistance(stood, {-5, 0, -20}), 2, 0.1f);
    frames(30);
    EXPECT_EQ(agent->object().position(), stood);
}

TEST_F(AgentTest, StoppedAgentKeepsItsPathAndResumes) {
    NavMeshAgent* agent = agentAt({-25, 0, -20});
    agent->setDestination({-5, 0, -20});
    frames(30);
    agent->isStopped = true;
    // One frame lets the agent's step take notice of isStopped before the position to compare with
    // is read.
    frames(1);
    const Vec3 held = agent->object().position();
    const float remaining = agent->remainingDistance();
    frames(60);
    EXPECT_EQ(agent->object().position(), held);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), remaining);
    EXPECT_EQ(agent->velocity(), Vec3(0));
    agent->isStopped = false;
    frames(30);
    // Half a second is enough for more than a metre without a new setDestination, so the kept path
    // is the one it walks.
    EXPECT_GT(agent->object().position().x, held.x + 1);
}

TEST_F(AgentTest, DisabledAgentNeitherMovesNorAnswers) {
    NavMeshAgent* agent = agentAt({-25, 0, -20});
    agent->setDestination({-5, 0, -20});
    frames(30);
    agent->setEnabled(false);
    // Read without running a frame first: disabling must hold the agent at once.
    const Vec3 held = agent->object().position();
    frames(30);
    EXPECT_EQ(agent->object().position(), held);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), 0);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->setDestination({-25, 0, -20}));
    // Enabled again it stands where its object is, without a path.
    agent->object().setPosition({-15, 0, -20});
    agent->setEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    frames(10);
    EXPECT_NEAR(flatDistance(agent->object().position(), {-15, 0, -20}), 0, 1e-3f);
}

// Dinosaurs have speed 0: only the velocity their animation's root motion sets each frame moves them.
TEST_F(AgentTest, VelocitySetInAFrameDrivesThatFramesStepAlongThePath) {
    struct RootMotion : public Behaviour {
        QT_COMPONENT(RootMotion)
        Vec3 velocity{0, 0, 0};
        void update() override {
            // A zero vector is not passed on, so in such frames the agent gets no velocity at all
            // rather than an explicit zero.
            if (glm::length(velocity) > 0) object().get<NavMeshAgent>()->setVelocity(velocity);
        }
    };
    NavMeshAgent* agent = agentAt({-25, 0, -20});
    agent->speed = 0;
    auto* motion = agent->object().add<RootMotion>();
    agent->setDestination({-5, 0, -20});
    frames(60);
    EXPECT_NEAR(agent->object().position().x, -25, 1e-3f); // speed 0 and no root motion: it stands
    motion->velocity = Vec3(0, 0, -2); // 2 m/s; the path, not this vector, gives the direction
    frames(60);
    // 2 m/s for 60 frames of 1/60 s is 2 m, from -25 to -23. z stays at -20 although the vector
    // points along -z, because just its length counts.
    EXPECT_NEAR(agent->object().position().x, -23, 0.05f);
    EXPECT_NEAR(agent->object().position().z, -20, 0.05f);
    EXPECT_NEAR(glm::length(agent->velocity()), 2, 0.05f);
    motion->velocity = Vec3(0);
    frames(1);
    // Nothing set a velocity in this frame, so the one from the frame before must not carry over.
    EXPECT_EQ(agent->velocity(), Vec3(0));
}

TEST_F(AgentTest, ResetPathLeavesTheAgentStanding) {
    NavMeshAgent* agent = agentAt({-25, 0, -20});
    agent->setDestination({-5, 0, -20});
    frames(20);
    agent->resetPath();
    // Checked before another frame runs: the reset takes effect immediately.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0);
    const Vec3 held = agent->object().position();
    frames(20);
    EXPECT_EQ(agent->object().position(), held);
}

TEST_F(AgentTest, TurnsAlongItsWayWhenAskedTo) {
    for (bool turn : {true, false}) {
        NavMeshAgent* agent = agentAt({-25, 0, turn ? -20.0f : -25.0f});
        agent->updateRotation = turn;
        agent->setDestination({-5, 0, agent->object().position().z});
        frames(60);
        const Vec3 forward = agent->object().forward();
        if (turn)
            EXPECT_NEAR(forward.x, 1, 1e-3f);
        else
            EXPECT_NEAR(forward.z, 1, 1e-6f);
    }
}

TEST_F(AgentTest, SeveralAgentsOnOnePathKeepApartAndAllArrive) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 4; ++i) {
        agents.push_back(
            agentAt({-25.0f + 0.1f * float(i), 0, -15.0f + 0.1f * float(i)}, "Agent " + std::to_string(i)));
        agents.back()->setDestination({0, 0, -15});
    }
    float closest = 1e9f;
    const int ran = framesUntil(
        [&] {
            // Looks at each pair once per frame. The first 30 frames are left out because the
            // agents start bunched together, and so is the last stretch of 3 m, where they close
            // in on the same point.
            for (size_t i = 0; i < agents.size(); ++i)
                for (size_t j = i + 1; j < agents.size(); ++j)
                    if (engine.time.frameCount() > 30 && agents[i]->hasPath() && agents[j]->hasPath() &&
                        agents[i]->remainingDistance() > 3)
                        closest = std::min(closest, flatDistance(agents[i]->object().position(),
                                                                 agents[j]->object().position()));
            for (NavMeshAgent* a : agents)
                if (a->hasPath() || a->pathPending()) return false;
            return true;
        },
        60 * 20);
    // framesUntil returns the limit when it gives up, so a smaller number proves that all of them
    // arrived.
    EXPECT_LT(ran, 60 * 20);
    EXPECT_GT(closest, 2 * agents[0]->radius - 0.05f);
    for (NavMeshAgent* a : agents)
        EXPECT_LT(flatDistance(a->object().position(), {0, 0, -15}), 0.05f);
}

// The dinosaurs turn themselves toward their waypoint every frame while root motion moves them.
TEST_F(AgentTest, TurningTheObjectKeepsItsPathAndItsVelocity) {
    struct TurnAndPush : public Behaviour {
        QT_COMPONENT(TurnAndPush)
        void update() override {
            // Turns the object one degree further each frame, without regard to the path, so the
            // path has to survive a rotation that the agent didn't make.
            object().setEulerAngles({0, float(object().engine().time.frameCount() % 360), 0});
            object().get<NavMeshAgent>()->setVelocity({0, 0, 2});
        }
    };
    NavMeshAgent* agent = agentAt({-25, 0, -20});
    agent->speed = 0;
    agent->updateRotation = false;
    agent->object().add<TurnAndPush>();
    agent->setDestination({-5, 0, -20});
    frames(61);
    EXPECT_TRUE(agent->hasPath());
    // 61 frames at 2 m/s come to about 2.03 m, which the tolerance of 0.1 takes in.
    EXPECT_NEAR(agent->object().position().x, -23, 0.1f);
}

TEST_F(AgentTest, MovedObjectWalksOnFromWhereItWasPut) {
    NavMeshAgent* agent = agentAt({-25, 0, -20});
    agent->setDestination({-5, 0, -20});
    frames(10);
    agent->object().setPosition({-25, 0, 20});
    frames(1);
    EXPECT_TRUE(agent->hasPath());
    // The destination is kept and the way is planned anew from the place the object was put: 20 m
    // in x and 40 m in z give about 44.7 m. The old path would have left less than 20 m.
    EXPECT_NEAR(agent->remainingDistance(), glm::length(Vec2(20, 40)), 3);
}

TEST_F(AgentTest, AgentOffTheMeshSaysSoAndTakesNoDestination) {
    // 40 m up there is no mesh within reach. The name matters, since the logged line is expected
    // to contain it.
    NavMeshAgent* agent = agentAt({0, 40, 0}, "Bird");
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(logged("E navigation: Bird is not on the navigation mesh"));
    EXPECT_FALSE(agent->setDestination({0, 0, 0}));
}

TEST_F(AgentTest, CopiesOfATemplateAreAgentsOfTheirOwn) {
    Object* dino = engine.createTemplate("Dino");
    auto* original = dino->add<NavMeshAgent>();
    original->stoppingDistance = 1.5f;
    original->speed = 0;
    // The quaternion takes w first, so this is no rotation.
    Object* a = engine.instantiate(*dino, Vec3(-25, 0, -20), Quat(1, 0, 0, 0));
    Object* b = engine.instantiate(*dino, Vec3(-25, 0, 20), Quat(1, 0, 0, 0));
    EXPECT_TRUE(a->get<NavMeshAgent>()->isOnNavMesh());
    // The copy takes over the template's settings; what is changed on one copy afterwards, such as
    // speed and destination below, must not reach the other.
    EXPECT_EQ(b->get<NavMeshAgent>()->stoppingDistance, 1.5f);
    a->get<NavMeshAgent>()->speed = 3;
    a->get<NavMeshAgent>()->setDestination({-5, 0, -20});
    frames(30);
    EXPECT_GT(a->position().x, -24.5f);
    EXPECT_FALSE(b->get<NavMeshAgent>()->hasPath());
    EXPECT_NEAR(b->position().z, 20, 1e-3f);
}

TEST_F(AgentTest, NewMeshPlacesAgentsAgain) {
    NavMeshAgent* agent = agentAt({-25, 0, -20});
    // Taking the mesh away affects agents that already exist, and without a frame in between.
    navigation.setNavMesh(nullptr);
    EXPECT_FALSE(agent->isOnNavMesh());
    // The input is the one the fixture's constructor built from, so its cache file is found. The
    // agent must be placed again by the arrival of the mesh alone, since nothing touches it here.
    ASSERT_EQ(buildMesh(), navigation::BuildResult::LoadedFromCache);
    EXPECT_TRUE(agent->isOnNavMesh());
}

} // namespace
} // namespace qt::testing
