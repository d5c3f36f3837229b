/*
 * Compares the ride camera's enabled state with the controls each frame and changes only what
 * disagrees. The panel's controls go through a list of those it hid, which is emptied once the
 * ride is over.
 */
#include "sniper/ride_hides_controls.h"

#include "platform/core/inspector.h"
#include "platform/core/object.h"

namespace qt {

// After the camera's own steps, so the controls go and come back in the frame the view changes.
void RideHidesControls::lateUpdate() {
    const Camera* ride = rideCamera.get();
    if (!ride) return;
    const bool riding = ride->enabled();
    if (Object* held = controls.get(); held && held->activeSelf() == riding) held->setActive(!riding);
    if (Image* panel = zoomPanel.get(); panel && panel->enabled() == riding) panel->setEnabled(!riding);
    hidePanelControls(riding);
}

void RideHidesControls::hidePanelControls(bool riding) {
    if (riding) {
        // A control already inactive is not listed, so one that was off before the ride is not
        // turned on after it.
        for (Handle<Object>& c : panelControls)
            if (Object* o = c.get(); o && o->activeSelf()) o->setActive(false), hiddenForRide.push_back(c);
        return;
    }
    for (Handle<Object>& c : hiddenForRide)
        if (Object* o = c.get()) o->setActive(true);
    hiddenForRide.clear();
}

void RideHidesControls::inspect(Inspector& in) {
    in.field("rideCamera", rideCamera);
    in.field("controls", controls);
    in.field("zoomPanel", zoomPanel);
    in.field("panelControls", panelControls);
    in.field("hiddenForRide", hiddenForRide);
}

} // namespace qt
