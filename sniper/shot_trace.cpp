#include "sniper/shot_trace.h"

#include "dinosaurs/dinosaur_tags.h"
#include "game/game_ui.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/mesh_builder.h"
#include "platform/core/operations.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace qt {

namespace {

constexpr size_t kMaxSamples = 4000; // a whole flight in deep bullet time
constexpr int kMarksPerPath = 48;    // segments a path is drawn with
constexpr float kOpenSeconds = 6;    // real seconds after its bullet during which a shot can be settled
constexpr Vec4 kBulletColour{1, 1, 1, 1};
constexpr Vec4 kTrackColour{1, 0.55f, 0.1f, 1};
constexpr Vec4 kCrosshairColour{1, 0.9f, 0.1f, 1};
constexpr Vec4 kLastSeenColour{0.9f, 0.12f, 0.1f, 1};

float realNow() {
    return float(gameTime().realtimeSinceStartup());
}

std::shared_ptr<const MeshData> unitTube() {
    static const std::shared_ptr<const MeshData> mesh = [] {
        auto m = std::make_shared<MeshData>();
        MeshBuilder(*m).tube({0, 0, -0.5f}, {0, 0, 0.5f}, {1, 1}, {1, 1}, 6, {1, 1, 1, 1});
        return m;
    }();
    return mesh;
}

std::shared_ptr<const MeshData> unitSphere() {
    static const std::shared_ptr<const MeshData> mesh = [] {
        auto m = std::make_shared<MeshData>();
        MeshBuilder(*m).ellipsoid({0, 0, 0}, {1, 1, 1}, 6, 10, {1, 1, 1, 1});
        return m;
    }();
    return mesh;
}

// Marks keep the same size on screen at any range and zoom: lines a few pixels wide, marks a
// little wider. Sized anew every frame, as the scope may be raised or turned while they show.
constexpr float kLineRadiusPixels = 1.5f;
constexpr float kMarkRadiusPixels = 4.0f;

Object* mark(Object& parent, const std::string& name, const std::shared_ptr<const MeshData>& mesh,
             Vec4 colour) {
    Object* o = engine().createObject(name, &parent);
    o->layer = physics::kIgnoreRaycastLayer;
    auto* r = o->add<MeshRenderer>();
    r->mesh = mesh;
    r->material.color = colour;
    r->material.lit = false; // glows, readable in shade
    r->castShadows = false;
    return o;
}

// A tube from `a` to `b`; its width is set by the view (fitToView).
Object* segment(Object& parent, const std::string& name, const Vec3& a, const Vec3& b, Vec4 colour) {
    Object* o = mark(parent, name, unitTube(), colour);
    o->setPosition((a + b) * 0.5f);
    if (glm::length(b - a) > 1e-4f) o->setRotation(lookRotation(b - a));
    o->setLocalScale({1, 1, std::max(glm::length(b - a), 1e-3f)});
    return o;
}

Object* sphere(Object& parent, const std::string& name, const Vec3& at, Vec4 colour) {
    Object* o = mark(parent, name, unitSphere(), colour);
    o->setPosition(at);
    return o;
}

// At most `count` + 1 points of `path`, evenly spread over it, its ends kept.
std::vector<Vec3> thinned(const std::vector<Vec3>& path, int count) {
    if (path.size() <= size_t(count) + 1) return path;
    std::vector<Vec3> out;
    for (int i = 0; i <= count; ++i)
        out.push_back(path[size_t(std::lround(double(i) * double(path.size() - 1) / count))]);
    return out;
}

bool isDinosaur(const Object& o) {
    return o.tag == tags::kDino || tags::chargesPlayer(o.tag);
}

} // namespace

void ShotTrace::awake() {
    instance = this;
}

void ShotTrace::recordShot(Object& bullet) {
    clearReplay();
    bullet_ = &bullet;
    bulletPath.assign(1, bullet.position());
    targetPath.clear();
    missPending = false;
    shotOpen_ = true;
    const Object& eye = viewCamera ? viewCamera->object() : bullet;
    const Vec3 aim = eye.forward();
    Object* chosen = findTarget(eye.position(), aim);
    target = chosen;
    // On the aim line, as far out as the target: the gap between this and the target is the lead.
    const float along = std::max(chosen ? glm::dot(chosen->position() - eye.position(), aim) : 200.0f, 1.0f);
    crosshairPoint = eye.position() + aim * along;
    // Aimed into the ground or cover short of that: the mark goes where the crosshair lay, in sight.
    physics::RaycastHit first;
    if (physics::raycast(eye.position(), aim, along, first)) crosshairPoint = first.point;
    if (chosen) targetPath.push_back(chosen->position());
}

void ShotTrace::bulletStopped(const Object& bullet, const Vec3& at) {
    if (bullet_.get() != &bullet) return;
    // The hit is found looking back along the last step, so the latest samples may lie beyond it.
    const Vec3 start = bulletPath.front();
    const float reach = glm::distance(start, at);
    while (bulletPath.size() > 1 && glm::distance(start, bulletPath.back()) > reach)
        bulletPath.pop_back();
    bulletPath.push_back(at);
    bullet_ = nullptr;
    bulletEnded_ = realNow();
}

Object* ShotTrace::findTarget(const Vec3& eye, const Vec3& aim) const {
    Object* best = nullptr;
    float bestCos = std::cos(glm::radians(aimConeDegrees));
    for (Object* o : engine().objects()) {
        if (o->destroyed() || !o->activeInHierarchy() || !isDinosaur(*o) || engine().isTemplate(*o)) continue;
        const Vec3 to = o->position() + Vec3(0, 1, 0) - eye; // a metre up: the body, not the feet
        const float c = glm::dot(glm::normalize(to), aim);
        if (c > bestCos) bestCos = c, best = o;
    }
    return best;
}

// One point per physics step while the bullet flies (and where it lies once it has struck).
void ShotTrace::fixedUpdate() {
    const Object* flying = bullet_.get();
    if (!flying) return;
    if (bulletPath.size() >= kMaxSamples) return;
    if (glm::distance(bulletPath.back(), flying->position()) > 0.01f)
        bulletPath.push_back(flying->position());
    if (!targetPath.empty()) targetPath.push_back(target ? target->position() : targetPath.back());
    bulletEnded_ = realNow();
}

void ShotTrace::update() {
    // 1. A life lost while a shot is open is that shot's miss.
    if (const GameUI* hud = GameUI::instance.get()) {
        if (shotOpen_ && lastLives_ >= 0 && hud->totalLifes == lastLives_ - 1) {
            missPending = true;
            shotOpen_ = false;
        }
        lastLives_ = hud->totalLifes;
    }
    if (shotOpen_ && !bullet_ && realNow() > bulletEnded_ + kOpenSeconds) shotOpen_ = false;
    // 2. The replay waits for the bullet to end, so it shows the whole flight.
    if (missPending && !bullet_) {
        missPending = false;
        if (enabled) replay();
    }
    // 3. Drawn over `replaySeconds`, held, then gone.
    if (!showing) return;
    const float t = realNow() - replayStart_;
    fitToView();
    reveal(t / std::max(replaySeconds, 0.01f));
    if (t >= replaySeconds + holdSeconds) clearReplay();
}

void ShotTrace::replay() {
    clearReplay();
    if (bulletPath.size() < 2) return;
    Object* root = engine().createObject("ShotTraceDrawing");
    drawing = root;
    auto line = [&](const std::string& name, const Vec3& a, const Vec3& b, Vec4 colour) {
        Object* o = segment(*root, name, a, b, colour);
        sized_.push_back({o, kLineRadiusPixels, true});
        return o;
    };
    auto spot = [&](const std::string& name, const Vec3& at, Vec4 colour) {
        Object* o = sphere(*root, name, at, colour);
        sized_.push_back({o, kMarkRadiusPixels, false});
        return o;
    };
    spot("TraceCrosshair", crosshairPoint, kCrosshairColour);
    const std::vector<Vec3> flight = thinned(bulletPath, kMarksPerPath);
    for (size_t i = 1; i < flight.size(); ++i)
        bulletMarks_.emplace_back(
            line("TraceBullet" + std::to_string(i), flight[i - 1], flight[i], kBulletColour));
    if (!targetPath.empty()) {
        spot("TraceTargetAtShot", targetPath.front(), kTrackColour);
        const std::vector<Vec3> track = thinned(targetPath, kMarksPerPath);
        for (size_t i = 1; i < track.size(); ++i)
            targetMarks_.emplace_back(
                line("TraceTarget" + std::to_string(i), track[i - 1], track[i], kTrackColour));
        targetMarks_.emplace_back(spot("TraceTargetLastSeen", targetPath.back(), kLastSeenColour));
    }
    showing = true;
    replayStart_ = realNow();
    fitToView();
    reveal(0);
    engine().log.info("shot trace: " + std::to_string(bulletPath.size()) + " points of flight");
}

// Metres a screen pixel spans at each mark, from the view's field of view and the screen's height.
void ShotTrace::fitToView() {
    const Camera* view = viewCamera.get();
    const int height = engine().input.screenHeight();
    if (!view || height <= 0) return;
    const Vec3 eye = view->object().position();
    const float perMetre = 2 * std::tan(view->fieldOfView * 0.5f * kDeg2Rad) / float(height);
    for (const SizedMark& m : sized_) {
        Object* o = m.mark.get();
        if (!o) continue;
        const float r = m.pixels * perMetre * std::max(glm::distance(eye, o->position()), 0.1f);
        o->setLocalScale(m.tube ? Vec3(r, r, o->localScale().z) : Vec3(r));
    }
}

// Bullet and target move on together, as they did in the shot.
void ShotTrace::reveal(float shownFraction) {
    const float f = std::clamp(shownFraction, 0.0f, 1.0f);
    for (auto* marks : {&bulletMarks_, &targetMarks_}) {
        const size_t shown = size_t(std::ceil(f * float(marks->size())));
        for (size_t i = 0; i < marks->size(); ++i)
            if (Object* o = (*marks)[i].get()) o->setActive(i < shown || (i == 0 && f > 0));
    }
}

void ShotTrace::clearReplay() {
    if (Object* d = drawing.get()) engine().destroy(d);
    drawing = nullptr;
    bulletMarks_.clear();
    targetMarks_.clear();
    sized_.clear();
    showing = false;
}

void ShotTrace::inspect(Inspector& in) {
    in.field("enabled", enabled);
    in.field("viewCamera", viewCamera);
    in.field("replaySeconds", replaySeconds);
    in.field("holdSeconds", holdSeconds);
    in.field("aimConeDegrees", aimConeDegrees);
    in.field("crosshairPoint", crosshairPoint);
    in.field("bulletPath", bulletPath);
    in.field("targetPath", targetPath);
    in.field("target", target);
    in.field("missPending", missPending);
    in.field("showing", showing);
    in.field("drawing", drawing);
}

std::span<const Operation> ShotTrace::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&ShotTrace::replay>("replay"),
        operation<&ShotTrace::clearReplay>("clearReplay"),
    };
    return kOperations;
}

} // namespace qt
