#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/effects/particle_emitter.h"
#include "platform/effects/particle_system.h"

#include <gtest/gtest.h>
#include <random>

namespace qt {
namespace {

TEST(ParticleEmitterTest, EmitsAtItsRateAndTheFlyingOnesLiveOut) {
    Engine engine;
    auto* emitter = engine.createObject("dust")->add<ParticleEmitter>();
    emitter->rate = 10;
    emitter->burst = 5;
    emitter->lifetime = 1;
    emitter->duration = 2;
    emitter->loop = false;
    emitter->gravity = {0, -10, 0};
    ASSERT_TRUE(emitter->isEmitting()) << "plays when enabled";
    Random random(1);
    emitter->step(0.5f, random);
    EXPECT_EQ(emitter->particleCount(), 5 + 5);
    for (int i = 0; i < 3; ++i)
        emitter->step(0.5f, random);
    EXPECT_FALSE(emitter->isEmitting()) << "a cycle that does not loop ends";
    EXPECT_LE(emitter->particleCount(), 10);
    for (const auto& p : emitter->particles())
        EXPECT_LE(p.velocity.y, emitter->speed - 10 * p.age + 1e-3f) << "gravity pulls them";
    emitter->step(1.0f, random);
    EXPECT_EQ(emitter->particleCount(), 0);
}

TEST(ParticleEmitterTest, EmitAddsASprayEvenWhenStoppedAndCapsAtMaxParticles) {
    Engine engine;
    auto* emitter = engine.createObject("impact")->add<ParticleEmitter>();
    emitter->stop();
    emitter->maxParticles = 12;
    Random random(1);
    emitter->step(0.1f, random);
    EXPECT_EQ(emitter->particleCount(), 0) << "not playing: nothing flies";
    emitter->emit(8);
    emitter->step(0.1f, random);
    EXPECT_EQ(emitter->particleCount(), 8);
    emitter->emit(8);
    emitter->step(0.1f, random);
    EXPECT_EQ(emitter->particleCount(), 12);
}

// The frame loop advances effects without any renderer, by the scaled frame time, and only
// those of its own engine's active objects.
class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystemTest() { engine.addSystem<ParticleSystem>(); }
    // The engine is a member, so it is still whole while this body shuts it down.
    ~ParticleSystemTest() override { engine.shutdown(); }
    ParticleEmitter* emitter(const char* name) {
        auto* e = engine.createObject(name)->add<ParticleEmitter>();
        // With no steady rate the burst is the only source, which makes the count exactly 6 until
        // the lifetime runs out.
        e->rate = 0;
        e->burst = 6;
        e->lifetime = 0.5f;
        e->loop = false;
        return e;
    }
    Engine engine;
};

TEST_F(ParticleSystemTest, HeadlessFramesAdvanceEffectsInScaledTime) {
    ParticleEmitter* blood = emitter("blood");
    ParticleEmitter* hidden = emitter("hidden");
    hidden->object().setActive(false);
    engine.runFrame(0.1);
    EXPECT_EQ(blood->particleCount(), 6);
    EXPECT_EQ(hidden->particleCount(), 0);
    // Copied by value, so it keeps the old position for the comparison after the paused frame.
    const Vec3 before = blood->particles().front().position;

    engine.time.setTimeScale(0); // paused: effects hold still
    engine.runFrame(0.1);
    EXPECT_EQ(blood->particles().front().position, before);
    EXPECT_EQ(blood->particleCount(), 6);

    engine.time.setTimeScale(1);
    // Five frames of 0.1 s cover the 0.5 s lifetime; the paused frame added nothing to it.
    for (int i = 0; i < 5; ++i)
        engine.runFrame(0.1);
    EXPECT_EQ(blood->particleCount(), 0) << "they live out their half second";
}

TEST(TwoEnginesParticleTest, EachEngineAdvancesOnlyItsOwnEmitters) {
    Engine a, b;
    ParticleEmitter* emitters[2] = {};
    Engine* engines[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        engines[i]->addSystem<ParticleSystem>();
        emitters[i] = engines[i]->createObject("dust")->add<ParticleEmitter>();
        emitters[i]->rate = 0;
        emitters[i]->burst = 4;
        emitters[i]->loop = false;
    }
    a.runFrame(0.1);
    EXPECT_EQ(emitters[0]->particleCount(), 4);
    EXPECT_EQ(emitters[1]->particleCount(), 0) << "a's frame leaves b's effects alone";
    // b's own frame releases the burst, which shows that the zero above came from b not having
    // run, not from a broken emitter.
    b.runFrame(0.1);
    EXPECT_EQ(emitters[1]->particleCount(), 4);
}

} // namespace
} // namespace qt
