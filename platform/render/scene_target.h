#pragma once
// The 3D scene drawn at a share of the window's pixels (the render scale), then scaled up to the
// window, so that the driver shades fewer fragments; the HUD is drawn over it at full size.
// At a scale of 1 nothing is held and the scene goes straight into the window.

#include <epoxy/gl.h>

namespace qt {

class Log;

class SceneTarget {
  public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds what the scene is drawn into for a window of `width` x `height` at `scale` (clamped
    // to 0.5..1): the window itself at 1, else a target of its own. Returns its size.
    void bind(int width, int height, float scale, Log& log, int& drawWidth, int& drawHeight);
    // Scales the target up into the window (nothing at a scale of 1); the window is bound after.
    void present(int width, int height);

    static float clampScale(float scale);

  private:
    void release();
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0; // of the target; 0 while drawing into the window
    bool failed_ = false;        // the GPU refused a target: draw into the window from then on
};

} // namespace qt
