// The HUD of a mode scene, laid out for a phone held in landscape: lives top left, the mode's
// status top centre, pause top right, fire and zoom in a column at the right edge, the feedback line
// under the status, and the blood overlay over everything but the panels. On a screen too narrow for
// that top row (a phone held upright) the status and its danger icon drop to a row of their own
// under the lives, and the feedback line under them.
#include "game/game_manager.h"
#include "game/game_ui.h"
#include "menu/sound_manager.h"
#include "platform/animation/clip_player.h"
#include "scenes/hud_icons.h"
#include "scenes/hud_layout.h"
#include "scenes/mode_scene_parts.h"
#include "scenes/scope_lens.h"
#include "scenes/ui_kit.h"
#include "scenes/zoom_knob.h"
#include "sniper/as_bullet.h"
#include "sniper/desktop_controls.h"
#include "sniper/fps_input_controller_mobile.h"
#include "sniper/gun.h"
#include "sniper/gun_handdle.h"
#include "sniper/hold_breath_control.h"
#include "sniper/knob_moving.h"
#include "sniper/range_finder.h"
#include "sniper/ride_hides_controls.h"

namespace qt::scene {

const std::vector<std::string> kShootSuccessLines = {"Clean shot!", "Right on target!", "Nice hit, hunter!",
                                                     "Perfect shot!"};
const std::vector<std::string> kShootFailLines = {"Missed!", "Too far off!", "It got away!",
                                                  "Steady your aim!"};

namespace {

constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f};
constexpr Vec2 kRight{1, 0.5f};

Object* lifeIcons(Engine& e, Object& canvas) {
    Object* lives = group(e, canvas, "LifeImages", at(kTopLeft, {140, -52}, {216, 64}));
    for (int i = 0; i < 3; ++i)
        image(e, *lives, "Life" + std::to_string(i + 1), at({0, 0.5f}, {36 + 72.0f * i, 0}, {60, 60}),
              {0.86f, 0.18f, 0.22f, 1}, false)
            ->sprite = heartIcon();
    return lives;
}

// A counter: an icon whose first child holds the number.
Object* counter(Engine& e, Object& parent, const std::string& name, const Place& place, Vec4 colour) {
    Image* badge = image(e, parent, name, place, colour, false);
    badge->sprite = discIcon();
    Object& icon = badge->object();
    label(e, icon, name + "Text", at({1, 0.5f}, {70, 0}, {120, 56}), "0", 40, Text::Align::Left);
    return &icon;
}

// Hunt: the score and the danger bar.
void huntStatus(Engine& e, GameUI& hud, Object& status) {
    hud.sDinobutton =
        counter(e, status, "HuntScore", at({0, 0.5f}, {48, 0}, {56, 56}), {0.95f, 0.75f, 0.25f, 1});
    Object& back = image(e, status, "DangerBarBack", at({1, 0.5f}, {-110, 0}, {180, 26}),
                         {0.1f, 0.1f, 0.1f, 0.9f}, false)
                       ->object();
    Image* bar = image(e, back, "DangerBar", fill(), colour::warning, false);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->setFillAmount(0); // the rule assumes an empty bar at the start
    hud.dangerBar = bar;
}

// The kill counter's number pops on every kill: the icon's default animation.
void addKillPop(Object& counterIcon) {
    auto pop = std::make_shared<AnimationClip>();
    pop->name = "KillPop";
    pop->length = 0.3f;
    pop->track(counterIcon.child(0)->name)
        .scale.key(0, {1, 1, 1})
        .key(0.1f, {1.35f, 1.35f, 1})
        .key(0.3f, {1, 1, 1});
    auto* player = counterIcon.add<ClipPlayer>();
    player->playAutomatically = false;
    player->addClip(pop);
    player->setDefaultClip(pop->name);
}

// Survive: the runner kill counter and the survival timer.
Object* surviveStatus(Engine& e, GameUI& hud, Object& status) {
    Object* kills =
        counter(e, status, "KillCounter", at({0, 0.5f}, {48, 0}, {56, 56}), {0.55f, 0.8f, 0.35f, 1});
    addKillPop(*kills);
    hud.rDinoIcon = kills;
    label(e, status, "TimerCaption", at({1, 0.5f}, {-200, 0}, {100, 60}), "Time", 28, Text::Align::Right);
    return &label(e, status, "Timer", at({1, 0.5f}, {-80, 0}, {120, 60}), "0", 44, Text::Align::Right)
                ->object();
}

Button* control(Engine& e, Object& canvas, const std::string& name, const Place& place,
                const std::string& caption, Vec4 colour, SoundManager& sound) {
    Button* b = button(e, canvas, name, place, caption, colour);
    b->object().get<Image>()->sprite = discIcon(); // round, under the thumb
    b->addCall(sound, "makebuttonClickSound");
    return b;
}

} // namespace

Object* buildHud(Engine& e, const ModeScene& scene, const world::PlayerRig& rig, Object& canvas) {
    GameUI& hud = scene.hud;
    GameManager& manager = scene.manager;
    hud.gun = rig.rifle;
    hud.gunHide = rig.rifleCamera;
    hud.fpsCamera = rig.viewCamera;

    Gun& gun = *rig.rifle->get<Gun>();
    auto& controls = *rig.root->get<FPSInputControllerMobile>();
    // Under every control: the scope's lens, shown while the scope is up, with its range finder.
    auto* finder = rig.rifle->add<RangeFinder>();
    finder->gun = &gun;
    finder->view = rig.viewCamera->get<Camera>();
    const AS_Bullet* flight = rig.bulletTemplate->get<AS_Bullet>();
    Object* lens = buildScopeLens(e, canvas, rig.scopeLens, *rig.viewCamera->get<Camera>(), *finder,
                                  flight ? flight->MuzzleVelocity : 0.0f);
    gun.zoomLence = lens;
    // The rifle draws the cross itself; the HUD hides and shows it with the rifle's view.
    hud.CrossHair = group(e, canvas, "CrossHair", at(kCentre, {0, 0}, {72, 72}));
    // Fire, zoom, pause and the zoom panel, out of the way while the bullet-time camera rides.
    Object& controlsHolder = *group(e, canvas, "PlayControls", fill());
    auto* ride = canvas.add<RideHidesControls>();
    ride->rideCamera = rig.actionCamera->get<Camera>();
    ride->controls = &controlsHolder;
    Object& zoomBackdrop = image(e, canvas, "ZoomBackground", at(kRight, {-260, 80}, {110, 280}),
                                 {0.32f, 0.34f, 0.3f, 0.55f}, false)
                               ->object(); // presses go through to the knob's collider
    zoomBackdrop.setActive(false);         // shown while the scope is raised
    hud.zoomBackground = &zoomBackdrop;
    ride->zoomPanel = zoomBackdrop.get<Image>();
    controls.zoomUIBackImage = &zoomBackdrop;
    controls.foreGroundCamera = buildZoomKnob(e, zoomBackdrop);
    // Under the knob, with the scope: held, the breath steadies the aim for a few seconds.
    Button* steady = control(e, zoomBackdrop, "HoldBreathButton", at({0.5f, 0}, {0, -62}, {104, 104}), "HOLD",
                             colour::control, scene.sound);
    steady->object().add<HoldBreathControl>()->gunHanddle = rig.root->get<GunHanddle>();
    ride->panelControls.emplace_back(&steady->object());

    hud.lifeImages = lifeIcons(e, canvas);
    // Empty until something scores through it: no stray number under the lives.
    hud.scoreText =
        label(e, canvas, "ScoreText", at(kTopLeft, {110, -112}, {180, 40}), "", 28, Text::Align::Left);

    Object& status =
        image(e, canvas, "StatusPanel", at(kTop, {0, -52}, {440, 80}), {0, 0, 0, 0.4f}, false)->object();
    manager.HideTimer = &status;
    Object* timer = nullptr;
    if (scene.mode == GameMode::Hunt)
        huntStatus(e, hud, status);
    else
        timer = surviveStatus(e, hud, status);

    // The warning of an attack wave; hidden until one begins. Both managers name it.
    Button* danger =
        control(e, canvas, "DangerIcon", at(kTop, {280, -52}, {72, 72}), "!", colour::warning, scene.sound);
    danger->object().setActive(false);
    hud.dangerIcon = &danger->object();
    manager.dangerIcon = &danger->object();

    // Below the lives' column (the score and the daily run's day under them) and left of the zoom control.
    Object& shoot = label(e, canvas, "ShootText", at(kTop, {0, -175}, {600, 60}), "", 44)->object();
    shoot.setActive(false);
    hud.shootText = &shoot;
    hud.shootSuccessText = kShootSuccessLines;
    hud.shootFailText = kShootFailLines;

    // Narrower than this the feedback line, centred, would reach the controls' column beside it.
    constexpr float kFeedbackFitsUnits = 1240;
    auto* aspect = canvas.add<HudLayout>();
    aspect->adapt(status, {{kNarrowBelowUnits, {0, -178}, {440, 80}}});
    aspect->adapt(danger->object(), {{kNarrowBelowUnits, {280, -178}, {72, 72}}});
    aspect->adapt(
        shoot, {{kFeedbackFitsUnits, {0, -175}, {300, 60}, 30}, {kNarrowBelowUnits, {0, -270}, {600, 60}}});

    Button* pause = control(e, controlsHolder, "PauseButton", at(kTopRight, {-64, -60}, {92, 92}), "II",
                            colour::control, scene.sound);
    pause->addCall(manager, "pauseButtonClicked");
    manager.pauseButton = &pause->object();

    // A column at the right edge, clear of the rifle low on the right and of the scope's lens.
    Button* fire = control(e, controlsHolder, "FireButton", at(kRight, {-110, -40}, {180, 180}), "FIRE",
                           colour::warning, scene.sound);
    fire->addCall(controls, "fireButtonClicked");
    hud.fireButton = &fire->object();
    Button* zoomControl = control(e, controlsHolder, "ZoomButton", at(kRight, {-110, 150}, {130, 130}),
                                  "ZOOM", colour::control, scene.sound);
    zoomControl->addCall(controls, "zoomButtonClicked");
    Object& zoom = zoomControl->object();
    auto* desk = rig.root->add<DesktopControls>();
    desk->fire = fire;
    desk->zoom = zoomControl;
    desk->knob = controls.foreGroundCamera->object().getInChildren<KnobMoving>(true);
    hud.zoomButton = &zoom;
    manager.zoomButton = &zoom;

    // The lens keeps clear of the status panel and of the controls' column.
    if (auto* layout = lens->get<ScopeLensLayout>())
        for (Object* o : {&status, &zoomBackdrop, &fire->object(), &zoom})
            layout->avoid.emplace_back(o);

    // The blood overlay and its detail, over the HUD but under the panels.
    Object& blood = image(e, canvas, "BloodOverlay", fill(), {0.55f, 0.02f, 0.02f, 0.42f}, false)->object();
    image(e, blood, "BloodDetail", fill(), {0.35f, 0, 0, 0.5f}, false)->object().setActive(false);
    blood.setActive(false);
    hud.blood = &blood;
    return timer;
}

} // namespace qt::scene
