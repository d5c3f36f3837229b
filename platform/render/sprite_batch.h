#pragma once
// Textured, coloured triangles gathered on the CPU and drawn in as few calls as the texture
// changes allow: the UI, the immediate-mode GUI, billboards and particles all go through it.

#include "platform/core/math.h"
#include "platform/render/gl_program.h"

#include <epoxy/gl.h>
#include <vector>

namespace qt {

struct FrameCounters;
class Log;

struct SpriteVertex {
    Vec3 position;
    Vec2 uv; // (0, 0) is the texture's top left
    Vec4 color;
};

class SpriteBatch {
  public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    bool init(Log& log);
    void begin(const Mat4& projection, FrameCounters& counters);
    void setTexture(GLuint texture); // draws what was gathered when the texture changes
    // Applied to the positions of everything gathered from now on (a world-space canvas's units
    // into the world); identity by default and after begin.
    void setTransform(const Mat4& transform);
    void triangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c);
    // Corners counter-clockwise from the bottom left; uv0 is the top left of the texture area.
    void quad(const Vec3& bottomLeft, const Vec3& bottomRight, const Vec3& topRight, const Vec3& topLeft,
              Vec2 uv0, Vec2 uv1, const Vec4& color);
    // An axis-aligned screen rectangle (pixels, origin bottom left).
    void rect(float x, float y, float w, float h, Vec2 uv0, Vec2 uv1, const Vec4& color);
    void end();

  private:
    void flush();

    GlProgram program_;
    GLint projectionUniform_ = -1;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
    GLuint texture_ = 0;
    Mat4 transform_{1.0f};
    bool transformed_ = false;
    std::vector<SpriteVertex> vertices_;
    FrameCounters* counters_ = nullptr;
};

} // namespace qt
