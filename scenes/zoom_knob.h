#pragma once
// The zoom knob on the zoom panel (see zoom_knob.cpp).

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/object.h"

namespace qt::scene {

// Keeps a 3D object under a widget's centre, as large as the widget, seen by `camera`.
class KnobOverWidget : public Behaviour {
    QT_COMPONENT(KnobOverWidget)
    Handle<Object> widget;
    Handle<Camera> camera;

    void lateUpdate() override;
};

// The knob and its camera, shown and hidden with `zoomPanel`; returns the camera, which the
// touch controls draw over the HUD.
Camera* buildZoomKnob(Engine& e, Object& zoomPanel);

} // namespace qt::scene
