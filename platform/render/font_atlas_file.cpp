/*
 * Turns an in-memory atlas into one flat byte block and back, field by field in a fixed order, so
 * the result does not depend on struct padding or the machine's byte order. The encoder appends
 * through the put overloads, and the decoder walks the same sequence with a Reader cursor. Any
 * change to the order on one side must be made on the other, with the size constants. The decoder
 * settles all sizes before it touches the glyph table, because the cursor itself checks nothing.
 */
#include "platform/render/font_atlas_file.h"

#include <algorithm>
#include <bit>

namespace qt {
namespace {

constexpr char kMagic[4] = {'Q', 'T', 'F', 'A'};
constexpr std::uint32_t kVersion = 1;
constexpr int kLargestSide = 8192;
// Header: the magic plus eight 4-byte fields, 36 bytes. Glyph: the code point plus nine floats, 40
// bytes.
constexpr std::size_t kHeaderBytes = 4 + 4 * 8, kGlyphBytes = 4 * 10;

// Lowest byte first: 1024 goes out as 00 04 00 00.
void put(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}
void put(std::vector<std::uint8_t>& out, float v) {
    put(out, std::bit_cast<std::uint32_t>(v));
}

// Does no bounds check, so the caller must know that the bytes are there before each read.
struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(bytes[at++]) << (8 * i);
        return v;
    }
    float f32() { return std::bit_cast<float>(u32()); }
};

} // namespace

std::vector<std::uint8_t> encodeFontAtlas(const FontAtlasData& a) {
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    put(out, kVersion);
    put(out, std::uint32_t(a.width));
    put(out, std::uint32_t(a.height));
    for (float v : {a.bakedSize, a.ascent, a.descent, a.lineGap})
        put(out, v);
    put(out, std::uint32_t(a.glyphs.size()));
    for (const FontAtlasGlyph& g : a.glyphs) {
        put(out, g.codepoint);
        for (float v : {g.u0, g.v0, g.u1, g.v1, g.x0, g.y0, g.x1, g.y1, g.advance})
            put(out, v);
    }
    out.insert(out.end(), a.coverage.begin(), a.coverage.end());
    return out;
}

std::optional<FontAtlasData> decodeFontAtlas(const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (bytes.size() < kHeaderBytes || !std::equal(kMagic, kMagic + 4, bytes.begin())) {
        error = "not a font atlas";
        return std::nullopt;
    }
    Reader in{bytes, 4};
    if (const std::uint32_t version = in.u32(); version != kVersion) {
        error =
            "font atlas version " + std::to_string(version) + ", this game reads " + std::to_string(kVersion);
        return std::nullopt;
    }
    FontAtlasData a;
    const std::uint32_t width = in.u32(), height = in.u32();
    a.bakedSize = in.f32();
    a.ascent = in.f32();
    a.descent = in.f32();
    a.lineGap = in.f32();
    const std::uint32_t count = in.u32();
    // The negated comparison also refuses a NaN size. Dividing the bytes left bounds the count
    // before it is multiplied or used to allocate.
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide || !(a.bakedSize > 0) ||
        count == 0 || count > (bytes.size() - kHeaderBytes) / kGlyphBytes) {
        error = "font atlas header out of range";
        return std::nullopt;
    }
    a.width = int(width);
    a.height = int(height);
    const std::size_t pixels = std::size_t(width) * height;
    // An exact match, so truncated and trailing bytes both fail: 1024 x 1024 with 400 glyphs must
    // be 36 + 16000 + 1048576 = 1064612 bytes.
    if (bytes.size() != kHeaderBytes + count * kGlyphBytes + pixels) {
        error = "font atlas of " + std::to_string(bytes.size()) + " bytes, not the " +
                std::to_string(kHeaderBytes + count * kGlyphBytes + pixels) + " its header promises";
        return std::nullopt;
    }
    a.glyphs.resize(count);
    for (FontAtlasGlyph& g : a.glyphs) {
        g.codepoint = in.u32();
        for (float* v : {&g.u0, &g.v0, &g.u1, &g.v1, &g.x0, &g.y0, &g.x1, &g.y1, &g.advance})
            *v = in.f32();
    }
    // Strictly rising, so a duplicate code point is refused too.
    for (std::size_t i = 1; i < a.glyphs.size(); ++i)
        if (a.glyphs[i].codepoint <= a.glyphs[i - 1].codepoint) {
            error = "font atlas glyphs out of order";
            return std::nullopt;
        }
    a.coverage.assign(bytes.begin() + std::ptrdiff_t(in.at), bytes.end());
    return a;
}

} // namespace qt
