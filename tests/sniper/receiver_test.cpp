// Hit receivers and the damage receiver: zone damage, the impact sound, dead bodies and points.
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "sniper/as_bullet.h"
#include "sniper/as_bullet_hiter.h"
#include "sniper/damage_manager.h"

#include <gtest/gtest.h>

namespace qt::testing {
namespace {

// Checks what a hit does to a target without a scene: the engine holds just a target root with a
// damage receiver, and a bullet at the origin. Zones are added as children of the target, and a
// frame must run before the first hit so that they can find the receiver on their root. Tests then
// call OnHit or ApplyDamage directly with a made-up hit, so no physics or flight of the bullet is
// involved.
class ReceiverTest : public ::testing::Test {
  protected:
    Engine engine;
    Object* target = nullptr;
    AS_Bullet* bullet = nullptr;

    ReceiverTest() {
        target = engine.createObject("Target");
        target->add<DamageManager>();
        Object* b = engine.createObject("Bullet");
        b->setPosition({0, 0, 0});
        bullet = b->add<AS_Bullet>();
    }
    ~ReceiverTest() override { engine.shutdown(); }

    template <class Zone> Zone& zone(const std::string& name) {
        Object* o = engine.createObject(name, target);
        Zone* z = o->add<Zone>();
        // One empty clip gives the zone a sound to pick; the tests check that a source plays, not
        // what is heard.
        z->Sounds = {std::make_shared<const PcmClip>()};
        return *z;
    }
    physics::RaycastHit hitAt(const Vec3& point) const {
        physics::RaycastHit h;
        h.point = point;
        return h;
    }
    int soundsPlaying() const {
        int n = 0;
        for (Object* o : engine.objects())
            if (o->name == "SoundHit" && o->get<AudioSource>()->isPlaying()) ++n;
        return n;
    }
};

TEST_F(ReceiverTest, HeadAndBodyZonesDamageTheTargetRootByTheirMultipliers) {
    Hit_Body& body = zone<Hit_Body>("Body");
    Hit_Head& head = zone<Hit_Head>("Head");
    engine.runFrame(1.0 / 60); // receivers find the damage receiver on their root
    // The distance is measured from this point and not from the bullet's own position at the
    // origin: a hit at z 10 is 60 away, one at z 20 is 70.
    bullet->pointShoot = {0, 0, -50};
    DamageManager& damage = *target->get<DamageManager>();
    ASSERT_EQ(body.damageManage.get(), &damage);
    EXPECT_EQ(body.RootObject.get(), target);

    body.OnHit(hitAt({0, 0, 10}), *bullet);
    EXPECT_EQ(damage.hp, 100 - bullet->Damage);
    EXPECT_FLOAT_EQ(damage.distancedamage, 60);
    head.OnHit(hitAt({0, 0, 20}), *bullet);
    // The damage adds up over both hits: one share from the body and three from the head make
    // four.
    EXPECT_EQ(damage.hp, 100 - 4 * bullet->Damage) << "a head hit does three times a body hit";
    EXPECT_FLOAT_EQ(damage.distancedamage, 70);
    engine.runFrame(1.0 / 60);
    // Both sources play at the same time, so the second hit does not cut off the sound of the
    // first.
    EXPECT_EQ(soundsPlaying(), 2) << "each hit leaves its impact sound";
}

TEST_F(ReceiverTest, WithoutADamageReceiverAHitStillSoundsAndLeavesItsWound) {
    target->get<DamageManager>()->setEnabled(false);
    engine.destroy(target->get<DamageManager>());
    Object* decay = engine.createTemplate("Wound");
    Hit_Body& body = zone<Hit_Body>("Body");
    // DecayFX is a template, so the wound found below is a copy of it placed at the point of the
    // hit.
    body.DecayFX = decay;
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(body.damageManage);
    body.OnHit(hitAt({1, 2, 3}), *bullet);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(soundsPlaying(), 1);
    Object* wound = nullptr;
    for (Object* o : engine.objects())
        if (o->name == "Wound" && !engine.isTemplate(*o)) wound = o;
    ASSERT_NE(wound, nullptr);
    EXPECT_EQ(wound->position(), Vec3(1, 2, 3));
}

TEST_F(ReceiverTest, AKillLeavesTheZonesDeadBodyAndScoresFiveTimesForTheHead) {
    auto* keeper = engine.createObject("Score")->add<ScoreManager>();
    Object* corpse = engine.createTemplate("Corpse");
    engine.createObject("Leg", corpse);
    // The corpse's own leg is left at its default place, so finding it at y -1 later shows that
    // the pose was carried over between parts of the same name.
    engine.createObject("Leg", target)->setLocalPosition({0, -1, 0});
    DamageManager& damage = *target->get<DamageManager>();
    // The same corpse fills all three slots, so this test does not tell which slot a zone picks.
    damage.deadbody = {corpse, corpse, corpse};
    damage.hp = 30;
    // 30 damage on 30 hp is just enough to kill. The last argument, 2, is the head's zone and
    // brings the fivefold score.
    damage.ApplyDamage(30, {0, 0, 0}, 120, 2);
    EXPECT_EQ(keeper->score, 5 * damage.Score);
    EXPECT_FLOAT_EQ(keeper->lastDistance, 120);
    EXPECT_FALSE(target->activeSelf()) << "the target goes at once, its dead body takes its place";
    Object* body = nullptr;
    for (Object* o : engine.objects())
        if (o->name == "Corpse" && !engine.isTemplate(*o)) body = o;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->findChild("Leg")->position(), Vec3(0, -1, 0)) << "the dead body takes the target's pose";
    // Without the check for a dead target this second hit would take hp from 0 to -30.
    damage.ApplyDamage(30, {0, 0, 0}, 120, 0);
    EXPECT_EQ(damage.hp, 0) << "no damage once dead";
}

} // namespace
} // namespace qt::testing
