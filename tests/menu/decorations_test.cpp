#include "game/game_fixture.h"
#include "game/game_ui.h"
#include "menu/loading_circle.h"
#include "menu/loading_rotate.h"
#include "menu/move_pendulum.h"
#include "menu/warning.h"

#include <cmath>

namespace qt::testing {
namespace {

class DecorationTest : public GameTest {
  protected:
    // The object's turn about its own z axis, in degrees within (-180, 180].
    static float roll(const Object& o) {
        const Vec3 x = rightOf(o.localRotation());
        return std::atan2(x.y, x.x) * kRad2Deg;
    }
};

TEST_F(DecorationTest, SpinnersTurnClockwiseAtTheirSpeed) {
    Object* circle = engine.createObject("Circle");
    circle->add<RectTransform>();
    circle->add<LoadingCircle>()->rotateSpeed = 30;
    Object* rotate = engine.createObject("Rotate");
    rotate->add<LoadingRotate>();
    frames(1); // starts, then the first update: LoadingRotate turns in both
    EXPECT_EQ(circle->get<LoadingCircle>()->rectComponent.get(), circle->get<RectTransform>());
    EXPECT_NEAR(roll(*circle), -0.5f, 1e-3f);
    EXPECT_NEAR(roll(*rotate), -6.0f, 1e-3f);
    frames(59);
    EXPECT_NEAR(roll(*circle), -30.0f, 1e-2f);
}

// 20 degrees each way about z, starting at -20, once every 2 pi / 1.5 = 4.19 s; pitch and yaw stay.
TEST_F(DecorationTest, ThePendulumSwingsBetweenItsExtremes) {
    Object* o = engine.createObject("Pendulum");
    o->setEulerAngles({10, 30, 0});
    auto* p = o->add<MovePendulum>();
    frames(1);
    const float period = 2 * 3.14159265f / p->speed;
    EXPECT_NEAR(period, 4.19f, 0.01f);
    EXPECT_LT(angleBetween(o->rotation(), p->qEnd), 0.5f); // a sixtieth of a second from -20
    float lowest = 0, highest = 0;
    const int periodFrames = int(std::lround(period * 60));
    for (int i = 0; i < periodFrames; ++i) {
        frames(1);
        const Vec3 e = o->eulerAngles();
        const float z = e.z > 180 ? e.z - 360 : e.z;
        lowest = std::min(lowest, z), highest = std::max(highest, z);
        EXPECT_NEAR(e.x, 10, 0.05f);
        EXPECT_NEAR(e.y, 30, 0.05f);
    }
    EXPECT_NEAR(lowest, -20, 0.2f);
    EXPECT_NEAR(highest, 20, 0.2f);
    EXPECT_LT(angleBetween(o->rotation(), p->qEnd), 1.0f); // a whole swing later, back at the start
}

// The attack dinosaur's sign looks at the player's camera wherever the dinosaur turns.
TEST_F(DecorationTest, TheWarningSignFacesThePlayer) {
    enter(kHuntScene);
    Object* attacker = nullptr;
    for (Object* o : engine.objects())
        if (o->name == "AttackTemplate" && engine.isTemplate(*o)) attacker = o;
    ASSERT_NE(attacker, nullptr);
    Object* copy = engine.instantiate(*attacker, {40, 20, 90}, fromEuler({0, 75, 0}));
    Object* sign = copy->findChild("Warning");
    ASSERT_NE(sign->get<Warning>(), nullptr);
    frames(2);
    const Vec3 toCamera = glm::normalize(GameUI::instance->fpsCamera->position() - sign->position());
    EXPECT_GT(glm::dot(sign->forward(), toCamera), 0.9999f);
}

} // namespace
} // namespace qt::testing
