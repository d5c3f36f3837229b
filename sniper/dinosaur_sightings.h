#pragma once
// Where the live dinosaurs stand as the player's view shows them: on screen or not, hidden behind
// ground or cover or not. The guide and the spotting aid read the same sightings. Whether one is
// hidden takes a ray cast across the valley, so it is found only when asked, and kept a while.

#include "platform/core/camera.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/new_objects.h"

#include <vector>

namespace qt {

class Engine;
class Object;

struct DinosaurSighting {
    Handle<Object> dinosaur;
    Vec2 screen;           // pixels, origin top left: the body's centre
    Vec2 overHead;         // pixels, origin top left: just above its head
    float bearing = 0;     // degrees right of the view's heading
    bool onScreen = false; // in front of the view and inside the screen, hidden or not
};

// A dinosaur's body centre: the hit box a bullet aims for, else its feet.
Vec3 bodyCentre(const Object& dinosaur);
// Whether the line from `eye` to `point` meets nothing before `dinosaur` itself.
bool inTheOpen(const Vec3& eye, const Vec3& point, const Object& dinosaur);

class DinosaurSightings {
  public:
    // A dinosaur's line of sight is cast again once this much game time has passed: it walks a
    // metre at most meanwhile, and a hint or mark a tenth of a second late goes unnoticed.
    static constexpr double kRecastSeconds = 0.1;

    // Every standing dinosaur (the kinds a shot scores on), from `view` on a screen of w x h pixels.
    void look(const Engine& e, const Camera& view, int width, int height);
    const std::vector<DinosaurSighting>& all() const { return all_; }
    // Whether the player can see the `i`th of `all()`: on screen and in the open.
    bool inView(std::size_t i);

  private:
    struct Followed {
        Handle<Object> dinosaur;
        double castAt = -1; // game time of its last line-of-sight cast, -1 for none
        bool open = false;  // what that cast found
    };
    NewObjects newObjects_;
    std::vector<Followed> followed_; // every object made with a dinosaur's tag, oldest first
    std::vector<DinosaurSighting> all_;
    std::vector<std::size_t> followedOf_; // per sighting, its dinosaur in followed_
    std::vector<Vec3> centres_;           // per sighting
    Vec3 eye_{0};
    double now_ = 0;
};

} // namespace qt
