#include "scenes/world/world_art.h"

#include "art/art_version.h"
#include "art/landscape.h"
#include "art/overlays.h"
#include "art/parallel.h"
#include "art/vantage_ledge.h"
#include "base/dinosaur_animation.h"
#include "scenes/world/art_cache.h"
#include "scenes/world/segment_objects.h"

#include <future>
#include <mutex>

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
// pair in one instanced call. The meshes move out of `model` into the shared ones, which are all
// that is drawn: the model keeps its segments' names, pivots and clips.
SharedSegmentModel share(art::SegmentModel& model) {
    SharedSegmentModel out;
    for (size_t i = 0; i < model.segments.size(); ++i) {
        MeshData& own = model.segments[i].mesh;
        SharedMesh mesh;
        for (size_t j = 0; j < i && !mesh; ++j)
            if (sameMesh(*out.meshes[j], own)) mesh = out.meshes[j];
        out.meshes.push_back(mesh ? mesh : share(std::move(own)));
        own = MeshData{};
    }
    out.model = std::make_shared<const art::SegmentModel>(model);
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

// The valley's heights from the art cache at `path` (empty: none), or made and cached. Lines for
// the log go to `notes`.
HeightField valleyHeights(const std::string& path, std::vector<std::string>& notes) {
    HeightField f;
    if (path.empty()) return art::makeValleyHeightField();
    std::string why;
    const ArtCacheRead read = readCachedHeightField(path, art::kGeneratorVersion, f, why);
    if (read == ArtCacheRead::Loaded) return f;
    if (std::string note = artCacheNote(path, read, why); !note.empty()) notes.push_back(std::move(note));
    f = art::makeValleyHeightField();
    if (const std::string error = writeCachedHeightField(path, art::kGeneratorVersion, f); !error.empty())
        notes.push_back("art cache: cannot write " + path + " (" + error + ")");
    return f;
}

// Each job fills its own fields of the one WorldArt: the landscape, the creatures, the rifle.
void buildLandscapeArt(WorldArt& w, const std::string& cachePath, std::vector<std::string>& notes) {
    w.field = std::make_shared<const HeightField>(valleyHeights(cachePath, notes));
    const HeightField& f = *w.field;

    // Pieces of 100 m: the renderer culls each one outside the view, and a draw of one stays small
    // enough for a software renderer's vertex buffers.
    w.pieceCells = 25;
    std::vector<std::pair<int, int>> corners;
    for (int z = 0; z < f.rows - 1; z += w.pieceCells)
        for (int x = 0; x < f.columns - 1; x += w.pieceCells)
            corners.emplace_back(x, z);
    // Each with coarser forms for the renderer to draw where they show no difference on screen.
    w.pieces.resize(corners.size());
    w.pieceLevels.resize(corners.size());
    art::parallelFor(int(corners.size()), [&](int i) {
        const int x = corners[size_t(i)].first, z = corners[size_t(i)].second; // captured below
        // Drawn only: the bullet and the dinosaurs' navigation read the height field. Each form is
        // made again from the field when a camera first draws it: most are never drawn (far pieces
        // at full detail, pieces behind the rifle), so the renderer holds no copy of those.
        const auto form = [field = w.field, x, z, cells = w.pieceCells](int step) {
            return [=] { return art::terrainPiece(*field, x, z, cells, step).mesh; };
        };
        w.pieces[size_t(i)] = renderOnlyMesh(art::terrainPiece(f, x, z, w.pieceCells).mesh, form(1));
        for (int step : {2, 4, 8, w.pieceCells}) {
            art::TerrainLevel level = art::terrainPiece(f, x, z, w.pieceCells, step);
            w.pieceLevels[size_t(i)].push_back(
                {renderOnlyMesh(std::move(level.mesh), form(step)), level.error});
        }
    });
    w.ledge = share(art::vantageLedge(f));
    w.pond = renderOnlyMesh(art::pondSurface());
    w.mountains = renderOnlyMesh(art::distantMountains());
    for (art::PropKind& k : art::scatterProps(f, corridorsOf(w.huntPaths, w.survivePaths))) {
        // Kinds of the same shape (the outcrop's boulders are rocks) share a mesh and a draw call.
        SharedMesh mesh;
        for (const SharedProp& other : w.props)
            if (!mesh && sameMesh(*other.mesh, k.mesh)) mesh = other.mesh;
        w.props.push_back(
            {k.name, mesh ? mesh : share(std::move(k.mesh)), std::move(k.placements), k.solid, k.sway});
    }
}

// "State" picks the clip: any state goes to the one its value names, so the behaviour's last
// write always wins. The default state is the walk.
std::shared_ptr<const AnimatorController> dinosaurController(const art::SegmentModel& model) {
    auto c = std::make_shared<AnimatorController>();
    c->addParameter(dino_anim::kState, AnimatorParameter::Type::Int, dino_anim::kDefault);
    for (const char* name : {"Walk", "Stand", "Run", "Attack", "Hit", "FallLeft", "FallRight"}) {
        const art::SegmentClip* clip = model.clip(name);
        c->addState(name, toAnimationClip(model, *clip), clip->loop);
    }
    c->defaultState = "Walk";
    for (int state = dino_anim::kWalk; state < dino_anim::kStateCount; ++state) {
        const bool fall = state == dino_anim::kFallLeft || state == dino_anim::kFallRight;
        c->addTransition("", art::clipForState(state), fall ? 0.12f : 0.2f)
            .when(dino_anim::kState, AnimatorCondition::Mode::Equals, float(state));
    }
    return c;
}

// A dinosaur's meshes with its animator's controller, made once with the art and shared by every
// template of that kind.
SharedSegmentModel shareDinosaur(art::DinoModel& dino) {
    SharedSegmentModel out = share(dino.model);
    out.controller = dinosaurController(dino.model);
    return out;
}

void buildCreatureArt(WorldArt& w) {
    w.herbivore = art::makeDinosaur(art::DinoKind::Herbivore);
    w.predator = art::makeDinosaur(art::DinoKind::Predator);
    w.runner = art::makeDinosaur(art::DinoKind::Runner);
    w.herbivoreMeshes = shareDinosaur(w.herbivore);
    w.predatorMeshes = shareDinosaur(w.predator);
    w.runnerMeshes = shareDinosaur(w.runner);
    w.warningMarker = share(art::warningMarker());
    w.blobShadow = share(art::blobShadow());
}

// The lens is made when the scope first shows it (a few milliseconds, once): until then nothing
// holds its megabyte, and a run that never raises the scope never makes it.
std::shared_ptr<const Texture> scopeLensWhenDrawn() {
    constexpr int kSide = 1024;
    Texture lens;
    lens.name = "ScopeLens";
    lens.width = lens.height = kSide;
    lens.channels = 1; // as art::scopeLens makes it
    lens.mipmaps = false;
    return renderOnlyTexture(std::move(lens), [] { return art::scopeLens(kSide, kSide).rgba; });
}

void buildRifleArt(WorldArt& w) {
    w.rifle = art::makeRifle();
    w.rifleMeshes = share(w.rifle.model);
    w.cartridgeCase = share(art::cartridgeCase());
    w.muzzleFlash = share(art::muzzleFlash());
    w.bulletTracer = share(art::bulletTracer());
    w.zoomKnob = share(art::zoomKnob());
    w.crosshair = std::make_shared<const Texture>(art::crosshair(64));
    w.scopeLens = scopeLensWhenDrawn();
}

// The art of this run, and the jobs making it. Destroyed at exit, which waits for the jobs.
struct ArtInTheMaking {
    WorldArt art;
    std::vector<std::string> notes; // the landscape job's, logged by whoever waits for it
    std::future<void> landscape, creatures, rifle;
};

ArtInTheMaking& making() {
    static ArtInTheMaking m;
    return m;
}

std::once_flag started;

// Waits for a job once; get() rethrows what it threw.
void await(std::future<void>& job) {
    if (job.valid()) job.get();
}

} // namespace

void startWorldArt(Log& log, const std::string& dataDir) {
    std::call_once(started, [&] {
        ArtInTheMaking& m = making();
        // The paths are read here, so a broken file is logged on the caller's thread.
        const Vec2 player{art::Landscape::kVantageX, art::Landscape::kVantageZ};
        m.art.huntPaths = loadPaths(worldDataFile("hunt_paths.json"), player, log);
        m.art.survivePaths = loadPaths(worldDataFile("survive_paths.json"), player, log);
        m.landscape = std::async(std::launch::async, buildLandscapeArt, std::ref(m.art),
                                 artCachePath(dataDir, "valley-heights.bin"), std::ref(m.notes));
        m.creatures = std::async(std::launch::async, buildCreatureArt, std::ref(m.art));
        m.rifle = std::async(std::launch::async, buildRifleArt, std::ref(m.art));
    });
}

const WorldArt& menuWorldArt(Log& log) {
    startWorldArt(log, "");
    ArtInTheMaking& m = making();
    await(m.landscape);
    for (const std::string& note : m.notes)
        log.error(note);
    m.notes.clear();
    await(m.creatures);
    return m.art;
}

const WorldArt& worldArt(Log& log) {
    ArtInTheMaking& m = making();
    menuWorldArt(log);
    await(m.rifle);
    return m.art;
}

} // namespace qt::world
