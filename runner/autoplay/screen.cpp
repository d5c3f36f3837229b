/*
 * Finds a widget's centre and tells whether a tap there would land on it.
 */
#include "runner/autoplay/screen.h"

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace qt::runner::autoplay {

Vec2 centreOf(Engine& engine, const Object& widget) {
    return engine.ui().screenRect(widget).center();
}

bool tappable(Engine& engine, const Object& widget) {
    if (!widget.activeInHierarchy() || widget.destroyed()) return false;
    if (const Button* b = widget.get<Button>(); b && !b->enabled()) return false;
    // The hit may be a child of the widget, such as a label, so the walk goes up through its
    // parents.
    for (const Object* o = engine.ui().hitTest(centreOf(engine, widget)); o; o = o->parent())
        if (o == &widget) return true;
    return false;
}

} // namespace qt::runner::autoplay
