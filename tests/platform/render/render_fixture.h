#pragma once
// A window, a renderer and an engine, with helpers to build small scenes and read the frame back.

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "png_file.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace qt::test {

// A square of side `size` in the z = 0 plane facing -z (towards a camera looking along +z).
std::shared_ptr<MeshData> squareMesh(float size, const Vec4& color);
// An axis-aligned box of the given half extents, faces outward.
std::shared_ptr<MeshData> boxMesh(const Vec3& half, const Vec4& color);

class RenderFixture : public ::testing::Test {
  protected:
    void TearDown() override;
    // Opens a w x h window with a renderer (fails the test when either cannot be made).
    void open(int width, int height);
    // A camera at the origin looking along +z.
    Camera* camera(const std::string& name, float depth, Camera::Clear clear,
                   const Vec4& background = {0, 0, 0, 1});
    MeshRenderer* place(const std::shared_ptr<MeshData>& mesh, const Vec3& at, bool lit = false);
    // Runs one frame and reads what it drew.
    PngImage frame();
    // The pixel (top-left origin) under a world point seen by `c`.
    Rgb pixelAt(const PngImage& image, const Camera& c, const Vec3& world) const;

    Engine engine;
    std::vector<std::string> errors;
    std::unique_ptr<Window> window;
    Renderer* renderer = nullptr; // the engine's
};

} // namespace qt::test
