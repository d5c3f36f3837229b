#pragma once
// What the bot sees: the live dinosaurs inside the view camera's frustum with a clear line of
// sight (a ray from the camera reaches them before the terrain or a tree does), how fast each
// moves and since when it has been in sight; and the kills, counted as dinosaurs fall.

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/new_objects.h"

#include <vector>

namespace qt {
class Camera;
class Engine;
class Object;
} // namespace qt

namespace qt::runner::autoplay {

struct Sighting {
    Handle<Object> dinosaur;
    Vec3 aimPoint{0, 0, 0}; // the body's centre
    Vec3 velocity{0, 0, 0}; // metres per second of game time, as seen over the last frames
    float distance = 0;
    double seenSince = 0;  // run-clock seconds at which it came into sight
    bool charging = false; // runs at the player
};

class Perception {
  public:
    explicit Perception(Engine& engine) : engine_(engine) {}
    // One look through `view` on a `width` x `height` screen.
    void look(const Camera& view, int width, int height);
    const std::vector<Sighting>& inSight() const { return inSight_; }
    // The sighting of `dinosaur` this frame, or nullptr when it is out of sight or gone.
    const Sighting* find(const Object& dinosaur) const;
    int kills() const { return kills_; }
    // A new scene: nothing seen before is there any more.
    void forget();

  private:
    struct Track {
        Handle<Object> dinosaur;
        Vec3 lastPosition{0, 0, 0};
        Vec3 velocity{0, 0, 0};
        double seenSince = -1; // -1 while out of sight
        bool counted = false;  // its fall is among the kills
    };
    Track& trackOf(Object& dinosaur);

    Engine& engine_;
    std::vector<Track> tracks_;
    std::vector<Sighting> inSight_;
    NewObjects newObjects_;
    std::vector<Handle<Object>> dinosaurs_; // every object found with a DianosurMoving, creation order
    int kills_ = 0;
};

} // namespace qt::runner::autoplay
