// The zoom knob on the zoom panel: a 3D knob with a collider, drawn by a camera of its own (the
// touch controls draw it again over the HUD and the lens) and kept under the panel's centre, far
// below the valley where no bullet or view goes.
#include "scenes/zoom_knob.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/physics/primitive_colliders.h"
#include "scenes/world/segment_objects.h"
#include "scenes/world/world_art.h"
#include "sniper/knob_moving.h"

#include <cmath>

namespace qt::scene {

namespace {

constexpr int kKnobLayer = 9;                 // only the knob's camera draws it and finds presses on it
constexpr Vec3 kKnobRigPosition{0, -4000, 0}; // nothing of the valley is in reach of its rays
constexpr float kKnobDistance = 2;            // metres in front of its camera
constexpr float kKnobCameraFieldOfView = 30;

} // namespace

void KnobOverWidget::lateUpdate() {
    const Object* panel = widget.get();
    const Camera* cam = camera.get();
    if (!panel || !cam) return;
    Engine& e = object().engine();
    const ScreenRect r = e.ui().screenRect(*panel);
    const int w = e.input.screenWidth(), h = e.input.screenHeight();
    const Ray ray = cam->screenPointToRay(r.center(), w, h);
    object().setPosition(ray.origin + glm::normalize(ray.direction) * kKnobDistance);
    const float pixelsPerMetre =
        float(h) / (2 * kKnobDistance * std::tan(cam->fieldOfView * 0.5f * kDeg2Rad));
    object().setLocalScale(Vec3(r.width * 0.42f / pixelsPerMetre));
}

Camera* buildZoomKnob(Engine& e, Object& zoomPanel) {
    Object* rig = e.createObject("ZoomKnobCamera", &zoomPanel);
    rig->setPosition(kKnobRigPosition);
    auto* cam = rig->add<Camera>();
    cam->fieldOfView = kKnobCameraFieldOfView;
    cam->depth = 5; // over the view and the rifle
    cam->clearFlags = Camera::Clear::DepthOnly;
    cam->cullingMask = 1u << kKnobLayer;
    cam->nearClip = 0.1f;
    cam->farClip = 10;

    Object* knob = e.createObject("ZoomKnob", rig);
    knob->layer = kKnobLayer;
    knob->setLocalEulerAngles({0, 0, 350}); // at rest in band 0
    world::addMesh(*knob, world::worldArt(e.log).zoomKnob, true, false);
    knob->add<SphereCollider>(1.0f);
    auto* turn = knob->add<KnobMoving>();
    turn->keys = {1, 2, 3, 4, 5, 6, 7};
    auto* follow = knob->add<KnobOverWidget>();
    follow->widget = &zoomPanel;
    follow->camera = cam;
    return cam;
}

} // namespace qt::scene
