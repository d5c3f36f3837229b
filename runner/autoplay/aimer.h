#pragma once
// The bot's rifle work in a mode scene: it picks a dinosaur in sight (chargers first), waits a
// human reaction time, turns toward the firing solution at a finite speed, raises the scope and
// turns the knob to a step that suits the range, and fires once the view holds on the point,
// with the rifle's own sway and a small drawn aim error per shot. With nothing in sight it
// lowers the scope and sweeps the view. Every action goes through the hand.

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "runner/autoplay/aim_math.h"

#include <vector>

namespace qt {
class Engine;
class Object;
class Random;
} // namespace qt

namespace qt::runner::autoplay {

class Hand;
class Perception;
struct Rig;

struct Skill {
    float reactionMin = 0.25f, reactionMax = 0.5f; // seconds from a dinosaur's appearance to moving
    float followUpReaction = 0.15f;                // seconds after a shot before aiming again
    float turnSpeed = 2.5f;                        // fields of view per second the view turns at most
    float scanSpeed = 25;                          // degrees per second while looking for dinosaurs
    float aimError = 0.0006f;                      // spread of the aim error, radians
    float holdTolerance = 0.8f;                    // metres at the target the view must hold within
    float tapGap = 0.25f;                          // seconds between two taps on the zoom control
};

// The scope step of `fieldsOfView` (widest first) that frames about 30 m at `distance`.
int scopeStepFor(float distance, const std::vector<float>& fieldsOfView);

class Aimer {
  public:
    Aimer(Engine& engine, Hand& hand, Perception& perception, Random& random, Skill skill = {});
    // One frame of play.
    void play(const Rig& rig);
    int shots() const { return shots_; }

  private:
    bool choose(const Rig& rig);
    void scan(const Rig& rig);
    void steer(const Rig& rig, Turn turn, float maxDegrees);
    void continueKnob(const Rig& rig);
    bool tapZoom(const Rig& rig);
    bool readyToFire(const Rig& rig) const;
    bool scopeSettled(const Rig& rig) const;
    void drawAimError();

    Engine& engine_;
    Hand& hand_;
    Perception& perception_;
    Random& random_;
    Skill skill_;
    Handle<Object> target_;
    double actAt_ = 0;       // run-clock time before which the bot only watches
    double lostSince_ = -1;  // the target went out of sight then
    Vec2 aimError_{0, 0};    // this shot's error, radians right and up
    double nextZoomTap_ = 0; // the zoom control takes a tap again from then
    double knobUntil_ = 0;   // a knob turn gives up then
    int knobStep_ = -1;      // the scope step for this target; -1 until chosen
    float scanYaw_ = 40;     // where the sweep heads, degrees of yaw
    int shots_ = 0;
};

} // namespace qt::runner::autoplay
