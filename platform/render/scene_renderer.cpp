/*
 * Draws the 3D scene from lists made once a frame. collect() flattens the live mesh renderers, the
 * lights and the environment; renderShadows() and each renderCamera() then pass the same items to
 * drawItems(), which culls them, joins neighbours into instanced draws and sends those. init()
 * must have succeeded first, and collect() must open each frame, since it drops the last shadow
 * map and keeps the engine for the later passes. The sky waits in skyPending_ until the opaque
 * meshes are down. Items hold pointers into the mesh cache and the mesh renderers, so both must
 * stay put until the frame's last camera.
 */
#include "platform/render/scene_renderer.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/output_settings.h"
#include "platform/effects/particle_emitter.h"
#include "platform/render/billboard.h"
#include "platform/render/environment.h"
#include "platform/render/frame_counters.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <malloc.h>

namespace qt {
namespace {

// Used until renderShadows() finds another size in the output settings.
constexpr int kDefaultShadowMapSize = 2048;
constexpr std::size_t kTrimAfterFreedBytes = std::size_t(4) << 20;
// A software renderer shades every instance of a draw into one buffer before it rasterises: a
// few hundred trees in one draw would hold megabytes at once.
constexpr std::size_t kMaxInstancesPerDraw = 64;

// Lives until the program ends, so environment_ can point at it from one frame to the next.
const Environment& defaultEnvironment() {
    static const Environment defaults;
    return defaults;
}

// The length of the longest of the matrix's three axes: a scale of (1, 3, 2) gives 3. With axes at
// right angles, a bounding sphere grown by it still holds the whole mesh. The root is taken once,
// of the largest square.
float maxScale(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// The six planes of a view-projection's frustum (GL clip space), normals pointing inside.
struct Frustum {
    Vec4 planes[6];
    // glm stores columns, so a row is gathered across m[0] to m[3]. A point is in view where -w <=
    // x <= w, and so for y and z; as rows, -w <= x reads (row3 + row0) . point >= 0, and x <= w
    // reads (row3 - row0) . point >= 0.
    explicit Frustum(const Mat4& m) {
        const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]}, row1{m[0][1], m[1][1], m[2][1], m[3][1]},
            row2{m[0][2], m[1][2], m[2][2], m[3][2]}, row3{m[0][3], m[1][3], m[2][3], m[3][3]};
        planes[0] = row3 + row0;
        planes[1] = row3 - row0;
        planes[2] = row3 + row1;
        planes[3] = row3 - row1;
        planes[4] = row3 + row2;
        planes[5] = row3 - row2;
        // Dividing by the normal's length turns a plane's result into a distance in world units,
        // which sees() compares with a radius: (0, 0, 2, 10) becomes (0, 0, 1, 5).
        for (Vec4& p : planes)
            p /= glm::length(Vec3(p));
    }
    // A sphere is refused only when it lies wholly behind one plane: with radius 2, a centre 1.5
    // outside passes and one 2.5 outside does not. Near the frustum's edges a sphere out of view
    // may still pass, which costs a draw but loses nothing.
    bool sees(const Vec3& center, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
        return true;
    }
};

// The range is tested first because shifting 32 bits by a negative count or by 32 and more is
// undefined; such a layer is on no mask. A mask of 5 holds layers 0 and 2.
bool onLayer(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
}

} // namespace

// These calls ignore the name 0, which shadowFramebuffer_ has where init() found no usable shadow
// map. The GL context must still be current.
SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &skyVertexArray_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
}

// One pair of sources gives four programs: the prelude picked by the two flags is put before both
// shaders. Uniform locations belong to one linked program, so each variant keeps a set of its own.
bool SceneRenderer::buildMeshProgram(MeshProgram& m, bool spotLights, bool sunShadow, Log& log) {
    const std::string prelude = shaders::kMeshPrelude[spotLights][sunShadow];
    const std::string name = std::string(spotLights ? "mesh with spot lights" : "mesh") +
                             (sunShadow ? "" : " out of the shadow map");
    if (!m.program.build(name.c_str(), prelude + shaders::kMeshVertex, prelude + shaders::kMeshFragment, log))
        return false;
    const GlProgram& p = m.program;
    m.viewProjection = p.uniform("uViewProjection");
    m.shadowMatrix = p.uniform("uShadowMatrix");
    m.lit = p.uniform("uLit");
    m.sunDirection = p.uniform("uSunDirection");
    m.sunColor = p.uniform("uSunColor");
    m.ambient = p.uniform("uAmbient");
    m.shadows = p.uniform("uShadows");
    m.shadowTaps = p.uniform("uShadowTaps");
    m.shadowMap = p.uniform("uShadowMap");
    m.cameraPosition = p.uniform("uCameraPosition");
    m.fog = p.uniform("uFog");
    m.fogColor = p.uniform("uFogColor");
    m.fogRange = p.uniform("uFogRange");
    m.spotCount = p.uniform("uSpotCount"); // -1 without spot lights: setting it does nothing
    m.spotPosition = p.uniform("uSpotPosition");
    m.spotDirection = p.uniform("uSpotDirection");
    m.spotColor = p.uniform("uSpotColor");
    m.spotRangeCos = p.uniform("uSpotRangeCos");
    m.time = p.uniform("uTime");
    m.wind = p.uniform("uWind");
    return true;
}

// Only a program that fails to build makes this false. A GPU without a usable shadow map still
// renders, with an unshadowed sun.
bool SceneRenderer::init(Log& log) {
    for (int spots = 0; spots < 2; ++spots)
        for (int shadow = 0; shadow < 2; ++shadow)
            if (!buildMeshProgram(meshPrograms_[spots][shadow], spots == 1, shadow == 1, log)) return false;
    if (!shadowProgram_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, log) ||
        !skyProgram_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, log))
        return false;
    shadow_ = {shadowProgram_.uniform("uViewProjection"), shadowProgram_.uniform("uTime"),
               shadowProgram_.uniform("uWind")};
    const GlProgram& s = skyProgram_;
    // The braces fill the fields in the order they are declared, so the two orders must change
    // together.
    sky_ = {s.uniform("uInverseViewProjection"),
            s.uniform("uEye"),
            s.uniform("uTop"),
            s.uniform("uHorizon"),
            s.uniform("uGround"),
            s.uniform("uSunDirection"),
            s.uniform("uSunColor")};
    // The sky's three vertices are drawn without any buffer, so no attribute is set on this vertex
    // array.
    glGenVertexArrays(1, &skyVertexArray_);
    glGenBuffers(1, &instanceBuffer_);
    // The name can be asked only with a context current. A limit of 0 makes SceneBudget::drew()
    // return at once.
    budget_.setLimit(SceneBudget::trianglesFor(reinterpret_cast<const char*>(glGetString(GL_RENDERER))));

    // The shadow map: a depth texture compared in the shader (hardware filtered).
    glGenTextures(1, &shadowTexture_);
    // Leaves the texture bound, which the parameter calls below rely on.
    sizeShadowMap(kDefaultShadowMapSize);
    // Only level 0 is ever given storage, so the filter must be one without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup gives the share of texels whose stored depth is not nearer than the reference, so 1
    // means lit and 0 shadowed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so neither drawing nor reading may name one.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log.error("renderer: no shadow map on this GPU; the sun casts no shadows");
        glDeleteFramebuffers(1, &shadowFramebuffer_);
        // collect() reads the 0 as "no shadows". The texture stays, because setLighting() binds it
        // either way.
        shadowFramebuffer_ = 0;
    }
    return true;
}

// ---------------------------------------------------------------- 1. the frame's scene

void SceneRenderer::collect(Engine& engine) {
    engine_ = &engine;
    items_.clear();
    for (MeshRenderer* r : engine.live<MeshRenderer>()) {
        if (!r->mesh || !r->isActiveAndEnabled()) continue;
        // The items keep this entry's address while later lookups go on, so the cache must not
        // move its entries as it grows. An entry may have no vertex array yet; drawItems() fetches
        // the mesh when it is first needed.
        const GpuMesh& gpu = meshes_.lookUp(r->mesh);
        if (gpu.indexCount == 0) continue;
        // Render-only levels are looked up with their mesh, so that their arrays go: those made
        // again when first chosen at once, the others once copied.
        for (const DetailLevel& l : r->coarser)
            if (l.mesh && l.mesh->renderOnly) meshes_.lookUp(l.mesh);
        returnFreedArrays();
        const Mat4 model = r->object().localToWorld();
        // The fields go in by position. The sphere's centre is moved as a point (w = 1) and its
        // radius grows by the longest axis: radius 2 under a scale of (1, 3, 1) becomes 6. A null
        // list of coarser levels tells drawItems() that there is nothing to choose.
        items_.push_back({&gpu, &r->mesh, r->coarser.empty() ? nullptr : &r->coarser, model,
                          r->material.color, Vec3(model * Vec4(gpu.center, 1)), gpu.radius * maxScale(model),
                          r->material.sway, r->object().layer, r->material.lit, r->material.color.a < 0.999f,
                          r->castShadows});
    }
    // The indices are sorted instead of the much larger items.
    order_.resize(items_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    // Opaque items come first, then equal meshes together, then equal lighting, so that
    // drawItems() finds runs to join. The order of the mesh addresses means nothing beyond
    // bringing equal ones together.
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Item &x = items_[a], &y = items_[b];
        if (x.transparent != y.transparent) return y.transparent;
        if (x.mesh != y.mesh) return x.mesh < y.mesh;
        return x.lit < y.lit;
    });

    // Lights: the first sun, then spot and point lights up to the shader's limit.
    hasSun_ = sunShadows_ = false;
    sunColor_ = {0, 0, 0};
    spots_.clear();
    // Never null after this: the first enabled environment wins, and the defaults stand in when
    // there is none.
    environment_ = &defaultEnvironment();
    for (const Environment* e : engine.live<Environment>())
        if (e->isActiveAndEnabled()) {
            environment_ = e;
            break;
        }
    for (const Light* l : engine.live<Light>()) {
        if (!l->isActiveAndEnabled()) continue;
        const Object& o = l->object();
        const Vec3 color = l->color * l->intensity;
        // A second directional light matches neither branch and is ignored, as are spot and point
        // lights beyond the limit.
        if (l->kind == Light::Kind::Directional && !hasSun_) {
            hasSun_ = true;
            sunShadows_ = l->castsShadows && shadowFramebuffer_;
            // A light's forward is the way it shines, so the sun lies the other way.
            toSun_ = -o.forward();
            sunColor_ = color;
        } else if (l->kind != Light::Kind::Directional && int(spots_.size()) < shaders::kMaxSpotLights) {
            // A spot of 60 degrees gives cos 30 = 0.866. A point light gets -2, below any cosine,
            // so that no direction can fall outside its cone.
            const float cosHalf = l->kind == Light::Kind::Spot
                                      ? std::cos(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad)
                                      : -2.0f;
            spots_.push_back({o.position(), o.forward(), color, std::max(l->range, 0.01f), cosHalf});
        }
    }
    // Last frame's map belongs to other items; until renderShadows() has drawn again, the cameras
    // light without it.
    shadowMapReady_ = false;
}

// A scene's first frame uploads its meshes, freeing the render-only arrays the art's worker
// threads made: their pages go back a few megabytes at a time, so that the arrays and their GPU
// copies are never all resident at once.
void SceneRenderer::returnFreedArrays() {
    freedArrayBytes_ += meshes_.takeFreedBytes();
    // Trimming has a cost, so small amounts add up first: 3 MiB freed and then 2 MiB trim once, at
    // 5, and the count starts again from 0.
    if (freedArrayBytes_ < kTrimAfterFreedBytes) return;
    freedArrayBytes_ = 0;
    malloc_trim(0);
}

// ---------------------------------------------------------------- 2. the sun's shadow map

void SceneRenderer::sizeShadowMap(int size) {
    // A new size replaces the storage under the same texture name, so the filters and the
    // framebuffer attachment set in init() stay valid.
    shadowMapSize_ = std::clamp(size, 256, 4096);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // 16 bits: millimetres over the few hundred metres the sun's view spans, at half the memory.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowMapSize_, shadowMapSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
}

// Fits a square view from the sun around a point ahead of the camera. With a shadow distance of
// 100 the radius is 50 and the centre lies 50 ahead, so along the view the map reaches from the
// eye to 100.
void SceneRenderer::renderShadows(const Camera& camera, FrameCounters& counters) {
    if (!sunShadows_) return;
    // Compares the clamped setting, as sizeShadowMap() stores it; a setting of 8192 compared raw
    // would differ from 4096 and make the storage anew every frame.
    if (engine_ && std::clamp(engine_->output.shadowMapSize, 256, 4096) != shadowMapSize_)
        sizeShadowMap(engine_->output.shadowMapSize);
    const float radius = std::max(environment_->shadowDistance, 1.0f) * 0.5f;
    const Object& eye = camera.object();
    const Vec3 center = eye.position() + eye.forward() * radius;
    const Vec3 along = -glm::normalize(toSun_);
    // lookAt needs an up that is not parallel to the view. Beyond 0.99 the sun stands within some
    // 8 degrees of the vertical, and z takes over.
    const Vec3 up = std::abs(along.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // Looks from the origin, so this is a rotation alone and the texel grid below stays fixed in
    // the world while the camera moves.
    const Mat4 rotation = glm::lookAtLH(Vec3(0), along, up);
    // Whole texels only, so the shadows' edges do not crawl as the view turns.
    Vec3 c = Vec3(rotation * Vec4(center, 1));
    // With radius 50 and 2048 texels one texel is 0.0488 wide; a centre at x = 1 is 20.48 texels
    // along and snaps to 20, at 0.977.
    const float texel = 2 * radius / float(shadowMapSize_);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const float reach = radius + 150; // casters up to this far towards the sun
    // Puts the centre at depth `reach`. With radius 50 that is 200, and the far plane lies at 250,
    // one radius behind the centre.
    const Mat4 view = glm::translate(Mat4(1.0f), Vec3(-c.x, -c.y, -c.z + reach)) * rotation;
    const Mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, reach + radius);
    shadowMatrix_ = projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowMapSize_, shadowMapSize_);
    glDepthMask(GL_TRUE);
    // glClear leaves depths alone while the depth mask is off, hence the line before it.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the sun, more on steep faces, so that a lit face does not
    // shadow itself through rounding.
    glPolygonOffset(2.0f, 4.0f);
    // The shadow pass does not read the culling mask, so every layer can cast. Without a LevelView
    // the full meshes are drawn.
    drawItems(shadowMatrix_, 0xffffffffu, Pass::Shadow, counters);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowMapReady_ = true;
}

// ---------------------------------------------------------------- 3. a camera

void SceneRenderer::renderCamera(const Camera& camera, int width, int height, SpriteBatch& sprites,
                                 TextureCache& textures, FrameCounters& counters) {
    glViewport(0, 0, width, height);
    // On before the clears, which would otherwise leave the old depths.
    glDepthMask(GL_TRUE);
    const Mat4 viewProjection = camera.projection(float(width) / float(std::max(height, 1))) * camera.view();
    skyPending_ = false;
    // Kept for drawSky(), which drawItems() may call without having the camera.
    eye_ = camera.object().position();
    switch (camera.clearFlags) {
    case Camera::Clear::Skybox:
        // The sky goes in after the opaque meshes, only where they left the far depth: a software
        // renderer then shades it on the pixels that show it, not under the whole valley.
        glClear(GL_DEPTH_BUFFER_BIT);
        skyPending_ = true;
        break;
    case Camera::Clear::SolidColor:
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    // Keeps the colours, so this camera draws over the picture of the earlier ones whatever their
    // depths.
    case Camera::Clear::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case Camera::Clear::Nothing:
        break;
    }
    // Before drawItems(), which sets only the lighting switch itself; the other values stay in the
    // programs.
    setLighting(camera, viewProjection);
    // A setting that is infinite or not a number counts as 1 and a negative one as 0, which lets
    // only levels without error pass.
    const float errorPixels = engine_ ? engine_->output.terrainErrorPixels : 1.0f;
    // The height over twice the tangent of half the view angle: 1080 pixels at 60 degrees give
    // 1080 / (2 * 0.577) = 935 pixels for one metre at a distance of one metre.
    const LevelView levels{camera.object().position(),
                           float(height) /
                               (2 * std::tan(std::clamp(camera.fieldOfView, 0.1f, 179.0f) * 0.5f * kDeg2Rad)),
                           std::isfinite(errorPixels) ? std::max(errorPixels, 0.0f) : 1.0f};
    drawItems(viewProjection, camera.cullingMask, Pass::Color, counters, &levels);
    // drawItems() draws the sky itself before its first blended item and clears the flag. It is
    // still set here when there was none, and the effects need the sky behind them.
    if (skyPending_) drawSky(viewProjection, counters); // nothing blended in view
    drawEffects(camera, viewProjection, sprites, textures, counters);
}

// Leaves culling and blending off, depth writes on and its own program in use, so a caller in the
// middle of its draws must put its state back.
void SceneRenderer::drawSky(const Mat4& viewProjection, FrameCounters& counters) {
    skyPending_ = false;
    const Environment& e = *environment_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL); // at the far depth: where no mesh was drawn
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    skyProgram_.use();
    const Mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(sky_.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
    glUniform3fv(sky_.eye, 1, &eye_[0]);
    glUniform3fv(sky_.top, 1, &e.skyTopColor[0]);
    glUniform3fv(sky_.horizon, 1, &e.skyHorizonColor[0]);
    glUniform3fv(sky_.ground, 1, &e.groundColor[0]);
    const Vec3 toSun = glm::normalize(toSun_);
    glUniform3fv(sky_.sunDirection, 1, &toSun[0]);
    const Vec3 sun = hasSun_ ? sunColor_ : Vec3(0);
    glUniform3fv(sky_.sunColor, 1, &sun[0]);
    glBindVertexArray(skyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    counters.draw(1);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Fills every mesh program, since drawItems() switches between them within a camera. The arrays
// cannot overflow: collect() stops adding lights at kMaxSpotLights.
void SceneRenderer::setLighting(const Camera& camera, const Mat4& viewProjection) {
    const Environment& e = *environment_;
    const Vec3 toSun = glm::normalize(toSun_), eye = camera.object().position();
    Vec3 positions[shaders::kMaxSpotLights], directions[shaders::kMaxSpotLights],
        colors[shaders::kMaxSpotLights];
    Vec2 rangeCos[shaders::kMaxSpotLights];
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        positions[i] = spots_[i].position;
        directions[i] = spots_[i].direction;
        colors[i] = spots_[i].color;
        rangeCos[i] = {spots_[i].range, spots_[i].cosHalfAngle};
    }
    const GLsizei count = GLsizei(spots_.size());
    // The map sits on unit 1, which the uShadowMap uniform names. Unit 0 is made active again for
    // later texture binds.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    for (const MeshProgram& mesh : meshPrograms()) {
        mesh.program.use();
        glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniformMatrix4fv(mesh.shadowMatrix, 1, GL_FALSE, &shadowMatrix_[0][0]);
        glUniform3fv(mesh.sunDirection, 1, &toSun[0]);
        glUniform3fv(mesh.sunColor, 1, &sunColor_[0]);
        glUniform3fv(mesh.ambient, 1, &e.ambientColor[0]);
        glUniform1i(mesh.shadows, shadowMapReady_ ? 1 : 0);
        // One tap only where the setting is exactly 1; any other value, such as 2, gets four.
        glUniform1i(mesh.shadowTaps, engine_ && engine_->output.shadowFilterTaps == 1 ? 1 : 4);
        glUniform1i(mesh.shadowMap, 1);
        glUniform3fv(mesh.cameraPosition, 1, &eye[0]);
        glUniform1i(mesh.fog, e.fog ? 1 : 0);
        glUniform3fv(mesh.fogColor, 1, &e.fogColor[0]);
        glUniform2f(mesh.fogRange, e.fogStart, e.fogEnd);
        setWind(mesh.time, mesh.wind);
        // Sent even when 0, or the last camera's lights would stay on; the arrays are then not
        // read and can be skipped.
        glUniform1i(mesh.spotCount, count);
        if (count == 0) continue;
        glUniform3fv(mesh.spotPosition, count, &positions[0][0]);
        glUniform3fv(mesh.spotDirection, count, &directions[0][0]);
        glUniform3fv(mesh.spotColor, count, &colors[0][0]);
        glUniform2fv(mesh.spotRangeCos, count, &rangeCos[0][0]);
    }
}

// Game time wrapped to an hour keeps the shader's float precise in a long session.
void SceneRenderer::setWind(GLint time, GLint wind) const {
    // The remainder is taken in double before the cast: 3725 seconds become 125. A float near
    // 100000 seconds could only step by about 0.008.
    glUniform1f(time, engine_ ? float(std::fmod(engine_->time.time(), 3600.0)) : 0.0f);
    glUniform2fv(wind, 1, &environment_->wind[0]);
}

// The coarsest level whose error, seen from the camera at the item's nearest point, spans no more
// than the allowed pixels. Pixels per metre at a distance follow the field of view, so a scope's
// magnification brings full detail with it.
const GpuMesh& SceneRenderer::level(const Item& item, const LevelView& view) {
    // Measured to the sphere's surface and never under 1, so that a camera close to the item or
    // inside it divides by no zero or negative number.
    const float distance = std::max(glm::distance(view.eye, item.center) - item.radius, 1.0f);
    // Errors are in the mesh's own units; the two radii give the scale this item applies to them.
    const float scale = item.mesh->radius > 0 ? item.radius / item.mesh->radius : 1.0f;
    const float pixelsPerMetre = view.pixelsPerRadian * scale / distance;
    // The levels run from fine to coarse, so the search starts at the end and the first that fits
    // wins. With 935 pixels per radian at distance 100 a unit spans 9.35 pixels: an error of 0.1
    // spans 0.94 and passes a limit of 1, while 0.2 spans 1.87 and does not. Missing or empty
    // levels are passed over.
    for (auto it = item.coarser->rbegin(); it != item.coarser->rend(); ++it)
        if (it->mesh && it->error * pixelsPerMetre <= view.errorPixels)
            if (const GpuMesh& coarse = meshes_.get(it->mesh); coarse.indexCount > 0) return coarse;
    return *item.mesh;
}

// One instanced draw per run of items sharing a mesh (and lighting); opaque ones first.
void SceneRenderer::drawItems(const Mat4& viewProjection, std::uint32_t cullingMask, Pass pass,
                              FrameCounters& counters, const LevelView* levels) {
    const Frustum frustum(viewProjection), sunView(shadowMatrix_);
    instances_.clear();
    draws_.clear();
    // The colour pass in four rounds, opaque before blended and, within each, what the shadow map
    // reaches before what it does not, so that each runs in draws of one program.
    const bool color = pass == Pass::Color;
    // Round 0 takes opaque items the map reaches, 1 the other opaque ones, 2 and 3 the blended
    // ones likewise. Each item matches one round of the four, so none is drawn twice.
    for (int round = 0; round < (color ? 4 : 1); ++round)
        for (std::uint32_t index : order_) {
            const Item& item = items_[index];
            // The colour pass goes by the camera's layers; the shadow pass goes by the caster flag
            // and leaves out transparent items.
            if (color ? !onLayer(cullingMask, item.layer) : (!item.castShadows || item.transparent)) continue;
            // An item wholly outside the sun's view cannot be shadowed by the map and takes the
            // program without it. With no map this frame, that goes for every item.
            const bool shaded = color && shadowMapReady_ && sunView.sees(item.center, item.radius);
            if (color && (item.transparent != (round >= 2) || shaded != (round % 2 == 0))) continue;
            if (!frustum.sees(item.center, item.radius)) continue;
            const GpuMesh* mesh = levels && item.coarser ? &level(item, *levels) : item.mesh;
            if (!mesh->vertexArray) mesh = &meshes_.get(*item.source); // a full mesh, copied when first drawn
            // A new draw starts wherever the state changes or the last one is full: 150 alike
            // items in a row become draws of 64, 64 and 22.
            if (draws_.empty() || draws_.back().mesh != mesh || draws_.back().lit != item.lit ||
                draws_.back().transparent != item.transparent || draws_.back().shaded != shaded ||
                draws_.back().count == kMaxInstancesPerDraw)
                draws_.push_back({mesh, item.lit, item.transparent, shaded, instances_.size(), 0});
            // Instances are added in the order of the draws, so each draw's lie together from its
            // `first` on.
            instances_.push_back({item.model, item.color, item.sway});
            ++draws_.back().count;
        }
    // Returns before any GL state is touched; a pending sky is left to renderCamera().
    if (draws_.empty()) return;

    // New storage of just this pass's size: the driver keeps the old one while frames in flight
    // still read it, so a worst-case size would be held several times over.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(InstanceData)), instances_.data(),
                 GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // our meshes run clockwise seen from outside (left-handed world)
    glDisable(GL_BLEND);
    if (!color) {
        shadowProgram_.use();
        glUniformMatrix4fv(shadow_.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        setWind(shadow_.time, shadow_.wind);
    }
    // The null program and the -1 make the first draw set both.
    const MeshProgram* program = nullptr;
    int lit = -1;
    bool blending = false;
    for (const Draw& d : draws_) {
        if (color && program != &meshProgram(d.shaded)) {
            program = &meshProgram(d.shaded);
            program->program.use();
            // uLit belongs to the program, so the value sent to the other one says nothing about
            // this one.
            lit = -1;
        }
        if (color && int(d.lit) != lit) glUniform1i(program->lit, lit = int(d.lit));
        // Entered once at most: transparent draws come last, so blending need not be turned off
        // again within the loop.
        if (d.transparent && !blending) {
            if (color && skyPending_) { // behind everything blended
                // Must come before the blending state below, because drawSky() turns blending and
                // culling off and depth writes on.
                drawSky(viewProjection, counters);
                program->program.use();
                glEnable(GL_CULL_FACE);
            }
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Blended faces are tested against the depths but write none, so they cannot hide what
            // is blended after them.
            glDepthMask(GL_FALSE);
        }
        // OpenGL ES 3.0 has no draw call with a first instance, so the instance attributes are set
        // to start at this draw's byte offset instead.
        MeshCache::bindInstances(*d.mesh, instanceBuffer_, d.first * sizeof(InstanceData));
        glDrawElementsInstanced(GL_TRIANGLES, d.mesh->indexCount, d.mesh->indexType, nullptr,
                                GLsizei(d.count));
        const std::int64_t triangles = std::int64_t(d.mesh->indexCount / 3) * std::int64_t(d.count);
        counters.draw(triangles);
        // May flush the commands given so far, which changes no GL state.
        budget_.drew(triangles);
    }
    // Back to the resting state: the next camera's clear needs depth writes on, and the sprites
    // face no culling.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

// Camera-facing quads: billboards and every particle, blended over the meshes.
void SceneRenderer::drawEffects(const Camera& camera, const Mat4& viewProjection, SpriteBatch& sprites,
                                TextureCache& textures, FrameCounters& counters) {
    const Object& eye = camera.object();
    // All quads share the camera's own axes, so they lie parallel to the screen.
    const Vec3 right = eye.right(), up = eye.up();
    const Frustum frustum(viewProjection);
    bool begun = false;
    // Runs at the first quad that is needed, so a view without effects changes no state and sends
    // no batch.
    auto begin = [&] {
        if (begun) return;
        begun = true;
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        sprites.begin(viewProjection, counters);
    };
    auto quad = [&](const Vec3& at, Vec2 size, const Vec4& color) {
        const Vec3 r = right * (size.x * 0.5f), u = up * (size.y * 0.5f);
        sprites.quad(at - r - u, at + r - u, at + r + u, at - r + u, {0, 0}, {1, 1}, color);
    };
    for (Billboard* b : engine_->live<Billboard>()) {
        if (!b->isActiveAndEnabled() || !onLayer(camera.cullingMask, b->object().layer)) continue;
        const Vec3 at = b->object().position();
        const Vec2 size = b->size * Vec2(b->object().lossyScale());
        // The longer side serves as the radius. It covers the quad, whose half diagonal is at most
        // 0.71 of it: a 2 by 2 quad reaches 1.41 from its centre.
        if (!frustum.sees(at, std::max(size.x, size.y))) continue;
        begin();
        sprites.setTexture(b->texture ? textures.get(b->texture) : textures.softDot());
        quad(at, size, b->color);
    }
    // Emitters have no frustum test of their own here; particles out of view are left to the GPU's
    // clipping.
    for (ParticleEmitter* p : engine_->live<ParticleEmitter>()) {
        if (!p->isActiveAndEnabled() || p->particles().empty() ||
            !onLayer(camera.cullingMask, p->object().layer))
            continue;
        begin();
        sprites.setTexture(p->texture ? textures.get(p->texture) : textures.softDot());
        for (const ParticleEmitter::Particle& particle : p->particles()) {
            // The share of its life a particle has spent: age 1 of 4 gives 0.25, and a size going
            // from 2 to 6 is then 3. The lower bound keeps a lifetime of 0 from dividing by zero,
            // and older particles hold their end values.
            const float t = std::clamp(particle.age / std::max(p->lifetime, 1e-4f), 0.0f, 1.0f);
            const float size = p->startSize + (p->endSize - p->startSize) * t;
            quad(particle.position, {size, size}, p->startColor + (p->endColor - p->startColor) * t);
        }
    }
    // The batch ends and the state is put back only if begin() ran.
    if (!begun) return;
    sprites.end();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace qt
