// The built scenes: what the scene builders and the game's behaviours rely on.
#include "art/dinosaurs.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/effects/particle_emitter.h"
#include "platform/effects/particle_system.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/world/dino_dust.h"
#include "scenes/world/world.h"
#include "scenes/world/world_art.h"
#include "scenes/world/world_parts.h"
#include "sniper/as_bullet_hiter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qt::world {
namespace {

class WorldTest : public ::testing::Test {
  protected:
    WorldTest() {
        engine.addSystem<PhysicsSystem>();
        engine.addSystem<AnimationSystem>();
        engine.addSystem<ParticleSystem>();
    }
    ~WorldTest() override { engine.shutdown(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(1.0 / 60.0);
    }
    // A live copy of a template, standing at (x, z) on the valley floor, facing +z.
    Object* copyAt(const Object& tmpl, float x, float z) {
        Object* d = engine.instantiate(tmpl, {x, 0, z}, Quat(1, 0, 0, 0));
        RaycastDown(d);
        return d;
    }
    void RaycastDown(Object* d) {
        physics::RaycastHit hit;
        const Vec3 p = d->position();
        if (physics::raycast({p.x, 500, p.z}, {0, -1, 0}, 1000, hit)) d->setPosition(hit.point);
    }

    Engine engine;
};

TEST_F(WorldTest, DinosaurTemplatesHaveTheChildrenAndPartsTheBehaviourUses) {
    const HuntWorld w = buildHuntWorld(engine);
    struct Expect {
        Object* tmpl;
        const char* tag;
        int children;
    };
    for (const Expect& x : {Expect{w.dinoTemplate, "Dino", 2}, Expect{w.attackTemplate, "Attack", 3}}) {
        ASSERT_NE(x.tmpl, nullptr);
        EXPECT_TRUE(engine.isTemplate(*x.tmpl));
        EXPECT_EQ(x.tmpl->tag, x.tag);
        ASSERT_EQ(x.tmpl->childCount(), x.children) << x.tag;
        EXPECT_EQ(x.tmpl->child(1)->name, "Body");
        EXPECT_NE(x.tmpl->get<Animator>(), nullptr);
        const HitZones zones = hitZones(*x.tmpl);
        ASSERT_NE(zones.head, nullptr);
        ASSERT_NE(zones.body, nullptr);
        EXPECT_NE(zones.head->get<Collider>(), nullptr);
        EXPECT_NE(zones.body->get<Collider>(), nullptr);
    }
    EXPECT_EQ(w.attackTemplate->child(2)->name, "Warning");
}

// Each segment of a dinosaur or of the rifle is drawn from its shared mesh; the models keep their
// segments and clips but no second copy of the triangles.
TEST_F(WorldTest, SegmentMeshesAreHeldOnce) {
    const WorldArt& art = worldArt(engine.log);
    struct Model {
        const char* name;
        const art::SegmentModel& own;
        const SharedSegmentModel& shared;
    };
    for (const Model& m : {Model{"herbivore", art.herbivore.model, art.herbivoreMeshes},
                           Model{"predator", art.predator.model, art.predatorMeshes},
                           Model{"runner", art.runner.model, art.runnerMeshes},
                           Model{"rifle", art.rifle.model, art.rifleMeshes}}) {
        SCOPED_TRACE(m.name);
        ASSERT_EQ(m.shared.meshes.size(), m.own.segments.size());
        ASSERT_EQ(m.shared.model->segments.size(), m.own.segments.size());
        EXPECT_EQ(m.shared.model->clips.size(), m.own.clips.size());
        for (size_t i = 0; i < m.own.segments.size(); ++i) {
            SCOPED_TRACE(m.own.segments[i].name);
            ASSERT_NE(m.shared.meshes[i], nullptr);
            EXPECT_FALSE(m.shared.meshes[i]->indices.empty());
            EXPECT_EQ(m.own.segments[i].mesh.vertices.capacity(), 0u);
            EXPECT_EQ(m.shared.model->segments[i].mesh.vertices.capacity(), 0u);
        }
    }
}

TEST_F(WorldTest, EveryStateValuePlaysItsClip) {
    const HuntWorld w = buildHuntWorld(engine);
    Object* d = copyAt(*w.dinoTemplate, 0, -40);
    auto* animator = d->get<Animator>();
    frames(1);
    EXPECT_EQ(animator->currentState(), "Walk") << "the default state walks";
    for (int state : {2, 3, 7, 1, 4, 5, 6}) {
        animator->setInteger("State", state);
        frames(30);
        EXPECT_EQ(animator->currentState(), art::clipForState(state)) << "State " << state;
    }
}

TEST_F(WorldTest, RootMotionCarriesTheDinosaurAtItsClipSpeed) {
    const HuntWorld w = buildHuntWorld(engine);
    struct Gait {
        int state;
        float speed;
    };
    const art::DinoModel predator = art::makeDinosaur(art::DinoKind::Predator);
    for (const Gait& g : {Gait{0, predator.walkSpeed}, Gait{3, predator.runSpeed}, Gait{2, 0.0f}}) {
        Object* d = copyAt(*w.attackTemplate, 0, -60);
        d->get<Animator>()->setInteger("State", g.state);
        frames(30); // into the state
        const Vec3 from = d->position();
        frames(120);
        const float metres = glm::length(d->position() - from);
        EXPECT_NEAR(metres, 2 * g.speed, 0.1f * g.speed + 0.05f) << "State " << g.state;
        engine.destroy(d);
        frames(1);
    }
}

// Every kind raises a puff at each footfall while it walks, more of them running, none while it
// stands; a fall throws one cloud as the body lands.
TEST_F(WorldTest, FootfallsAndFallsRaiseDust) {
    const HuntWorld w = buildHuntWorld(engine);
    Object* runner =
        buildDinosaurTemplate(engine, worldArt(engine.log), art::DinoKind::Runner, "R", "Running", false);
    auto dustOf = [](Object& d, const char* name) {
        std::vector<ParticleEmitter*> all, named;
        d.getAllInChildren(all, true);
        for (ParticleEmitter* p : all)
            if (p->object().name == name) named.push_back(p);
        return named;
    };
    // Puffs thrown over `frameCount` frames in `state`; they live on, so every one is counted.
    auto thrown = [&](Object& d, int state, int frameCount) {
        d.get<Animator>()->setInteger("State", state);
        frames(30); // into the gait
        std::vector<ParticleEmitter*> feet = dustOf(d, "FootDust");
        int before = 0, after = 0;
        for (ParticleEmitter* p : feet) {
            p->lifetime = 1000;
            p->maxParticles = 100000;
            before += p->particleCount();
        }
        frames(frameCount);
        for (ParticleEmitter* p : feet)
            after += p->particleCount();
        return after - before;
    };
    for (Object* tmpl : {w.dinoTemplate, w.attackTemplate, runner}) {
        Object* d = copyAt(*tmpl, 0, -60);
        const size_t feet = dustOf(*d, "FootDust").size();
        EXPECT_GE(feet, 2u) << tmpl->name;
        const int walking = thrown(*d, 1, 240), standing = thrown(*d, 2, 120), running = thrown(*d, 3, 240);
        EXPECT_GE(walking, int(feet) * 2) << tmpl->name << ": every foot comes down at least twice in 4 s";
        EXPECT_EQ(standing, 0) << tmpl->name;
        EXPECT_GT(running, walking * 2) << tmpl->name;

        ParticleEmitter* fall = dustOf(*d, "FallDust").at(0);
        EXPECT_EQ(fall->particleCount(), 0);
        d->get<Animator>()->setInteger("State", 5);
        frames(90);
        EXPECT_EQ(fall->particleCount(), fall->burst) << tmpl->name << ": the cloud as the body lands";
        frames(180);
        EXPECT_EQ(fall->particleCount(), 0) << tmpl->name << ": settled, and no second cloud";
        engine.destroy(d);
        frames(1);
    }
}

TEST_F(WorldTest, HeadAndBodyCollidersTakeRays) {
    const HuntWorld w = buildHuntWorld(engine);
    for (Object* tmpl : {w.dinoTemplate, w.attackTemplate}) {
        Object* d = copyAt(*tmpl, 0, -40);
        frames(1);
        const HitZones zones = hitZones(*d);
        for (Object* zone : {zones.head, zones.body}) {
            const Vec3 target = zone->get<Collider>()->bounds().center;
            physics::RaycastHit hit;
            // From the side, so the head does not shadow the body or the body the head.
            ASSERT_TRUE(physics::raycast(target + Vec3(30, 0, 0), {-1, 0, 0}, 60, hit)) << zone->name;
            EXPECT_EQ(hit.transform, zone) << tmpl->tag << " " << zone->name;
            EXPECT_EQ(&hit.transform->root(), d);
        }
        engine.destroy(d);
        frames(1);
    }
}

TEST_F(WorldTest, RigDrawsTheRifleOnItsOwnCameraOverTheView) {
    const HuntWorld w = buildHuntWorld(engine);
    const PlayerRig& rig = w.rig;
    EXPECT_EQ(rig.root->tag, "Player");
    auto* view = rig.viewCamera->get<Camera>();
    auto* rifleCam = rig.rifleCamera->get<Camera>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(rifleCam, nullptr);
    EXPECT_GT(rifleCam->depth, view->depth);
    EXPECT_EQ(rifleCam->clearFlags, Camera::Clear::DepthOnly);
    EXPECT_EQ(rifleCam->cullingMask, 1u << kViewModelLayer);
    EXPECT_EQ(view->cullingMask & (1u << kViewModelLayer), 0u);
    EXPECT_FALSE(rig.actionCamera->get<Camera>()->enabled());

    std::vector<MeshRenderer*> rifleParts;
    rig.rifle->getAllInChildren(rifleParts, true);
    EXPECT_GT(rifleParts.size(), 3u);
    for (MeshRenderer* r : rifleParts)
        EXPECT_EQ(r->object().layer, kViewModelLayer) << r->object().name;
    auto* clips = rig.rifle->get<ClipPlayer>();
    ASSERT_NE(clips, nullptr);
    for (const char* name : {"Idle", "Shoot", "Reload", "Bolt"})
        EXPECT_TRUE(clips->hasClip(name)) << name;
    EXPECT_EQ(clips->defaultClip(), "Idle");

    ASSERT_NE(rig.muzzlePoint, nullptr);
    ASSERT_NE(rig.shellSpawn, nullptr);
    EXPECT_GT(rig.rifle->inverseTransformPoint(rig.muzzlePoint->position()).z, 0.5f) << "the muzzle is ahead";
    EXPECT_NE(rig.caseTemplate->get<RigidBody>(), nullptr);
    EXPECT_NE(rig.caseTemplate->get<Collider>(), nullptr);
    EXPECT_EQ(rig.caseTemplate->layer, physics::kIgnoreRaycastLayer);
    EXPECT_FALSE(rig.muzzleFlashTemplate->get<MeshRenderer>()->material.lit) << "a flash glows";
    EXPECT_NE(rig.crosshair, nullptr);
    ASSERT_NE(rig.scopeLens, nullptr);
    // The lens is made when first drawn, at the size and in the format it declares.
    EXPECT_TRUE(rig.scopeLens->rgba.empty());
    ASSERT_TRUE(rig.scopeLens->make);
    EXPECT_EQ(rig.scopeLens->make().size(), std::size_t(rig.scopeLens->width) *
                                                std::size_t(rig.scopeLens->height) *
                                                std::size_t(rig.scopeLens->channels));
    for (Object* fx : {w.effects.impactDust, w.effects.bloodSpray, w.effects.caseDust}) {
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE(engine.isTemplate(*fx));
    }
}

// Trees, bushes and stones stop a bullet where they are drawn, as scenery that ends it; grass
// lets it through. Every copy of a kind collides with the mesh it draws.
TEST_F(WorldTest, SolidPropsTakeRaysAsSceneryAndGrassDoesNot) {
    buildHuntWorld(engine);
    frames(1);
    const Object* props = engine.find("Props");
    ASSERT_NE(props, nullptr);
    std::vector<std::string> checked;
    for (int i = 0; i < props->childCount(); ++i) {
        Object* prop = props->child(i);
        auto* collider = prop->get<MeshCollider>();
        if (prop->name == "Grass") {
            EXPECT_EQ(collider, nullptr);
            EXPECT_GT(prop->get<MeshRenderer>()->material.sway, 0) << "grass sways";
            continue;
        }
        ASSERT_NE(collider, nullptr) << prop->name;
        EXPECT_EQ(prop->tag, "scene");
        EXPECT_NE(prop->layer, physics::kIgnoreRaycastLayer);
        EXPECT_EQ(collider->mesh(), prop->get<MeshRenderer>()->mesh) << prop->name;
        if (std::find(checked.begin(), checked.end(), prop->name) != checked.end()) continue;
        // The first of each kind, shot at from above: the ray stops on it, above the ground.
        checked.push_back(prop->name);
        physics::RaycastHit hit;
        const Vec3 at = prop->position();
        ASSERT_TRUE(physics::raycast(at + Vec3(0, 60, 0), {0, -1, 0}, 100, hit)) << prop->name;
        EXPECT_EQ(hit.transform, prop) << prop->name << " at " << at.x << ", " << at.z;
        EXPECT_GT(hit.point.y, at.y + 0.3f) << prop->name;
    }
    for (const char* kind : {"Conifer0", "Broadleaf0", "Bush", "Rock0", "Boulder"})
        EXPECT_NE(std::find(checked.begin(), checked.end(), kind), checked.end()) << kind;
}

// A charge runs up the hill and ends at the player, where the attack plays in front of the rifle.
void expectEndsAtThePlayer(const Path& p, const PlayerRig& rig) {
    ASSERT_GE(p.size(), 2u);
    const Vec3 end = p.back()->position(), player = rig.root->position();
    EXPECT_LT(glm::length(Vec2(end.x - player.x, end.z - player.z)), 0.5f) << p.back()->name;
}

// Metres: the valley floor, well below the vantage point's 64.
constexpr float kValleyFloorTop = 15;

// Whether any part of a dinosaur standing at `feet` is in sight of the player's eye: rays to its
// legs, body and head height, and a little to either side, that nothing stops.
bool inSight(const PlayerRig& rig, const Vec3& feet) {
    const Vec3 eye = rig.viewCamera->position();
    for (float height : {0.5f, 2.0f, 4.0f})
        for (float side : {-1.5f, 0.0f, 1.5f}) {
            const Vec3 to = feet + Vec3(side, height, 0);
            physics::RaycastHit hit;
            if (!physics::raycast(eye, to - eye, glm::length(to - eye) - 0.5f, hit)) return true;
        }
    return false;
}

// Normal dinosaurs come out of folds at the foot of the player's ridge and leave over the side
// ridges, out of sight, and cross the valley floor between; a charge ends at the player, where the
// attack plays at the rifle.
TEST_F(WorldTest, HuntPathsStartAndEndOutOfSightAndAttackPathsEndAtThePlayer) {
    const HuntWorld w = buildHuntWorld(engine);
    frames(1);
    ASSERT_EQ(w.createPosition.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Path& p = w.normalPaths[i];
        ASSERT_GE(p.size(), 3u);
        EXPECT_EQ(w.createPosition[i], p.front()->position());
        EXPECT_FALSE(inSight(w.rig, p.front()->position())) << p.front()->name << " is created in view";
        EXPECT_FALSE(inSight(w.rig, p.back()->position())) << p.back()->name << " leaves in view";
        for (size_t k = 1; k + 1 < p.size(); ++k)
            EXPECT_LT(p[k]->position().y, kValleyFloorTop) << p[k]->name;
    }
    for (const Path& p : w.attackPaths)
        expectEndsAtThePlayer(p, w.rig);
    for (const auto* set :
         {&w.normalPaths[0], &w.normalPaths[1], &w.normalPaths[2], &w.attackPaths[0], &w.attackPaths[1]})
        for (Object* wp : *set) {
            physics::RaycastHit hits[8];
            const Vec3 p = wp->position();
            const int n = physics::raycastAll(p + Vec3(0, 50, 0), {0, -1, 0}, 100, hits);
            const auto ground =
                std::find_if(hits, hits + n, [](const auto& h) { return h.transform->name == "Terrain"; });
            ASSERT_NE(ground, hits + n) << wp->name;
            EXPECT_NEAR(ground->point.y, p.y, 0.5f) << wp->name;
        }
}

// A charge ends at the player; the predator stops its stopping distance short of the end along
// its way, which leaves its head just in front of the rifle, not behind the player.
TEST_F(WorldTest, APredatorAtTheEndOfItsChargeHasItsJawsAtTheRifle) {
    const HuntWorld w = buildHuntWorld(engine);
    const Vec3 rifle = w.rig.rifle->position();
    const float stop = w.attackTemplate->get<NavMeshAgent>()->stoppingDistance;
    const Vec3 player = w.rig.root->position();
    // Come up from the valley (along -z) and facing the player.
    Object* predator =
        engine.instantiate(*w.attackTemplate, player + Vec3(0, 0, stop), fromEuler({0, 180, 0}));
    frames(1);
    const Vec3 head = hitZones(*predator).head->get<Collider>()->bounds().center;
    EXPECT_GT(head.z, rifle.z) << "the head is ahead of the rifle, in view";
    EXPECT_LT(head.z - rifle.z, 2.0f) << "and within reach of it";
}

TEST_F(WorldTest, SurviveRunnerIsABareTemplateAndItsPathsEndAtThePlayer) {
    const SurviveWorld w = buildSurviveWorld(engine);
    ASSERT_NE(w.runnerTemplate, nullptr);
    EXPECT_EQ(w.runnerTemplate->tag, "Running");
    EXPECT_EQ(w.runnerTemplate->child(1)->name, "Body");
    std::vector<Behaviour*> behaviours;
    w.runnerTemplate->getAllInChildren(behaviours, true);
    std::erase_if(behaviours, [](Behaviour* b) {
        return dynamic_cast<AS_BulletHiter*>(b) != nullptr || dynamic_cast<DinoDust*>(b) != nullptr;
    });
    EXPECT_TRUE(behaviours.empty()) << "the spawner attaches the dinosaur behaviour";
    const HitZones zones = hitZones(*w.runnerTemplate);
    ASSERT_NE(zones.body, nullptr);
    ASSERT_NE(zones.head, nullptr);
    EXPECT_NE(zones.body->get<Hit_Body>(), nullptr);
    EXPECT_NE(zones.head->get<Hit_Head>(), nullptr);
    EXPECT_EQ(zones.head->get<Hit_Head>()->RootObject.get(), w.runnerTemplate);
    for (const Path& p : w.runnerPaths)
        expectEndsAtThePlayer(p, w.rig);
}

} // namespace
} // namespace qt::world
