#pragma once
// Text from the game's own atlas asset (baked at build time from a TrueType font: ASCII, Latin-1,
// Latin Extended-A and common punctuation), laid out in rectangles with word wrap and alignment,
// drawn through the sprite batch.

#include "platform/core/math.h"
#include "platform/core/texture.h"
#include "platform/core/ui.h"
#include "platform/render/font_atlas_file.h"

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
    // The asset the game's text comes from (DejaVu Sans, baked by the build).
    static constexpr const char* kAtlasAsset = "font_atlas.bin";

    // False and one log line when the asset is missing or not an atlas; text is then not drawn.
    bool load(const std::string& asset, Log& log);
    // The same from the atlas's bytes; `source` names them in the log line.
    bool load(const std::vector<std::uint8_t>& bytes, const std::string& source, Log& log);
    // Hands the atlas to the renderer now, so that its pixels go before a scene's first frame
    // brings the driver's own buffers; without a loaded atlas nothing happens.
    void upload(TextureCache& textures) const;
    bool covers(std::uint32_t codepoint) const;
    bool loaded() const { return atlas_ != nullptr; }

    // Draws `text` inside `box` (pixels, origin bottom left), wrapped at its width, the lines
    // centred vertically. A gradient in `shade` spans the laid-out lines, not the whole box.
    void draw(SpriteBatch& batch, TextureCache& textures, const std::string& text, const ScreenRect& box,
              float pixelSize, Text::Align align, const VertexShade& shade);
    float width(const std::string& text, float pixelSize) const; // of one line

  private:
    using Glyph = FontAtlasGlyph;
    const Glyph* find(std::uint32_t codepoint) const;
    const Glyph& glyph(std::uint32_t codepoint) const;
    void wrap(const std::string& text, float pixelSize, float maxWidth);
    float lineWidth(const std::u32string& line, float scale) const;

    std::shared_ptr<const Texture> atlas_;
    std::vector<Glyph> glyphs_;                    // rising code points
    float bakedSize_ = 1;                          // pixels
    float ascent_ = 0, descent_ = 0, lineGap_ = 0; // at the baked size
    std::vector<std::u32string> lines_;            // layout scratch, kept to avoid allocating each frame
    std::u32string word_;
};

} // namespace qt
