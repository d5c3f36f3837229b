// The settings panel's window: a title, one row per setting (caption, step back, value, step on)
// and a close control. It is built hidden over everything else on its canvas.
#include "scenes/settings_panel_layout.h"

#include "menu/settings_panel.h"
#include "platform/core/engine.h"
#include "scenes/ui_kit.h"

namespace qt::scene {

namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};
// Row i is centred at 232 - 42 * i, so row 2 sits at 148, and the height of 40 leaves 2 units
// between rows. Twelve rows fit: the last ends at -250, just above the close button's top edge at
// -264.
constexpr float kFirstRow = 232, kRowStep = 42, kRowHeight = 40;

void row(Engine& e, Object& window, SettingsPanel& settings, size_t i) {
    const SettingsPanel::Row& r = SettingsPanel::rows()[i];
    const float y = kFirstRow - kRowStep * float(i);
    // The operation needs at least six characters, or substr throws.
    const std::string name = std::string(r.operation).substr(6); // after "change"
    label(e, window, name + "Caption", at(kMiddle, {-170, y}, {380, kRowHeight}), r.caption, 30,
          Text::Align::Left);
    button(e, window, name + "Back", at(kMiddle, {90, y}, {56, kRowHeight - 2}), "<")
        ->addCall(settings, r.operation, -1);
    // Appended in the order of the builder's loop, so a text's index here is its row's index.
    settings.valueTexts.emplace_back(
        label(e, window, name + "Value", at(kMiddle, {210, y}, {170, kRowHeight}), "", 30));
    button(e, window, name + "On", at(kMiddle, {330, y}, {56, kRowHeight - 2}), ">")
        ->addCall(settings, r.operation, 1);
}

} // namespace

SettingsPanel& buildSettingsPanel(Engine& e, Object& canvas, std::vector<Handle<Object>> sideControls) {
    // The component sits on an object of its own, outside the canvas, so hiding the panel does not
    // deactivate it.
    auto* settings = e.createObject("SettingsPanel")->add<SettingsPanel>();
    settings->sideControls = std::move(sideControls);
    Object* window = modal(e, canvas, "Settings", {900, 660});
    label(e, *window, "SettingsTitle", at(kMiddle, {0, 290}, {600, 56}), "Settings", 46);
    for (size_t i = 0; i < SettingsPanel::rows().size(); ++i)
        row(e, *window, *settings, i);
    button(e, *window, "SettingsCloseButton", at(kMiddle, {0, -292}, {240, 56}), "Close")
        ->addCall(*settings, "closeSettings");
    // The window's parent is the dimmer made by modal(); switching that off hides both, where
    // hiding the window alone would leave the screen dimmed.
    settings->panel = window->parent();
    window->parent()->setActive(false);
    return *settings;
}

} // namespace qt::scene
