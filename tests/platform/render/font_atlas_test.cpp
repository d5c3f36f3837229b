// The text atlas the build bakes: read back whole, refused with one log line when damaged, and
// covering every text the game shows plus Latin Extended-A.
#include "platform/core/log.h"
#include "platform/render/font.h"
#include "platform/render/font_atlas_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>

namespace qt {
namespace {

namespace fs = std::filesystem;

// The test data keeps two rules: glyphs stand in ascending code point order, '?' (63) before 'A'
// (65), and the coverage holds width x height = 4 x 2 = 8 bytes. Keep both when changing it, since
// the cases below expect an atlas that breaks either to be refused.
FontAtlasData smallAtlas() {
    FontAtlasData a;
    a.width = 4;
    a.height = 2;
    a.bakedSize = 48;
    a.ascent = 36;
    a.descent = 11;
    a.lineGap = 1.5f;
    a.glyphs = {{'?', 0, 0, 0.5f, 1, 0, -30, 20, 0, 25}, {'A', 0.5f, 0, 1, 1, 1, -35, 30, 0, 32}};
    a.coverage = {0, 1, 2, 3, 250, 251, 252, 255};
    return a;
}

// Collects what its own log prints, errors or not, so a test can count the lines. The sink
// captures this, so the object must stay where it was built while the log is in use.
struct LogLines {
    Log log;
    std::vector<std::string> lines;
    LogLines() {
        log.setSink([this](bool, const std::string& line) { lines.push_back(line); });
    }
};

TEST(FontAtlasFile, ReadsBackWhatWasWritten) {
    const FontAtlasData a = smallAtlas();
    std::string error;
    const auto back = decodeFontAtlas(encodeFontAtlas(a), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 4);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->lineGap, 1.5f);
    EXPECT_EQ(back->coverage, a.coverage); // one 8-bit channel, as written
    ASSERT_EQ(back->glyphs.size(), 2u);
    EXPECT_EQ(back->glyphs[1].codepoint, std::uint32_t('A'));
    EXPECT_EQ(back->glyphs[1].advance, 32);
    EXPECT_EQ(back->glyphs[0].y0, -30);
}

TEST(FontAtlasFile, ADamagedAtlasIsRefusedWithOneLogLine) {
    const std::vector<std::uint8_t> good = encodeFontAtlas(smallAtlas());
    // Works on a fresh copy each time, so a case differs from the good bytes in one byte only.
    auto changed = [&](std::size_t at, std::uint8_t v) {
        auto b = good;
        b[at] = v;
        return b;
    };
    FontAtlasData unordered = smallAtlas();
    std::swap(unordered.glyphs[0], unordered.glyphs[1]);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not an atlas", std::vector<std::uint8_t>(good.size(), 'x')},
        {"another version", changed(4, 2)},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"a byte too many",
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }()},
        {"a width past its pixels", changed(8, 200)},
        {"more glyphs than bytes", changed(32, 0xff)},
        {"glyphs out of order", encodeFontAtlas(unordered)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(decodeFontAtlas(c.bytes, error));
        EXPECT_FALSE(error.empty());
        // A new log for each case, so the single line counted below belongs to this case alone.
        LogLines log;
        Font font;
        EXPECT_FALSE(font.load(c.bytes, "font_atlas.bin", log.log));
        EXPECT_FALSE(font.loaded());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("font_atlas.bin"), std::string::npos) << log.lines[0];
    }
}

// Every code point in the game's texts: the UTF-8 in its sources and data files.
std::set<std::uint32_t> codepointsOfTheGamesTexts() {
    std::set<std::uint32_t> found;
    // A folder missing from the source tree makes the iterator throw, which fails the test instead
    // of quietly shrinking the set.
    for (const char* folder :
         {"game", "dinosaurs", "sniper", "menu", "promo", "services", "scenes", "runner"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(QT_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            // Whole files are scanned, comments included, so the set may hold more than the game
            // shows.
            if (ext != ".cpp" && ext != ".h" && ext != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::size_t i = 0; i < text.size(); ++i) {
                const auto c = std::uint8_t(text[i]);
                // Only lead bytes of multi-byte sequences go on: ASCII is added by the test
                // itself, and continuation bytes were already read with their lead byte.
                if (c < 0x80 || (c & 0xC0) == 0x80) continue;
                const int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
                // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
                // extra bytes. For Ć, bytes C4 86, that leaves 4, and the loop makes (4 << 6) | 6
                // = 0x106.
                std::uint32_t cp = c & (0x3F >> extra);
                // The size check stops a sequence cut off by the end of the file from reading past
                // the text.
                for (int k = 1; k <= extra && i + std::size_t(k) < text.size(); ++k)
                    cp = (cp << 6) | (std::uint8_t(text[i + std::size_t(k)]) & 0x3F);
                found.insert(cp);
            }
        }
    return found;
}

TEST(FontAtlasAsset, CoversTheGamesTextsAndLatinExtendedA) {
    std::ifstream in(std::string(QT_BINARY_DIR) + "/assets/font_atlas.bin", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    LogLines log;
    Font font;
    // An atlas that was not built reads as no bytes, which the load refuses, so the test stops
    // here with the logged reason.
    ASSERT_TRUE(font.load(bytes, "the built atlas", log.log)) << (log.lines.empty() ? "" : log.lines[0]);
    std::vector<std::uint32_t> wanted;
    for (std::uint32_t cp = 0x20; cp < 0x7F; ++cp)
        wanted.push_back(cp);
    // Latin Extended-A, 0x100 to 0x17F, is required whole, whether or not a text uses it yet.
    for (std::uint32_t cp = 0x100; cp < 0x180; ++cp)
        wanted.push_back(cp);
    for (std::uint32_t cp : codepointsOfTheGamesTexts())
        wanted.push_back(cp);
    for (std::uint32_t cp : wanted)
        EXPECT_TRUE(font.covers(cp)) << "U+" << std::hex << cp;
    EXPECT_TRUE(font.covers(0x106)); // the Ć of a control's name
    EXPECT_GT(font.width("Ć", 48), 0.0f);
}

} // namespace
} // namespace qt
