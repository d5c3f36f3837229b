#pragma once
// A flat picture in the world that always faces the camera (glows, markers,
// distant props).

#include "platform/core/component.h"
#include "platform/core/live_list.h"
#include "platform/core/math.h"
#include "platform/core/texture.h"

#include <memory>

namespace qt {

class Billboard : public Component, public LiveList<Billboard> {
    QT_COMPONENT(Billboard)
    Vec2 size{1, 1}; // metres, scaled by the object's scale
    Vec4 color{1, 1, 1, 1};
    std::shared_ptr<const Texture> texture; // null: a soft round dot
};

} // namespace qt
