#include "platform/core/behaviour.h"
#include "platform/core/gui.h"
#include "platform/core/mesh_builder.h"
#include "platform/core/output_settings.h"
#include "platform/render/environment.h"
#include "render_fixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace qt {
namespace {

using test::Rgb;

constexpr Vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class RendererTest : public test::RenderFixture {
  protected:
    void SetUp() override { open(320, 240); }
};

// Fifty copies of two meshes are two draw calls, and every copy's triangles are drawn.
TEST_F(RendererTest, RepeatedMeshesCostOneDrawCallPerMeshKind) {
    camera("view", 0, Camera::Clear::SolidColor);
    const auto cube = test::boxMesh({0.2f, 0.2f, 0.2f}, kRed);
    const auto square = test::squareMesh(0.3f, kGreen);
    std::vector<MeshRenderer*> cubes;
    for (int i = 0; i < 30; ++i)
        cubes.push_back(place(cube, {float(i % 6) - 2.5f, float(i / 6) - 2, 12}));
    for (int i = 0; i < 20; ++i)
        place(square, {float(i % 5) - 2, float(i / 5) - 2, 10});
    frame();
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_EQ(renderer->stats().triangles, 30 * 12 + 20 * 2);

    for (int i = 0; i < 10; ++i)
        cubes[std::size_t(i)]->setEnabled(false);
    place(cube, {0, 0, -5}); // behind the camera: not drawn
    frame();
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_EQ(renderer->stats().triangles, 20 * 12 + 20 * 2);
}

// A rifle camera draws over the view camera; a camera of higher depth with its own clear
// replaces both; a disabled camera draws nothing; each uses its own field of view.
TEST_F(RendererTest, CamerasDrawByDepthWithTheirOwnFieldOfViewClearAndEnable) {
    Camera* view = camera("view", 0, Camera::Clear::SolidColor, kRed);
    view->cullingMask = ~(1u << 8);
    Camera* rifle = camera("rifle", 1, Camera::Clear::DepthOnly);
    rifle->cullingMask = 1u << 8;
    MeshRenderer* gun = place(test::squareMesh(1, kGreen), {0, 0, 10});
    gun->object().layer = 8;

    test::PngImage shot = frame();
    EXPECT_EQ(shot.pixel(160, 120), (Rgb{0, 255, 0})) << "the rifle camera draws its layer over the view";
    EXPECT_EQ(shot.pixel(5, 5), (Rgb{255, 0, 0})) << "the view camera's clear shows around it";
    EXPECT_EQ(shot.pixel(160 + 40, 120), (Rgb{255, 0, 0})) << "at 60 degrees the square is small";

    rifle->fieldOfView = 10; // zoomed in, the square fills the middle
    shot = frame();
    EXPECT_EQ(shot.pixel(160 + 40, 120), (Rgb{0, 255, 0}));

    rifle->setEnabled(false);
    shot = frame();
    EXPECT_EQ(shot.pixel(160, 120), (Rgb{255, 0, 0})) << "a disabled camera draws nothing";

    rifle->setEnabled(true);
    camera("action", 2, Camera::Clear::SolidColor, kBlue)->cullingMask = 0;
    shot = frame();
    EXPECT_EQ(shot.pixel(160, 120), (Rgb{0, 0, 255})) << "a later camera with its own clear replaces both";
}

// Seen from above, a ground plane lit by a high sun is darker where a box blocks the sun.
TEST_F(RendererTest, TheSunsShadowFallsWhereItCannotSee) {
    Camera* eye = camera("eye", 0, Camera::Clear::SolidColor);
    eye->object().setPosition({0, 20, 0});
    eye->object().setEulerAngles({90, 0, 0});
    Object* sun = engine.createObject("sun");
    sun->setEulerAngles({60, 0, 0}); // shining down towards +z
    auto* light = sun->add<Light>();
    light->castsShadows = true;

    auto ground = std::make_shared<MeshData>(*test::boxMesh({20, 0.05f, 20}, {0.8f, 0.8f, 0.8f, 1}));
    place(ground, {0, -0.05f, 0}, true);
    place(test::boxMesh({0.6f, 0.6f, 0.6f}, {0.8f, 0.8f, 0.8f, 1}), {0, 4, 0}, true);
    const test::PngImage shot = frame();
    const float shadowZ = 4 / std::tan(60 * kDeg2Rad);
    const Rgb shaded = pixelAt(shot, *eye, {0, 0, shadowZ});
    const Rgb sunlit = pixelAt(shot, *eye, {0, 0, -shadowZ});
    EXPECT_LT(shaded.r + 40, sunlit.r) << "shadow " << shaded.r << " sunlit " << sunlit.r;
    EXPECT_GT(shaded.r, 0) << "the ambient light still reaches the shadow";
}

// Meshes wholly out of the shadow map's reach are drawn without reading it, sunlit as a mesh in
// its reach that nothing shades.
TEST_F(RendererTest, BeyondTheShadowMapsReachMeshesAreSunlitAsInIt) {
    Camera* eye = camera("eye", 0, Camera::Clear::SolidColor);
    auto* environment = engine.createObject("air")->add<Environment>();
    environment->fog = false;
    environment->shadowDistance = 10;                       // 10 m ahead of the eye at most
    auto* light = engine.createObject("sun")->add<Light>(); // shining along the view
    light->castsShadows = true;
    const Vec4 grey{0.5f, 0.5f, 0.5f, 1};
    place(test::squareMesh(1, grey), {-1, 0, 4}, true);
    place(test::squareMesh(16, grey), {16, 0, 60}, true);
    const test::PngImage shot = frame();
    const Rgb near = pixelAt(shot, *eye, {-1, 0, 4}), far = pixelAt(shot, *eye, {16, 0, 60});
    EXPECT_GT(near.r, 0);
    EXPECT_LE(std::abs(near.r - far.r) + std::abs(near.g - far.g) + std::abs(near.b - far.b), 3)
        << "near " << near.r << " far " << far.r;
}

TEST_F(RendererTest, FogFadesDistantThingsIntoItsColour) {
    camera("view", 0, Camera::Clear::SolidColor);
    auto* environment = engine.createObject("air")->add<Environment>();
    environment->fogColor = {1, 0, 1};
    environment->fogStart = 5;
    environment->fogEnd = 40;
    place(test::squareMesh(0.4f, kGreen), {-0.5f, 0, 3});
    place(test::squareMesh(120, kGreen), {0, 0, 60});
    const test::PngImage shot = frame();
    EXPECT_EQ(shot.pixel(125, 120), (Rgb{0, 255, 0})) << "near: no fog";
    EXPECT_EQ(shot.pixel(300, 120), (Rgb{255, 0, 255})) << "past the fog's end: all fog";
}

// A point light lights a face a pixel at a time: in front of the middle of a wall whose corners it
// cannot reach, it brightens the middle only; switched off, the wall is all ambient again.
TEST_F(RendererTest, APointLightBrightensTheMiddleOfAWallItsCornersAreOutOfReachOf) {
    camera("view", 0, Camera::Clear::SolidColor);
    auto* environment = engine.createObject("air")->add<Environment>();
    environment->ambientColor = {0.2f, 0.2f, 0.2f};
    environment->fog = false;
    place(test::squareMesh(40, {1, 1, 1, 1}), {0, 0, 10}, true);
    Object* bulb = engine.createObject("bulb");
    bulb->setPosition({0, 0, 8});
    auto* light = bulb->add<Light>();
    light->kind = Light::Kind::Point;
    light->range = 6;

    const test::PngImage lit = frame();
    const Rgb middle = lit.pixel(160, 120), corner = lit.pixel(5, 5);
    EXPECT_GT(middle.r, corner.r + 100) << "middle " << middle.r << ", corner " << corner.r;
    EXPECT_NEAR(corner.r, 51, 2) << "the ambient light alone";

    light->setEnabled(false);
    const test::PngImage dark = frame();
    EXPECT_NEAR(dark.pixel(160, 120).r, 51, 2);
    EXPECT_EQ(dark.pixel(5, 5), corner);
}

// The mean column of the green pixels in row y; -1 when there are none.
float greenColumn(const test::PngImage& image, int y, int fromX, int toX) {
    int sum = 0, count = 0;
    for (int x = fromX; x < toX; ++x)
        if (const Rgb p = image.pixel(x, y); p.g > 200 && p.r < 60) sum += x, ++count;
    return count ? float(sum) / float(count) : -1.0f;
}

// Two copies of one post, one swaying and one still, in one draw call: the swaying one's top
// moves with the wind, back and forth over game time, while its foot and the still copy stay.
TEST_F(RendererTest, SwayingMeshesBendInTheWindFromTheirFootInTheSameDrawCall) {
    camera("view", 0, Camera::Clear::SolidColor);
    engine.createObject("air")->add<Environment>()->wind = {1, 0};
    auto post = std::make_shared<MeshData>();
    MeshBuilder(*post).box({0, 1, 0}, {0.1f, 1, 0.1f}, kGreen); // 2 m tall, its origin at its foot
    place(post, {-1.5f, -1, 10})->material.sway = 0.1f;         // 40 cm at the top at full gust
    place(post, {1.5f, -1, 10});
    const int topRow = 120 - 17, footRow = 120 + 17; // about 0.8 m above and below the view's middle
    float leftTopLow = 1e9f, leftTopHigh = -1e9f;
    for (int i = 0; i < 20; ++i) {
        const test::PngImage shot = frame();
        if (i == 0) {
            EXPECT_EQ(renderer->stats().drawCalls, 1);
        }
        for (int k = 0; k < 5; ++k)
            engine.runFrame(1.0 / 60); // a tenth of a second between looks
        const float top = greenColumn(shot, topRow, 0, 160), foot = greenColumn(shot, footRow, 0, 160);
        ASSERT_GE(top, 0);
        EXPECT_NEAR(foot, 160 - 1.5f * 20.8f, 2.0f) << "the foot stays put";
        EXPECT_NEAR(greenColumn(shot, topRow, 160, 320), 160 + 1.5f * 20.8f, 1.0f) << "the still copy";
        leftTopLow = std::min(leftTopLow, top);
        leftTopHigh = std::max(leftTopHigh, top);
    }
    EXPECT_GT(leftTopHigh - leftTopLow, 3.0f) << "the top swings to and fro";
    EXPECT_GT(leftTopHigh, 160 - 1.5f * 20.8f + 2.0f) << "downwind, along +x";
}

// The touch controls render their foreground camera in the GUI pass, over what they drew.
class GuiPainter : public Behaviour {
    QT_COMPONENT(GuiPainter)
    std::shared_ptr<Texture> red = [] {
        auto t = std::make_shared<Texture>();
        t->width = t->height = 1;
        t->rgba = {255, 0, 0, 255};
        return t;
    }();
    Handle<Camera> foreground;
    void onGui() override {
        engine().gui.drawTexture({10, 20, 100, 40}, red);
        if (engine().gui.pass() == Gui::Pass::Repaint && foreground) Renderer::renderCameraInGui(*foreground);
    }
};

TEST_F(RendererTest, GuiTexturesAreInPixelsFromTheTopLeftAndACameraCanDrawOverThem) {
    camera("view", 0, Camera::Clear::SolidColor);
    auto* painter = engine.createObject("controls")->add<GuiPainter>();
    test::PngImage shot = frame();
    EXPECT_EQ(shot.pixel(15, 25), (Rgb{255, 0, 0}));
    EXPECT_EQ(shot.pixel(105, 55), (Rgb{255, 0, 0}));
    EXPECT_EQ(shot.pixel(15, 65), (Rgb{0, 0, 0}));
    EXPECT_EQ(shot.pixel(115, 25), (Rgb{0, 0, 0}));

    Camera* foreground = camera("foreground", 5, Camera::Clear::DepthOnly);
    foreground->setEnabled(false);                 // drawn only when asked for
    foreground->object().setPosition({0, 0, -10}); // the square fills its view
    place(test::squareMesh(60, kBlue), {0, 0, 10});
    painter->foreground = Handle<Camera>(foreground);
    shot = frame();
    EXPECT_EQ(shot.pixel(15, 25), (Rgb{0, 0, 255})) << "the foreground camera is over the GUI texture";
}

// A one-channel texture (a font's atlas) draws white, its channel the alpha over what is below.
class CoveragePainter : public Behaviour {
    QT_COMPONENT(CoveragePainter)
    std::shared_ptr<Texture> coverage = [] {
        auto t = std::make_shared<Texture>();
        t->width = 2;
        t->height = 1;
        t->channels = 1;
        t->mipmaps = false;
        t->rgba = {255, 0};
        return t;
    }();
    void onGui() override { engine().gui.drawTexture({0, 0, 200, 40}, coverage); }
};

TEST_F(RendererTest, OneChannelTexturesDrawWhiteWithTheirChannelAsAlpha) {
    camera("view", 0, Camera::Clear::SolidColor);
    engine.createObject("text")->add<CoveragePainter>();
    const test::PngImage shot = frame();
    EXPECT_EQ(shot.pixel(5, 20), (Rgb{255, 255, 255})) << "full coverage";
    EXPECT_EQ(shot.pixel(195, 20), (Rgb{0, 0, 0})) << "none: the background";
    const Rgb middle = shot.pixel(100, 20);
    EXPECT_GT(middle.r, 40);
    EXPECT_LT(middle.r, 215);
    EXPECT_EQ(middle.r, middle.b) << "grey, not red";
}

// A render-only texture's pixels go once the renderer holds its copy, and it is still drawn, frame
// after frame; one given without pixels has them made once, when first drawn; a texture others
// may read keeps them.
class RenderOnlyPainter : public Behaviour {
    QT_COMPONENT(RenderOnlyPainter)
    static Texture white() {
        Texture t;
        t.width = t.height = 4;
        t.channels = 1;
        t.rgba.assign(16, 255);
        return t;
    }
    static Texture unmade() {
        Texture t = white();
        t.rgba.clear();
        return t;
    }
    int made = 0;
    std::shared_ptr<const Texture> drawnOnly = renderOnlyTexture(white());
    std::shared_ptr<const Texture> madeWhenDrawn = renderOnlyTexture(unmade(), [this] {
        ++made;
        return std::vector<std::uint8_t>(16, 0); // clear: the background shows, where white is the fallback
    });
    std::shared_ptr<const Texture> kept = std::make_shared<const Texture>(white());
    void onGui() override {
        engine().gui.drawTexture({0, 0, 100, 40}, drawnOnly);
        engine().gui.drawTexture({100, 60, 100, 40}, madeWhenDrawn);
        engine().gui.drawTexture({200, 0, 100, 40}, kept);
    }
};

TEST_F(RendererTest, RenderOnlyTexturesLetTheirPixelsGoAndStillDraw) {
    camera("view", 0, Camera::Clear::SolidColor);
    auto* painter = engine.createObject("textures")->add<RenderOnlyPainter>();
    EXPECT_EQ(painter->made, 0) << "not before it is drawn";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const test::PngImage shot = frame();
        EXPECT_EQ(shot.pixel(50, 20), (Rgb{255, 255, 255})) << "the render-only texture";
        EXPECT_EQ(shot.pixel(250, 20), (Rgb{255, 255, 255})) << "the kept one";
        EXPECT_EQ(shot.pixel(150, 20), (Rgb{0, 0, 0}));
        EXPECT_EQ(shot.pixel(150, 80), (Rgb{0, 0, 0})) << "the made one, clear";
        EXPECT_EQ(painter->made, 1);
        EXPECT_EQ(painter->drawnOnly->rgba.capacity(), 0u) << "the memory itself is given back";
        EXPECT_EQ(painter->madeWhenDrawn->rgba.capacity(), 0u);
        EXPECT_EQ(painter->kept->rgba.size(), 16u);
    }
}

// The scene drawn at a share of the window's pixels and scaled up: it covers the same part of the
// window (its edges blended by the scaling), while the HUD over it keeps its exact pixels. A scale
// outside 0.5..1 (or not a number) is held to that range.
TEST_F(RendererTest, RenderScaleShrinksTheSceneButNotTheHud) {
    camera("view", 0, Camera::Clear::SolidColor);
    place(test::squareMesh(3, kRed), {0.7f, 0.3f, 10});
    engine.createObject("controls")->add<GuiPainter>();
    struct Case {
        float scale;
        bool scaled;
    };
    for (const Case c :
         {Case{1, false}, Case{0.5f, true}, Case{0.2f, true}, Case{2, false}, Case{std::nanf(""), false}}) {
        SCOPED_TRACE("render scale " + std::to_string(c.scale));
        engine.output.renderScale = c.scale;
        const test::PngImage shot = frame();
        EXPECT_EQ(shot.pixel(160 + 22, 120 - 10), (Rgb{255, 0, 0})) << "inside the square";
        EXPECT_EQ(shot.pixel(300, 200), (Rgb{0, 0, 0})) << "beside it";
        EXPECT_EQ(shot.pixel(10, 20), (Rgb{255, 0, 0})) << "the HUD's first pixel";
        EXPECT_EQ(shot.pixel(109, 59), (Rgb{255, 0, 0})) << "the HUD's last pixel";
        EXPECT_EQ(shot.pixel(9, 20), (Rgb{0, 0, 0}));
        EXPECT_EQ(shot.pixel(110, 59), (Rgb{0, 0, 0}));
        EXPECT_EQ(shot.distinctColours() > 2, c.scaled) << "blended edges only when scaled";
    }
}

// Two faces of a square that share their diagonal's corners each keep their own colour up to it.
TEST_F(RendererTest, FacesSharingCornersKeepTheirOwnColour) {
    camera("view", 0, Camera::Clear::SolidColor);
    auto m = std::make_shared<MeshData>();
    MeshBuilder b(*m);
    b.triangleFacing({-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, kRed, {0, 0, -1});
    b.triangleFacing({1, 1, 0}, {1, -1, 0}, {-1, 1, 0}, kGreen, {0, 0, -1});
    place(m, {0, 0, 4});
    const test::PngImage shot = frame();
    int red = 0, green = 0, other = 0;
    for (int y = 95; y < 145; ++y)
        for (int x = 135; x < 185; ++x) {
            const int side = (x - 160) + (120 - y); // above the diagonal from bottom right to top left
            if (std::abs(side) < 3) continue;
            const Rgb p = shot.pixel(x, y);
            (p == (side < 0 ? Rgb{255, 0, 0} : Rgb{0, 255, 0}) ? (side < 0 ? red : green) : other)++;
        }
    EXPECT_GT(red, 500);
    EXPECT_GT(green, 500);
    EXPECT_EQ(other, 0);
}

// A render-only mesh's arrays go once the renderer holds its copy, and it is still drawn, frame
// after frame; a mesh that others may read (a collider's) keeps them.
TEST_F(RendererTest, RenderOnlyMeshesLetTheirArraysGoAndStillDraw) {
    camera("view", 0, Camera::Clear::SolidColor);
    const std::shared_ptr<const MeshData> drawnOnly = renderOnlyMesh(*test::squareMesh(2, kRed));
    place(nullptr, {-1.5f, 0, 10})->mesh = drawnOnly;
    const auto shared = test::squareMesh(2, kGreen);
    place(shared, {1.5f, 0, 10});
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const test::PngImage shot = frame();
        EXPECT_EQ(shot.pixel(160 - 20, 120), (Rgb{255, 0, 0}));
        EXPECT_EQ(shot.pixel(160 + 20, 120), (Rgb{0, 255, 0}));
        EXPECT_EQ(renderer->stats().triangles, 4);
        EXPECT_TRUE(drawnOnly->vertices.empty() && drawnOnly->indices.empty());
        EXPECT_EQ(drawnOnly->vertices.capacity(), 0u) << "the memory itself is given back";
        EXPECT_FALSE(shared->vertices.empty() || shared->indices.empty());
    }
}

// A mesh with more vertices than 16-bit indices count (every face of a fine grid its own shade of
// red) draws whole: every pixel of the square it fills is red.
TEST_F(RendererTest, MeshesPastSixtyFiveThousandVerticesDrawWhole) {
    camera("view", 0, Camera::Clear::SolidColor);
    auto m = std::make_shared<MeshData>();
    MeshBuilder b(*m);
    constexpr int kCells = 200;
    const float cell = 2.0f / kCells;
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            const float x = -1 + float(i) * cell, y = -1 + float(j) * cell;
            const Vec4 shade{0.6f + 0.4f * float((i + j) % 2), 0, 0, 1};
            b.triangleFacing({x, y, 0}, {x, y + cell, 0}, {x + cell, y + cell, 0}, shade, {0, 0, -1});
            b.triangleFacing({x, y, 0}, {x + cell, y + cell, 0}, {x + cell, y, 0},
                             shade * Vec4(0.9f, 1, 1, 1), {0, 0, -1});
        }
    place(m, {0, 0, 4});
    const test::PngImage shot = frame();
    EXPECT_EQ(renderer->stats().triangles, 2 * kCells * kCells);
    int wrong = 0;
    for (int y = 75; y <= 165; y += 3)
        for (int x = 115; x <= 205; x += 3)
            if (const Rgb p = shot.pixel(x, y); p.r < 120 || p.g != 0 || p.b != 0) ++wrong;
    EXPECT_EQ(wrong, 0);
}

// A render-only mesh that can be made again lets its arrays go before it is drawn and is made
// only when a camera first draws that form of it: one behind the camera never, a piece whose
// coarse level is drawn not at full detail, and each drawn form once.
TEST_F(RendererTest, MeshesThatCanBeMadeAgainAreMadeWhenFirstDrawn) {
    camera("view", 0, Camera::Clear::SolidColor);
    std::map<std::string, int> made;
    const auto madeAgain = [&made](const std::string& name, const Vec4& color) {
        return renderOnlyMesh(*test::squareMesh(2, color), [&made, name, color] {
            ++made[name];
            return *test::squareMesh(2, color);
        });
    };
    place(nullptr, {-1.5f, 0, 10})->mesh = madeAgain("one form", kRed);
    MeshRenderer* piece = place(nullptr, {1.5f, 0, 10});
    piece->mesh = madeAgain("full detail", kGreen);
    piece->coarser.push_back({madeAgain("coarse", kBlue), 0.0f}); // strays by nothing: always chosen
    const auto behind = madeAgain("behind", kRed);
    place(nullptr, {0, 0, -10})->mesh = behind;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const test::PngImage shot = frame();
        EXPECT_EQ(shot.pixel(160 - 20, 120), (Rgb{255, 0, 0}));
        EXPECT_EQ(shot.pixel(160 + 20, 120), (Rgb{0, 0, 255}));
        EXPECT_EQ(made, (std::map<std::string, int>{{"one form", 1}, {"coarse", 1}}));
        EXPECT_TRUE(behind->vertices.empty() && piece->mesh->vertices.empty()) << "arrays go undrawn";
    }
}

// A software renderer takes a frame of many triangles as several scenes: across them the depth
// test still hides what lies behind, and every triangle of every scene is drawn.
TEST_F(RendererTest, AFrameOfManyTrianglesKeepsItsDepthAndEveryTriangle) {
    Camera* eye = camera("view", 0, Camera::Clear::SolidColor);
    constexpr int kStrips = 6, kCells = 60; // 43,200 triangles in six meshes
    for (int i = 0; i < kStrips; ++i) {
        auto strip = std::make_shared<MeshData>();
        MeshBuilder b(*strip);
        const float cell = 2.0f / kCells, x0 = -6.0f + 2.0f * float(i);
        for (int u = 0; u < kCells; ++u)
            for (int v = 0; v < kCells; ++v) {
                const float x = x0 + float(u) * cell, y = -3.0f + 3.0f * float(v) * cell;
                b.quad({x, y, 0}, {x, y + 3 * cell, 0}, {x + cell, y + 3 * cell, 0}, {x + cell, y, 0}, kRed);
            }
        place(strip, {0, 0, 10});
    }
    place(test::squareMesh(1, kGreen), {0, 0, 5});
    // Blended after every opaque mesh, so in the frame's last scene: behind the wall, hidden.
    place(test::squareMesh(14, kBlue), {0, 0, 15})->material.color.a = 0.99f;
    const test::PngImage shot = frame();
    ASSERT_GE(renderer->stats().triangles, kStrips * kCells * kCells * 2);

    EXPECT_EQ(pixelAt(shot, *eye, {0, 0, 5}), (Rgb{0, 255, 0})) << "the near square in front of the wall";
    int notRed = 0;
    for (float x = -5.9f; x < 5.9f; x += 0.1f)
        for (float y = -2.9f; y < 2.9f; y += 0.1f)
            if (std::abs(x) > 1.1f || std::abs(y) > 1.1f) // around where the square hides it
                notRed += pixelAt(shot, *eye, {x, y, 10}) != (Rgb{255, 0, 0});
    EXPECT_EQ(notRed, 0) << "the wall is whole and hides what lies behind it";
}

} // namespace
} // namespace qt
