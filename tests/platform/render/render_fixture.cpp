#include "render_fixture.h"

#include <algorithm>

namespace qt::test {
namespace {

// Flat-shaded triangle wound so its normal points along `outward` (clockwise seen from outside).
void triangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c, const Vec4& color, const Vec3& outward) {
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, c);
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = std::uint32_t(m.vertices.size());
    for (const Vec3& p : {a, b, c})
        m.vertices.push_back({p, n, color});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

} // namespace

std::shared_ptr<MeshData> squareMesh(float size, const Vec4& color) {
    auto m = std::make_shared<MeshData>();
    const float h = size / 2;
    triangle(*m, {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, color, {0, 0, -1});
    triangle(*m, {-h, -h, 0}, {h, h, 0}, {h, -h, 0}, color, {0, 0, -1});
    return m;
}

std::shared_ptr<MeshData> boxMesh(const Vec3& half, const Vec4& color) {
    auto m = std::make_shared<MeshData>();
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n(0), u(0), v(0);
            n[axis] = side;
            u[(axis + 1) % 3] = half[(axis + 1) % 3];
            v[(axis + 2) % 3] = half[(axis + 2) % 3];
            const Vec3 f = n * half[axis];
            triangle(*m, f - u - v, f - u + v, f + u + v, color, n);
            triangle(*m, f - u - v, f + u + v, f + u - v, color, n);
        }
    return m;
}

void RenderFixture::open(int width, int height) {
    engine.log.setSink([this](bool error, const std::string& line) {
        if (error) errors.push_back(line);
    });
    window = Window::open({width, height, false, false, "renderer test"}, engine.log);
    ASSERT_TRUE(window) << (errors.empty() ? "" : errors.back());
    window->keepLastFrame(true);
    window->pollEvents(engine);
    ASSERT_EQ(engine.input.screenWidth(), width);
    renderer = Renderer::create(engine, *window);
    ASSERT_TRUE(renderer) << (errors.empty() ? "" : errors.back());
    engine.addSystem(renderer.get());
}

void RenderFixture::TearDown() {
    if (renderer) engine.removeSystem(renderer.get());
    engine.shutdown();
    renderer.reset();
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
    r->mesh = mesh;
    r->material.lit = lit;
    return r;
}

PngImage RenderFixture::frame() {
    engine.runFrame(1.0 / 60);
    const std::string path = std::string(QT_BINARY_DIR) + "/render_test_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    EXPECT_TRUE(window->screenshot(path));
    return readPng(path);
}

Rgb RenderFixture::pixelAt(const PngImage& image, const Camera& c, const Vec3& world) const {
    const Vec3 p = c.worldToScreenPoint(world, image.width, image.height);
    const int x = std::clamp(int(p.x), 0, image.width - 1);
    const int y = std::clamp(image.height - 1 - int(p.y), 0, image.height - 1);
    return image.pixel(x, y);
}

} // namespace qt::test
