// The valley as scene objects: terrain pieces over one terrain collider, the pond, the far
// mountains, every prop, and the late-afternoon sun, sky and haze.
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/mesh_colliders.h"
#include "platform/render/environment.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/world/segment_objects.h"
#include "scenes/world/world_parts.h"

#include <algorithm>
#include <cmath>

namespace qt::world {

namespace {

void buildTerrain(Engine& e, const WorldArt& art) {
    // The bullet ends on anything tagged "scene".
    Object* terrain = e.createObject("Terrain");
    terrain->tag = "scene";
    terrain->add<TerrainCollider>(art.field);
    for (size_t i = 0; i < art.pieces.size(); ++i) {
        Object* piece = e.createObject("TerrainPiece" + std::to_string(i), terrain);
        piece->tag = "scene";
        addMesh(*piece, art.pieces[i], true, false);
        piece->get<MeshRenderer>()->coarser = art.pieceLevels[i];
    }
    Object* ledge = e.createObject("Ledge", terrain);
    ledge->tag = "scene";
    addMesh(*ledge, art.ledge, true, true);
    addMesh(*e.createObject("Pond", terrain), art.pond, true, false);
    addMesh(*e.createObject("FarMountains"), art.mountains, true, false);
}

// A solid prop stops a bullet where the player sees it: a collider of its own mesh (every copy
// of a kind shares the mesh's triangles), tagged like the terrain so that the bullet ends there.
// Lower graphics presets thin out what the bullet passes through anyway (the grass), so every
// preset plays the same.
void buildProps(Engine& e, const WorldArt& art, float vegetationDensity) {
    Object* holder = e.createObject("Props");
    for (const SharedProp& kind : art.props) {
        // Grass is too small to matter in the sun's shadow map.
        const bool shadows = kind.name != "Grass";
        const float density = kind.solid ? 1.0f : vegetationDensity;
        for (size_t i = 0; i < kind.placements.size(); ++i) {
            if (std::floor(float(i + 1) * density) == std::floor(float(i) * density)) continue;
            const art::Placement& p = kind.placements[i];
            Object* o = e.createObject(kind.name, holder);
            o->setLocalPosition(p.position);
            o->setLocalEulerAngles({0, p.yawDegrees, 0});
            o->setLocalScale(Vec3(p.scale));
            addMesh(*o, kind.mesh, true, shadows);
            o->get<MeshRenderer>()->material.sway = kind.sway;
            if (!kind.solid) continue;
            o->tag = "scene";
            o->add<MeshCollider>(kind.mesh);
        }
    }
}

// Late afternoon: a low warm sun from the west-south-west, behind the player's left shoulder,
// so the valley is side-lit and the dinosaurs throw long shadows.
void buildLight(Engine& e, float drawDistance) {
    Object* sun = e.createObject("Sun");
    sun->setRotation(lookRotation(glm::normalize(Vec3(0.83f, -0.36f, 0.42f))));
    auto* light = sun->add<Light>();
    light->color = {1.0f, 0.86f, 0.68f};
    light->intensity = 1.25f;
    light->castsShadows = true;

    auto* env = e.createObject("Environment")->add<Environment>();
    env->ambientColor = {0.40f, 0.42f, 0.50f};
    env->skyTopColor = {0.32f, 0.50f, 0.80f};
    env->skyHorizonColor = {0.93f, 0.82f, 0.68f};
    env->groundColor = {0.40f, 0.38f, 0.33f};
    env->fog = true;
    env->fogColor = {0.80f, 0.78f, 0.74f};
    env->fogStart = 150;
    env->fogEnd = std::min(2300.0f, drawDistance - 100); // the haze hides where drawing ends
    env->shadowDistance = 80;
}

} // namespace

GraphicsDetail sceneGraphics(Engine& e) {
    return graphicsDetail(GraphicsPreset(PlayerSettings::load(e.prefs, e.log).graphicsPreset));
}

navigation::BuildSettings valleyNavSettings() {
    navigation::BuildSettings s;
    // Metre voxels are plenty for animals this size over a square kilometre, and keep the build
    // and the cache small. The slope limit lets the charging dinosaurs climb to the crest; the
    // climb must exceed the rise over two cells of that slope, or Recast takes the slope for a ledge.
    s.cellSize = 1.0f;
    s.cellHeight = 0.25f;
    s.agentRadius = 1.0f;
    s.agentHeight = 3.0f;
    s.agentMaxClimb = 1.8f;
    s.agentMaxSlope = 42.0f;
    return s;
}

void buildLandscape(Engine& e, const WorldArt& art) {
    buildTerrain(e, art);
    navigation::Sources sources;
    sources.terrains.push_back(art.field.get());
    navigation::buildNavMesh(e, sources, valleyNavSettings());
    const GraphicsDetail detail = sceneGraphics(e);
    buildProps(e, art, detail.vegetationDensity);
    buildLight(e, detail.drawDistance);
}

} // namespace qt::world
