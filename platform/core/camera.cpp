/*
 * Builds left-handed view and projection matrices from the object's pose and the lens fields at
 * each call, and maps pixels to rays and world points to pixels through them.
 */
#include "platform/core/camera.h"

#include "platform/core/inspector.h"
#include "platform/core/object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace qt {

void Camera::inspect(Inspector& in) {
    in.field("fieldOfView", fieldOfView);
    in.field("depth", depth);
    in.field("nearClip", nearClip);
    in.field("farClip", farClip);
}

Mat4 Camera::view() const {
    const Object& o = object();
    const Vec3 p = o.position();
    return glm::lookAtLH(p, p + o.forward(), o.up());
}

Mat4 Camera::projection(float aspect) const {
    return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect, nearClip, farClip);
}

Ray Camera::screenPointToRay(Vec2 pixel, int w, int h) const {
    const float aspect = h > 0 ? float(w) / float(h) : 1.0f;
    const Mat4 inv = glm::inverse(projection(aspect) * view());
    // The bottom left pixel becomes (-1, -1) and the top right (1, 1): x 600 in a view 800 wide
    // gives 0.5.
    const Vec2 ndc{pixel.x / float(w) * 2 - 1, pixel.y / float(h) * 2 - 1};
    Vec4 nearP = inv * Vec4(ndc, -1, 1), farP = inv * Vec4(ndc, 1, 1);
    nearP /= nearP.w;
    farP /= farP.w;
    return {Vec3(nearP), glm::normalize(Vec3(farP - nearP))};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, int w, int h) const {
    const float aspect = h > 0 ? float(w) / float(h) : 1.0f;
    Vec4 clip = projection(aspect) * view() * Vec4(world, 1);
    // Measured in world units along forward, so a point behind the camera has a negative z, which
    // tells it from one in front.
    const float depthAlongView = glm::dot(world - object().position(), object().forward());
    if (clip.w != 0) clip /= clip.w;
    return {(clip.x + 1) * 0.5f * float(w), (clip.y + 1) * 0.5f * float(h), depthAlongView};
}

} // namespace qt
