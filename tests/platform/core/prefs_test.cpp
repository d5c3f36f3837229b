#include "platform/core/log.h"
#include "platform/core/prefs.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace qt {
namespace {
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
  protected:
    fs::path dir =
        fs::temp_directory_path() / ("qt_prefs_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string file = (dir / "prefs.json").string();
    Log log;
    std::vector<std::string> lines;
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.setSink([this](bool, const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) { std::ofstream(file) << text; }
};

TEST_F(PrefsTest, ValuesSurviveSaveAndReopen) {
    Prefs p;
    p.open(file, &log);
    EXPECT_EQ(p.get("missing"), 0);
    EXPECT_FALSE(p.has("HH"));
    p.set("HH", 40);
    p.set("neg", -5);
    p.set("gone", 1);
    p.remove("gone");
    ASSERT_TRUE(p.save());
    Prefs again;
    again.open(file, &log);
    EXPECT_EQ(again.get("HH"), 40);
    EXPECT_EQ(again.get("neg"), -5);
    EXPECT_FALSE(again.has("gone"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrefsTest, CorruptFilesAreKeptAsideAndTheStoreStartsEmpty) {
    const char* corrupt[] = {
        "{\"HH\": 4",     "[1,2]", "{\"HH\": \"four\"}", "{\"HH\": 1.5}", "{\"HH\": 99999999999}",
        "\x01\x02garbage"};
    for (const char* text : corrupt) {
        write(text);
        lines.clear();
        Prefs p;
        p.open(file, &log);
        EXPECT_TRUE(p.all().empty()) << text;
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find("corrupt"), std::string::npos);
        std::ifstream aside(file + ".corrupt");
        std::stringstream kept;
        kept << aside.rdbuf();
        EXPECT_EQ(kept.str(), text); // nothing lost: the damaged file is kept for inspection
        EXPECT_FALSE(fs::exists(file));
        p.set("SC", 1);
        EXPECT_TRUE(p.save()); // and the game carries on saving
    }
}

TEST_F(PrefsTest, UnwritableFolderKeepsValuesInMemoryWithOneLogLine) {
    Prefs p;
    p.open((dir / "not-a-dir" / "prefs.json").string(), &log);
    std::ofstream(dir / "not-a-dir") << "a file where the folder should be";
    p.set("HH", 3);
    EXPECT_FALSE(p.save());
    p.set("HH", 4);
    EXPECT_TRUE(p.save()); // in memory from now on, no repeated errors
    EXPECT_EQ(p.get("HH"), 4);
    EXPECT_EQ(lines.size(), 1u);
}

// A save killed at any moment leaves either the old or the new file, never a broken one.
TEST_F(PrefsTest, SaveInterruptedAtAnyPointLeavesOldOrNewFile) {
    {
        Prefs p;
        p.open(file, &log);
        p.set("value", 0);
        ASSERT_TRUE(p.save());
    }
    std::mt19937 rng(7);
    for (int attempt = 0; attempt < 40; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Prefs p;
            p.open(file, nullptr);
            for (int i = 1;; ++i) {
                p.set("value", i);
                for (int k = 0; k < 50; ++k)
                    p.set("padding" + std::to_string(k), i);
                p.save();
            }
        }
        ::usleep(std::uniform_int_distribution<int>(200, 5000)(rng));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        Prefs after;
        lines.clear();
        after.open(file, &log);
        EXPECT_TRUE(lines.empty()) << "attempt " << attempt << ": " << (lines.empty() ? "" : lines[0]);
        EXPECT_TRUE(after.has("value"));
    }
}

} // namespace
} // namespace qt
