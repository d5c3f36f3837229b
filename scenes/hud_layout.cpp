/*
 * Keeps each widget's built rectangle beside its narrower alternatives and rewrites position, size
 * and font from one of them on update, overwriting changes made elsewhere.
 */
#include "scenes/hud_layout.h"

#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/ui.h"

namespace qt::scene {

// Call once the widget is placed: its current rectangle becomes the wide-screen fallback.
void HudLayout::adapt(Object& widget, std::vector<Place> narrower) {
    const RectTransform& r = *widget.get<RectTransform>();
    const Text* text = widget.get<Text>();
    spots.push_back(
        {&widget, {0, r.anchoredPosition, r.sizeDelta, text ? text->fontSize : 0}, std::move(narrower)});
}

void HudLayout::update() {
    const int w = engine().input.screenWidth(), h = engine().input.screenHeight();
    if (w <= 0 || h <= 0) return;
    unitsWide = float(w) / Canvas::scaleFactor(w, h);
    for (const Spot& s : spots) {
        Object* o = s.widget.get();
        if (!o) continue;
        const Place* chosen = &s.built;
        // The last match wins, hence widest first: with limits 1240 and 959, a width of 1000 takes
        // the first, 720 the second.
        for (const Place& p : s.smaller)
            if (unitsWide < p.belowUnits) chosen = &p;
        RectTransform& r = *o->get<RectTransform>();
        r.anchoredPosition = chosen->position;
        r.sizeDelta = chosen->size;
        if (Text* text = o->get<Text>())
            text->fontSize = chosen->fontSize > 0 ? chosen->fontSize : s.built.fontSize;
    }
}

void HudLayout::inspect(Inspector& in) {
    in.field("unitsWide", unitsWide);
}

} // namespace qt::scene
