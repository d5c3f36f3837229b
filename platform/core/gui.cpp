/*
 * Layout empties the draw list and repaint fills it, so it lasts until the next layout pass.
 */
#include "platform/core/gui.h"

namespace qt {

void Gui::beginPass(Pass p) {
    pass_ = p;
    if (p == Pass::Layout) draws_.clear();
}

void Gui::drawTexture(const GuiRect& rect, std::shared_ptr<const Texture> texture, Vec4 tint) {
    if (pass_ == Pass::Repaint && texture) draws_.push_back({rect, std::move(texture), tint});
}

} // namespace qt
