#pragma once
// Moves HUD widgets between the landscape layout and those for screens too narrow for it.

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

#include <vector>

namespace qt::scene {

// Below this width in reference units (a phone held upright is 720) the lives, the status panel with
// its danger icon and the pause control no longer fit in one row at the top; 4:3 (960, a hair less
// in floats) still does.
inline constexpr float kNarrowBelowUnits = 959;

// Every frame, places each widget it was given where the screen's width in reference units says:
// where it was built, or on a screen narrower than one of its other places names, in the narrowest
// such place. A window resized or a phone turned mid-game lays out again.
class HudLayout : public Behaviour {
    QT_COMPONENT(HudLayout)
    struct Place {
        float belowUnits = 0; // holds on screens narrower than this (reference units)
        Vec2 position, size;
        float fontSize = 0; // a label's font here; 0 keeps the one it was built with
    };
    struct Spot {
        Handle<Object> widget;
        Place built;
        std::vector<Place> smaller; // the widest first
    };
    std::vector<Spot> spots;
    float unitsWide = 0; // the screen's width the places were chosen for

    // `narrower`: the widest first.
    void adapt(Object& widget, std::vector<Place> narrower);
    void update() override;
    void inspect(Inspector& in) override;
};

} // namespace qt::scene
