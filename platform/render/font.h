#pragma once
// Text through stb_truetype: a TrueType font baked once into a glyph atlas (Latin-1), laid
// out in rectangles with word wrap and alignment, drawn through the sprite batch.

#include "platform/core/math.h"
#include "platform/core/texture.h"
#include "platform/core/ui.h"

#include <memory>
#include <string>
#include <vector>

namespace qt {

class Log;
class SpriteBatch;
class TextureCache;
struct VertexShade;

class Font {
  public:
    // The font the game's text uses (Debian's fonts-dejavu-core).
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // False and one log line when the file is missing or not a font; text is then not drawn.
    bool load(const std::string& path, Log& log);
    bool loaded() const { return atlas_ != nullptr; }

    // Draws `text` inside `box` (pixels, origin bottom left), wrapped at its width, the lines
    // centred vertically. A gradient in `shade` spans the laid-out lines, not the whole box.
    void draw(SpriteBatch& batch, TextureCache& textures, const std::string& text, const ScreenRect& box,
              float pixelSize, Text::Align align, const VertexShade& shade);
    float width(const std::string& text, float pixelSize) const; // of one line

  private:
    struct Glyph {
        float u0, v0, u1, v1; // atlas coordinates
        float x0, y0, x1, y1; // quad offsets from the pen at the baked size, y down
        float advance;
    };
    const Glyph& glyph(std::uint32_t codepoint) const;
    void wrap(const std::string& text, float pixelSize, float maxWidth);
    float lineWidth(const std::u32string& line, float scale) const;

    static constexpr float kBakedSize = 48; // pixels
    std::shared_ptr<Texture> atlas_;
    std::vector<Glyph> glyphs_;                    // code points 32..255
    float ascent_ = 0, descent_ = 0, lineGap_ = 0; // at the baked size
    std::vector<std::u32string> lines_;            // layout scratch, kept to avoid allocating each frame
    std::u32string word_;
};

} // namespace qt
