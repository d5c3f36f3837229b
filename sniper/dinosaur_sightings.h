#pragma once
// Where the live dinosaurs stand as the player's view shows them: on screen or not, hidden behind
// ground or cover or not. The guide and the spotting aid read the same sightings.

#include "platform/core/camera.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

#include <vector>

namespace qt {

class Engine;
class Object;

struct DinosaurSighting {
    Handle<Object> dinosaur;
    Vec2 screen;         // pixels, origin top left: the body's centre
    Vec2 overHead;       // pixels, origin top left: just above its head
    float bearing = 0;   // degrees right of the view's heading
    bool inView = false; // in front of the view, on screen and in the open
};

// A dinosaur's body centre: the hit box a bullet aims for, else its feet.
Vec3 bodyCentre(const Object& dinosaur);
// Whether the line from `eye` to `point` meets nothing before `dinosaur` itself.
bool inTheOpen(const Vec3& eye, const Vec3& point, const Object& dinosaur);

class DinosaurSightings {
  public:
    // Every standing dinosaur (the kinds a shot scores on), from `view` on a screen of w x h pixels.
    void look(const Engine& e, const Camera& view, int width, int height);
    const std::vector<DinosaurSighting>& all() const { return all_; }

  private:
    std::vector<Object*> tagged_; // reused: no allocation once grown
    std::vector<DinosaurSighting> all_;
};

} // namespace qt
