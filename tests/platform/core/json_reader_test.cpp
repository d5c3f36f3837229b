/*
 * Covers reading JSON text and turning text into 32-bit integers. A parse gives a document or
 * nothing, leaving the reason in a string the caller passes in. Lookups then chain from value to
 * value, and size and depth limits can be set per call.
 */
#include "platform/core/json_reader.h"

#include <gtest/gtest.h>
#include <string>

namespace qt {
namespace {

TEST(JsonReader, ReadsMembersElementsCountsAndTextForms) {
    std::string error;
    const auto doc = JsonValue::parse(
        R"({"Version": 7, "List": [{"name": "a.b.c"}, {"name": 42}, {"name": 1.5}]})", {}, error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->member("Version").text(), "7");
    const JsonValue list = doc->member("List");
    EXPECT_EQ(list.count(), 3u);
    EXPECT_EQ(list.element(0).member("name").text(), "a.b.c");
    // text() also renders numbers: 42 reads as "42".
    EXPECT_EQ(list.element(1).member("name").text(), "42");
    EXPECT_EQ(list.element(2).member("name").text(), "1.5");
    EXPECT_EQ(list.element(2).member("name").number(), 1.5);
    EXPECT_EQ(doc->member("Version").number(), 7.0);
    EXPECT_EQ(list.element(0).member("name").number(), std::nullopt); // a string is no number
    // Absent values read empty instead of failing.
    EXPECT_FALSE(list.element(3).exists());
    // The list ends at index 2, so this looks up a member of an absent value; a chain needs no
    // check at each step.
    EXPECT_EQ(list.element(3).member("name").text(), "");
    EXPECT_EQ(doc->member("Missing").count(), 0u);
    // Indexing a number, here 7, also reads as empty.
    EXPECT_EQ(doc->member("Version").element(0).count(), 0u);
}

TEST(JsonReader, RefusesHostileDocumentsBeforeBuildingATree) {
    std::string error;
    // At 200,000 bytes this stays under the 1,048,576 byte limit, so only its depth can refuse it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(JsonValue::parse(deep, {.maxBytes = 1 << 20, .maxDepth = 16}, error));
    EXPECT_NE(error.find("deeper than 16"), std::string::npos);
    EXPECT_FALSE(JsonValue::parse(std::string(2000, ' ') + "{}", {.maxBytes = 1000, .maxDepth = 16}, error));
    EXPECT_NE(error.find("over the limit of 1000"), std::string::npos);
    EXPECT_FALSE(JsonValue::parse("{\"Version\": ", {}, error));
    // An exact match: the message replaces the one from the previous parse.
    EXPECT_EQ(error, "document is not JSON");
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(
        JsonValue::parse(R"({"a": "[[[[[[[[[[[[[[[[[[[[\"[[["})", {.maxBytes = 100, .maxDepth = 2}, error));
}

TEST(JsonReader, ParsesDecimal32BitIntegersOnly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // One past 2147483647 gives no value instead of wrapping, and trailing text refuses the whole
    // input, so "7x" is not 7.
    for (const Case c : {Case{"12", 12}, Case{" -3 ", -3}, Case{"+4", 4}, Case{"2147483647", 2147483647},
                         Case{"2147483648", std::nullopt}, Case{"1.5", std::nullopt}, Case{"", std::nullopt},
                         Case{"7x", std::nullopt}, Case{"0x10", std::nullopt}})
        EXPECT_EQ(parseInt32(c.text), c.value) << c.text;
}

} // namespace
} // namespace qt
