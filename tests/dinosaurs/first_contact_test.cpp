// A round gets going at once: its first dinosaur comes into the player's view soon after the
// round starts, and near enough to shoot while the player finds it, from every path and gait.
#include "dinosaurs/dinosaur_scene.h"
#include "dinosaurs/running_dinosaurs.h"
#include "platform/core/game_time.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"
#include "sniper/fps_controller.h"

#include <algorithm>
#include <set>
#include <utility>

namespace qt::testing {
namespace {

constexpr double kFirstInViewBy = 15;  // seconds from the round's start
constexpr float kNearWhileFound = 450; // metres, over the first seconds in view
constexpr double kFoundFor = 30;       // those seconds

struct FirstContact {
    std::string path; // the first waypoint's holder, e.g. "Path2"
    bool ran = false; // the first dinosaur ran (a normal dinosaur's run-up as it appeared)
    double inView = -1;
    float farthest = 0; // metres from the eye over its first seconds in view
};

class FirstContactTest : public DinosaurSceneTest {
  protected:
    const LiveDinosaurs& liveList(int scene) const {
        return scene == kHuntScene ? DinosaurSpawn::instance->totalDinosaurs
                                   : RunningDinosaurs::instance->activeDinosaurs;
    }

    // In view from the vantage point: a clear line from the eye to the body's centre, at a
    // heading the look can turn to.
    bool inView(const Object& dinosaur) const {
        const FPSController& look = *named("Player")->get<FPSController>();
        const Vec3 eye = named("ViewCamera")->position();
        const Vec3 body = dinosaur.child(0)->position();
        const Vec3 to = body - eye;
        const float yaw = std::atan2(to.x, to.z) * kRad2Deg;
        if (yaw < look.ControlMinX || yaw > look.ControlMaxX) return false;
        physics::RaycastHit hit;
        if (!physics::raycast(eye, glm::normalize(to), glm::length(to), hit)) return true;
        return hit.transform && &hit.transform->root() == &dinosaur;
    }

    FirstContact play(int scene, std::uint64_t seed) {
        engine.random.seed(seed);
        enter(scene);
        const double start = engine.time.time() - engine.time.deltaTime();
        FirstContact c;
        Handle<Object> first;
        while (engine.time.time() - start < kFirstInViewBy + kFoundFor + 1) {
            frames(1);
            if (!first && !liveList(scene).empty()) {
                first = liveList(scene).front();
                const DianosurMoving& d = *first->get<DianosurMoving>();
                c.path = d.targets.front()->parent()->name;
                c.ran = d.isRunning;
            }
            if (!first || first->get<DianosurMoving>()->hit) continue;
            const double now = engine.time.time() - start;
            if (c.inView < 0 && inView(*first)) c.inView = now;
            if (c.inView >= 0 && now - c.inView <= kFoundFor)
                c.farthest = std::max(
                    c.farthest, glm::distance(first->child(0)->position(), named("ViewCamera")->position()));
        }
        return c;
    }

    // The paths and gaits the seeds covered.
    std::set<std::pair<std::string, bool>> expectSoonAndNear(int scene, int seeds, size_t paths) {
        std::set<std::pair<std::string, bool>> seen;
        for (int seed = 1; seed <= seeds; ++seed) {
            const FirstContact c = play(scene, std::uint64_t(seed));
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + c.path + (c.ran ? " running" : " walking"));
            seen.insert({c.path, c.ran});
            EXPECT_GE(c.inView, 0) << "never in view";
            EXPECT_LE(c.inView, kFirstInViewBy);
            EXPECT_LE(c.farthest, kNearWhileFound);
        }
        std::set<std::string> pathsSeen;
        for (const auto& [path, ran] : seen)
            pathsSeen.insert(path);
        EXPECT_EQ(pathsSeen.size(), paths) << "the seeds cover every path";
        return seen;
    }
};

TEST_F(FirstContactTest, TheFirstHuntDinosaurIsInViewSoonAndNearFromEveryPathWalkingOrRunning) {
    const auto seen = expectSoonAndNear(kHuntScene, 10, 3);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const auto& s) { return !s.second; }))
        << "a walker, the slowest to come into view, among them";
}

TEST_F(FirstContactTest, TheFirstRunnerIsInViewSoonAndNearFromEveryPath) {
    expectSoonAndNear(kSurviveScene, 8, 3);
}

} // namespace
} // namespace qt::testing
