#pragma once
// What a player can tap on the screen now.

#include "platform/core/math.h"

namespace qt {
class Engine;
class Object;
} // namespace qt

namespace qt::runner::autoplay {

// The widget's centre on screen, pixels from the bottom left.
Vec2 centreOf(Engine& engine, const Object& widget);
// The widget is shown and a tap on its centre reaches it (nothing drawn over it takes the tap).
bool tappable(Engine& engine, const Object& widget);

} // namespace qt::runner::autoplay
