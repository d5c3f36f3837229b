// The menu's overlays. Each is a full-screen dimmer, so while one shows the menu below takes no taps
// (the loading screen blocks a second play press that way).
#include "menu/loading_circle.h"
#include "menu/loading_rotate.h"
#include "menu/main_ui.h"
#include "menu/send_mail.h"
#include "menu/show_cross_promo_games.h"
#include "scenes/hud_icons.h"
#include "scenes/menu_parts.h"
#include "scenes/ui_kit.h"

namespace qt::scene {

namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};

Button* control(Engine& e, Object& window, const std::string& name, Vec2 position, Vec2 size,
                const std::string& caption, MainUI& menu, Vec4 colour = colour::control) {
    Button* b = button(e, window, name, at(kMiddle, position, size), caption, colour);
    b->addCall(menu, "makeButtonClickSound");
    return b;
}

Image& spinner(Engine& e, Object& parent, const std::string& name, const Place& place) {
    Image* s = image(e, parent, name, place, colour::text, false);
    s->sprite = spinnerIcon();
    return *s;
}

// A share of the parent: anchors from `min` to `max` (0..1 each way, origin bottom left).
Place span(Vec2 min, Vec2 max) {
    return {min, max, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

// One shelf entry as the catalogue copies it: a button, its icon (child 0) and the game's name
// (child 1), tagged so that old entries can be found. The shelf's grid sizes the entry; its icon
// and name keep their shares of it.
Object& shelfPrototype(Engine& e, Object& content) {
    Image* face = image(e, content, "PrototypeButton", fill(), {1, 1, 1, 0.08f});
    Object& entry = face->object();
    entry.tag = "prototype";
    image(e, entry, "Icon", span({0.125f, 0.32f}, {0.875f, 0.95f}), {1, 1, 1, 1}, false);
    label(e, entry, "Name", span({0.01f, 0.04f}, {0.99f, 0.27f}), "", 24);
    entry.add<Button>();
    entry.setActive(false);
    return entry;
}

} // namespace

void buildLoadingPanel(Engine& e, MainUI& menu, Object& canvas) {
    Object& panel = image(e, canvas, "LoadingPanel", fill(), {0.04f, 0.05f, 0.04f, 0.92f})->object();
    label(e, panel, "LoadingText", at(kMiddle, {0, 70}, {600, 70}), "Heading into the valley...", 44);
    Object& back =
        image(e, panel, "LoadingBarBack", at(kMiddle, {0, -20}, {640, 34}), {0.15f, 0.17f, 0.15f, 1}, false)
            ->object();
    Image* bar = image(e, back, "LoadingFill", fill(), {0.86f, 0.66f, 0.24f, 1}, false);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->setFillAmount(0);
    auto* circle =
        spinner(e, panel, "LoadingCircle", at(kMiddle, {0, -120}, {72, 72})).object().add<LoadingCircle>();
    circle->rotateSpeed = 240;
    menu.loadingPanel = &panel;
    menu.loadfillArea = bar;
    panel.setActive(false);
}

void buildExitDialog(Engine& e, MainUI& menu, Object& canvas) {
    Object* w = modal(e, canvas, "ExitPanel", {880, 520});
    Object& panel = *w->parent();
    label(e, *w, "ExitTitle", at(kMiddle, {0, 205}, {800, 64}), "Leaving the valley?", 50);
    label(e, *w, "ShelfTitle", at(kMiddle, {0, 148}, {800, 40}), "More games from Fern Castle", 28);
    Object& shelf = *group(e, *w, "Shelf", at(kMiddle, {0, 10}, {820, 210}));
    // One row of entries of 160 x 190 proportions, as large as their share of the shelf allows.
    GridLayout* row = grid(e, shelf, "PrototypeContent", fill(), GridLayout::Constraint::Rows, 1, {12, 0});
    row->cellAspect = 160.0f / 190;
    Object& content = row->object();
    Object& prototype = shelfPrototype(e, content);
    Image& loading = spinner(e, shelf, "PrototypeLoading", at(kMiddle, {0, 0}, {80, 80}));
    loading.object().add<LoadingRotate>();
    loading.object().setActive(false);

    auto* dialog = panel.add<ShowCrossPromoGames>();
    dialog->PrototypeButton = &prototype;
    dialog->PrototypeContent = &content;
    dialog->PrototypeLoading = &loading.object();
    control(e, *w, "ExitStayButton", {-150, -190}, {260, 80}, "Keep hunting", menu)
        ->addSetActive(panel, false);
    control(e, *w, "ExitQuitButton", {150, -190}, {260, 80}, "Quit", menu, colour::warning)
        ->addCall(*dialog, "QuitApplication");
    menu.exitPanel = &panel;
    panel.setActive(false);
}

Object& buildRateUsPanel(Engine& e, MainUI& menu, Object& canvas) {
    Object* w = modal(e, canvas, "RateUsPanel", {640, 440});
    Object& panel = *w->parent();
    auto* mail = panel.add<SendMail>();
    label(e, *w, "RateUsTitle", at(kMiddle, {0, 165}, {580, 64}), "Enjoying Quarry Trail?", 48);
    label(e, *w, "RateUsText", at(kMiddle, {0, 110}, {580, 44}), "Rate it, or tell us what to make better.",
          28);
    control(e, *w, "GiveStarButton", {0, 30}, {340, 76}, "Rate 5 stars", menu)->addCall(*mail, "GiveStar");
    control(e, *w, "EmailUsButton", {0, -60}, {340, 76}, "Send feedback", menu)->addCall(*mail, "EmailUs");
    control(e, *w, "RateLaterButton", {0, -155}, {340, 64}, "Later", menu, {0.35f, 0.35f, 0.35f, 1})
        ->addCall(*mail, "HidePanel");
    panel.setActive(false);
    return panel;
}

} // namespace qt::scene
