// The menu scene: the valley behind the title, one play control per mode, the sound control
// bottom left and quit bottom right, the social pages top right, rating and feedback under the
// play controls, and the overlays (loading screen, exit dialog, rating panel).
#include "game/daily_run.h"
#include "menu/facebook_and_twitter.h"
#include "menu/main_ui.h"
#include "menu/move_pendulum.h"
#include "menu/settings_panel.h"
#include "platform/core/engine.h"
#include "scenes/hud_icons.h"
#include "scenes/menu_parts.h"
#include "scenes/mode_scene_parts.h"
#include "scenes/mode_scenes.h"
#include "scenes/settings_panel_layout.h"
#include "scenes/ui_kit.h"
#include "scenes/world/world_sounds.h"

namespace qt::scene {

namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f}, kBottomLeft{0, 0}, kBottomRight{1, 0}, kTopRight{1, 1};
// About two seconds of bar: 0.99 / (0.002 x 4.2) is 118 sixtieths of a second.
constexpr float kLoadingSpeed = 4.2f;

Button* control(Engine& e, Object& canvas, const std::string& name, const Place& place,
                const std::string& caption, MainUI& menu, Vec4 colour = colour::control) {
    Button* b = button(e, canvas, name, place, caption, colour);
    b->addCall(menu, "makeButtonClickSound");
    return b;
}

// The click channel and the valley's ambience both follow the sound switch.
void buildSounds(Engine& e, MainUI& menu) {
    const world::WorldSounds& sounds = world::menuSounds(e.log);
    Object* root = e.createObject("MenuSounds");
    auto* click = e.createObject("CanvasAudioSource", root)->add<AudioSource>();
    auto* ambience = e.createObject("MenuAmbience", root)->add<AudioSource>();
    ambience->setClip(sounds.ambience);
    ambience->loop = true;
    ambience->playOnAwake = true;
    menu.canvasAudioSource = click;
    menu.buttonClickSound = sounds.buttonClick;
    menu.gameAudioSources = {ambience, click};
}

void buildTitle(Engine& e, Object& canvas) {
    Object& band =
        image(e, canvas, "TitleBand", at(kMiddle, {0, 190}, {760, 140}), {0, 0, 0, 0.45f}, false)->object();
    gradient(*label(e, band, "Title", fill(), "Quarry Trail", 96), colour::titleGold, colour::titleEmber,
             -15);
    // A weight on a cord swinging under the band's left end, hung from the cord's top.
    Image* pendulum =
        image(e, band, "Pendulum", at({0, 0}, {70, -60}, {30, 120}), {0.86f, 0.66f, 0.24f, 1}, false);
    pendulum->sprite = pendulumIcon();
    pendulum->object().get<RectTransform>()->pivot = {0.5f, 1};
    pendulum->object().get<RectTransform>()->anchoredPosition = {70, 0};
    pendulum->object().add<MovePendulum>();
}

void buildSoundControl(Engine& e, Object& canvas, MainUI& menu) {
    Button* sound = control(e, canvas, "SoundButton", at(kBottomLeft, {70, 70}, {96, 96}), "", menu);
    sound->object().get<Image>()->sprite = discIcon();
    sound->addCall(menu, "SoundButtonClicked");
    Image* icon = image(e, sound->object(), "SoundIcon", at(kMiddle, {0, 0}, {60, 60}), {1, 1, 1, 1}, false);
    icon->sprite = speakerIcon();
    menu.soundButtonImage = icon;
}

void buildSocialControls(Engine& e, Object& canvas, MainUI& menu) {
    auto* social = e.createObject("SocialLinks")->add<FacebookAndTwitter>();
    const struct {
        const char* name;
        const char* caption;
        Vec4 colour;
        float x;
        const char* operation;
    } links[] = {{"FacebookButton", "f", {0.23f, 0.35f, 0.60f, 1}, -70, "FacebookLike"},
                 {"TwitterButton", "t", {0.11f, 0.63f, 0.95f, 1}, -180, "Twitter"}};
    for (const auto& l : links) {
        Button* b =
            control(e, canvas, l.name, at(kTopRight, {l.x, -70}, {88, 88}), l.caption, menu, l.colour);
        b->object().get<Image>()->sprite = discIcon();
        b->addCall(*social, l.operation);
    }
}

} // namespace

void buildMenuScene(Engine& e) {
    world::buildMenuBackdrop(e);
    buildPersistentServices(e);
    auto* menu = e.createObject("MainUI")->add<MainUI>();
    menu->loadingSpeed = kLoadingSpeed;
    buildSounds(e, *menu);

    Object* c = canvas(e, "MenuCanvas", 0);
    buildTitle(e, *c);
    control(e, *c, "HuntButton", at(kMiddle, {0, 20}, {360, 96}), "Hunt", *menu)
        ->addCall(*menu, "playButtonClicked", 1);
    control(e, *c, "SurviveButton", at(kMiddle, {0, -110}, {360, 96}), "Survive", *menu)
        ->addCall(*menu, "playButtonClicked", 2);
    // Beside Survive: Survive with the day's spawns; the day is stored before the loading begins.
    auto* daily = e.createObject("DailyRun")->add<DailyRun>();
    Button* dailyButton = control(e, *c, "DailyButton", at(kMiddle, {300, -110}, {200, 96}), "Daily", *menu);
    dailyButton->addCall(*daily, "chooseDailyRun");
    dailyButton->addCall(*menu, "playButtonClicked", 2);
    buildSoundControl(e, *c, *menu);
    control(e, *c, "QuitButton", at(kBottomRight, {-110, 64}, {180, 80}), "Quit", *menu,
            {0.35f, 0.35f, 0.35f, 1})
        ->addCall(*menu, "quiteGame");
    buildSocialControls(e, *c, *menu);
    Button* rate = control(e, *c, "RateButton", at(kMiddle, {0, -220}, {240, 70}), "Rate & feedback", *menu,
                           {0.30f, 0.30f, 0.26f, 1});

    Button* settings = control(e, *c, "SettingsButton", at(kBottomRight, {-110, 164}, {180, 80}), "Settings",
                               *menu, {0.30f, 0.30f, 0.26f, 1});

    Object* overlays = canvas(e, "MenuOverlayCanvas", 10);
    rate->addSetActive(buildRateUsPanel(e, *menu, *overlays), true);
    buildExitDialog(e, *menu, *overlays);
    settings->addCall(buildSettingsPanel(e, *overlays), "openSettings");
    buildLoadingPanel(e, *menu, *overlays);
}

} // namespace qt::scene
