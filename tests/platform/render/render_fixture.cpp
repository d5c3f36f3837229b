/*
 * Builds small scenes in a real window and reads the drawn pixels back from a PNG. A test calls
 * open first, which sets up the window and hands the renderer to the engine; cameras and meshes
 * then become engine objects, and each frame call steps the engine, saves a screenshot and loads
 * it. Errors logged along the way are collected to explain a failed open.
 */
#include "render_fixture.h"

#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/mesh_builder.h"

#include <algorithm>

namespace qt::test {
std::shared_ptr<MeshData> squareMesh(float size, const Vec4& color) {
    auto m = std::make_shared<MeshData>();
    MeshBuilder b(*m);
    const float h = size / 2;
    // The two halves share the diagonal from (-h, -h) to (h, h); a size of 2 gives corners at -1
    // and 1.
    b.triangleFacing({-h, -h, 0}, {-h, h, 0}, {h, h, 0}, color, {0, 0, -1});
    b.triangleFacing({-h, -h, 0}, {h, h, 0}, {h, -h, 0}, color, {0, 0, -1});
    return m;
}

std::shared_ptr<MeshData> boxMesh(const Vec3& half, const Vec4& color) {
    auto m = std::make_shared<MeshData>();
    MeshBuilder(*m).box({0, 0, 0}, half, color);
    return m;
}

void RenderFixture::open(int width, int height) {
    engine.log.setSink([this](bool error, const std::string& line) {
        if (error) errors.push_back(line);
    });
    window = Window::open({width, height, false, false, "renderer test"}, engine.log);
    ASSERT_TRUE(window) << (errors.empty() ? "" : errors.back());
    window->keepLastFrame(true);
    // Polling comes before the size check because it passes the window's state to the engine's
    // input.
    window->pollEvents(engine);
    ASSERT_EQ(engine.input.screenWidth(), width);
    std::unique_ptr<Renderer> made = Renderer::create(engine, *window);
    ASSERT_TRUE(made) << (errors.empty() ? "" : errors.back());
    // The engine owns the renderer from here on; the member is only a borrowed pointer, cleared
    // after shutdown.
    renderer = &engine.adoptSystem(std::move(made));
}

void RenderFixture::TearDown() {
    engine.shutdown(); // the renderer with it, while its window is open
    renderer = nullptr;
    window.reset();
}

Camera* RenderFixture::camera(const std::string& name, float depth, Camera::Clear clear,
                              const Vec4& background) {
    auto* c = engine.createObject(name)->add<Camera>();
    c->depth = depth;
    c->clearFlags = clear;
    c->backgroundColor = background;
    return c;
}

MeshRenderer* RenderFixture::place(const std::shared_ptr<MeshData>& mesh, const Vec3& at, bool lit) {
    Object* o = engine.createObject("mesh");
    o->setPosition(at);
    auto* r = o->add<MeshRenderer>();
    // The mesh may be null here, for tests that set one on the returned component before the next
    // frame.
    r->mesh = mesh;
    r->material.lit = lit;
    return r;
}

PngImage RenderFixture::frame() {
    engine.runFrame(1.0 / 60);
    // Named after the running test, so a later frame of the same test overwrites the file; the
    // image is read back before that can happen.
    const std::string path = std::string(QT_BINARY_DIR) + "/render_test_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    EXPECT_TRUE(window->screenshot(path));
    return readPng(path);
}

Rgb RenderFixture::pixelAt(const PngImage& image, const Camera& c, const Vec3& world) const {
    const Vec3 p = c.worldToScreenPoint(world, image.width, image.height);
    const int x = std::clamp(int(p.x), 0, image.width - 1);
    // Screen points count y from the bottom and image rows from the top: in 240 rows, y = 0
    // becomes row 239. Clamping gives a point outside the view the nearest edge pixel.
    const int y = std::clamp(image.height - 1 - int(p.y), 0, image.height - 1);
    return image.pixel(x, y);
}

} // namespace qt::test
