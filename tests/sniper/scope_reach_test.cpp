// The scope's deepest step shows a dinosaur at the far end of every Hunt path at least 80 px
// tall in a 1280 x 720 window.
#include "scene_fixture.h"
#include "scenes/world/world_art.h"

#include <cmath>

namespace qt::testing {
namespace {

// Works out from the scene's own data how tall a dinosaur appears through the scope, without
// drawing anything. It takes the waypoint farthest from the player's eye on each path and the
// height of the dinosaur that walks it.
class ScopeReachTest : public SceneTest {
  protected:
    void SetUp() override { enter(1); }
};

TEST_F(ScopeReachTest, TheFarthestDinosaurOfEveryHuntPathStandsEightyPixelsTall) {
    const float deepest = gun().ZoomFOVLists.back();
    const Vec3 eye = viewCamera().object().position();
    const world::WorldArt& art = world::worldArt(engine.log);
    const DinosaurSpawn& spawn = *DinosaurSpawn::instance;
    const struct {
        const std::vector<Handle<Object>>* path;
        float height;
    } paths[] = {{&spawn.path1, art.herbivore.height},
                 {&spawn.path2, art.herbivore.height},
                 {&spawn.path3, art.herbivore.height},
                 {&spawn.attack1, art.predator.height},
                 {&spawn.attack2, art.predator.height}};
    for (const auto& p : paths) {
        // An empty path would leave the distance at 0, and the division below would give infinity
        // and pass.
        ASSERT_FALSE(p.path->empty());
        float farthest = 0;
        for (const Handle<Object>& waypoint : *p.path)
            farthest = std::max(farthest, glm::distance(waypoint->position(), eye));
        // The view spans 2 * d * tan(fov / 2) metres at distance d. At 5 degrees and 300 m that is
        // 26.2 m, so 3 m would cover about 82 of the 720 pixels.
        const float pixels = 720 * p.height / (2 * farthest * std::tan(deepest * 0.5f * kDeg2Rad));
        EXPECT_GE(pixels, 80) << "a " << p.height << " m dinosaur " << farthest << " m off";
    }
}

} // namespace
} // namespace qt::testing
