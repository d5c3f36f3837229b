/*
 * Holds the lens, clear and light values that other code reads, with conversions between pixels
 * and world space. Both components join a live list, which the engine enters when it registers
 * them and leaves before it frees them.
 */
#pragma once
// Camera and light data; the renderer draws from them.

#include "platform/core/component.h"
#include "platform/core/live_list.h"
#include "platform/core/math.h"

namespace qt {

struct Ray {
    Vec3 origin;
    // Unit length when it comes from screenPointToRay.
    Vec3 direction;
};

class Camera : public Component, public LiveList<Camera> {
    QT_COMPONENT(Camera)
    enum class Clear { Skybox, SolidColor, DepthOnly, Nothing };
    float fieldOfView = 60; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1500;
    float depth = 0; // lower draws first
    Clear clearFlags = Clear::Skybox;
    Vec4 backgroundColor{0.5f, 0.6f, 0.7f, 1};
    std::uint32_t cullingMask = 0xffffffffu;

    void inspect(Inspector& in) override;
    Mat4 view() const;
    Mat4 projection(float aspect) const;
    // Screen pixels, origin bottom left.
    Ray screenPointToRay(Vec2 pixel, int screenWidth, int screenHeight) const;
    // x and y are pixels and may lie outside the screen; z is the distance along the camera's
    // forward axis.
    Vec3 worldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const;
};

class Light : public Component, public LiveList<Light> {
    QT_COMPONENT(Light)
    enum class Kind { Directional, Spot, Point };
    Kind kind = Kind::Directional;
    Vec3 color{1, 1, 1};
    float intensity = 1;
    float range = 30;
    float spotAngle = 30;
    bool castsShadows = false;
};

} // namespace qt
