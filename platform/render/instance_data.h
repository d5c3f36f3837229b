#pragma once
// What one drawn copy of a mesh sends to the GPU.

#include "platform/core/math.h"

namespace qt {

struct InstanceData {
    Mat4 model;
    Vec4 tint;
};
static_assert(sizeof(InstanceData) == 20 * sizeof(float));

} // namespace qt
