/*
 * Puts single-member documents through catalogue::parse and then catalogue::version, to settle
 * which spellings of a version count as an integer and which give no value.
 */
#include "promo/catalogue.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace qt::testing {
namespace {

TEST(CatalogueVersion, ReadsIntegersWrittenAsNumbersOrInStrings) {
    struct Case {
        const char* version; // the member's JSON text, or nullptr for no member
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"7", 7},
        {"\"7\"", 7},
        {"\" 12 \"", 12},
        {"-3", -3},
        {"4.0", 4}, // an integral number with a zero fraction is that integer
        {"4e0", 4},
        {"-2.0", -2},
        {"2147483647.0", 2147483647},
        {"4.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"2147483648.0", std::nullopt},
        {"1e10", std::nullopt},
        {"\"seven\"", std::nullopt},
        {"\"4.5\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[4]", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        // The case's text goes in as raw JSON, so its own escaped quotes make it a string; a null
        // pointer gives {}.
        const std::string text = c.version ? std::string(R"({"Version": )") + c.version + "}" : "{}";
        std::string error;
        const auto doc = catalogue::parse(text, error);
        // An unusable version is no parse error: even [4] must parse, and only version() then
        // answers with nothing.
        ASSERT_TRUE(doc) << text << ": " << error;
        EXPECT_EQ(catalogue::version(*doc), c.expected) << text;
    }
}

} // namespace
} // namespace qt::testing
