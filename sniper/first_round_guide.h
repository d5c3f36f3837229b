#pragma once
// The first-round guide on the HUD: one short hint line at a time as the player meets each thing
// (looking, the scope, the knob, the breath, the dinosaurs, leading and holding over), gone after
// a few seconds or once done. It never holds play. It runs once per installation (the hints
// already shown are stored) and again when the settings ask for it; the line stands down with
// the cross and while the bullet-time camera rides.

#include "game/guide_steps.h"
#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"
#include "platform/core/ui.h"
#include "sniper/dinosaur_sightings.h"

#include <string>

namespace qt {

class FPSController;
class Gun;
class RangeFinder;

class FirstRoundGuide : public Behaviour {
    QT_COMPONENT(FirstRoundGuide)
    static inline Instance<FirstRoundGuide> instance; // the scene's own
    Handle<Gun> gun;                                  // scene: the scope, its steps and shots
    Handle<FPSController> look;                       // scene: the view's turn and the held breath
    Handle<RangeFinder> finder;                       // scene: the scope's range readout
    Handle<Object> hintPanel;                         // scene: shown while a hint is up
    Handle<Text> hintText;                            // scene: the hint's line, under the panel
    float lensShare = 0.4f; // of the screen's height: a dinosaur this near the centre is in the scope
    int runThrough = 0;     // bits of the hints shown once ("GuideProgress")
    std::string hint;       // the hint up now, "" for none
    std::string hintLine;   // its text
    float hintAlpha = 0;    // 1 shown, down to 0 as it fades
    int shots = 0;          // fired this round

    void awake() override;
    void start() override;
    void update() override;
    void inspect(Inspector& in) override;

  private:
    GuideSight sight();
    void follow(std::int32_t stored);
    void show(bool up);

    GuideSteps steps_;
    DinosaurSightings sightings_;
    std::int32_t storedSeen_ = 0; // the stored progress as last read or written
    float lastFire_ = 0;          // the rifle's time of its last shot, as last seen
    Vec4 textColour_{1, 1, 1, 1}, panelColour_{0, 0, 0, 0.5f};
};

} // namespace qt
