#include "scenes/world/world_art.h"

#include "art/landscape.h"
#include "art/overlays.h"

namespace qt::world {

namespace {

SharedMesh share(MeshData mesh) {
    return std::make_shared<const MeshData>(std::move(mesh));
}

SharedSegmentModel share(const art::SegmentModel& model) {
    SharedSegmentModel out;
    out.model = std::make_shared<const art::SegmentModel>(model);
    for (const art::Segment& s : model.segments)
        out.meshes.push_back(share(s.mesh));
    return out;
}

// Tall props keep out of a strip along every leg of every path, so no dinosaur walks through a tree.
std::vector<art::ClearCorridor> corridorsOf(const std::vector<PathData>& a, const std::vector<PathData>& b) {
    std::vector<art::ClearCorridor> out;
    for (const auto* set : {&a, &b})
        for (const PathData& p : *set)
            for (size_t i = 1; i < p.points.size(); ++i)
                out.push_back({p.points[i - 1], p.points[i], 9.0f});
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
    w.pieceCells = 50;
    for (int z = 0; z < f.rows - 1; z += w.pieceCells)
        for (int x = 0; x < f.columns - 1; x += w.pieceCells)
            w.pieces.push_back(share(art::terrainPiece(f, x, z, w.pieceCells)));
    w.pond = share(art::pondSurface());
    w.mountains = share(art::distantMountains());
    for (art::PropKind& k : art::scatterProps(f, corridorsOf(w.huntPaths, w.survivePaths)))
        w.props.push_back({k.name, share(std::move(k.mesh)), std::move(k.placements)});

    w.herbivore = art::makeDinosaur(art::DinoKind::Herbivore);
    w.predator = art::makeDinosaur(art::DinoKind::Predator);
    w.runner = art::makeDinosaur(art::DinoKind::Runner);
    w.herbivoreMeshes = share(w.herbivore.model);
    w.predatorMeshes = share(w.predator.model);
    w.runnerMeshes = share(w.runner.model);
    w.warningMarker = share(art::warningMarker());

    w.rifle = art::makeRifle();
    w.rifleMeshes = share(w.rifle.model);
    w.cartridgeCase = share(art::cartridgeCase());
    w.muzzleFlash = share(art::muzzleFlash());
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
