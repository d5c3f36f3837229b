// The HUD's panels keep clear of each other on every screen: landscape phones, 4:3, and a phone
// held upright, where the landscape top row does not fit.
#include "game/player_settings.h"
#include "scene_fixture.h"

namespace qt::testing {
namespace {

// Lays the HUD out in two scenes, for either hand and on seven screens, and checks the panels'
// rectangles against the screen's edges and against each other. Panels are found by name and
// dereferenced unchecked, so each listed name must exist in the scene.
class HudLayoutTest : public SceneTest {
  protected:
    ScreenRect rectOf(const std::string& name) { return engine.ui().screenRect(*named(name)); }
};

// Strict comparisons let panels share an edge: one spanning x 0 to 100 and one starting at 100 do
// not overlap.
bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Drops fractions, so panels that overlap by less than a pixel can look merely adjacent in the
// message.
std::string shown(const ScreenRect& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) +
           "x" + std::to_string(int(r.height));
}

TEST_F(HudLayoutTest, NoTwoPanelsOverlapOnAnyScreenEitherHand) {
    const std::vector<std::string> everyMode = {
        "LifeImages", "StatusPanel", "DangerIcon",     "ShootText",        "PauseButton",
        "FireButton", "ZoomButton",  "ZoomBackground", "HoldBreathButton", "GuideHint"};
    struct Mode {
        int scene;
        std::vector<std::string> own; // what only this mode shows
    };
    const Mode modes[] = {{1, {"ScoreText"}}, {2, {"DailyRunDay"}}};
    const std::pair<int, int> screens[] = {{720, 1280}, {1080, 2400}, {800, 600},  {1024, 768},
                                           {1152, 720}, {1280, 720},  {2400, 1080}};
    for (const Mode& mode : modes)
        for (int leftHanded : {0, 1}) {
            engine.prefs.set(keys::kLeftHanded, leftHanded);
            // Every pass enters its scene at the same size; without this, later ones would start
            // at the 2400x1080 the previous pass ended on.
            engine.input.setScreenSize(1280, 720);
            enter(mode.scene);
            std::vector<std::string> panels = everyMode;
            panels.insert(panels.end(), mode.own.begin(), mode.own.end());
            for (const auto& [w, h] : screens) {
                engine.input.setScreenSize(w, h); // turned or resized in play
                frames(2);
                SCOPED_TRACE("scene " + std::to_string(mode.scene) + (leftHanded ? " left-handed " : " ") +
                             std::to_string(w) + "x" + std::to_string(h));
                for (size_t i = 0; i < panels.size(); ++i) {
                    const ScreenRect a = rectOf(panels[i]);
                    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= float(w) &&
                                a.y + a.height <= float(h))
                        << panels[i] << " at " << shown(a) << " leaves the screen";
                    // Starting past i compares each pair once and no panel with itself: 11 panels
                    // make 55 pairs.
                    for (size_t j = i + 1; j < panels.size(); ++j) {
                        const ScreenRect b = rectOf(panels[j]);
                        EXPECT_FALSE(overlap(a, b))
                            << panels[i] << " " << shown(a) << " overlaps " << panels[j] << " " << shown(b);
                    }
                }
            }
        }
}

} // namespace
} // namespace qt::testing
