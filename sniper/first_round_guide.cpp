/*
 * Turns what the player is doing into a hint on the HUD. Each update gathers a GuideSight from the
 * rifle, the look controller, the range finder and the dinosaur sightings, hands it to steps_, and
 * shows the hint that is then current. Progress is saved in the prefs when it changes, and a
 * stored value changed from elsewhere restarts the steps.
 */
#include "sniper/first_round_guide.h"

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/input.h"
#include "platform/core/inspector.h"
#include "platform/core/prefs.h"
#include "sniper/fps_controller.h"
#include "sniper/gun.h"
#include "sniper/range_finder.h"

#include <cmath>

namespace qt {

void FirstRoundGuide::awake() {
    instance = this;
}

void FirstRoundGuide::start() {
    // Kept as the unfaded colours: show scales their alpha afresh each time, so fading does not
    // compound.
    if (const Text* t = hintText.get()) textColour_ = t->color;
    if (const Object* p = hintPanel.get())
        if (const Image* i = p->get<Image>()) panelColour_ = i->color;
    if (const Gun* g = gun.get()) lastFire_ = g->timefire;
    follow(engine().prefs.get(keys::kGuideProgress));
    show(false);
}

// The stored progress changed under the guide (the settings replay or skip it): it starts anew from there.
void FirstRoundGuide::follow(std::int32_t stored) {
    storedSeen_ = stored;
    steps_ = GuideSteps(readGuideProgress(engine().prefs, engine().log));
    runThrough = steps_.runThrough();
}

// Needs gun to be set, which update checks before calling.
GuideSight FirstRoundGuide::sight() {
    GuideSight s;
    const Gun* g = gun.get();
    if (const FPSController* l = look.get()) {
        s.yaw = l->rotationX;
        s.pitch = l->rotationY;
        // Stays true after the hold runs out, until the breath is let go: breathHeldFor is reset
        // only then.
        s.breathHeld = l->breathHeldFor > 0;
    }
    s.scoped = g->Zooming;
    s.scopeStep = g->IndexZoom;
    // Any change of timefire counts as one shot, however many fell between two calls.
    if (g->timefire != lastFire_) ++shots, lastFire_ = g->timefire;
    s.shots = shots;
    if (const RangeFinder* f = finder.get()) s.range = f->range;
    const Camera* view = g->NormalCamera.get();
    if (!view) return s;
    const Input& input = engine().input;
    const int w = input.screenWidth(), h = input.screenHeight();
    sightings_.look(engine(), *view, w, h);
    const Vec2 centre{0.5f * float(w), 0.5f * float(h)};
    const std::vector<DinosaurSighting>& all = sightings_.all();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const DinosaurSighting& d = all[i];
        // The least turn either way wins: bearings 40, -15 and 20 give -15.
        if (!s.dinosaurOut || std::fabs(d.bearing) < std::fabs(s.dinosaurBearing))
            s.dinosaurBearing = d.bearing;
        s.dinosaurOut = true;
        // One dinosaur in view (in the scope) answers for all: no more rays than that.
        const bool inScope = s.scoped && glm::length(d.screen - centre) <= lensShare * float(h);
        // Once one is seen, only a dinosaur within the lens is still worth a cast, until one is
        // seen there too.
        if (s.dinosaurInView && (!inScope || s.dinosaurInScope)) continue;
        if (!sightings_.inView(i)) continue;
        s.dinosaurInView = true;
        if (inScope) s.dinosaurInScope = true;
    }
    return s;
}

void FirstRoundGuide::update() {
    Prefs& prefs = engine().prefs;
    // Comes before the finished check, so a replay asked for in the settings wakes a guide that
    // has run out.
    if (const std::int32_t stored = prefs.get(keys::kGuideProgress); stored != storedSeen_) follow(stored);
    const Gun* g = gun.get();
    // Hidden from the player, the hints wait: none runs out unseen.
    if (steps_.finished() || !g || !g->viewCameraEnabled() || g->crossHidden()) return show(false);
    const GuideSight s = sight();
    steps_.update(s, engine().time.deltaTime());
    if (steps_.runThrough() != runThrough) {
        runThrough = steps_.runThrough();
        prefs.set(keys::kGuideProgress, runThrough);
        // Noted as seen, or the next update would take the guide's own write for an outside change
        // and start over.
        storedSeen_ = runThrough;
    }
    const std::optional<GuideHint> up = steps_.current();
    hint = up ? guideHintName(*up) : "";
    hintLine = up ? guideText(*up, s) : "";
    hintAlpha = steps_.alpha();
    show(up.has_value());
}

void FirstRoundGuide::show(bool up) {
    if (!up) hint.clear(), hintLine.clear(), hintAlpha = 0;
    if (Object* p = hintPanel.get(); p && p->activeSelf() != up) p->setActive(up);
    if (!up) return;
    if (Text* t = hintText.get()) {
        t->text = hintLine;
        t->color = {textColour_.r, textColour_.g, textColour_.b, textColour_.a * hintAlpha};
    }
    if (Image* i = hintPanel.get() ? hintPanel.get()->get<Image>() : nullptr)
        i->color = {panelColour_.r, panelColour_.g, panelColour_.b, panelColour_.a * hintAlpha};
}

void FirstRoundGuide::inspect(Inspector& in) {
    in.field("gun", gun);
    in.field("look", look);
    in.field("finder", finder);
    in.field("hintPanel", hintPanel);
    in.field("hintText", hintText);
    in.field("lensShare", lensShare);
    // update derives this and the three hint fields from steps_, which holds the guide's real
    // state.
    in.field("runThrough", runThrough);
    in.field("hint", hint);
    in.field("hintLine", hintLine);
    in.field("hintAlpha", hintAlpha);
    in.field("shots", shots);
}

} // namespace qt
