// The scope's lens on the HUD: round and clear of the panels on every screen, the range to what
// the crosshair meets, and holdover marks where the bullet's drop puts them.
#include "scene_fixture.h"
#include "scenes/scope_lens.h"
#include "sniper/flight_path.h"
#include "sniper/range_finder.h"

#include <cmath>

namespace qt::testing {
namespace {

// Enters the Hunt scene with the scope raised, then compares the lens, the range readout and the
// holdover marks with values worked out from the view camera and the screen size. Each enterHunt
// starts the scene anew, so components are looked up on each call, not kept.
class ScopeLensTest : public SceneTest {
  protected:
    void enterHunt(int width, int height) {
        engine.input.setScreenSize(width, height);
        enter(1);
        frames(30);
        controls().zoomButtonClicked();
        frames(2);
    }
    scene::ScopeLensLayout& layout() const { return *named("ScopeLens")->get<scene::ScopeLensLayout>(); }
    RangeFinder& finder() const { return *named("Rifle")->get<RangeFinder>(); }
    ScreenRect rectOf(const char* name) { return engine.ui().screenRect(*named(name)); }
};

// Zero when p lies inside r, otherwise the distance to its nearest edge or corner. With r spanning
// x 100 to 200 and p.x at 50, dx is the largest of 50, 0 and -150, so 50.
float distanceTo(const ScreenRect& r, Vec2 p) {
    const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
    const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
    return std::hypot(dx, dy);
}

TEST_F(ScopeLensTest, TheLensIsRoundBlackAllRoundAndClearOfThePanelsOnEveryScreen) {
    for (const auto& [w, h] : {std::pair{1280, 720}, {2400, 1080}, {1024, 768}, {2960, 1440}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        enterHunt(w, h);
        const ScreenRect glass = rectOf("LensGlass");
        EXPECT_EQ(Vec3(named("LensGlass")->get<RawImage>()->color), Vec3(0)) << "its coverage is black";
        EXPECT_NEAR(glass.width, glass.height, 0.5f) << "a square texture: a round lens";
        const Vec2 centre{0.5f * float(w), 0.5f * float(h)};
        EXPECT_NEAR(glass.center().x, centre.x, 0.5f);
        EXPECT_NEAR(glass.center().y, centre.y, 0.5f);
        // The round opening is smaller than its square texture: a glass 400 px wide has a radius
        // of about 188. Panels are held clear of this circle, not of the square's corners.
        const float radius = layout().lensRadius;
        EXPECT_NEAR(radius, 0.47f * glass.width, 0.5f);
        EXPECT_GT(radius, 0.22f * float(h) - 0.5f);
        for (const char* panel : {"StatusPanel", "ZoomBackground", "FireButton", "ZoomButton"})
            EXPECT_GE(distanceTo(rectOf(panel), centre), radius) << panel << " cuts into the lens";
        // Every point of the screen is under the glass or a mask.
        const ScreenRect masks[] = {rectOf("LensMaskLeft"), rectOf("LensMaskRight"), rectOf("LensMaskBottom"),
                                    rectOf("LensMaskTop")};
        // Both steps divide each listed size exactly, so the 17 by 13 grid includes the far edges.
        // A size that does not divide would leave its last strip unchecked.
        for (int y = 0; y <= h; y += h / 12)
            for (int x = 0; x <= w; x += w / 16) {
                const Vec2 p{float(x), float(y)};
                bool covered = glass.contains(p);
                for (const ScreenRect& m : masks)
                    covered = covered || m.contains(p);
                EXPECT_TRUE(covered) << x << ", " << y;
            }
    }
}

TEST_F(ScopeLensTest, TheReadoutShowsTheRangeToWhatTheCrosshairMeets) {
    enterHunt(1280, 720);
    Object* dino = dinosaurAhead(*DinosaurSpawn::instance->dinoObject, 300);
    const Vec3 body = dino->child(0)->position();
    // View sway would carry the crosshair off the aimed point while the frames run.
    look().noiseX = look().noiseY = 0;
    look().lookTowards(body);
    frames(20);
    const float metres = glm::distance(body, viewCamera().object().position());
    EXPECT_NEAR(finder().range, metres, 4) << "the dinosaur, not the ground behind it";
    const std::string shown = named("RangeReadoutText")->get<Text>()->text;
    // Built from the finder's own range, so the text must match its rounding exactly, whereas the
    // range itself may differ from the measured distance by 4 m.
    EXPECT_EQ(shown, std::to_string(int(std::lround(finder().range))) + " m");

    look().aimAt(0, -8); // the slope below the ledge
    frames(20);
    EXPECT_GT(finder().range, 5);
    EXPECT_LT(finder().range, metres);
    look().aimAt(0, 50); // the sky
    frames(20);
    // A negative range stands for nothing met, and the text shows dashes.
    EXPECT_LT(finder().range, 0);
    EXPECT_EQ(named("RangeReadoutText")->get<Text>()->text, "---- m");
}

TEST_F(ScopeLensTest, HoldoverMarksSitWhereEachRangesDropFallsAtTheStep) {
    // The bullet's own drop: about g t^2 / 2 over the range at 790 m/s, no air.
    for (const float range : {300.0f, 400.0f, 500.0f}) {
        // At 300 m, t is 0.38 s and the drop 0.71 m, which makes an angle of about 0.135 degrees.
        const float t = range / 790;
        const float expected = std::atan(0.5f * 9.81f * t * t / range) * kRad2Deg;
        EXPECT_NEAR(dropAngleAt(range, 790, {0, -9.81f, 0}, 0.02f), expected, 0.02f * expected);
    }
    enterHunt(1280, 720);
    gun().IndexZoom = 7;
    frames(120);
    // Pixels per unit of tangent, with 360 as half the 720 px height. It is taken after the 120
    // frames because the view eases to a new step.
    const float focal = 360 / std::tan(0.5f * viewCamera().fieldOfView * kDeg2Rad);
    for (const scene::ScopeLensLayout::Holdover& hold : layout().holdovers) {
        if (hold.range < 300 || hold.range > 500) continue;
        SCOPED_TRACE(hold.range);
        ASSERT_TRUE(hold.mark->activeSelf()) << "shown at the deepest step";
        // Screen y grows upwards, so a mark centred at y 340 is 20 px below the middle.
        const float below = 360 - engine.ui().screenRect(*hold.mark).center().y;
        EXPECT_NEAR(below, std::tan(hold.degrees * kDeg2Rad) * focal, 1.5f);
        EXPECT_EQ(hold.label->get<Text>()->text, std::to_string(int(hold.range)));
    }
    // At 20 degrees the focal length is about 2042 px, which would put the 300 m drop worked out
    // above only some 5 px below the centre.
    gun().IndexZoom = 0;
    frames(120);
    for (const scene::ScopeLensLayout::Holdover& hold : layout().holdovers)
        EXPECT_FALSE(hold.mark->activeSelf())
            << hold.range << " m: too close to the centre to read at 20 degrees";
}

TEST_F(ScopeLensTest, HoldoverMarksAndLabelsKeepClearOfTheRangeReadout) {
    const auto overlap = [](const ScreenRect& a, const ScreenRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
        enterHunt(w, h);
        for (int step = 0; step < int(gun().ZoomFOVLists.size()); ++step) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " step " + std::to_string(step));
            gun().IndexZoom = step;
            frames(120);
            const ScreenRect plate = rectOf("RangeReadout");
            for (const scene::ScopeLensLayout::Holdover& hold : layout().holdovers) {
                // A hidden mark cannot collide, so it is skipped with its label; a step that shows
                // no marks passes unchecked.
                if (!hold.mark->activeSelf()) continue;
                EXPECT_FALSE(overlap(engine.ui().screenRect(*hold.mark), plate)) << hold.range << " m mark";
                EXPECT_FALSE(overlap(engine.ui().screenRect(*hold.label), plate)) << hold.range << " m label";
            }
        }
    }
}

} // namespace
} // namespace qt::testing
