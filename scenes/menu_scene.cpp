// The menu scene: a backdrop, the title and one play control per mode.
#include "menu/main_ui.h"
#include "scenes/mode_scene_parts.h"
#include "scenes/mode_scenes.h"
#include "scenes/ui_kit.h"

namespace qt::scene {

void buildMenuScene(Engine& e) {
    world::buildMenuBackdrop(e);
    buildPersistentServices(e);
    auto* menu = e.createObject("MainUI")->add<MainUI>();
    Object* c = canvas(e, "MenuCanvas", 0);
    Object& band =
        image(e, *c, "TitleBand", at({0.5f, 0.5f}, {0, 190}, {760, 140}), {0, 0, 0, 0.45f}, false)->object();
    label(e, band, "Title", fill(), "Quarry Trail", 96);
    button(e, *c, "HuntButton", at({0.5f, 0.5f}, {0, 20}, {360, 96}), "Hunt")
        ->addCall(*menu, "playButtonClicked", 1);
    button(e, *c, "SurviveButton", at({0.5f, 0.5f}, {0, -110}, {360, 96}), "Survive")
        ->addCall(*menu, "playButtonClicked", 2);
}

} // namespace qt::scene
