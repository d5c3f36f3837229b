// The shot trace: every shot is recorded; a miss is replayed in the world when the player has it on.
#include "game/player_settings.h"
#include "platform/core/prefs.h"
#include "scene_fixture.h"
#include "sniper/shot_trace.h"

namespace qt::testing {
namespace {

class ShotTraceTest : public SceneTest {
  protected:
    void enterHunt(bool traceOn) {
        if (traceOn) engine.prefs.set(keys::kShotTrace, 1);
        enter(1);
        frames(30); // the rifle rises and the first shot's fire-rate window passes
    }
    ShotTrace& trace() const { return *ShotTrace::instance; }
    Object& dinoTemplate() const { return *DinosaurSpawn::instance->dinoObject; }

    // A dinosaur 140 m ahead, turned to face away, so four metres to its right is clear of its head
    // and tail (broadside, its length would reach the aim point); still well within the aim cone.
    Object* missBesideADinosaur() {
        Object* dino = dinosaurAhead(dinoTemplate(), 140);
        dino->setRotation(fromEuler({0, 0, 0}));
        look().lookTowards(dino->child(0)->position() + Vec3(4, 0, 0));
        frames(2);
        controls().fireButtonClicked();
        frames(1);
        return dino;
    }
    // Radius on screen, in pixels, of a mark of world radius `r` (its scale) at its distance.
    float pixelsOf(const Object& mark, float r) const {
        const Camera& view = viewCamera();
        const float d = glm::distance(view.object().position(), mark.position());
        return r * float(engine.input.screenHeight()) /
               (2 * d * std::tan(view.fieldOfView * 0.5f * kDeg2Rad));
    }
};

TEST_F(ShotTraceTest, AMissNextToADinosaurIsReplayedWithTheAimTheFlightAndTheTargetsTrack) {
    enterHunt(true);
    Object* dino = missBesideADinosaur();
    EXPECT_EQ(trace().target.get(), dino);
    ASSERT_TRUE(framesUntil([&] { return hud().totalLifes == 2; }, 600));
    EXPECT_FLOAT_EQ(dino->get<DianosurMoving>()->health, 100);
    ASSERT_TRUE(framesUntil([&] { return trace().showing; }, 600));
    EXPECT_TRUE(logged("shot trace: " + std::to_string(trace().bulletPath.size()) + " points of flight"));
    // The crosshair mark lies on the aim line as far out as the dinosaur, beside it.
    EXPECT_NEAR(glm::distance(trace().crosshairPoint, dino->position()), 4, 1.5f);
    EXPECT_GT(glm::distance(trace().bulletPath.front(), trace().bulletPath.back()), 140);
    // The flight ends where the bullet struck the ground beyond, not where it drifted before removal.
    physics::RaycastHit ground;
    ASSERT_TRUE(physics::raycast(trace().bulletPath.back() + Vec3(0, 50, 0), {0, -1, 0}, 100, ground));
    EXPECT_NEAR(ground.point.y, trace().bulletPath.back().y, 0.5f);
    EXPECT_FALSE(trace().targetPath.empty());
    Object* drawing = trace().drawing.get();
    ASSERT_NE(drawing, nullptr);
    EXPECT_NE(drawing->findChild("TraceCrosshair"), nullptr);
    EXPECT_NE(drawing->findChild("TraceBullet1"), nullptr);
    EXPECT_NE(drawing->findChild("TraceTargetAtShot"), nullptr);
    EXPECT_NE(drawing->findChild("TraceTargetLastSeen"), nullptr);
    // Drawn over 1.5 s: at first the end of the flight is not shown yet, then all of it is.
    std::vector<Object*> flight;
    for (int i = 0; i < drawing->childCount(); ++i)
        if (drawing->child(i)->name.rfind("TraceBullet", 0) == 0) flight.push_back(drawing->child(i));
    ASSERT_GT(flight.size(), 1u);
    EXPECT_FALSE(flight.back()->activeSelf());
    frames(100);
    EXPECT_TRUE(flight.back()->activeSelf());
    ASSERT_TRUE(framesUntil([&] { return !trace().showing; }, 300));
    frames(1);
    EXPECT_EQ(named("ShotTraceDrawing"), nullptr);
}

// Lines a few pixels wide and small marks, unscoped and with the scope at its deepest step alike:
// the replay is sized to the view every frame.
TEST_F(ShotTraceTest, TheReplayReadsAtTheSameSizeOnScreenAtEveryZoom) {
    enterHunt(true);
    missBesideADinosaur();
    ASSERT_TRUE(framesUntil([&] { return trace().showing; }, 600));
    for (float fieldOfView : {60.0f, 1.5f}) {
        viewCamera().fieldOfView = fieldOfView;
        frames(1);
        const Object* drawing = trace().drawing.get();
        ASSERT_NE(drawing, nullptr);
        for (int i = 0; i < drawing->childCount(); ++i) {
            const Object& m = *drawing->child(i);
            const bool mark = m.name == "TraceCrosshair" || m.name == "TraceTargetAtShot" ||
                              m.name == "TraceTargetLastSeen";
            const float px = pixelsOf(m, m.localScale().x);
            SCOPED_TRACE(m.name + " at " + std::to_string(fieldOfView) + " degrees");
            EXPECT_GE(px, mark ? 2.0f : 1.0f);
            EXPECT_LE(px, mark ? 6.0f : 2.5f);
        }
    }
}

TEST_F(ShotTraceTest, SwitchedOffAMissIsRecordedButNothingIsDrawn) {
    enterHunt(false);
    look().aimAt(0, 40); // empty sky
    frames(2);
    controls().fireButtonClicked();
    ASSERT_TRUE(framesUntil([&] { return hud().totalLifes == 2; }, 600));
    frames(400); // past the bullet's life
    EXPECT_GT(trace().bulletPath.size(), 3u);
    EXPECT_TRUE(trace().targetPath.empty()); // nothing near the aim line
    EXPECT_FALSE(trace().showing);
    EXPECT_EQ(named("ShotTraceDrawing"), nullptr);
}

} // namespace
} // namespace qt::testing
