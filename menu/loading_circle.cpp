#include "menu/loading_circle.h"

#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/object.h"

namespace qt {

void LoadingCircle::start() {
    rectComponent = Handle<RectTransform>(object().get<RectTransform>());
}

// About its own z axis; negative turns clockwise as the screen shows it.
void LoadingCircle::update() {
    Object& widget = rectComponent->object();
    widget.setLocalRotation(widget.localRotation() *
                            angleAxis(-(rotateSpeed * gameTime().deltaTime()), {0, 0, 1}));
}

void LoadingCircle::inspect(Inspector& in) {
    in.field("rectComponent", rectComponent);
    in.field("rotateSpeed", rotateSpeed);
}

} // namespace qt
