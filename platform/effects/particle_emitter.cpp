/*
 * Particles live in one vector that step() ages, prunes and then refills, so a new particle is
 * first moved on the step after its birth. play() and stop() only set state that step() reads
 * later, while requests from emit() are spawned even when emission is stopped. Requests, burst and
 * steady rate all go through spawn(), which ends early at maxParticles.
 */
#include "platform/effects/particle_emitter.h"

#include "platform/core/object.h"

#include <algorithm>
#include <utility>

namespace qt {

void ParticleEmitter::play() {
    emitting_ = true;
    burstDue_ = true;
    clock_ = 0;
    owed_ = 0;
}

void ParticleEmitter::stop() {
    emitting_ = false;
}

void ParticleEmitter::onEnable() {
    if (playOnAwake) play();
}

void ParticleEmitter::spawn(int count, Random& random) {
    const Vec3 origin = object().position();
    const Quat rotation = object().rotation();
    const float cone = std::clamp(spread, 0.0f, 180.0f) * kDeg2Rad;
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // A direction spread evenly over the cap of the cone around forward.
        const float cosAngle = 1.0f - random.value() * (1.0f - std::cos(cone));
        // The max keeps a rounding error from handing sqrt a negative number.
        const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
        const float turn = random.value() * 6.2831853f;
        const Vec3 local{sinAngle * std::cos(turn), sinAngle * std::sin(turn), cosAngle};
        particles_.push_back({origin, rotation * local * speed, 0.0f});
    }
}

void ParticleEmitter::step(float seconds, Random& random) {
    if (particles_.capacity() < std::size_t(std::max(maxParticles, 0))) particles_.reserve(maxParticles);
    // 1. the flying ones age, move and fall; the dead are dropped
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [this](const Particle& p) { return p.age >= lifetime; }),
                     particles_.end());
    spawn(std::exchange(extra_, 0), random);
    if (!emitting_) return;
    // 2. new ones: the burst once per cycle, then the steady rate
    if (burstDue_) {
        spawn(burst, random);
        burstDue_ = false;
    }
    // Only the part of the step inside the cycle emits: with duration 1 and clock_ at 0.75, a step
    // of 0.5 counts as 0.25.
    const float emitting = std::min(seconds, std::max(duration - clock_, 0.0f));
    owed_ += emitting * std::max(rate, 0.0f);
    const int count = int(owed_);
    // Keeps the fraction: at rate 20 and steps of 0.016 s, 0.32 is owed each time, so the fourth
    // step spawns one and carries 0.28.
    owed_ -= float(count);
    spawn(count, random);
    clock_ += seconds;
    if (clock_ < duration) return;
    if (loop) {
        clock_ = 0;
        burstDue_ = burst > 0;
    } else {
        emitting_ = false;
    }
}

} // namespace qt
