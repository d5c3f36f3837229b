#pragma once
// While the bullet-time camera has the view, the player's controls are out of the way: fire, zoom,
// pause and the zoom panel with its knob (locked then anyway) cover half the ride. The buttons sit
// under one holder that this hides, so each keeps its own shown or hidden state for when the view
// comes back. The zoom panel stays where it is, only its image goes: the knob's camera under it
// must stay in the scene's count of cameras, which the ride's camera restores by position (and
// holds off while it rides, so the knob is not drawn meanwhile); the controls on it (HOLD) go and
// come back themselves.

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/ui.h"

#include <vector>

namespace qt {

class RideHidesControls : public Behaviour {
    QT_COMPONENT(RideHidesControls)
    Handle<Camera> rideCamera; // scene: the action camera; the ride is on while it is enabled
    Handle<Object> controls;   // scene: the holder of the buttons, never the object this is on
    Handle<Image> zoomPanel;   // scene: the zoom panel's backdrop
    std::vector<Handle<Object>> panelControls; // scene: the controls on the zoom panel
    std::vector<Handle<Object>> hiddenForRide; // those of them this ride hid, shown again after it

    void lateUpdate() override;
    void inspect(Inspector& in) override;

  private:
    void hidePanelControls(bool riding);
};

} // namespace qt
