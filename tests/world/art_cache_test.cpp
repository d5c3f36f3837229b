// The art cache's files: what is written reads back the same, and a file whose checksum holds but
// whose content lies (sizes beyond what it holds, heights that are not numbers) is refused.
#include "scenes/world/art_cache.h"
#include "support/temp_folder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qt::world {
namespace {

constexpr std::uint64_t kVersion = 0x1234;

// Three columns by two rows match the six heights, so the field is valid until a test spoils it.
// Negative and fractional heights are among them.
HeightField smallField() {
    HeightField f;
    f.columns = 3;
    f.rows = 2;
    f.cellSize = 4;
    f.origin = {-6, 0, -4};
    f.heights = {0, 1.5f, -2, 3, 4.25f, 5};
    return f;
}

TEST(ArtCacheTest, WhatIsWrittenReadsBackTheSame) {
    testing::TempFolder dir;
    const std::string heights = artCachePath(dir.str(), "h.bin"), clips = artCachePath(dir.str(), "c.bin");
    ASSERT_EQ(writeCachedHeightField(heights, kVersion, smallField()), "");
    // The second clip has no samples, which checks that an empty clip survives the trip beside a
    // filled one.
    PcmClip a{"a", 22050, {1, -2, 3}}, b{"b", 44100, {}};
    ASSERT_EQ(writeCachedClips(clips, kVersion, {&a, &b}), "");

    HeightField f;
    std::vector<PcmClip> read;
    std::string why;
    ASSERT_EQ(readCachedHeightField(heights, kVersion, f, why), ArtCacheRead::Loaded) << why;
    EXPECT_EQ(f.heights, smallField().heights);
    EXPECT_EQ(f.columns, 3);
    EXPECT_EQ(f.origin, smallField().origin);
    ASSERT_EQ(readCachedClips(clips, kVersion, read, why), ArtCacheRead::Loaded) << why;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "a");
    EXPECT_EQ(read[0].sampleRate, 22050);
    EXPECT_EQ(read[0].samples, a.samples);
    EXPECT_TRUE(read[1].samples.empty());

    // A sound file of another version is Stale, which callers can tell apart from a file that is
    // Missing or Corrupt.
    EXPECT_EQ(readCachedHeightField(heights, kVersion + 1, f, why), ArtCacheRead::Stale);
    EXPECT_EQ(readCachedClips(dir / "art/none.bin", kVersion, read, why), ArtCacheRead::Missing);
    EXPECT_EQ(artCachePath("", "h.bin"), "") << "no data folder, no cache";
}

TEST(ArtCacheTest, ContentThatLiesBehindAGoodChecksumIsCorrupt) {
    testing::TempFolder dir;
    const std::string path = artCachePath(dir.str(), "h.bin");
    struct Case {
        const char* name;
        HeightField field;
    };
    // Each copy is spoiled in one way, so a wrong result points to one check.
    HeightField notANumber = smallField(), tooBig = smallField(), tooSmall = smallField();
    notANumber.heights[4] = std::nanf("");
    // With 3 columns this claims 15000 heights while the vector still has 6.
    tooBig.rows = 5000; // more rows than it holds
    // A single column has no neighbour to form a cell with, and 1 x 2 no longer matches the six
    // heights.
    tooSmall.columns = 1;
    for (const Case& c : {Case{"a height that is not a number", notANumber},
                          Case{"rows it does not hold", tooBig}, Case{"one column", tooSmall}}) {
        SCOPED_TRACE(c.name);
        // The writer accepts the spoiled field and reports no error, so the refusal has to come
        // from the reader's look at the content.
        ASSERT_EQ(writeCachedHeightField(path, kVersion, c.field), "");
        // Starts out filled, so a reader that wrote into it before refusing the file would be
        // noticed below.
        HeightField f = smallField();
        std::string why;
        EXPECT_EQ(readCachedHeightField(path, kVersion, f, why), ArtCacheRead::Corrupt);
        EXPECT_EQ(f.heights, smallField().heights) << "the caller's field stays as it was";
    }
    // Clips get the same treatment: the sample is ordinary and the rate of 100 is the odd part.
    // The file is written over the last height field, since the path is reused.
    const PcmClip slow{"s", 100, {1}}; // a rate no clip of ours has
    ASSERT_EQ(writeCachedClips(path, kVersion, {&slow}), "");
    std::vector<PcmClip> read;
    std::string why;
    EXPECT_EQ(readCachedClips(path, kVersion, read, why), ArtCacheRead::Corrupt);
}

} // namespace
} // namespace qt::world
