/*
 * Gathers triangles in a vector and sends them to GL in one draw whenever the texture changes or
 * the batch ends. After a single init, each batch runs from begin, through textures, transforms
 * and shapes, to end. Rectangles become quads and quads become triangles, so vertices are stored
 * and transformed in one place. A new transform needs no flush, because positions are transformed
 * on the CPU as they arrive.
 */
#include "platform/render/sprite_batch.h"

#include "platform/render/frame_counters.h"
#include "platform/render/shaders.h"

#include <cstddef>

namespace qt {

SpriteBatch::~SpriteBatch() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

bool SpriteBatch::init(Log& log) {
    if (!program_.build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment, log)) return false;
    projectionUniform_ = program_.uniform("uProjection");
    program_.use();
    // Set once, since flush binds to unit 0; the program must be in use for glUniform1i to reach
    // it.
    glUniform1i(program_.uniform("uTexture"), 0);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    vertices_.reserve(6 * 1024);
    return true;
}

// Discards triangles not yet flushed, so end must come before the next begin. The counters are
// kept by pointer and must outlive the batch.
void SpriteBatch::begin(const Mat4& projection, FrameCounters& counters) {
    counters_ = &counters;
    texture_ = 0;
    setTransform(Mat4(1.0f));
    vertices_.clear();
    program_.use();
    glUniformMatrix4fv(projectionUniform_, 1, GL_FALSE, &projection[0][0]);
}

void SpriteBatch::setTexture(GLuint texture) {
    if (texture == texture_) return;
    // Draws before the switch, as the gathered triangles belong to the old texture.
    flush();
    texture_ = texture;
}

void SpriteBatch::setTransform(const Mat4& transform) {
    transform_ = transform;
    transformed_ = transform != Mat4(1.0f);
}

void SpriteBatch::triangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    if (!transformed_) return;
    // Only the three vertices just added are transformed; w is dropped, so the matrix should be
    // affine.
    for (auto v = vertices_.end() - 3; v != vertices_.end(); ++v)
        v->position = Vec3(transform_ * Vec4(v->position, 1));
}

void SpriteBatch::quad(const Vec3& bl, const Vec3& br, const Vec3& tr, const Vec3& tl, Vec2 uv0, Vec2 uv1,
                       const Vec4& color) {
    // v runs down while y runs up, so the bottom corners take uv1.y: with (0, 0) and (1, 1), the
    // bottom left gets (0, 1).
    const SpriteVertex a{bl, {uv0.x, uv1.y}, color}, b{br, {uv1.x, uv1.y}, color},
        c{tr, {uv1.x, uv0.y}, color}, d{tl, {uv0.x, uv0.y}, color};
    triangle(a, b, c);
    triangle(a, c, d);
}

void SpriteBatch::rect(float x, float y, float w, float h, Vec2 uv0, Vec2 uv1, const Vec4& color) {
    quad({x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}, uv0, uv1, color);
}

void SpriteBatch::flush() {
    if (vertices_.empty()) return;
    // Program, texture and buffers are bound again because other code may have changed them since
    // begin; a TextureCache upload, for one, binds its own texture.
    program_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Orphaning the old storage keeps the driver from waiting on the previous draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(SpriteVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(SpriteVertex)),
                    vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    counters_->draw(std::int64_t(vertices_.size() / 3));
    vertices_.clear();
}

void SpriteBatch::end() {
    flush();
    glBindVertexArray(0);
}

} // namespace qt
