// The terrain's coarser levels, as the renderer picks them by their size on screen: through the
// deepest scope (1.5 degrees) at the far end of each Hunt path, and in the unscoped view, the
// picture matches the one drawn at full detail; a wide view still draws fewer triangles.
#include "art/landscape.h"
#include "platform/core/output_settings.h"
#include "platform/render/environment.h"
#include "render_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qt {
namespace {

constexpr int kPieceCells = 25;
constexpr float kEyeHeight = 1.7f;

// Pixels whose colour differs by more than `threshold` in some channel, as a share of all.
double differingShare(const test::PngImage& a, const test::PngImage& b, int threshold) {
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 1;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > threshold) {
                ++differing;
                break;
            }
    return double(differing) / double(a.rgba.size() / 4);
}

class TerrainDetailTest : public test::RenderFixture {
  protected:
    void SetUp() override {
        open(640, 360);
        const HeightField field = art::makeValleyHeightField();
        for (int z = 0; z < field.rows - 1; z += kPieceCells)
            for (int x = 0; x < field.columns - 1; x += kPieceCells) {
                MeshRenderer* r = place(
                    std::make_shared<MeshData>(art::terrainPiece(field, x, z, kPieceCells).mesh), {0, 0, 0});
                for (int step : {2, 4, 8, kPieceCells}) {
                    art::TerrainLevel level = art::terrainPiece(field, x, z, kPieceCells, step);
                    r->coarser.push_back({std::make_shared<MeshData>(std::move(level.mesh)), level.error});
                }
                pieces.push_back(r);
            }
        eye = art::vantagePoint(field) + Vec3(0, kEyeHeight, 0);
        view = camera("view", 0, Camera::Clear::SolidColor, {0.5f, 0.6f, 0.8f, 1});
        view->object().setPosition(eye);
        view->farClip = 2400;
        // The valley's haze at the High preset: far slopes keep most of their colour.
        auto* air = engine.createObject("Environment")->add<Environment>();
        air->fogStart = 150;
        air->fogEnd = 2300;
    }

    struct Pictures {
        test::PngImage levels, full;
        std::int64_t levelTriangles = 0, fullTriangles = 0;
    };
    // The view at the output's error allowance, then every piece at full detail.
    Pictures both() {
        Pictures p;
        engine.output.terrainErrorPixels = 1;
        p.levels = frame();
        p.levelTriangles = renderer->stats().triangles;
        engine.output.terrainErrorPixels = 0;
        p.full = frame();
        p.fullTriangles = renderer->stats().triangles;
        return p;
    }

    std::vector<MeshRenderer*> pieces;
    Vec3 eye{0};
    Camera* view = nullptr;
};

// The path's point farthest from the rifle, on the ground.
std::vector<Vec3> farEndsOfHuntPaths(const Vec3& eye) {
    std::ifstream in(std::string(QT_SOURCE_DIR) + "/scenes/world/hunt_paths.json");
    const nlohmann::json paths = nlohmann::json::parse(in, nullptr, false);
    const HeightField field = art::makeValleyHeightField();
    std::vector<Vec3> ends;
    if (paths.is_discarded()) return ends;
    for (const auto& path : paths["paths"]) {
        Vec3 far{0};
        float farthest = -1;
        for (const auto& p : path["points"]) {
            if (!p.is_array()) continue; // "player": the attack paths' end at the rifle
            const Vec3 at{float(p[0]), 0, float(p[1])};
            const float d = glm::distance(Vec2(at.x, at.z), Vec2(eye.x, eye.z));
            if (d > farthest) farthest = d, far = at;
        }
        far.y = field.sample(far.x, far.z) + 1;
        ends.push_back(far);
    }
    return ends;
}

// Tolerance: at most 0.5 % of the pixels differ by more than 24 of 255 in a channel (a facet's
// shade on a ridge's outline), whatever the magnification.
TEST_F(TerrainDetailTest, ScopeAtTheFarEndOfEachHuntPathShowsFullDetail) {
    const std::vector<Vec3> ends = farEndsOfHuntPaths(eye);
    ASSERT_GE(ends.size(), 3u);
    view->fieldOfView = 1.5f;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE("path " + std::to_string(i + 1));
        view->object().setRotation(lookRotation(ends[i] - eye));
        const Pictures p = both();
        const double share = differingShare(p.levels, p.full, 24);
        std::printf("path %zu: %.4f %% of the pixels differ, %lld of %lld triangles\n", i + 1, share * 100,
                    static_cast<long long>(p.levelTriangles), static_cast<long long>(p.fullTriangles));
        EXPECT_LE(share, 0.005);
        EXPECT_LE(p.levelTriangles, p.fullTriangles);
    }
}

TEST_F(TerrainDetailTest, UnscopedViewMatchesFullDetailWithFewerTriangles) {
    view->fieldOfView = 60;
    view->object().setRotation(lookRotation(Vec3(0, -0.12f, 1)));
    const Pictures p = both();
    const double share = differingShare(p.levels, p.full, 24);
    std::printf("unscoped: %.4f %% of the pixels differ, %lld of %lld triangles\n", share * 100,
                static_cast<long long>(p.levelTriangles), static_cast<long long>(p.fullTriangles));
    EXPECT_LE(share, 0.005);
    EXPECT_LT(p.levelTriangles, p.fullTriangles * 9 / 10);
}

// Coarser levels meet their neighbours without a crack: looking along the ground over many
// boundaries between levels, the clear colour shows through nowhere below the horizon.
TEST_F(TerrainDetailTest, LevelsMeetWithoutCracks) {
    view->fieldOfView = 60;
    for (const float errorPixels : {2.0f, 4.0f, 8.0f})
        for (const float down : {0.2f, 0.35f}) {
            view->object().setRotation(lookRotation(Vec3(0, -down, 1)));
            engine.output.terrainErrorPixels = errorPixels;
            const test::PngImage image = frame();
            int sky = 0;
            for (int y = image.height / 2; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    sky += image.pixel(x, y) == test::Rgb{128, 153, 204};
            EXPECT_EQ(sky, 0) << errorPixels << " pixels allowed, looking " << down << " down";
        }
}

} // namespace
} // namespace qt
