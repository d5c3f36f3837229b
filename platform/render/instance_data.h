#pragma once
// What one drawn copy of a mesh sends to the GPU.

#include "platform/core/math.h"

namespace qt {

struct InstanceData {
    Mat4 model;
    Vec4 tint;
    float sway; // Material::sway
};
static_assert(sizeof(InstanceData) == 21 * sizeof(float));

} // namespace qt
