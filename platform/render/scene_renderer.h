#pragma once
// The 3D part of a frame: the sun's shadow map, then each camera's sky, meshes (one instanced
// draw per mesh kind), billboards and particles, lit by the sun, the ambient light and up to
// four spot or point lights, under the scene's distance fog.

#include "platform/core/math.h"
#include "platform/render/gl_program.h"
#include "platform/render/instance_data.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/scene_budget.h"
#include "platform/render/shaders.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <memory>
#include <vector>

namespace qt {

class Camera;
class Engine;
class Environment;
class Log;
class SpriteBatch;
class TextureCache;
struct FrameCounters;

class SceneRenderer {
  public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(Log& log);
    // 1. What the frame draws: mesh renderers, lights and the environment, once per frame.
    void collect(Engine& engine);
    // 2. The sun's shadow map around the view of `camera`.
    void renderShadows(const Camera& camera, FrameCounters& counters);
    void sizeShadowMap(int size);
    // 3. One camera into the bound target, of `width` x `height` pixels.
    void renderCamera(const Camera& camera, int width, int height, SpriteBatch& sprites,
                      TextureCache& textures, FrameCounters& counters);
    void dropUnused() { meshes_.dropUnused(); }

  private:
    struct Item {
        const GpuMesh* mesh; // looked up: its copy may wait for the first draw
        const std::shared_ptr<const MeshData>* source;
        const std::vector<DetailLevel>* coarser; // nullptr: one level only
        Mat4 model;
        Vec4 color;
        Vec3 center; // world bounding sphere
        float radius;
        float sway;
        int layer;
        bool lit, transparent, castShadows;
    };
    struct Draw {
        const GpuMesh* mesh;
        bool lit, transparent, shaded; // shaded: where the shadow map reaches
        std::size_t first, count;
    };
    struct Spot {
        Vec3 position, direction, color;
        float range, cosHalfAngle;
    };
    enum class Pass { Shadow, Color };
    // What a camera's choice of detail levels depends on.
    struct LevelView {
        Vec3 eye;
        float pixelsPerRadian; // of the target's height over the vertical field of view
        float errorPixels;
    };

    void drawItems(const Mat4& viewProjection, std::uint32_t cullingMask, Pass pass, FrameCounters& counters,
                   const LevelView* levels = nullptr);
    const GpuMesh& level(const Item& item, const LevelView& view);
    void returnFreedArrays();
    void drawSky(const Mat4& viewProjection, FrameCounters& counters);
    void drawEffects(const Camera& camera, const Mat4& viewProjection, SpriteBatch& sprites,
                     TextureCache& textures, FrameCounters& counters);
    void setLighting(const Camera& camera, const Mat4& viewProjection);
    void setWind(GLint time, GLint wind) const;

    struct MeshProgram {
        GlProgram program;
        GLint viewProjection, shadowMatrix, lit, sunDirection, sunColor, ambient, shadows, shadowTaps,
            shadowMap, cameraPosition, fog, fogColor, fogRange, spotCount, spotPosition, spotDirection,
            spotColor, spotRangeCos, time, wind;
    };
    static bool buildMeshProgram(MeshProgram& m, bool spotLights, bool sunShadow, Log& log);
    // The variants for this frame's lights (spot and point lights are lit a pixel at a time), with
    // and without the shadow map's reads.
    const MeshProgram (&meshPrograms() const)[2] { return meshPrograms_[spots_.empty() ? 0 : 1]; }
    const MeshProgram& meshProgram(bool shaded) const {
        return meshPrograms_[spots_.empty() ? 0 : 1][shaded];
    }

    MeshProgram meshPrograms_[2][2]; // [without, with spot lights][without, with the sun's shadow]
    GlProgram shadowProgram_, skyProgram_;
    struct {
        GLint viewProjection, time, wind;
    } shadow_{};
    struct {
        GLint inverseViewProjection, eye, top, horizon, ground, sunDirection, sunColor;
    } sky_{};
    GLuint skyVertexArray_ = 0;
    GLuint instanceBuffer_ = 0;
    GLuint shadowTexture_ = 0, shadowFramebuffer_ = 0;
    int shadowMapSize_ = 0; // texels per side; follows the engine's output settings
    MeshCache meshes_;
    SceneBudget budget_;
    std::size_t freedArrayBytes_ = 0; // render-only arrays freed since their pages last went back

    // This frame's scene, kept between frames to avoid allocating.
    Engine* engine_ = nullptr;
    std::vector<Item> items_;
    std::vector<std::uint32_t> order_; // items by (transparent, mesh, lit)
    std::vector<InstanceData> instances_;
    std::vector<Draw> draws_;
    std::vector<Spot> spots_;
    const Environment* environment_ = nullptr;
    bool hasSun_ = false, sunShadows_ = false, shadowMapReady_ = false;
    bool skyPending_ = false; // this camera's sky, drawn once its opaque meshes are
    Vec3 eye_{0, 0, 0};       // this camera's position
    Vec3 toSun_{0.3f, 0.8f, -0.5f}, sunColor_{0, 0, 0};
    Mat4 shadowMatrix_{1.0f};
};

} // namespace qt
