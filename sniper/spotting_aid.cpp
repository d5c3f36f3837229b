#include "sniper/spotting_aid.h"

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/gui.h"
#include "platform/core/input.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/core/ui.h"
#include "sniper/gun.h"

#include <algorithm>
#include <string>

namespace qt {

bool spottingAidShows(int setting, int round, int firstRounds) {
    switch (SpottingAidSetting(setting)) {
    case SpottingAidSetting::On:
        return true;
    case SpottingAidSetting::Off:
        return false;
    case SpottingAidSetting::FirstRounds:
        break;
    }
    return round <= firstRounds;
}

void SpottingAid::awake() {
    instance = this;
}

// Counts this round in; a count no round wrote is logged and counted from none.
void SpottingAid::start() {
    Prefs& prefs = engine().prefs;
    std::int32_t before = prefs.get(keys::kRoundsStarted);
    if (before < 0) {
        engine().log.error(std::string("spotting aid: ") + keys::kRoundsStarted + " " +
                           std::to_string(before) + " is out of range; counting from 0");
        before = 0;
    }
    before = std::min<std::int32_t>(before, firstRounds + 1);
    round = before + 1;
    // Past the aid's rounds the count has done its job: it stops there.
    const std::int32_t stored = std::min<std::int32_t>(round, firstRounds + 1);
    if (!prefs.has(keys::kRoundsStarted) || prefs.get(keys::kRoundsStarted) != stored)
        prefs.set(keys::kRoundsStarted, stored);
}

SpottingAid::Track* SpottingAid::findTrack(const Handle<Object>& dinosaur) {
    for (Track& t : tracks_)
        if (t.dinosaur == dinosaur) return &t;
    return nullptr;
}

SpottingAid::Track& SpottingAid::trackOf(const Handle<Object>& dinosaur) {
    if (Track* t = findTrack(dinosaur)) return *t;
    tracks_.push_back({dinosaur, 0});
    return tracks_.back();
}

bool SpottingAid::standsDown() const {
    const Gun* g = gun.get();
    return !g || !g->viewCameraEnabled() || g->crossHidden();
}

// The HUD widgets shown this frame, where they are on screen: worked out once a frame, not once a mark.
void SpottingAid::findWidgets() {
    widgets_.clear();
    for (const Handle<Object>& widget : avoid)
        if (const Object* o = widget.get(); o && o->activeInHierarchy())
            widgets_.push_back(engine().ui().screenRect(*o));
}

// `point` and the mark's square of `size` above it, pixels from the top left; widget rectangles
// count from the bottom left.
bool SpottingAid::overAWidget(Vec2 point, float size, int screenHeight) const {
    const float left = point.x - size / 2, right = point.x + size / 2;
    const float bottom = float(screenHeight) - point.y, top = bottom + size * 1.3f;
    for (const ScreenRect& r : widgets_)
        if (left < r.x + r.width && r.x < right && bottom < r.y + r.height && r.y < top) return true;
    return false;
}

void SpottingAid::update() {
    on = spottingAidShows(setting, round, firstRounds);
    inView.clear();
    spotted.clear();
    marked.clear();
    marks_.clear();
    std::erase_if(tracks_, [](const Track& t) { return !t.dinosaur; });
    const Gun* g = gun.get();
    const Camera* view = g ? g->NormalCamera.get() : nullptr;
    if (!on || !view || standsDown()) return;
    const Input& input = engine().input;
    const int w = input.screenWidth(), h = input.screenHeight();
    sightings_.look(engine(), *view, w, h);
    const Vec2 centre{0.5f * float(w), 0.5f * float(h)};
    const float dt = engine().time.deltaTime();
    const float size = markSize * Canvas::scaleFactor(w, h);
    findWidgets();
    const std::vector<DinosaurSighting>& all = sightings_.all();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const DinosaurSighting& s = all[i];
        if (!s.onScreen) continue;
        if (g->Zooming && glm::length(s.screen - centre) > lensShare * float(h)) continue;
        // A dinosaur whose mark has had its seconds needs no more looking at.
        if (const Track* t = findTrack(s.dinosaur); t && t->inViewFor > markSeconds) {
            spotted.push_back(s.dinosaur);
            continue;
        }
        if (!sightings_.inView(i)) continue;
        inView.push_back(s.dinosaur);
        Track& t = trackOf(s.dinosaur);
        t.inViewFor += dt;
        if (t.inViewFor > markSeconds) continue;
        if (overAWidget(s.overHead, size, h)) continue;
        marked.push_back(s.dinosaur);
        marks_.push_back(s.overHead);
    }
}

// A mark points down at the head from a little above it.
void SpottingAid::onGui() {
    if (marks_.empty() || !mark || standsDown()) return;
    const Input& input = engine().input;
    const float size = markSize * Canvas::scaleFactor(input.screenWidth(), input.screenHeight());
    for (const Vec2& p : marks_)
        engine().gui.drawTexture({p.x - size / 2, p.y - size * 1.3f, size, size}, mark,
                                 {1, 0.86f, 0.2f, 0.95f});
}

void SpottingAid::inspect(Inspector& in) {
    in.field("gun", gun);
    in.field("mark", mark);
    in.field("setting", setting);
    in.field("firstRounds", firstRounds);
    in.field("round", round);
    in.field("markSeconds", markSeconds);
    in.field("markSize", markSize);
    in.field("lensShare", lensShare);
    in.field("on", on);
    in.field("avoid", avoid);
    in.field("inView", inView);
    in.field("spotted", spotted);
    in.field("marked", marked);
}

} // namespace qt
