#pragma once
// Draws the widgets of every enabled canvas (lower sort order first, each tree in hierarchy
// order) where the UI layout puts them: images (flat, sprite, nine-slice, filled), raw images,
// texts, a button's tint on its own graphic (normal, pressed, disabled) and a gradient effect on
// the widget, vertex by vertex. A widget's local scale scales its drawing about its pivot; a
// plain image also turns about its pivot with its object's rotation about z (spinners, a pendulum).
// Screen-space canvases draw over every camera; world-space ones with each camera that draws
// their layer, farthest first, behind what is nearer in the scene.

#include "platform/core/ui.h"

#include <vector>

namespace qt {

class Camera;
class Engine;
class Font;
class SpriteBatch;
class TextureCache;
struct VertexShade;

class UiPainter {
  public:
    // Once a frame, before the cameras: which canvases draw.
    void collect(Engine& engine);
    bool hasWorldCanvases() const { return !worldCanvases_.empty(); }
    // Into a batch begun with the camera's view and projection.
    void paintWorld(const Camera& camera, SpriteBatch& batch, TextureCache& textures, Font& font);
    // Into a batch begun in screen pixels.
    void paint(SpriteBatch& batch, TextureCache& textures, Font& font);

  private:
    void use(SpriteBatch& batch, TextureCache& textures, Font& font, float pixelsPerUnit);
    void paintTree(Object& node, Vec2 inheritedScale);
    static ScreenRect scaled(const Object& node, const ScreenRect& r, Vec2 scale);
    void paintImage(const Image& image, const ScreenRect& r, const VertexShade& shade);
    void paintTurned(const Image& image, const ScreenRect& r, float radians, const VertexShade& shade);
    void paintSliced(const Image& image, const ScreenRect& r, const VertexShade& shade);
    void paintFilled(const Image& image, const ScreenRect& r, const VertexShade& shade);
    void paintRadial(const ScreenRect& r, float fill, const VertexShade& shade);

    Engine* engine_ = nullptr;
    SpriteBatch* batch_ = nullptr;
    TextureCache* textures_ = nullptr;
    Font* font_ = nullptr;
    float scale_ = 1; // pixels per reference unit
    std::vector<Canvas*> canvases_, worldCanvases_;
    std::vector<std::pair<float, Canvas*>> byDistance_;
};

} // namespace qt
