/*
 * Follows objects made with a dinosaur's tag and, at each look, rebuilds the list of those
 * standing, projected onto the screen. Line of sight is left to inView, which uses the eye and
 * game time that look stored and keeps its answer with the followed dinosaur, so it outlasts the
 * rebuilt list. An index into all() holds only until the next look.
 */
#include "sniper/dinosaur_sightings.h"

#include "dinosaurs/dianosur_moving.h"
#include "dinosaurs/dinosaur_tags.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/physics/physics.h"

#include <algorithm>
#include <iterator>
#include <cmath>

namespace qt {

namespace {

// The order here is the order of all(): sightings come grouped by tag, read afresh at each look.
constexpr const char* kKinds[] = {tags::kDino, tags::kAttack, tags::kRunning};

// Alive and on its feet; a wounded one in its hit reaction still stands there to be seen.
bool standing(const Object& o) {
    const DianosurMoving* d = o.get<DianosurMoving>();
    // An object without the component counts as standing.
    return !d || (!d->dinoDead && d->health > 0);
}

float heading(const Vec3& direction) {
    return std::atan2(direction.x, direction.z) * kRad2Deg;
}

} // namespace

Vec3 bodyCentre(const Object& dinosaur) {
    const Object* box = dinosaur.child(0);
    return box ? box->position() : dinosaur.position();
}

bool inTheOpen(const Vec3& eye, const Vec3& point, const Object& dinosaur) {
    const Vec3 to = point - eye;
    const float distance = glm::length(to);
    if (distance <= 0) return true;
    physics::RaycastHit hit;
    // The ray runs 2 past the point, and meeting nothing counts as open.
    if (!physics::raycast(eye, to / distance, distance + 2, hit)) return true;
    // A hit on any part under the dinosaur will do, but the dinosaur must be the root of its
    // hierarchy.
    return hit.transform && &hit.transform->root() == &dinosaur;
}

void DinosaurSightings::look(const Engine& e, const Camera& view, int width, int height) {
    all_.clear();
    followedOf_.clear();
    centres_.clear();
    const Vec3 eye = eye_ = view.object().position();
    now_ = e.time.time();
    const float viewHeading = heading(view.object().forward());
    // A dinosaur has its tag from its template, so each new object is sorted once, not the whole
    // scene searched each look.
    for (Object* o : newObjects_.since(e))
        if (std::any_of(std::begin(kKinds), std::end(kKinds),
                        [o](const char* kind) { return o->tag == kind; }))
            followed_.push_back({Handle<Object>(o)});
    // Goes before the loops, which use each handle unchecked and store indices into this vector.
    std::erase_if(followed_, [](const Followed& f) { return !f.dinosaur; });
    for (const char* kind : kKinds) {
        for (std::size_t f = 0; f < followed_.size(); ++f) {
            Object* o = followed_[f].dinosaur.get();
            if (o->tag != kind || !o->activeInHierarchy() || o->destroyed() || !standing(*o)) continue;
            const Vec3 centre = bodyCentre(*o);
            // The head stands about as far over the centre as the centre over the feet.
            const Vec3 head = centre + (centre - o->position());
            const Vec3 s = view.worldToScreenPoint(centre, width, height);
            const Vec3 top = view.worldToScreenPoint(head, width, height);
            DinosaurSighting seen;
            seen.dinosaur = followed_[f].dinosaur;
            seen.screen = {s.x, float(height) - s.y};
            seen.overHead = {top.x, float(height) - top.y};
            // Wrapped into -180..180: a body at 170 seen from a heading of -170 gives 340, so -20,
            // left of the view.
            seen.bearing = std::remainder(heading(centre - eye) - viewHeading, 360.0f);
            seen.onScreen = s.z > 0 && s.x >= 0 && s.x <= float(width) && s.y >= 0 && s.y <= float(height);
            all_.push_back(seen);
            followedOf_.push_back(f);
            centres_.push_back(centre);
        }
    }
}

bool DinosaurSightings::inView(std::size_t i) {
    const DinosaurSighting& s = all_[i];
    if (!s.onScreen) return false;
    Followed& f = followed_[followedOf_[i]];
    // Cast at 12.0, the answer stands at 12.05 and is renewed at 12.2; a clock set back renews it
    // as well.
    if (f.castAt < 0 || now_ < f.castAt || now_ - f.castAt >= kRecastSeconds) {
        f.open = inTheOpen(eye_, centres_[i], *f.dinosaur.get());
        f.castAt = now_;
    }
    return f.open;
}

} // namespace qt
