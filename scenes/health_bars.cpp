// The floating health bar over each attack dinosaur: a world-space panel above its warning sign,
// turned to the camera, big enough to read through the scope at a few hundred metres.
#include "dinosaurs/health_bar.h"
#include "platform/core/engine.h"
#include "scenes/mode_scene_parts.h"
#include "scenes/ui_kit.h"

namespace qt::scene {

namespace {

constexpr Vec2 kBarUnits{200, 34};      // canvas units
constexpr float kMetresPerUnit = 0.02f; // a 4 m bar
constexpr float kBorderUnits = 3;
constexpr float kAboveSign = 1.6f; // metres over the warning sign's origin

} // namespace

void addHealthBar(Engine& e, Object& dinosaur) {
    Object* bar = e.createObject("HealthBar", &dinosaur);
    auto* canvas = bar->add<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    canvas->size = kBarUnits;
    canvas->metresPerUnit = kMetresPerUnit;
    bar->add<Image>()->color = {0.08f, 0.08f, 0.08f, 0.85f}; // the empty part

    Place inset = fill();
    inset.size = Vec2(-2 * kBorderUnits);
    Image* fillImage = image(e, *bar, "Fill", inset, {0.86f, 0.16f, 0.12f, 1}, false);
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;

    auto* behaviour = bar->add<HealthBar>();
    behaviour->healthBarPlayer = &dinosaur;
    const Object* sign = dinosaur.child(2);
    behaviour->raise = (sign ? sign->localPosition().y : 0) + kAboveSign;
}

} // namespace qt::scene
