#pragma once
// The game's text atlas asset (font_atlas.bin), baked at build time from a TrueType font
// (font_baker/): where each glyph lies, its metrics, and one 8-bit coverage channel. Little-endian:
//
//   "QTFA", u32 version (1), u32 width, u32 height, f32 bakedSize, ascent, descent, lineGap,
//   u32 glyph count, per glyph {u32 code point, f32 u0 v0 u1 v1 x0 y0 x1 y1 advance} in rising
//   code point order, then width x height coverage bytes, rows from the top.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qt {

struct FontAtlasGlyph {
    std::uint32_t codepoint = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // atlas coordinates
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // quad offsets from the pen at the baked size, y down
    float advance = 0;
};

struct FontAtlasData {
    int width = 0, height = 0;
    float bakedSize = 0, ascent = 0, descent = 0, lineGap = 0; // pixels at the baked size
    std::vector<FontAtlasGlyph> glyphs;                        // rising code points
    std::vector<std::uint8_t> coverage;                        // width x height
};

std::vector<std::uint8_t> encodeFontAtlas(const FontAtlasData& atlas);
// Nothing, and `error` saying why, unless `bytes` are one whole atlas of this version.
std::optional<FontAtlasData> decodeFontAtlas(const std::vector<std::uint8_t>& bytes, std::string& error);

} // namespace qt
