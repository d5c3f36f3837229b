#pragma once
// Immediate-mode GUI: behaviours' onGui draws textures in screen pixels (origin top left).
// The engine runs a layout and a repaint pass each frame; draws are recorded in repaint.

#include "platform/core/math.h"
#include "platform/core/texture.h"

#include <memory>
#include <vector>

namespace qt {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Gui {
  public:
    enum class Pass { Layout, Repaint };
    Pass pass() const { return pass_; }
    void drawTexture(const GuiRect& rect, std::shared_ptr<const Texture> texture, Vec4 tint = {1, 1, 1, 1});

    struct Draw {
        GuiRect rect;
        std::shared_ptr<const Texture> texture;
        Vec4 tint;
    };
    const std::vector<Draw>& draws() const { return draws_; }
    void beginPass(Pass p);

  private:
    Pass pass_ = Pass::Repaint;
    std::vector<Draw> draws_;
};

} // namespace qt
