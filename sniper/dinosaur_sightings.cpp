#include "sniper/dinosaur_sightings.h"

#include "dinosaurs/dianosur_moving.h"
#include "dinosaurs/dinosaur_tags.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

namespace qt {

namespace {

constexpr const char* kKinds[] = {tags::kDino, tags::kAttack, tags::kRunning};

// Alive and on its feet; a wounded one in its hit reaction still stands there to be seen.
bool standing(const Object& o) {
    const DianosurMoving* d = o.get<DianosurMoving>();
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
    if (!physics::raycast(eye, to / distance, distance + 2, hit)) return true;
    return hit.transform && &hit.transform->root() == &dinosaur;
}

void DinosaurSightings::look(const Engine& e, const Camera& view, int width, int height) {
    all_.clear();
    lines_.clear();
    const Vec3 eye = eye_ = view.object().position();
    const float viewHeading = heading(view.object().forward());
    // A dinosaur has its tag from its template, so each new object is sorted once, not the whole
    // scene searched each look.
    for (Object* o : newObjects_.since(e))
        if (std::ranges::any_of(kKinds, [o](const char* kind) { return o->tag == kind; }))
            dinosaurs_.emplace_back(o);
    std::erase_if(dinosaurs_, [](const Handle<Object>& d) { return !d; });
    for (const char* kind : kKinds) {
        for (const Handle<Object>& dinosaur : dinosaurs_) {
            Object* o = dinosaur.get();
            if (o->tag != kind || !o->activeInHierarchy() || o->destroyed() || !standing(*o)) continue;
            const Vec3 centre = bodyCentre(*o);
            // The head stands about as far over the centre as the centre over the feet.
            const Vec3 head = centre + (centre - o->position());
            const Vec3 s = view.worldToScreenPoint(centre, width, height);
            const Vec3 top = view.worldToScreenPoint(head, width, height);
            DinosaurSighting seen;
            seen.dinosaur = Handle<Object>(o);
            seen.screen = {s.x, float(height) - s.y};
            seen.overHead = {top.x, float(height) - top.y};
            seen.bearing = std::remainder(heading(centre - eye) - viewHeading, 360.0f);
            seen.onScreen = s.z > 0 && s.x >= 0 && s.x <= float(width) && s.y >= 0 && s.y <= float(height);
            all_.push_back(seen);
            lines_.push_back({centre});
        }
    }
}

bool DinosaurSightings::inView(std::size_t i) {
    const DinosaurSighting& s = all_[i];
    if (!s.onScreen) return false;
    LineOfSight& line = lines_[i];
    if (line.open == Open::Unknown) {
        const Object* o = s.dinosaur.get();
        line.open = o && inTheOpen(eye_, line.centre, *o) ? Open::Yes : Open::No;
    }
    return line.open == Open::Yes;
}

} // namespace qt
