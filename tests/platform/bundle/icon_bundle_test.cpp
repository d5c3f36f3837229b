/*
 * Feeds icon bundles built in memory to IconBundle and checks what it accepts, what it leaves out
 * and what it logs. Opening a bundle filters the entries by name, size and PNG structure;
 * loadSprite then decodes an accepted icon on request, shrinks it if it is large, counts its
 * pixels against a budget and keeps the result. A bad entry costs only itself, while an unreadable
 * archive gives no bundle at all. The fixture collects the log lines, so a test can also check the
 * reason given.
 */
#include "platform/bundle/icon_bundle.h"
#include "platform/core/log.h"
#include "support/mapped_libraries.h"
#include "support/test_files.h"
#include "support/without_library.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace qt::testing {
namespace {

class IconBundleTest : public ::testing::Test {
  protected:
    Log log;
    std::vector<std::string> lines;
    IconBundleTest() {
        // Keeps errors and plain lines alike; logged then searches them for a part of the text.
        log.setSink([this](bool, const std::string& l) { lines.push_back(l); });
    }
    bool logged(const std::string& part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// A round that reads no bundle never maps libzip and OpenSSL's libcrypto behind it.
TEST_F(IconBundleTest, LibzipIsLoadedByTheFirstBundleOnly) {
    // Built before the first check, so making the archive must not map libzip either. The test
    // needs a process that has read no bundle yet, as a library mapped earlier would show up here.
    const std::string archive = zipArchive({{"a.png", pngImage(2, 2)}});
    EXPECT_FALSE(libraryMapped("libzip.so")) << "loaded with the program";
    ASSERT_TRUE(IconBundle::fromBytes(archive, log));
    EXPECT_TRUE(libraryMapped("libzip.so"));
}

// Without a usable libzip a bundle is refused as a damaged one is, saying why.
TEST_F(IconBundleTest, WithoutLibzipABundleIsRefusedWithWhy) {
    // The test body runs twice. The parent skips this branch and starts a child without the
    // library; the child comes in here, prints the verdict and the log lines, and leaves the
    // checking to the parent.
    if (inRunWithoutLibrary()) {
        std::cout << (IconBundle::fromBytes(zipArchive({{"a.png", pngImage(2, 2)}}), log) ? "read"
                                                                                          : "refused")
                  << "\n";
        for (const std::string& line : lines)
            std::cout << line << "\n";
        return;
    }
    const std::string child = runWithoutLibrary("libzip.so.4");
    // The expected text ends at "zip_", so it does not matter which libzip function is missed
    // first.
    EXPECT_NE(child.find("refused\nicon bundle: cannot be read: libzip: libzip.so.4 has no zip_"),
              std::string::npos)
        << child;
}

TEST_F(IconBundleTest, NamesIconsByTheirEntryAndDecodesThemOnce) {
    auto bundle = IconBundle::fromBytes(
        zipArchive({{"harborbakery.png", pngImage(4, 3, 0x11223344)}, {"sky_rally.png", pngImage(2, 2)}}),
        log);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->contains("harborbakery"));
    EXPECT_TRUE(bundle->contains("sky_rally"));
    // An icon is known by its entry name without the ending.
    EXPECT_FALSE(bundle->contains("harborbakery.png"));
    EXPECT_FALSE(bundle->contains("other"));
    const auto sprite = bundle->loadSprite("harborbakery");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 4);
    EXPECT_EQ(sprite->height, 3);
    // 0x11223344 is stored red first: 0x11 is the first byte of a pixel and 0x44, the alpha, the
    // fourth.
    EXPECT_EQ(sprite->rgba[0], 0x11);
    EXPECT_EQ(sprite->rgba[3], 0x44);
    // The same pointer, not just an equal picture: the second call returns the kept sprite.
    EXPECT_EQ(bundle->loadSprite("harborbakery"), sprite);
    EXPECT_EQ(bundle->loadSprite("other"), nullptr);
}

TEST_F(IconBundleTest, HostileEntriesAreLeftOutAndWriteNothing) {
    const auto cwd = std::filesystem::current_path();
    const std::string good = pngImage(2, 2);
    IconBundleLimits limits;
    // 64 KiB is ample for the small icons and far below the 8 << 20 = 8388608 zero bytes of
    // bomb.png, which compress to very little. The reason logged names the uncompressed size.
    limits.maxIconBytes = 64 * 1024;
    auto bundle = IconBundle::fromBytes(zipArchive({{"../escape.png", good},
                                                    {"/abs.png", good},
                                                    {"dir/nested.png", good},
                                                    {"dots..png", good},
                                                    {"text.png", "hello, not an image"},
                                                    {"jpeg.png", "\xff\xd8\xff\xe0 JFIF"},
                                                    {"huge.png", pngHeaderClaiming(100000, 100000)},
                                                    {"bomb.png", std::string(8 << 20, '\0')},
                                                    {"fine.png", good}}),
                                        log, limits);
    ASSERT_TRUE(bundle);
    // One of nine entries is left; the other eight are dropped without the bundle being refused.
    EXPECT_EQ(bundle->size(), 1u);
    EXPECT_TRUE(bundle->contains("fine"));
    EXPECT_TRUE(logged("entry \"../escape.png\" left out: not a plain icon name"));
    EXPECT_TRUE(logged("entry \"/abs.png\" left out"));
    EXPECT_TRUE(logged("entry \"text.png\" left out: not a PNG"));
    EXPECT_TRUE(logged("entry \"huge.png\" left out: 100000 x 100000 pixels is over 1024"));
    EXPECT_TRUE(logged("entry \"bomb.png\" left out: 8388608 bytes uncompressed is over the limit"));
    // Where "../escape.png" would have landed had entry names been used as paths.
    EXPECT_FALSE(std::filesystem::exists(cwd.parent_path() / "escape.png"));
    EXPECT_FALSE(std::filesystem::exists("/abs.png"));
}

// A few bytes whose image chunk claims a gigabyte: left out before the decoder sizes a buffer for it.
TEST_F(IconBundleTest, AChunkLongerThanTheFileIsLeftOut) {
    std::string png = pngImage(2, 2);
    const std::size_t idat = png.find("IDAT");
    // Guards the subtraction below, which needs a real position.
    ASSERT_NE(idat, std::string::npos);
    // A PNG chunk starts with its length, four bytes with the highest first, followed by its type.
    // 0x40000000 is 1073741824 bytes. The count of 4 is needed because the text contains zero
    // bytes.
    png.replace(idat - 4, 4, std::string("\x40\x00\x00\x00", 4));
    auto bundle = IconBundle::fromBytes(zipArchive({{"big.png", png}, {"good.png", pngImage(2, 2)}}), log);
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->contains("big"));
    EXPECT_TRUE(bundle->contains("good"));
    EXPECT_TRUE(logged("past the end of the file"));
}

// 66 bytes: the header, a text chunk, and an image chunk's length and type without the rest. The
// decoder would read the header and size its buffer for the 2 GB it claims.
std::string pngWithCutShortChunkHeader() {
    // 8 bytes of signature and 25 of header chunk: 4 for the length, 4 for the type, 13 of data
    // and 4 of CRC.
    std::string png = pngImage(4, 4).substr(0, 33);                       // signature and header chunk
    // "Comment", a zero byte and "abcde" make the 13 bytes that the length 0x0d announces, so this
    // chunk is complete and the reader gets past it.
    png += std::string("\x00\x00\x00\x0dtEXtComment\0abcde\0\0\0\0", 25); // 13 bytes of text, CRC
    // Claims 0x7ffffff0 = 2147483632 bytes, and the file ends right after the type.
    png += std::string("\x7f\xff\xff\xf0IDAT", 8);
    return png;
}

TEST_F(IconBundleTest, AChunkHeaderCutShortIsLeftOut) {
    const std::string png = pngWithCutShortChunkHeader();
    ASSERT_EQ(png.size(), 66u);
    auto bundle = IconBundle::fromBytes(zipArchive({{"cut.png", png}, {"good.png", pngImage(2, 2)}}), log);
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->contains("cut"));
    EXPECT_TRUE(bundle->contains("good"));
    // Byte 58 is 33 + 25, where the image chunk begins. Only 8 bytes are left there, while even an
    // empty PNG chunk takes 12 with its CRC.
    EXPECT_TRUE(logged("entry \"cut.png\" left out: a chunk header at byte 58 is cut short"));
}

// An icon larger than the shelf shows it is kept at the shelf's size: a few kilobytes of PNG no
// longer cost four megabytes of pixels each.
TEST_F(IconBundleTest, LargeIconsAreDecodedAtTheShelfsSize) {
    // Both sides are divided by the same whole number until the longer one is at most 256: by 4
    // for 1024, by 2 for 300. So 300 x 200 becomes 150 x 100 rather than filling the 256, and
    // small icons stay as they are.
    struct Case {
        int width, height, keptWidth, keptHeight;
    };
    for (const Case c : {Case{1024, 1024, 256, 256}, Case{1024, 512, 256, 128}, Case{300, 200, 150, 100},
                         Case{256, 256, 256, 256}, Case{2, 3, 2, 3}}) {
        auto bundle =
            IconBundle::fromBytes(zipArchive({{"icon.png", pngImage(c.width, c.height, 0x11223344)}}), log);
        ASSERT_TRUE(bundle);
        const auto sprite = bundle->loadSprite("icon");
        ASSERT_TRUE(sprite) << c.width << "x" << c.height;
        EXPECT_EQ(sprite->width, c.keptWidth);
        EXPECT_EQ(sprite->height, c.keptHeight);
        ASSERT_EQ(sprite->rgba.size(), std::size_t(c.keptWidth) * std::size_t(c.keptHeight) * 4);
        EXPECT_EQ(sprite->rgba[0], 0x11); // one colour stays that colour
        EXPECT_EQ(sprite->rgba[3], 0x44);
        // The pixels kept are counted, not those in the file: 65536 for the first case instead of
        // 1048576.
        EXPECT_EQ(bundle->decodedPixels(), std::size_t(c.keptWidth) * std::size_t(c.keptHeight));
    }
}

TEST_F(IconBundleTest, IconsPastTheDecodedPixelBudgetAreLeftOut) {
    IconBundleLimits limits;
    // 8192 pixels: exactly two icons of 64 x 64, so the third finds nothing left.
    limits.maxDecodedPixels = 2 * 64 * 64;
    auto bundle = IconBundle::fromBytes(
        zipArchive({{"a.png", pngImage(64, 64)}, {"b.png", pngImage(64, 64)}, {"c.png", pngImage(64, 64)}}),
        log, limits);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->loadSprite("a"));
    EXPECT_TRUE(bundle->loadSprite("b"));
    // The budget is spent by decoding, in the order of the calls, and not when the bundle is
    // opened: the bundle still opens with all three icons.
    EXPECT_FALSE(bundle->loadSprite("c"));
    EXPECT_TRUE(logged("icon \"c\" left out: the decoded icons' budget of 8192 pixels is spent"));
    EXPECT_TRUE(bundle->loadSprite("a")) << "decoded icons stay";
    // Asking for "a" again and failing on "c" have added nothing.
    EXPECT_EQ(bundle->decodedPixels(), 2u * 64 * 64);
}

// The shelf decodes icons on a worker thread while the main thread may ask for the same ones.
TEST_F(IconBundleTest, AnIconAskedForFromSeveralThreadsIsDecodedAndCountedOnce) {
    auto bundle = IconBundle::fromBytes(zipArchive({{"a.png", pngImage(300, 300)}}), log);
    ASSERT_TRUE(bundle);
    // Sized before the threads start, so the references they hold stay valid, and each thread
    // writes an element of its own.
    std::vector<std::shared_ptr<const Texture>> got(4);
    std::vector<std::thread> threads;
    for (auto& sprite : got)
        threads.emplace_back([&bundle, &sprite] { sprite = bundle->loadSprite("a"); });
    // All must be joined before the results are read.
    for (auto& t : threads)
        t.join();
    for (const auto& sprite : got)
        EXPECT_EQ(sprite, got[0]);
    // 300 x 300 is kept at 150 x 150, counted once although four threads asked. It also shows that
    // the equal pointers above are not four failed loads.
    EXPECT_EQ(bundle->decodedPixels(), 150u * 150);
}

TEST_F(IconBundleTest, WhatIsNoArchiveGivesNoBundle) {
    EXPECT_FALSE(IconBundle::fromBytes("not a zip at all", log));
    EXPECT_TRUE(logged("not a zip archive"));
    const std::string archive = zipArchive({{"a.png", pngImage(2, 2)}});
    // A zip archive keeps its directory at the end, so the first half has lost it.
    EXPECT_FALSE(IconBundle::fromBytes(archive.substr(0, archive.size() / 2), log));
    IconBundleLimits small;
    // The same archive is readable under the default limits; here its size alone refuses it.
    small.maxArchiveBytes = 10;
    EXPECT_FALSE(IconBundle::fromBytes(archive, log, small));
    EXPECT_FALSE(IconBundle::fromFile("/nonexistent/bundle.bundlepak", log));
}

TEST(IconEntryName, OnlyPlainNamesWithThePngEnding) {
    for (const char* ok : {"a.png", "harbor-bakery_2.png"})
        EXPECT_TRUE(isIconEntryName(ok)) << ok;
    // The ending must be lower case and last, with a name before it. Separators of either kind,
    // spaces and double dots are refused, even "a..png", which leads to no other folder.
    for (const char* bad :
         {".png", "a.PNG", "a.png.exe", "../a.png", "a/b.png", "a\\b.png", "a b.png", "a..png"})
        EXPECT_FALSE(isIconEntryName(bad)) << bad;
}

} // namespace
} // namespace qt::testing
