// The seeded draws are the same on every standard library and CPU: a table of the first draws of a
// few seeds, which any build that replays the same game must reproduce exactly. The values were
// worked out apart from this code (the generator's recurrence and the mapping, in big integers).
#include "platform/core/random.h"

#include <bit>
#include <climits>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace qt {
namespace {

std::string hex(std::uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(v));
    return text;
}

// The draws the game makes, in one line: raw, small and wide integer ranges, floats by their bits,
// a 53-bit fraction by its bits.
std::string firstDraws(std::uint64_t seed) {
    Random r(seed);
    std::string out = hex(r.next());
    for (int i = 0; i < 6; ++i)
        out += " " + std::to_string(r.range(1, 4));
    out += " " + std::to_string(r.range(-1000, 1000));
    out += " " + std::to_string(r.range(INT_MIN, INT_MAX));
    out += " " + std::to_string(r.below(7));
    out += " " + hex(std::bit_cast<std::uint32_t>(r.range(0.0f, 1.0f)));
    out += " " + hex(std::bit_cast<std::uint32_t>(r.range(-2.5f, 7.0f)));
    out += " " + hex(std::bit_cast<std::uint64_t>(r.fraction()));
    return out;
}

TEST(RandomTest, FirstDrawsOfSeedsAreTheSameEverywhere) {
    const struct {
        std::uint64_t seed;
        const char* draws;
    } table[] = {
        {1, "2245bd5fbb686f68 1 2 1 2 3 2 -852 299991218 4 3db73338 40322824 3fe944d435081323"},
        {7, "c11f6531eb66d9a7 3 1 3 1 1 3 801 -1042998154 5 3f417882 404a7b98 3fd96fbf0f2a3432"},
        {12345, "5b8d9f1be2220cba 2 3 2 2 1 1 377 -131669272 1 3b80da00 c01813f4 3fdae83373ddf3fc"},
        {0xda115eedULL, "6bd919e5c03ea757 3 2 3 1 2 2 -724 1721182023 1 3f4ae2af bfb2a52a 3fee83a5baf30cb5"},
    };
    for (const auto& row : table)
        EXPECT_EQ(firstDraws(row.seed), row.draws) << "seed " << row.seed;
}

TEST(RandomTest, TheGeneratorItselfIsTheStandardOne) {
    std::mt19937_64 standard; // the 10000th draw of the default seed is fixed by the standard
    standard.discard(9999);
    EXPECT_EQ(standard(), 9981545732273789042ULL);
    Random r(5489);
    for (int i = 0; i < 9999; ++i)
        r.next();
    EXPECT_EQ(r.next(), 9981545732273789042ULL);
}

TEST(RandomTest, RangesStayInsideTheirEnds) {
    const struct {
        int a, b;
    } ranges[] = {{0, 1}, {0, 3}, {-5, 5}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    Random r(3);
    for (const auto& c : ranges) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        for (int i = 0; i < 500; ++i) {
            const int v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
        }
    }
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(4, 2), 4);
    EXPECT_EQ(r.below(0), 0u);
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 500; ++i) {
        const double f = r.fraction();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
    }
}

// Every result of a small range comes up about equally often: a biased mapping (a plain modulo
// of a short draw) shows here.
TEST(RandomTest, SmallRangesAreEven) {
    Random r(11);
    int counts[3] = {};
    for (int i = 0; i < 30000; ++i)
        ++counts[r.range(1, 4) - 1];
    for (int c : counts)
        EXPECT_NEAR(c, 10000, 400);
}

} // namespace
} // namespace qt
