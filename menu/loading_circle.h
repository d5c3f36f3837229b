#pragma once
// A loading spinner on a widget: turns clockwise on screen at a steady speed.

#include "platform/core/behaviour.h"
#include "platform/core/ui.h"

namespace qt {

class LoadingCircle : public Behaviour {
    QT_COMPONENT(LoadingCircle)
    Handle<RectTransform> rectComponent; // the widget's own, taken when it starts
    float rotateSpeed = 200;             // degrees per second

    void start() override;
    void update() override;
    void inspect(Inspector& in) override;
};

} // namespace qt
