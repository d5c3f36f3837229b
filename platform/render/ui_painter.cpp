#include "platform/render/ui_painter.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/ui_gradient.h"
#include "platform/render/font.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/texture_cache.h"
#include "platform/render/vertex_shade.h"

#include <algorithm>
#include <cmath>

namespace qt {
namespace {

// The colour a button gives the graphic on its own object.
Vec4 buttonTint(const Object& node) {
    const Button* b = node.get<Button>();
    if (!b) return {1, 1, 1, 1};
    if (!b->enabled()) return b->disabledColor;
    return b->pressed ? b->pressedColor : b->normalColor;
}

// Texture coordinates of a point of `r` (y up) over the whole texture (v down).
Vec2 uvAt(const ScreenRect& r, Vec2 p) {
    return {(p.x - r.x) / std::max(r.width, 1e-6f), 1 - (p.y - r.y) / std::max(r.height, 1e-6f)};
}

// The turn of a widget in the screen's plane: where its rotation takes the x axis.
float screenTurn(const Object& node) {
    const Vec3 x = rightOf(node.rotation());
    return std::atan2(x.y, x.x);
}

} // namespace

void UiPainter::collect(Engine& engine) {
    engine_ = &engine;
    engine.ui().liveCanvases(canvases_);
    worldCanvases_.clear();
    for (Canvas* c : canvases_)
        if (c->inWorld()) worldCanvases_.push_back(c);
    std::erase_if(canvases_, [](const Canvas* c) { return c->inWorld(); });
}

void UiPainter::use(SpriteBatch& batch, TextureCache& textures, Font& font, float pixelsPerUnit) {
    batch_ = &batch;
    textures_ = &textures;
    font_ = &font;
    scale_ = pixelsPerUnit;
}

void UiPainter::paint(SpriteBatch& batch, TextureCache& textures, Font& font) {
    use(batch, textures, font,
        Canvas::scaleFactor(engine_->input.screenWidth(), engine_->input.screenHeight()));
    for (Canvas* c : canvases_)
        paintTree(c->object(), {1, 1});
}

void UiPainter::paintWorld(const Camera& camera, SpriteBatch& batch, TextureCache& textures, Font& font) {
    use(batch, textures, font, 1);
    const Vec3 eye = camera.object().position(), forward = camera.object().forward();
    byDistance_.clear();
    for (Canvas* c : worldCanvases_) {
        const int layer = c->object().layer;
        const float depth = glm::dot(c->object().position() - eye, forward);
        if ((camera.cullingMask >> (unsigned(layer) & 31u) & 1u) && depth > camera.nearClip)
            byDistance_.emplace_back(depth, c);
    }
    std::stable_sort(byDistance_.begin(), byDistance_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, c] : byDistance_) {
        batch.setTransform(c->worldMatrix(camera));
        paintTree(c->object(), {1, 1});
    }
    batch.setTransform(Mat4(1.0f));
}

// A widget's scale (a pop, a pulse) draws it larger or smaller around its pivot; the layout,
// and so where presses land, stays as it is.
ScreenRect UiPainter::scaled(const Object& node, const ScreenRect& r, Vec2 scale) {
    if (scale == Vec2(1, 1)) return r;
    const RectTransform* rt = node.get<RectTransform>();
    const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f, 0.5f);
    const Vec2 at{r.x + pivot.x * r.width, r.y + pivot.y * r.height};
    return {at.x - pivot.x * r.width * scale.x, at.y - pivot.y * r.height * scale.y, r.width * scale.x,
            r.height * scale.y};
}

void UiPainter::paintTree(Object& node, Vec2 inheritedScale) {
    if (!node.activeInHierarchy()) return;
    const Vec2 scale = node.get<Canvas>() ? inheritedScale : inheritedScale * Vec2(node.localScale());
    const Vec4 tint = buttonTint(node);
    const GradientEffect* gradient = node.get<GradientEffect>();
    if (gradient && !gradient->enabled()) gradient = nullptr;
    for (const auto& component : node.components()) {
        auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic || !graphic->enabled()) continue;
        const ScreenRect r = scaled(node, engine_->ui().screenRect(node), scale);
        const VertexShade shade{graphic->color * tint, gradient, r};
        if (auto* image = dynamic_cast<const Image*>(graphic)) {
            paintImage(*image, r, shade);
        } else if (auto* raw = dynamic_cast<const RawImage*>(graphic)) {
            batch_->setTexture(textures_->get(raw->texture));
            shade.rect(*batch_, r.x, r.y, r.width, r.height, {0, 0}, {1, 1});
        } else if (auto* text = dynamic_cast<const Text*>(graphic)) {
            font_->draw(*batch_, *textures_, text->text, r, text->fontSize * scale_ * scale.y,
                        text->alignment, shade);
        }
    }
    for (std::size_t i = 0; i < node.children().size(); ++i)
        paintTree(*node.children()[i], scale);
}

void UiPainter::paintImage(const Image& image, const ScreenRect& r, const VertexShade& shade) {
    batch_->setTexture(textures_->get(image.sprite));
    switch (image.type) {
    case Image::Type::Simple:
        if (const float turn = screenTurn(image.object()); std::abs(turn) > 1e-5f)
            paintTurned(image, r, turn, shade);
        else
            shade.rect(*batch_, r.x, r.y, r.width, r.height, {0, 0}, {1, 1});
        break;
    case Image::Type::Sliced:
        paintSliced(image, r, shade);
        break;
    case Image::Type::Filled:
        paintFilled(image, r, shade);
        break;
    }
}

// Counter-clockwise by `radians` about the widget's pivot; a gradient turns with it.
void UiPainter::paintTurned(const Image& image, const ScreenRect& r, float radians,
                            const VertexShade& shade) {
    const RectTransform* rt = image.object().get<RectTransform>();
    const Vec2 pivotShare = rt ? rt->pivot : Vec2(0.5f, 0.5f);
    const ScreenTurn turn{{r.x + pivotShare.x * r.width, r.y + pivotShare.y * r.height}, radians};
    shade.rect(*batch_, r.x, r.y, r.width, r.height, {0, 0}, {1, 1}, &turn);
}

// Nine-slice: the corners keep their size (the border in texture pixels, as reference units),
// the edges stretch one way, the middle both.
void UiPainter::paintSliced(const Image& image, const ScreenRect& r, const VertexShade& shade) {
    const Texture* t = image.sprite.get();
    if (!t || t->width <= 0 || t->height <= 0 || image.sliceBorder <= 0) {
        shade.rect(*batch_, r.x, r.y, r.width, r.height, {0, 0}, {1, 1});
        return;
    }
    const float border = std::min({image.sliceBorder * scale_, r.width * 0.5f, r.height * 0.5f});
    const float xs[4] = {r.x, r.x + border, r.x + r.width - border, r.x + r.width};
    const float ys[4] = {r.y, r.y + border, r.y + r.height - border, r.y + r.height};
    const float bu = std::min(image.sliceBorder / float(t->width), 0.5f);
    const float bv = std::min(image.sliceBorder / float(t->height), 0.5f);
    const float us[4] = {0, bu, 1 - bu, 1};
    const float vs[4] = {1, 1 - bv, bv, 0}; // texture rows run top down, screen y bottom up
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            shade.rect(*batch_, xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row],
                       {us[col], vs[row + 1]}, {us[col + 1], vs[row]});
}

// A gradient stays put over the whole image while the fill uncovers it.
void UiPainter::paintFilled(const Image& image, const ScreenRect& r, const VertexShade& shade) {
    const float fill = image.fillAmount();
    if (fill <= 0) return;
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: // from the left
        shade.rect(*batch_, r.x, r.y, r.width * fill, r.height, {0, 0}, {fill, 1});
        break;
    case Image::FillMethod::Vertical: // from the bottom
        shade.rect(*batch_, r.x, r.y, r.width, r.height * fill, {0, 1 - fill}, {1, 1});
        break;
    case Image::FillMethod::Radial360:
        paintRadial(r, fill, shade);
        break;
    }
}

// Clockwise from the top, as a clock's hand sweeps: a fan from the centre whose outer edge runs
// along the rectangle, cut at the rectangle's corners so every piece is exact.
void UiPainter::paintRadial(const ScreenRect& r, float fill, const VertexShade& shade) {
    const Vec2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    auto edgePoint = [&](float degrees) {
        const Vec2 d{std::sin(degrees * kDeg2Rad), std::cos(degrees * kDeg2Rad)};
        const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    const float corner = std::atan2(hw, hh) * kRad2Deg;
    const float cuts[] = {corner, 180 - corner, 180 + corner, 360 - corner};
    const float sweep = fill * 360;
    auto vertex = [&](Vec2 p) { return shade.vertex(p, uvAt(r, p)); };
    float from = 0;
    for (float cut : cuts) {
        const float to = std::min(cut, sweep);
        if (to > from) batch_->triangle(vertex(c), vertex(edgePoint(from)), vertex(edgePoint(to)));
        from = std::max(from, to);
    }
    if (sweep > from) batch_->triangle(vertex(c), vertex(edgePoint(from)), vertex(edgePoint(sweep)));
}

} // namespace qt
