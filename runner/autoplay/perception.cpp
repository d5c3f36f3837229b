/*
 * Each look rebuilds the list of sightings from scratch, while a track per dinosaur carries over
 * what one frame cannot tell: its last position, smoothed velocity, when it came into sight and
 * whether its fall was counted. The aimer reads the result through inSight and find, so look must
 * run before it in the frame.
 */
#include "runner/autoplay/perception.h"

#include "dinosaurs/dianosur_moving.h"
#include "dinosaurs/dinosaur_tags.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "sniper/dinosaur_sightings.h"

#include <algorithm>

namespace qt::runner::autoplay {

namespace {

constexpr const char* kKinds[] = {tags::kDino, tags::kAttack, tags::kRunning};
// From rest, a steady measured 10 m/s reads as 3, then 5.1, then 6.57 over three frames.
constexpr float kVelocitySmoothing = 0.3f; // share of this frame's measurement in the estimate

bool standing(const DianosurMoving& d) {
    return !d.hit && !d.dinoDead && d.health > 0;
}

} // namespace

Perception::Track& Perception::trackOf(Object& dinosaur) {
    for (Track& t : tracks_)
        if (t.dinosaur.get() == &dinosaur) return t;
    // A new track starts at the present position, so its first measured velocity is zero and not a
    // jump from the origin. The returned reference holds only until the next track is added.
    tracks_.push_back({Handle<Object>(&dinosaur), dinosaur.position(), {0, 0, 0}, -1, false});
    return tracks_.back();
}

void Perception::look(const Camera& view, int width, int height) {
    const double now = engine_.time.realtimeSinceStartup();
    const float frameTime = engine_.time.deltaTime();
    const Vec3 eye = view.object().position();
    inSight_.clear();
    // Gone dinosaurs leave their tracks; a fall counts once.
    for (Track& t : tracks_) {
        Object* o = t.dinosaur.get();
        const DianosurMoving* d = o ? o->get<DianosurMoving>() : nullptr;
        // The flag keeps a body that lies there for many frames from counting again.
        if (d && d->dinoDead && !t.counted) t.counted = true, ++kills_;
    }
    std::erase_if(tracks_, [](const Track& t) { return !t.dinosaur; });
    for (Object* o : newObjects_.since(engine_))
        if (o->get<DianosurMoving>()) dinosaurs_.emplace_back(o);
    // With empty handles gone, the loop below can use each object without a null test.
    std::erase_if(dinosaurs_, [](const Handle<Object>& d) { return !d; });
    for (const char* kind : kKinds) {
        for (const Handle<Object>& dinosaur : dinosaurs_) {
            Object* o = dinosaur.get();
            if (o->tag != kind || !o->activeInHierarchy() || o->destroyed()) continue;
            const DianosurMoving* d = o->get<DianosurMoving>();
            if (!d) continue;
            Track& t = trackOf(*o);
            const Vec3 p = o->position();
            // With no game time passed there is no speed to measure, and dividing would give
            // infinities or NaN.
            if (frameTime > 0) {
                const Vec3 measured = (p - t.lastPosition) / frameTime;
                t.velocity += (measured - t.velocity) * kVelocitySmoothing;
            }
            t.lastPosition = p;
            if (!standing(*d)) {
                // Forgetting the time makes a later sighting count as new, and the aimer's
                // reaction delay runs from it.
                t.seenSince = -1;
                continue;
            }
            const Vec3 aim = bodyCentre(*o);
            const Vec3 screen = view.worldToScreenPoint(aim, width, height);
            const bool inFrustum = screen.z > 0 && screen.x >= 0 && screen.x <= float(width) &&
                                   screen.y >= 0 && screen.y <= float(height);
            // The line of sight is tested only for points already on the screen.
            if (!inFrustum || !inTheOpen(eye, aim, *o)) {
                t.seenSince = -1;
                continue;
            }
            if (t.seenSince < 0) t.seenSince = now;
            inSight_.push_back({t.dinosaur, aim, t.velocity, glm::length(aim - eye), t.seenSince,
                                tags::chargesPlayer(o->tag)});
        }
    }
}

// The pointer leads into inSight_ and is stale after the next look or forget.
const Sighting* Perception::find(const Object& dinosaur) const {
    for (const Sighting& s : inSight_)
        if (s.dinosaur.get() == &dinosaur) return &s;
    return nullptr;
}

// The kill total stays, since the bot subtracts its value at the last report.
void Perception::forget() {
    tracks_.clear();
    inSight_.clear();
}

} // namespace qt::runner::autoplay
