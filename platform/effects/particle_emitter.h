#pragma once
// Simple effect particles (muzzle flash, dust, blood, impacts): points that fly from the
// emitter, fall, shrink and fade. The engine's ParticleSystem advances them in step 6 of every
// frame, headless runs included, in scaled time (bullet time slows them too); the renderer only
// draws them, as camera-facing quads.

#include "platform/core/component.h"
#include "platform/core/live_list.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/texture.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace qt {

class ParticleEmitter : public Component, public LiveList<ParticleEmitter> {
    QT_COMPONENT(ParticleEmitter)
    bool playOnAwake = true;
    float rate = 20;    // particles per second while emitting
    int burst = 0;      // particles emitted at once when emission starts
    float duration = 1; // seconds of emission, repeated while `loop`
    bool loop = true;
    float lifetime = 1;                      // seconds
    float speed = 2;                         // metres per second, along the object's forward within `spread`
    float spread = 25;                       // cone half-angle, degrees
    Vec3 gravity{0, 0, 0};                   // metres per second squared
    float startSize = 0.2f, endSize = 0.05f; // metres
    Vec4 startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    int maxParticles = 200;
    std::shared_ptr<const Texture> texture; // null: a soft round dot

    void play();
    void stop(); // no new particles; the flying ones live out their lifetime
    // `count` more particles at the next step, on top of the rate (an impact's spray).
    void emit(int count) { extra_ += std::max(count, 0); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }

    void onEnable() override;

    // --- used by the particle system and the renderer ---
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
    };
    // Advances by `seconds` of scaled time. The particle system's own random source
    // keeps effects from shifting the game's seeded one.
    void step(float seconds, Random& random);
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    void spawn(int count, Random& random);

    std::vector<Particle> particles_;
    float clock_ = 0; // seconds into the current emission cycle
    float owed_ = 0;  // fractional particles carried to the next step
    bool emitting_ = false;
    bool burstDue_ = false;
    int extra_ = 0; // asked for by emit()
};

} // namespace qt
