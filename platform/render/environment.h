#pragma once
// The look of a scene's air and light: ambient light, sky colours, distance fog
// and the sun's shadow range. A scene has at most one; without it the renderer
// uses these defaults.

#include "platform/core/component.h"
#include "platform/core/live_list.h"
#include "platform/core/math.h"

namespace qt {

class Environment : public Component, public LiveList<Environment> {
    QT_COMPONENT(Environment)
    Vec3 ambientColor{0.36f, 0.40f, 0.46f};
    Vec3 skyTopColor{0.25f, 0.45f, 0.80f};
    Vec3 skyHorizonColor{0.72f, 0.80f, 0.88f};
    Vec3 groundColor{0.38f, 0.36f, 0.32f}; // the sky below the horizon
    bool fog = true;
    Vec3 fogColor{0.72f, 0.80f, 0.88f};
    float fogStart = 60; // metres from the camera, linear fog
    float fogEnd = 600;
    float shadowDistance = 60; // metres around the view that receive the sun's shadows
    // Where the wind blows over the ground (x, z) and how hard: 1 bends each swaying mesh by its
    // material's full sway, 0 stills it.
    Vec2 wind{0.9f, 0.4f};
};

} // namespace qt
