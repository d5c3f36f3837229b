/*
 * Loads a baked glyph atlas and draws wrapped, aligned text from it as textured quads. Glyph
 * metrics are in pixels at the baked size, so measuring and drawing scale them by pixelSize /
 * bakedSize_. Drawing first splits the text into lines_, then measures those lines to place the
 * block and its gradient, and last emits one quad per visible glyph. lines_ and word_ are scratch
 * storage reused between calls, so each wrap overwrites the lines of the one before.
 */
#include "platform/render/font.h"

#include "platform/assets/asset_reader.h"
#include "platform/core/log.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/texture_cache.h"
#include "platform/render/vertex_shade.h"

#include <algorithm>

namespace qt {
namespace {

// Decodes UTF-8; anything malformed reads as '?'.
std::uint32_t nextCodepoint(const std::string& s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return std::uint8_t(s[k]); };
    const std::uint8_t c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow; -1 marks a stray continuation byte or an invalid
    // lead.
    const int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // Only the lead byte has been consumed here, so callers always advance, and each leftover
    // continuation byte then reads as its own '?'.
    if (extra < 0 || i + std::size_t(extra) > s.size()) return '?';
    // The mask keeps the payload bits of the lead byte: for C3 A9, C3 & 1F is 3, and (3 << 6) | 29
    // gives E9, which is 'é'.
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k)
        cp = (cp << 6) | (byte(i++) & 0x3F);
    return cp;
}

} // namespace

bool Font::load(const std::string& asset, Log& log) {
    std::string error;
    const auto bytes = readAsset(asset, error);
    if (!bytes) {
        log.error("renderer: no text atlas: " + error + "; texts are not drawn");
        return false;
    }
    return load(*bytes, asset, log);
}

bool Font::load(const std::vector<std::uint8_t>& bytes, const std::string& source, Log& log) {
    std::string error;
    std::optional<FontAtlasData> data = decodeFontAtlas(bytes, error);
    if (!data) {
        log.error("renderer: " + source + " is no usable text atlas (" + error + "); texts are not drawn");
        return false;
    }
    // Members are assigned only after decoding has succeeded, so a failed load leaves the font as
    // it was.
    Texture atlas;
    atlas.name = "font atlas";
    atlas.width = data->width;
    atlas.height = data->height;
    atlas.channels = 1; // a quarter of the memory of RGBA, here and in the driver
    atlas.rgba = std::move(data->coverage);
    atlas_ = renderOnlyTexture(std::move(atlas)); // the renderer's copy is the one drawn
    glyphs_ = std::move(data->glyphs);
    bakedSize_ = data->bakedSize;
    ascent_ = data->ascent;
    descent_ = data->descent;
    lineGap_ = data->lineGap;
    return true;
}

void Font::upload(TextureCache& textures) const {
    // The returned texture is dropped; the call is made for its effect on the cache, with the same
    // atlas that draw asks for.
    if (loaded()) textures.get(atlas_);
}

const Font::Glyph* Font::find(std::uint32_t cp) const {
    // The binary search needs glyphs_ in ascending code point order.
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), cp,
                               [](const Glyph& g, std::uint32_t c) { return g.codepoint < c; });
    return it != glyphs_.end() && it->codepoint == cp ? &*it : nullptr;
}

bool Font::covers(std::uint32_t cp) const {
    return find(cp) != nullptr;
}

// A code point the atlas lacks draws as '?' (or, failing that, as its first glyph).
const Font::Glyph& Font::glyph(std::uint32_t cp) const {
    if (const Glyph* g = find(cp)) return *g;
    if (const Glyph* q = find('?')) return *q;
    // This needs at least one glyph in the table.
    return glyphs_.front();
}

float Font::width(const std::string& text, float pixelSize) const {
    if (!loaded()) return 0;
    float w = 0;
    // The loop has no increment because nextCodepoint moves i past what it read. The text is
    // measured as one run, without line breaks.
    for (std::size_t i = 0; i < text.size();)
        w += glyph(nextCodepoint(text, i)).advance;
    return w * pixelSize / bakedSize_;
}

// Splits into lines at newlines and, between words, where a line would pass `maxWidth`.
void Font::wrap(const std::string& text, float pixelSize, float maxWidth) {
    const float scale = pixelSize / bakedSize_;
    // Clearing the strings instead of the vector lets their storage be reused.
    for (auto& l : lines_)
        l.clear();
    std::size_t line = 0;
    float lineWidth = 0, wordWidth = 0;
    // Lines are addressed by index because growing the vector can move the strings.
    auto use = [&](std::size_t n) {
        if (lines_.size() <= n) lines_.resize(n + 1);
        return n;
    };
    use(0);
    word_.clear();
    auto placeWord = [&] {
        if (word_.empty()) return;
        // A word wider than maxWidth stays on an empty line and overflows it; without the
        // lineWidth check it would leave a blank line above.
        if (lineWidth > 0 && lineWidth + wordWidth > maxWidth) {
            line = use(line + 1);
            lineWidth = 0;
            while (!word_.empty() && word_.front() == U' ') { // a wrapped line does not start with a space
                wordWidth -= glyph(U' ').advance * scale;
                word_.erase(word_.begin());
            }
        }
        lines_[line] += word_;
        lineWidth += wordWidth;
        word_.clear();
        wordWidth = 0;
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t cp = nextCodepoint(text, i);
        if (cp == '\n') {
            // The pending word belongs to the line that ends here, so it is placed before moving
            // on.
            placeWord();
            line = use(line + 1);
            lineWidth = 0;
            continue;
        }
        // A space closes the word before it and opens the next, so "ab cd" is placed as "ab" and "
        // cd".
        if (cp == ' ') placeWord();
        word_ += char32_t(cp);
        wordWidth += glyph(cp).advance * scale;
    }
    placeWord();
    // Drops lines left over from an earlier, longer text, which draw would otherwise count in the
    // block height.
    lines_.resize(line + 1);
}

float Font::lineWidth(const std::u32string& line, float scale) const {
    float w = 0;
    for (char32_t cp : line)
        w += glyph(cp).advance * scale;
    return w;
}

void Font::draw(SpriteBatch& batch, TextureCache& textures, const std::string& text, const ScreenRect& box,
                float pixelSize, Text::Align align, const VertexShade& shade) {
    if (!loaded() || text.empty() || pixelSize <= 0) return;
    wrap(text, pixelSize, box.width);
    const float scale = pixelSize / bakedSize_;
    const float lineHeight = (ascent_ + descent_ + lineGap_) * scale;
    // The gap lies between lines, not after the last: with a line height of 24 and a gap of 4, two
    // lines take 44.
    const float blockHeight = lineHeight * float(lines_.size()) - lineGap_ * scale;
    const float top = box.y + box.height * 0.5f + blockHeight * 0.5f;
    auto lineStart = [&](float w) {
        return align == Text::Align::Left    ? box.x
               : align == Text::Align::Right ? box.x + box.width - w
                                             : box.x + (box.width - w) * 0.5f;
    };
    // A gradient spans the lines as laid out, so it runs across the words, not the empty box.
    VertexShade glyphShade = shade;
    // The edges start swapped so that the first line sets both. Centred lines of 120 and 80 in a
    // box from 0 to 200 start at 40 and 60, giving a span from 40 to 160.
    float left = box.x + box.width, right = box.x;
    for (const std::u32string& line : lines_) {
        const float w = lineWidth(line, scale), start = lineStart(w);
        left = std::min(left, start);
        right = std::max(right, start + w);
    }
    glyphShade.over = {left, top - blockHeight, std::max(right - left, 0.0f), blockHeight};

    // The y axis points up here, so the first baseline lies one ascent below the top and each
    // further line subtracts from it.
    float baseline = top - ascent_ * scale;
    batch.setTexture(textures.get(atlas_));
    for (const std::u32string& line : lines_) {
        float pen = lineStart(lineWidth(line, scale));
        for (char32_t cp : line) {
            const Glyph& g = glyph(cp);
            // A space emits no quad but still advances the pen.
            if (cp != U' ')
                glyphShade.rect(batch, pen + g.x0 * scale, baseline - g.y1 * scale, (g.x1 - g.x0) * scale,
                                (g.y1 - g.y0) * scale, {g.u0, g.v0}, {g.u1, g.v1});
            pen += g.advance * scale;
        }
        baseline -= lineHeight;
    }
}

} // namespace qt
