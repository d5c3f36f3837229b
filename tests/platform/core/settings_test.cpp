/*
 * Checks how a JSON settings file is judged against a table of known keys and what the typed
 * getters return afterwards. Each test writes a document to a file, loads it, runs the check and
 * reads values back. The log's sink collects error lines in the fixture, so the tests can count
 * complaints and match their wording.
 */
#include "platform/core/log.h"
#include "platform/core/settings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace qt {
namespace {
namespace fs = std::filesystem;

using Kind = Settings::Kind;
constexpr Settings::Known kKnown[] = {
    {"host", Kind::Text}, {"latency", Kind::Number}, {"fps", Kind::Flag}, {"packages", Kind::TextList}};

class SettingsCheckTest : public ::testing::Test {
  protected:
    SettingsCheckTest() {
        // Only errors are kept, so other log output cannot upset the counts.
        log.setSink([this](bool error, const std::string& line) {
            if (error) lines.push_back(line);
        });
    }
    ~SettingsCheckTest() override { fs::remove(file); }
    // Loads `doc` from a file, as --config does, and checks it.
    void loadAndCheck(const nlohmann::json& doc) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before load opens the file.
        std::ofstream(file) << doc.dump();
        ASSERT_TRUE(settings.load(file, log));
        settings.check(kKnown, log);
    }

    // The process id keeps test processes running at the same time from sharing a file.
    std::string file =
        (fs::temp_directory_path() / ("qt_settings_" + std::to_string(::getpid()) + ".json")).string();
    Log log;
    Settings settings;
    std::vector<std::string> lines;
};

TEST_F(SettingsCheckTest, ValuesOfTheirKindPassQuietly) {
    loadAndCheck({{"host", "https://a.example"}, {"latency", 2.5}, {"fps", true}, {"packages", {"a", "b"}}});
    // lines.front() is evaluated only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(settings.text("host", ""), "https://a.example");
    EXPECT_EQ(settings.number("latency", 1), 2.5);
    EXPECT_TRUE(settings.flag("fps", false));
    EXPECT_EQ(settings.textList("packages", log), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SettingsCheckTest, AValueOfTheWrongKindIsNamedOnceAndReadsTheDefault) {
    struct Case {
        const char* key;
        nlohmann::json value;
        const char* expected; // in the line
    };
    const Case cases[] = {
        {"host", 443, "host must be a text (the file holds a JSON number)"},
        {"latency", "2", "latency must be a number (the file holds a JSON string)"},
        {"fps", 1, "fps must be true or false (the file holds a JSON number)"},
        {"packages", "a", "packages must be an array of texts (the file holds a JSON string)"},
        {"packages",
         {"a", 2},
         "packages must be an array of texts (the file holds an array with other values)"},
        {"latency", nullptr, "latency must be a number (the file holds a JSON null)"},
    };
    for (const Case& c : cases) {
        lines.clear();
        loadAndCheck({{c.key, c.value}});
        ASSERT_EQ(lines.size(), 1u) << c.key;
        EXPECT_NE(lines[0].find(c.expected), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("using its default"), std::string::npos) << lines[0];
        // All four getters are read in each case: with host set to 443 the text gives "fallback",
        // and the three absent keys give their defaults too.
        EXPECT_EQ(settings.text("host", "fallback"), "fallback");
        EXPECT_EQ(settings.number("latency", 7), 7);
        EXPECT_TRUE(settings.flag("fps", true));
        EXPECT_TRUE(settings.textList("packages", log).empty());
        EXPECT_EQ(lines.size(), 1u) << "read again: " << lines.back();
    }
}

TEST_F(SettingsCheckTest, EachUnknownKeyIsNamedAndTheKnownOnesStillApply) {
    loadAndCheck({{"hots", "typo"}, {"latency", 3}, {"Latency", 4}});
    ASSERT_EQ(lines.size(), 2u);
    // Joined so that either order of the two complaints passes.
    const std::string all = lines[0] + "\n" + lines[1];
    EXPECT_NE(all.find("unknown key \"hots\""), std::string::npos) << all;
    EXPECT_NE(all.find("unknown key \"Latency\""), std::string::npos) << all;
    // Keys are case-sensitive: latency reads 3, while the 4 under Latency is only reported.
    EXPECT_EQ(settings.number("latency", 1), 3);
}

} // namespace
} // namespace qt
