#include "scenes/world/world_art.h"

#include "art/landscape.h"
#include "art/overlays.h"
#include "art/vantage_ledge.h"

namespace qt::world {

namespace {

SharedMesh share(MeshData mesh) {
    return std::make_shared<const MeshData>(std::move(mesh));
}

bool sameMesh(const MeshData& a, const MeshData& b) {
    if (a.indices != b.indices || a.vertices.size() != b.vertices.size()) return false;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const Vertex &u = a.vertices[i], &v = b.vertices[i];
        if (u.position != v.position || u.normal != v.normal || u.color != v.color) return false;
    }
    return true;
}

// Segments of the same shape (a left and a right leg) share one mesh, so the renderer draws the
// pair in one instanced call.
SharedSegmentModel share(const art::SegmentModel& model) {
    SharedSegmentModel out;
    out.model = std::make_shared<const art::SegmentModel>(model);
    for (size_t i = 0; i < model.segments.size(); ++i) {
        SharedMesh mesh;
        for (size_t j = 0; j < i && !mesh; ++j)
            if (sameMesh(model.segments[j].mesh, model.segments[i].mesh)) mesh = out.meshes[j];
        out.meshes.push_back(mesh ? mesh : share(model.segments[i].mesh));
    }
    return out;
}

// Tall props keep out of a strip along every leg of every path, so no dinosaur walks through a tree.
std::vector<art::ClearCorridor> corridorsOf(const std::vector<PathData>& a, const std::vector<PathData>& b) {
    std::vector<art::ClearCorridor> out;
    for (const auto* set : {&a, &b})
        for (const PathData& p : *set)
            for (const auto& [from, to] : pathLegs(p))
                out.push_back({from, to, 9.0f});
    return out;
}

WorldArt build(Log& log) {
    WorldArt w;
    w.field = std::make_shared<const HeightField>(art::makeValleyHeightField());
    const HeightField& f = *w.field;
    const Vec2 player{art::Landscape::kVantageX, art::Landscape::kVantageZ};
    w.huntPaths = loadPaths(worldDataFile("hunt_paths.json"), player, log);
    w.survivePaths = loadPaths(worldDataFile("survive_paths.json"), player, log);

    // Big pieces: few draw calls, and still half of them culled behind the player.
    w.pieceCells = 63;
    for (int z = 0; z < f.rows - 1; z += w.pieceCells)
        for (int x = 0; x < f.columns - 1; x += w.pieceCells)
            w.pieces.push_back(share(art::terrainPiece(f, x, z, w.pieceCells)));
    w.ledge = share(art::vantageLedge(f));
    w.pond = share(art::pondSurface());
    w.mountains = share(art::distantMountains());
    for (art::PropKind& k : art::scatterProps(f, corridorsOf(w.huntPaths, w.survivePaths))) {
        // Kinds of the same shape (the outcrop's boulders are rocks) share a mesh and a draw call.
        SharedMesh mesh;
        for (const SharedProp& other : w.props)
            if (!mesh && sameMesh(*other.mesh, k.mesh)) mesh = other.mesh;
        w.props.push_back(
            {k.name, mesh ? mesh : share(std::move(k.mesh)), std::move(k.placements), k.solid, k.sway});
    }

    w.herbivore = art::makeDinosaur(art::DinoKind::Herbivore);
    w.predator = art::makeDinosaur(art::DinoKind::Predator);
    w.runner = art::makeDinosaur(art::DinoKind::Runner);
    w.herbivoreMeshes = share(w.herbivore.model);
    w.predatorMeshes = share(w.predator.model);
    w.runnerMeshes = share(w.runner.model);
    w.warningMarker = share(art::warningMarker());
    w.blobShadow = share(art::blobShadow());

    w.rifle = art::makeRifle();
    w.rifleMeshes = share(w.rifle.model);
    w.cartridgeCase = share(art::cartridgeCase());
    w.muzzleFlash = share(art::muzzleFlash());
    w.bulletTracer = share(art::bulletTracer());
    w.zoomKnob = share(art::zoomKnob());
    w.crosshair = std::make_shared<const Texture>(art::crosshair(64));
    w.scopeLens = std::make_shared<const Texture>(art::scopeLens(1280, 720));
    return w;
}

} // namespace

const WorldArt& worldArt(Log& log) {
    static const WorldArt art = build(log);
    return art;
}

} // namespace qt::world
