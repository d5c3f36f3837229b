#pragma once
// Everything the world generates, made once per run on worker threads and shared by every scene
// built after: reloading a scene costs no regeneration.

#include "art/dinosaurs.h"
#include "art/effects.h"
#include "art/props.h"
#include "art/rifle.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/texture.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/world/world_paths.h"

#include <memory>
#include <vector>

namespace qt::world {

using SharedMesh = std::shared_ptr<const MeshData>;

struct SharedSegmentModel {
    std::shared_ptr<const art::SegmentModel> model;
    std::vector<SharedMesh> meshes;                       // one per segment
    std::shared_ptr<const AnimatorController> controller; // a dinosaur's states and transitions
};

struct SharedProp {
    std::string name;
    SharedMesh mesh; // drawn, and for a solid kind also its collider
    std::vector<art::Placement> placements;
    bool solid = true;
    float sway = 0;
};

struct WorldArt {
    std::shared_ptr<const HeightField> field;
    int pieceCells = 0;                                // cells along one side of a terrain piece
    std::vector<SharedMesh> pieces;                    // row by row from the field's min corner
    std::vector<std::vector<DetailLevel>> pieceLevels; // each piece's coarser forms, finest first
    SharedMesh pond, mountains;
    SharedMesh ledge; // the rock the player stands on
    std::vector<SharedProp> props;
    art::DinoModel herbivore, predator, runner; // their segments' meshes moved to the shared ones below
    SharedSegmentModel herbivoreMeshes, predatorMeshes, runnerMeshes;
    SharedMesh warningMarker, blobShadow;
    art::RifleModel rifle; // its segments' meshes moved to rifleMeshes
    SharedSegmentModel rifleMeshes;
    SharedMesh cartridgeCase, muzzleFlash, bulletTracer, zoomKnob;
    std::shared_ptr<const Texture> crosshair, scopeLens;
    std::vector<PathData> huntPaths, survivePaths;
};

// Starts generating the art on worker threads (once per run; later calls do nothing); what the
// art cache in `dataDir` holds (empty: no cache) is read from there instead, and what it lacks is
// written to it. The paths are read at once, on the calling thread: a broken path file logs one
// line to `log`.
void startWorldArt(Log& log, const std::string& dataDir);
// All of it, started first (without a cache) if nobody has; waits for what is still in the
// making. A cache file that could not be used or written is logged to `log`. Main thread only.
const WorldArt& worldArt(Log& log);
// Waits only for what the menu's backdrop draws: the paths, the landscape with its props and the
// creatures. The rifle's fields (rifle, rifleMeshes and the rest of that group down to scopeLens)
// may still be in the making: read them only through worldArt().
const WorldArt& menuWorldArt(Log& log);

} // namespace qt::world
