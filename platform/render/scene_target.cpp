/*
 * Keeps a colour texture and depth buffer sized from the window and the scale, and chooses at each
 * bind between them and the window. A caller binds, draws at the size handed back, then presents;
 * present goes by the framebuffer name that bind left behind. A change of size rebuilds the
 * target, and a failed build is remembered.
 */
#include "platform/render/scene_target.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace qt {

// A NaN would pass through std::clamp unchanged, so anything not finite becomes full size first.
float SceneTarget::clampScale(float scale) {
    return std::isfinite(scale) ? std::clamp(scale, 0.5f, 1.0f) : 1.0f;
}

SceneTarget::~SceneTarget() {
    release();
}

// GL ignores the name 0, so this also works on a target never built or half built. Zeroing the
// size makes the next scaled bind build again.
void SceneTarget::release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void SceneTarget::bind(int width, int height, float scale, Log& log, int& drawWidth, int& drawHeight) {
    scale = clampScale(scale);
    // Each side rounds to the nearest pixel: 1366 x 768 at 0.75 gives 1025 x 576.
    const int w = std::max(1, int(std::lround(float(width) * scale)));
    const int h = std::max(1, int(std::lround(float(height) * scale)));
    // The size test catches windows too small to shrink: 1 x 1 at 0.5 rounds back to 1 x 1.
    if (scale >= 1.0f || failed_ || (w >= width && h >= height)) {
        if (framebuffer_) release(); // back to full size: the target's memory goes
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        drawWidth = width;
        drawHeight = height;
        return;
    }
    if (w != width_ || h != height_) {
        release();
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log.error("renderer: no render target of " + std::to_string(w) + " x " + std::to_string(h) +
                      " on this GPU; the scene is drawn at the window's size");
            failed_ = true;
            release();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            drawWidth = width;
            drawHeight = height;
            return;
        }
        // Recorded only once the framebuffer is complete, so a failed build never passes for a
        // usable size.
        width_ = w;
        height_ = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    drawWidth = width_;
    drawHeight = height_;
}

void SceneTarget::present(int width, int height) {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour alone is copied: GL rejects a linear blit that includes depth.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace qt
