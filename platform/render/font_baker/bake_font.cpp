// Bakes the game's text atlas at build time: bake_font FONT.ttf OUT.bin
// The glyphs of printable ASCII, Latin-1, Latin Extended-A and the punctuation the texts use, at
// one size, packed into one 8-bit coverage channel (platform/render/font_atlas_file.h). The game
// then needs no font file, and no font of the system, at run time.
#include "platform/render/font_atlas_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stb/stb_truetype.h>
#include <vector>

namespace {

constexpr int kAtlasSize = 1024;
constexpr float kBakedSize = 48;

struct Range {
    int first, count;
};
constexpr Range kRanges[] = {
    {0x20, 0x5F},   // printable ASCII
    {0xA0, 0x60},   // Latin-1 Supplement
    {0x100, 0x80},  // Latin Extended-A
    {0x2013, 0x02}, // en and em dash
    {0x2018, 0x02}, // single quotes
    {0x201C, 0x02}, // double quotes
    {0x2022, 0x01}, // bullet
    {0x2026, 0x01}, // ellipsis
    {0x20AC, 0x01}, // euro sign
    {0x2122, 0x01}, // trade mark
};

int fail(const char* what, const char* path) {
    std::fprintf(stderr, "bake_font: %s: %s\n", what, path);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bake_font FONT.ttf OUT.bin\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)))
        return fail("not a TrueType font", argv[1]);

    qt::FontAtlasData atlas;
    atlas.width = atlas.height = kAtlasSize;
    atlas.bakedSize = kBakedSize;
    atlas.coverage.assign(std::size_t(kAtlasSize) * kAtlasSize, 0);
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    for (const Range& r : kRanges)
        packed.emplace_back(std::size_t(r.count));
    for (std::size_t i = 0; i < packed.size(); ++i)
        ranges.push_back({kBakedSize, kRanges[i].first, nullptr, kRanges[i].count, packed[i].data(), 0, 0});
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, atlas.coverage.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr))
        return fail("cannot start packing", argv[1]);
    const int whole = stbtt_PackFontRanges(&pack, font.data(), 0, ranges.data(), int(ranges.size()));
    stbtt_PackEnd(&pack);
    if (!whole) return fail("the glyphs do not fit the atlas", argv[1]);

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    atlas.ascent = float(ascent) * scale;
    atlas.descent = float(-descent) * scale;
    atlas.lineGap = float(gap) * scale;
    const float texel = 1.0f / kAtlasSize;
    for (std::size_t i = 0; i < packed.size(); ++i)
        for (int k = 0; k < kRanges[i].count; ++k) {
            const stbtt_packedchar& c = packed[i][std::size_t(k)];
            if (stbtt_FindGlyphIndex(&info, kRanges[i].first + k) == 0) continue; // not in the font
            atlas.glyphs.push_back({std::uint32_t(kRanges[i].first + k), float(c.x0) * texel,
                                    float(c.y0) * texel, float(c.x1) * texel, float(c.y1) * texel, c.xoff,
                                    c.yoff, c.xoff2, c.yoff2, c.xadvance});
        }

    const std::vector<std::uint8_t> bytes = qt::encodeFontAtlas(atlas);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) return fail("cannot write", argv[2]);
    std::printf("bake_font: %zu glyphs into %s\n", atlas.glyphs.size(), argv[2]);
    return 0;
}
