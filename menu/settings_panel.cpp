/*
 * Steps the player's settings row by row and pushes each result into the running game. A control
 * calls change() with its row and a direction: step() edits the copy in memory, save() stores it,
 * apply() hands the values to the engine output and the live controls, and showValues() rewrites
 * the texts. The row number ties the rows() table to the cases of step() and shown() and to the
 * order of `valueTexts`, so these change together. The guide row skips that path and keeps its
 * state in the prefs alone.
 */
#include "menu/settings_panel.h"

#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/operations.h"
#include "platform/core/output_settings.h"
#include "platform/core/prefs.h"
#include "sniper/as_action_camera.h"
#include "sniper/fps_input_controller_mobile.h"
#include "sniper/shot_trace.h"
#include "sniper/spotting_aid.h"

#include <algorithm>
#include <array>
#include <string>

namespace qt {

namespace {

std::string percent(std::int32_t v) {
    return std::to_string(v) + "%";
}

std::string onOff(bool v) {
    return v ? "On" : "Off";
}

// Steps through `choices` (wrapping), from wherever `value` is.
std::int32_t cycle(std::int32_t value, int direction, const std::vector<std::int32_t>& choices) {
    // A value that is not among the choices counts as index 0. A stored cap of 120 on a 60 Hz
    // display, with choices 0, 30 and 60, therefore moves to 30 on a step on and to 60 on a step
    // back.
    auto at = std::find(choices.begin(), choices.end(), value);
    const int n = int(choices.size());
    const int i = at == choices.end() ? 0 : int(at - choices.begin());
    // The remainder of a negative number is negative in C++, so n is added before the second one:
    // back from index 0 of three, -1 % 3 is -1, plus 3 is 2, the last choice. `choices` must not
    // be empty, since n is the divisor.
    return choices[size_t(((i + direction) % n + n) % n)];
}

// Stops at the limits instead of wrapping: 300 plus 25 stays 300. A value between the steps keeps
// its offset until a limit catches it, so 110 goes to 135.
std::int32_t stepped(std::int32_t value, int direction, std::int32_t step, std::int32_t lo, std::int32_t hi) {
    return std::clamp(value + direction * step, lo, hi);
}

// The caps the display allows: its own rate always, 120 only on a display that shows it.
std::vector<std::int32_t> frameCaps(int refreshRate) {
    std::vector<std::int32_t> caps = {0, 30, 60};
    if (refreshRate >= 120) caps.push_back(120);
    return caps;
}

// The case numbers are indexes into rows(). On/off rows ignore `d`, so both of their controls flip
// the value. The guide row has no case because change() handles it before calling this.
void step(PlayerSettings& s, int row, int d, const OutputSettings& output) {
    switch (row) {
    case 0:
        s.lookSensitivity = stepped(s.lookSensitivity, d, 25, 25, 300);
        break;
    case 1:
        s.scopedSensitivity = stepped(s.scopedSensitivity, d, 25, 25, 300);
        break;
    case 2:
        s.invertLook = !s.invertLook;
        break;
    case 3:
        s.leftHanded = !s.leftHanded;
        break;
    case 4:
        s.bulletTimeCamera = cycle(s.bulletTimeCamera, d, {0, 1, 2});
        break;
    case 5:
        s.frameRateCap = cycle(s.frameRateCap, d, frameCaps(output.displayRefreshRate));
        break;
    case 6:
        s.graphicsPreset = cycle(s.graphicsPreset, d, {0, 1, 2});
        break;
    case 7:
        s.soundVolume = stepped(s.soundVolume, d, 10, 0, 100);
        break;
    case 8:
        s.musicVolume = stepped(s.musicVolume, d, 10, 0, 100);
        break;
    case 9:
        s.shotTrace = !s.shotTrace;
        break;
    case 10:
        s.spottingAid = cycle(s.spottingAid, d, {0, 1, 2});
        break;
    default:
        break;
    }
}

std::string shown(const PlayerSettings& s, int row) {
    static const std::array<const char*, 3> cameras = {"Always", "Kill shots", "Off"};
    static const std::array<const char*, 3> presets = {"Low", "Medium", "High"};
    static const std::array<const char*, 3> aids = {"Auto", "On", "Off"};
    switch (row) {
    case 0:
        return percent(s.lookSensitivity);
    case 1:
        return percent(s.scopedSensitivity);
    case 2:
        return onOff(s.invertLook);
    case 3:
        return s.leftHanded ? "Left" : "Right";
    case 4:
        // The clamp keeps an out-of-range value from indexing past the array: a 7 is shown as
        // "Off".
        return cameras[size_t(std::clamp(s.bulletTimeCamera, 0, 2))];
    case 5:
        // 0 is the choice without a number of its own, so it gets a word instead of "0".
        return s.frameRateCap == 0 ? "Display" : std::to_string(s.frameRateCap);
    case 6:
        return presets[size_t(std::clamp(s.graphicsPreset, 0, 2))];
    case 7:
        return percent(s.soundVolume);
    case 8:
        return percent(s.musicVolume);
    case 9:
        return onOff(s.shotTrace);
    case 10:
        return aids[size_t(std::clamp(s.spottingAid, 0, 2))];
    default:
        return "";
    }
}

// A control held at one side of the screen moves to the same place at the other side.
void mirror(Object& control) {
    RectTransform* r = control.get<RectTransform>();
    if (!r) return;
    // anchorMin.x is overwritten before anchorMax.x needs it, hence the copy. Anchors 0.8 to 1
    // become 0 to 0.2, a pivot of 1 becomes 0 and a position of -40 becomes 40. A second call
    // restores the first layout.
    const float minX = r->anchorMin.x;
    r->anchorMin.x = 1 - r->anchorMax.x;
    r->anchorMax.x = 1 - minX;
    r->pivot.x = 1 - r->pivot.x;
    r->anchoredPosition.x = -r->anchoredPosition.x;
}

} // namespace

const std::vector<SettingsPanel::Row>& SettingsPanel::rows() {
    // The guide has to stay at index 11 to match kGuideRow. A row inserted before it also shifts
    // the cases of step() and shown().
    static const std::vector<Row> all = {
        {"Look speed", "changeLookSensitivity"},
        {"Scope speed", "changeScopedSensitivity"},
        {"Invert look", "changeInvertLook"},
        {"Fire and zoom", "changeLeftHanded"},
        {"Bullet time", "changeBulletTimeCamera"},
        {"Frame rate", "changeFrameRateCap"},
        {"Graphics", "changeGraphicsPreset"},
        {"Sound", "changeSoundVolume"},
        {"Music", "changeMusicVolume"},
        {"Shot trace", "changeShotTrace"},
        {"Spotting aid", "changeSpottingAid"},
        {"Show guide", "changeShowGuide"},
    };
    return all;
}

void SettingsPanel::awake() {
    instance = this;
}

// Created after the controls it drives, so it applies the stored settings before play begins.
void SettingsPanel::start() {
    // The stored settings are read only here; afterwards the panel works on its own copy, and
    // opening it does not load them again.
    settings = PlayerSettings::load(engine().prefs, engine().log);
    apply();
    showValues();
}

void SettingsPanel::openSettings() {
    // Refreshed before it is shown, because the guide's progress can change while the panel is
    // closed.
    showValues();
    if (Object* p = panel.get()) p->setActive(true);
}

void SettingsPanel::closeSettings() {
    if (Object* p = panel.get()) p->setActive(false);
}

bool SettingsPanel::closeOnBack() {
    Object* p = panel.get();
    // Tests the whole hierarchy, so a panel left active under a hidden parent does not use up the
    // back key.
    if (!p || !p->activeInHierarchy()) return false;
    closeSettings();
    return true;
}

void SettingsPanel::change(int row, int direction) {
    if (row < 0 || row >= int(rows().size())) return;
    if (row == kGuideRow) return toggleGuide();
    // step() edits `settings` in place, so the earlier state has to be copied first for save(),
    // which takes both.
    const PlayerSettings before = settings;
    // A negative direction counts as -1 and anything else, 0 included, as +1, so one call moves a
    // row by one step at most.
    step(settings, row, direction < 0 ? -1 : 1, engine().output);
    settings.save(engine().prefs, before);
    apply();
    showValues();
}

// On: the guide shows from its first hint (at once in a round, else in the next one). Off: it
// counts as run through.
void SettingsPanel::toggleGuide() {
    Prefs& prefs = engine().prefs;
    // Progress short of kGuideRunThrough counts as showing. Switching on writes 0, so switching
    // off and on again halfway through loses the place reached.
    const bool showing = readGuideProgress(prefs, engine().log) != kGuideRunThrough;
    prefs.set(keys::kGuideProgress, showing ? kGuideRunThrough : 0);
    showValues();
}

void SettingsPanel::apply() {
    // Writes every setting, not just the changed one, so it can be called again at any time with
    // the same result.
    OutputSettings& out = engine().output;
    const GraphicsDetail detail = graphicsDetail(GraphicsPreset(settings.graphicsPreset));
    out.frameRateCap = settings.frameRateCap;
    out.shadowMapSize = detail.shadowMapSize;
    out.shadowFilterTaps = detail.shadowFilterTaps;
    out.renderScale = detail.renderScale;
    out.terrainErrorPixels = detail.terrainErrorPixels;
    // The cast comes before the division: 80 gives 0.8, while dividing the integers would give 0
    // for every volume below 100.
    out.soundVolume = float(settings.soundVolume) / 100;
    out.musicVolume = float(settings.musicVolume) / 100;
    // Only components found at this moment are reached; one created later gets these values at the
    // next apply().
    for (FPSInputControllerMobile* controls : engine().findAll<FPSInputControllerMobile>()) {
        controls->lookSensitivity = float(settings.lookSensitivity) / 100;
        controls->scopedSensitivity = float(settings.scopedSensitivity) / 100;
        controls->invertLook = settings.invertLook;
    }
    for (AS_ActionCamera* camera : engine().findAll<AS_ActionCamera>())
        camera->bulletTimeCamera = settings.bulletTimeCamera;
    for (ShotTrace* trace : engine().findAll<ShotTrace>())
        trace->enabled = settings.shotTrace;
    for (SpottingAid* aid : engine().findAll<SpottingAid>())
        aid->setting = settings.spottingAid;
    placeSideControls();
}

void SettingsPanel::placeSideControls() {
    // mirror() undoes itself when repeated, and apply() comes here after a change to any stored
    // setting. Without this check, a left-handed layout would flip sides each time.
    if (settings.leftHanded == mirrored) return;
    for (Handle<Object>& control : sideControls)
        if (Object* o = control.get()) mirror(*o);
    mirrored = settings.leftHanded;
}

void SettingsPanel::showValues() {
    // Read afresh from the prefs, as toggleGuide() and the guide's own progress change it there
    // and not in `settings`.
    showGuide = engine().prefs.get(keys::kGuideProgress) != kGuideRunThrough;
    // Stops at the shorter list, so a panel with fewer texts than rows fills the ones it has. The
    // guide row needs its own branch because shown() returns an empty string for it.
    for (size_t i = 0; i < valueTexts.size() && i < rows().size(); ++i)
        if (Text* t = valueTexts[i].get())
            t->text = int(i) == kGuideRow ? onOff(showGuide) : shown(settings, int(i));
}

void SettingsPanel::inspect(Inspector& in) {
    in.field("lookSensitivity", settings.lookSensitivity);
    in.field("scopedSensitivity", settings.scopedSensitivity);
    in.field("invertLook", settings.invertLook);
    in.field("leftHanded", settings.leftHanded);
    in.field("bulletTimeCamera", settings.bulletTimeCamera);
    in.field("frameRateCap", settings.frameRateCap);
    in.field("graphicsPreset", settings.graphicsPreset);
    in.field("soundVolume", settings.soundVolume);
    in.field("musicVolume", settings.musicVolume);
    in.field("shotTrace", settings.shotTrace);
    in.field("spottingAid", settings.spottingAid);
    in.field("showGuide", showGuide);
    in.field("panel", panel);
    in.field("valueTexts", valueTexts);
    in.field("sideControls", sideControls);
    in.field("mirrored", mirrored);
}

// Each row's operation steps that row by the control's -1 or +1.
std::span<const Operation> SettingsPanel::operations() const {
    // Built once and kept static, since the returned span points into it. The row index is bound
    // here as the first argument of change(), which leaves the direction to the control.
    static const std::vector<Operation> table = [] {
        std::vector<Operation> t = {operation<&SettingsPanel::openSettings>("openSettings"),
                                    operation<&SettingsPanel::closeSettings>("closeSettings")};
        for (size_t i = 0; i < rows().size(); ++i)
            t.push_back(operation<&SettingsPanel::change>(rows()[i].operation, int(i)));
        return t;
    }();
    return table;
}

} // namespace qt
