/*
 * Builds a small demonstration world in code: a hill with trees and rocks, a lamp, drifting dust,
 * a walking creature and a HUD. Registration hands buildSample to the registry; when run, it fills
 * the engine with objects whose meshes, panel texture and animation clips are generated here. One
 * height function both shapes the ground and places what stands on it, so the two agree. From then
 * on two behaviours keep things moving: one switches the creature between walking and standing and
 * carries it over the hill, the other drives the HUD's bar and dial from game time.
 */
#include "scenes/sample_scene.h"

#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/mesh_builder.h"
#include "platform/core/ui.h"
#include "platform/effects/particle_emitter.h"
#include "platform/render/billboard.h"
#include "platform/render/environment.h"
#include "platform/render/mesh_renderer.h"

#include <cmath>
#include <memory>

namespace qt {
namespace {

using Mesh = std::shared_ptr<MeshData>;

float hillHeight(float x, float z) {
    return 9.0f * std::exp(-(x * x + z * z) / 900.0f) + 0.8f * std::sin(x * 0.21f) * std::cos(z * 0.17f);
}

Mesh hillMesh() {
    auto m = std::make_shared<MeshData>();
    MeshBuilder builder(*m);
    constexpr int kCells = 48;
    // 48 cells of 2.5 make the ground 120 units wide, and starting at -60 centres it on the
    // world's origin.
    constexpr float kCell = 2.5f, kOrigin = -kCells * kCell / 2;
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            // Neighbouring cells work out a shared corner from the same grid index, so they get
            // the same point and no gap opens between them.
            auto p = [&](int i, int k) {
                const float wx = kOrigin + float(i) * kCell, wz = kOrigin + float(k) * kCell;
                return Vec3(wx, hillHeight(wx, wz), wz);
            };
            const Vec3 a = p(x, z), b = p(x, z + 1), c = p(x + 1, z + 1), d = p(x + 1, z);
            // Roughly 0 at the foot and 1 at the summit, taken at the middle of the diagonal a-c
            // that both triangles share. The ripple can push it a little outside that range, which
            // the colours below can absorb.
            const float h = (a.y + c.y) * 0.5f / 9.0f;
            const Vec4 grass{0.3f + 0.12f * h, 0.56f - 0.06f * h, 0.24f, 1};
            // Only the first triangle takes this shade: where x + z is even it is 6% darker than
            // its partner, elsewhere the two match.
            const Vec4 shade = ((x + z) % 2) ? grass : grass * Vec4(0.94f, 0.94f, 0.94f, 1);
            builder.triangleFacing(a, b, c, shade, {0, 1, 0});
            builder.triangleFacing(a, c, d, grass, {0, 1, 0});
        }
    return m;
}

Mesh treeMesh() {
    auto m = std::make_shared<MeshData>();
    MeshBuilder b(*m);
    // The trunk runs from 0.8 - 0.8 = 0 up to 1.6, so the origin is at its foot and a tree placed
    // at ground height stands on the ground.
    b.box({0, 0.8f, 0}, {0.18f, 0.8f, 0.18f}, {0.42f, 0.28f, 0.16f, 1});
    b.frustum({0, 1.2f, 0}, 1.3f, 0, 2.2f, 7, {0.16f, 0.42f, 0.2f, 1});
    b.frustum({0, 2.5f, 0}, 0.95f, 0, 1.8f, 7, {0.2f, 0.5f, 0.24f, 1});
    return m;
}

Mesh rockMesh() {
    auto m = std::make_shared<MeshData>();
    MeshBuilder b(*m);
    const Vec4 grey{0.55f, 0.53f, 0.5f, 1};
    // The lower tip lies 0.2 below the origin, so a rock placed at ground height sits partly sunk
    // in it.
    const Vec3 top{0.1f, 0.9f, 0}, bottom{0, -0.2f, 0};
    const Vec3 ring[5] = {
        {1, 0.2f, 0}, {0.3f, 0.3f, 0.9f}, {-0.8f, 0.1f, 0.5f}, {-0.7f, 0.25f, -0.6f}, {0.4f, 0.15f, -0.9f}};
    for (int i = 0; i < 5; ++i) {
        // The modulo closes the ring: at i = 4 the edge runs from ring[4] back to ring[0].
        const Vec3 p0 = ring[i], p1 = ring[(i + 1) % 5];
        // The last argument points outward through the edge's middle, raised for the upper faces
        // and lowered for the under side.
        b.triangleFacing(top, p0, p1, grey, (p0 + p1) * 0.5f + Vec3(0, 0.4f, 0));
        b.triangleFacing(bottom, p1, p0, grey * Vec4(0.8f, 0.8f, 0.8f, 1),
                         (p0 + p1) * 0.5f - Vec3(0, 0.4f, 0));
    }
    return m;
}

// The half extents reach both ways from the centre. The centre is relative to the object's origin,
// the point it turns about, so an offset box swings from its end, as the legs and tail do.
Mesh boxMesh(const Vec3& center, const Vec3& half, const Vec4& color) {
    auto m = std::make_shared<MeshData>();
    MeshBuilder(*m).box(center, half, color);
    return m;
}

// The renderer shares the mesh instead of copying it: all the trees draw from one MeshData, and a
// change to that data would show on each of them.
Object* meshObject(Engine& e, const std::string& name, const Mesh& mesh, Object* parent = nullptr) {
    Object* o = e.createObject(name, parent);
    o->add<MeshRenderer>()->mesh = mesh;
    return o;
}

std::shared_ptr<Texture> panelTexture() {
    auto t = std::make_shared<Texture>();
    t->name = "sample panel";
    t->width = t->height = 32;
    t->rgba.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Distance in pixels to the nearest side. At x = 1 it is at most 1, so the pixel
            // belongs to the bright rim; at x = 2, y = 16 it is 2, so it belongs to the
            // translucent inside.
            const int edge = std::min({x, y, 31 - x, 31 - y});
            std::uint8_t* p = &t->rgba[std::size_t(y * 32 + x) * 4];
            const bool rim = edge < 2;
            p[0] = rim ? 235 : 20, p[1] = rim ? 210 : 28, p[2] = rim ? 150 : 36, p[3] = rim ? 255 : 200;
        }
    return t;
}

// ---------------------------------------------------------------- the creature

std::shared_ptr<AnimationClip> walkClip() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "Walk";
    c->length = 1.0f;
    // Track names must match the object names given in buildCreature. The order pairs diagonal
    // legs: the first two start at +28 degrees, the last two at -28, so each pair swings against
    // the other.
    const char* legs[4] = {"LegFL", "LegBR", "LegFR", "LegBL"};
    for (int i = 0; i < 4; ++i) {
        const float swing = i < 2 ? 28.0f : -28.0f;
        c->track(legs[i])
            .rotation.key(0, angleAxis(swing, {1, 0, 0}))
            .key(0.5f, angleAxis(-swing, {1, 0, 0}))
            .key(1, angleAxis(swing, {1, 0, 0}));
    }
    // Two rises per cycle, one for each half of the leg swing. The base height of 1.3 repeats the
    // body's local position in buildCreature; change both together. Equal first and last keys let
    // the clip repeat without a jump.
    c->track("Body")
        .position.key(0, {0, 1.3f, 0})
        .key(0.25f, {0, 1.38f, 0})
        .key(0.5f, {0, 1.3f, 0})
        .key(0.75f, {0, 1.38f, 0})
        .key(1, {0, 1.3f, 0});
    c->track("Tail")
        .rotation.key(0, angleAxis(-18, {0, 1, 0}))
        .key(0.5f, angleAxis(18, {0, 1, 0}))
        .key(1, angleAxis(-18, {0, 1, 0}));
    // One cycle covers 1.4 units along +z, the way the head points. SampleWalker turns this into
    // travel.
    c->rootMotion.key(0, {0, 0, 0}).key(1, {0, 0, 1.4f});
    return c;
}

std::shared_ptr<AnimationClip> standClip() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "Stand";
    // Longer than SampleWalker's standSeconds of 1.5, so a pause ends before the clip has played
    // through.
    c->length = 2.0f;
    c->track("Body").position.key(0, {0, 1.3f, 0}).key(1, {0, 1.34f, 0}).key(2, {0, 1.3f, 0});
    c->track("Head")
        .rotation.key(0, angleAxis(-8, {0, 1, 0}))
        .key(1, angleAxis(8, {0, 1, 0}))
        .key(2, angleAxis(-8, {0, 1, 0}));
    return c;
}

// The values 1 and 2 are a contract with SampleWalker::update, which writes the same numbers into
// "State". The parameter starts at 1, matching the walker's first phase.
std::shared_ptr<AnimatorController> creatureController() {
    using Mode = AnimatorCondition::Mode;
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("State", AnimatorParameter::Type::Int, 1);
    c->addState("Walk", walkClip());
    c->addState("Stand", standClip());
    c->addTransition("", "Walk", 0.3f).when("State", Mode::Equals, 1);
    c->addTransition("", "Stand", 0.3f).when("State", Mode::Equals, 2);
    return c;
}

// Walks a loop on the hill: the clip's root motion moves it, turning as it goes, and it stops
// for a breather now and then.
class SampleWalker : public Behaviour {
    QT_COMPONENT(SampleWalker)
    float degreesPerMetre = 14;
    float walkSeconds = 6, standSeconds = 1.5f;

    void update() override {
        // The two phases repeat every 6 + 1.5 = 7.5 seconds. At time 14 the remainder is 6.5, past
        // the 6 seconds of walking, so the creature stands.
        const double cycle = std::fmod(gameTime().time(), double(walkSeconds + standSeconds));
        if (Animator* a = object().get<Animator>()) a->setInteger("State", cycle < walkSeconds ? 1 : 2);
    }
    // Height is taken from the hill after the sideways step, which keeps the feet on the slope.
    // The turn follows the distance in the clip's delta, not time, so the path keeps its curve at
    // any frame rate: 360 / 14 is about 25.7 units per full circle, a radius of about 4.1. With no
    // motion the heading stays as it is.
    bool onRootMotion(const Vec3& delta, const Quat&) override {
        Vec3 p = object().position() + delta;
        p.y = hillHeight(p.x, p.z);
        object().setPosition(p);
        object().setRotation(angleAxis(glm::length(delta) * degreesPerMetre, {0, 1, 0}) *
                             object().rotation());
        return true;
    }
};

// Only x and z of the given point count; the height comes from the hill. Head and tail hang from
// the body and share its bob, while the legs hang from the root so that the bob does not lift the
// feet.
void buildCreature(Engine& e, const Vec3& at) {
    Object* root = e.createObject("Creature");
    root->setPosition({at.x, hillHeight(at.x, at.z), at.z});
    const Vec4 hide{0.78f, 0.45f, 0.2f, 1}, belly{0.9f, 0.7f, 0.45f, 1};
    Object* body = meshObject(e, "Body", boxMesh({0, 0, 0}, {0.7f, 0.45f, 1.2f}, hide), root);
    body->setLocalPosition({0, 1.3f, 0});
    Object* head = meshObject(e, "Head", boxMesh({0, 0.25f, 0.45f}, {0.38f, 0.32f, 0.5f}, belly), body);
    head->setLocalPosition({0, 0.3f, 1.1f});
    Object* tail = meshObject(e, "Tail", boxMesh({0, 0, -0.8f}, {0.18f, 0.18f, 0.8f}, hide), body);
    tail->setLocalPosition({0, 0.1f, -1.2f});
    // The leg reaches from its origin down to -0.9 and the hips sit at 0.9, so the feet meet the
    // root's ground level and the leg turns about the hip.
    const Mesh leg = boxMesh({0, -0.45f, 0}, {0.16f, 0.45f, 0.16f}, hide * Vec4(0.8f, 0.8f, 0.8f, 1));
    const struct {
        const char* name;
        Vec3 hip;
    } legs[] = {{"LegFL", {-0.45f, 0.9f, 0.8f}},
                {"LegFR", {0.45f, 0.9f, 0.8f}},
                {"LegBL", {-0.45f, 0.9f, -0.8f}},
                {"LegBR", {0.45f, 0.9f, -0.8f}}};
    for (const auto& l : legs)
        meshObject(e, l.name, leg, root)->setLocalPosition(l.hip);
    root->add<Animator>()->controller = creatureController();
    root->add<SampleWalker>();
}

// ---------------------------------------------------------------- the UI

class SampleHud : public Behaviour {
    QT_COMPONENT(SampleHud)
    Handle<Image> bar, dial;
    void update() override {
        const float t = float(gameTime().time());
        // The fill swings between 0.05 and 0.95, so the bar is never quite empty or full.
        if (Image* b = bar.get()) b->setFillAmount(0.5f + 0.45f * std::sin(t * 0.8f));
        // One turn takes 4 seconds, then starts again from empty: at 5 seconds 1.25 wraps to 0.25.
        if (Image* d = dial.get()) d->setFillAmount(std::fmod(t * 0.25f, 1.0f));
    }
};

// Anchor and pivot are the same point, so the position is the gap between the matching corners of
// widget and parent. With anchor {0, 1} and position {24, -24} the widget sits 24 in from the left
// and 24 down from the top. As the anchors coincide, sizeDelta is the full size.
Object* widget(Engine& e, const std::string& name, Object* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    Object* o = e.createObject(name, parent);
    auto* rt = o->add<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
}

void buildUi(Engine& e) {
    Object* canvas = e.createObject("Canvas");
    canvas->add<Canvas>();
    Object* panel = widget(e, "Panel", canvas, {0, 1}, {24, -24}, {420, 150});
    auto* frame = panel->add<Image>();
    frame->sprite = panelTexture();
    frame->type = Image::Type::Sliced;
    // Wider than the texture's 2-pixel rim, so the rim lies wholly in the part that slicing keeps
    // from stretching along its thickness.
    frame->sliceBorder = 8;
    auto* title = widget(e, "Title", panel, {0.5f, 1}, {0, -16}, {380, 48})->add<Text>();
    title->text = "Quarry Trail - sample";
    title->fontSize = 34;
    title->color = {1, 0.93f, 0.75f, 1};
    auto* caption = widget(e, "Caption", panel, {0, 0}, {20, 58}, {380, 30})->add<Text>();
    caption->text = "stamina";
    caption->fontSize = 22;
    caption->alignment = Text::Align::Left;
    widget(e, "BarBack", panel, {0, 0}, {20, 22}, {380, 28})->add<Image>()->color = {0.1f, 0.1f, 0.1f, 0.8f};
    // Same rectangle as BarBack but created after it, so the fill is drawn over the dark backing.
    auto* bar = widget(e, "Bar", panel, {0, 0}, {20, 22}, {380, 28})->add<Image>();
    bar->type = Image::Type::Filled;
    bar->color = {0.35f, 0.85f, 0.35f, 1};
    auto* dial = widget(e, "Dial", canvas, {1, 0}, {-24, 24}, {110, 110})->add<Image>();
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->color = {0.95f, 0.6f, 0.2f, 0.9f};
    Object* button = widget(e, "Button", canvas, {0, 0}, {24, 24}, {220, 70});
    auto* face = button->add<Image>();
    face->sprite = frame->sprite;
    face->type = Image::Type::Sliced;
    face->sliceBorder = 8;
    button->add<Button>();
    widget(e, "Label", button, {0.5f, 0.5f}, {0, 0}, {200, 60})->add<Text>()->text = "Button";
    auto* hud = canvas->add<SampleHud>();
    hud->bar = Handle<Image>(bar);
    hud->dial = Handle<Image>(dial);
}

// ---------------------------------------------------------------- the world

void buildSample(Engine& e) {
    Object* sky = e.createObject("Environment");
    sky->add<Environment>();

    Object* sun = e.createObject("Sun");
    sun->setEulerAngles({48, -35, 0});
    auto* light = sun->add<Light>();
    light->color = {1, 0.95f, 0.85f};
    light->castsShadows = true;

    Object* view = e.createObject("Main Camera");
    view->setPosition({-1, 15, -21});
    // The position is set first, because the direction to the target depends on where the camera
    // stands.
    view->lookAt({4, 7.5f, 1});
    view->add<Camera>()->fieldOfView = 55;

    meshObject(e, "Hill", hillMesh())->get<MeshRenderer>()->castShadows = false;
    const Mesh tree = treeMesh(), rock = rockMesh();
    for (int i = 0; i < 36; ++i) {
        // Steps of the golden angle, about 137.5 degrees, keep successive trees from lining up,
        // while the radius cycles through nine values from 9 to 29.8. Everything derives from i,
        // so the layout is the same on each run: tree 10 gets radius 11.6, scale 0.8 and a heading
        // of 10 degrees.
        const float angle = float(i) * 2.39996f, radius = 9.0f + float(i % 9) * 2.6f;
        const float x = std::cos(angle) * radius, z = std::sin(angle) * radius + 6;
        Object* t = meshObject(e, "Tree", tree);
        // Sunk by 0.1 so that the trunk's flat foot does not show a gap on sloping ground.
        t->setPosition({x, hillHeight(x, z) - 0.1f, z});
        t->setLocalScale(Vec3(0.8f + 0.1f * float(i % 5)));
        t->setEulerAngles({0, float(i * 37 % 360), 0});
    }
    for (int i = 0; i < 14; ++i) {
        const float angle = float(i) * 1.3f + 0.4f, radius = 5.0f + float(i % 4) * 3.0f;
        const float x = std::cos(angle) * radius, z = std::sin(angle) * radius - 2;
        Object* r = meshObject(e, "Rock", rock);
        r->setPosition({x, hillHeight(x, z), z});
        r->setLocalScale(Vec3(0.6f + 0.25f * float(i % 3)));
        r->setEulerAngles({0, float(i * 53 % 360), 0});
    }

    // A lamp on a post, its spot light and glow, and a little dust.
    const float lx = -7, lz = -6, ly = hillHeight(lx, lz);
    meshObject(e, "Post", boxMesh({0, 1.6f, 0}, {0.1f, 1.6f, 0.1f}, {0.3f, 0.3f, 0.32f, 1}))
        ->setPosition({lx, ly, lz});
    Object* lamp = e.createObject("Lamp");
    // The post is 3.2 tall, so the lamp sits 0.1 above its top. The 90 degree pitch turns its
    // forward axis straight down.
    lamp->setPosition({lx, ly + 3.3f, lz});
    lamp->setEulerAngles({90, 0, 0});
    auto* spot = lamp->add<Light>();
    spot->kind = Light::Kind::Spot;
    spot->color = {1, 0.75f, 0.4f};
    spot->intensity = 2.5f;
    spot->range = 9;
    spot->spotAngle = 70;
    auto* glow = lamp->add<Billboard>();
    glow->size = {1.2f, 1.2f};
    glow->color = {1, 0.85f, 0.5f, 0.9f};
    Object* dust = e.createObject("Dust");
    dust->setPosition({4, hillHeight(4, -8) + 0.2f, -8});
    // The opposite pitch to the lamp's: forward now points up, and the puffs rise from the ground.
    dust->setEulerAngles({-90, 0, 0});
    auto* puffs = dust->add<ParticleEmitter>();
    puffs->rate = 18;
    puffs->lifetime = 1.6f;
    puffs->speed = 1.2f;
    puffs->spread = 35;
    puffs->gravity = {0.3f, -0.4f, 0};
    puffs->startSize = 0.35f;
    puffs->endSize = 0.9f;
    puffs->startColor = {0.8f, 0.7f, 0.55f, 0.7f};
    // Zero alpha at the end lets each puff fade out instead of vanishing at full strength.
    puffs->endColor = {0.8f, 0.72f, 0.6f, 0};

    buildCreature(e, {7, 0, 0});
    buildUi(e);
}

} // namespace

// Passes the builder itself without calling it, so registering creates no objects.
void registerSampleScene(SceneRegistry& registry) {
    registry.add(kSampleSceneIndex, "sample", buildSample);
}

} // namespace qt
