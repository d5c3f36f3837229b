/*
 * Checks which links may be opened and how an accepted one reaches the opener program. The fixture
 * collects log lines and supplies a small shell script as the opener, which writes down the
 * arguments it receives. A case sets that program, calls open, then compares the script's output
 * and the last log line with what it expects. The program runs apart from the test, so its output
 * has to be waited for.
 */
#include "platform/core/link_opener.h"
#include "platform/core/log.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qt {
namespace {
namespace fs = std::filesystem;

TEST(LinkOpenerTest, OnlyTheGamesSchemesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme decides, whatever its letter case. Text without a scheme is refused as well,
    // including a path or an option such as "--help" that a program could take as its own. A line
    // break refuses even an https link.
    const Case cases[] = {
        {"https://example.org/page", true},
        {"HTTP://example.org", true},
        {"market://details?id=com.ferncastle.quarrytrail", true},
        {"mailto:a@b.org?subject=FEEDBACK%2FSUGGESTION", true},
        {"twitter://user?user_id=12345", true},
        {"fb://page/678", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"", false},
        {":nothing", false},
        {"https://example.org/\nsecond line", false},
        {"ht tps://example.org", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isOpenableLink(c.url), c.openable) << c.url;
}

class LinkOpenerRun : public ::testing::Test {
  protected:
    // The cases of one process share this path, so SetUp clears it before each of them.
    fs::path dir = fs::temp_directory_path() / ("qt_links_" + std::to_string(::getpid()));
    Log log;
    std::vector<std::string> lines;
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Errors get an "E " prefix, so one string comparison checks both the level and the text.
        log.setSink([this](bool error, const std::string& l) { lines.push_back((error ? "E " : "") + l); });
    }
    void TearDown() override { fs::remove_all(dir); }

    // A stand-in opener that writes each argument it gets on a line of its own.
    std::string recordingOpener() {
        // The script writes to args.tmp and then renames it, so "args" exists only once it is
        // complete. Since argsWritten waits for nothing but that file to exist, writing it
        // directly could let the test read half of it.
        const fs::path script = dir / "opener";
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                     (dir / "args").string() + ".tmp\"\nmv \"" + (dir / "args").string() +
                                     ".tmp\" \"" + (dir / "args").string() + "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        return script.string();
    }
    // Waits up to 500 times 10 ms, about 5 seconds, and returns empty text if the file never
    // appears.
    std::string argsWritten() {
        for (int i = 0; i < 500 && !fs::exists(dir / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream text;
        text << std::ifstream(dir / "args").rdbuf();
        return text.str();
    }
};

// Shell syntax in a link stays text: the opener gets it as its one argument and nothing runs.
TEST_F(LinkOpenerRun, TheLinkIsTheOpenersOneArgumentWithNoShell) {
    LinkOpener opener;
    opener.setProgram(recordingOpener());
    // A shell would run the touch and create "pwned". Splitting at the spaces would show as well,
    // because the script prints each argument on its own line.
    const std::string url = "https://example.org/a?b=$(touch " + (dir / "pwned").string() + ")&c='d' e;f|g";
    ASSERT_TRUE(opener.open(url, log));
    EXPECT_EQ(argsWritten(), url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_EQ(lines.back(), "open-url: " + url);
}

TEST_F(LinkOpenerRun, RefusedAndUnopenableLinksAreLogged) {
    LinkOpener opener;
    // Having no program set counts as success, unlike a program that cannot be started, which
    // returns false below.
    EXPECT_TRUE(opener.open("https://example.org", log)); // no opener: logged only
    EXPECT_EQ(lines.back(), "open-url: no link opener here; link: https://example.org");
    EXPECT_FALSE(opener.open("file:///etc/passwd", log));
    EXPECT_EQ(lines.back(), "E open-url: refused a link of scheme file");
    EXPECT_FALSE(opener.open("no scheme", log));
    EXPECT_EQ(lines.back(), "E open-url: refused a link without a scheme");
    opener.setProgram((dir / "missing-opener").string());
    EXPECT_FALSE(opener.open("https://example.org", log));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the rest of the message open.
    EXPECT_EQ(lines.back().rfind("E open-url: cannot start ", 0), 0u) << lines.back();
}

TEST(LinkOpenerPath, FindsProgramsOnPath) {
    EXPECT_FALSE(findOnPath("sh").empty());
    EXPECT_TRUE(findOnPath("no-such-program-quarrytrail").empty());
}

} // namespace
} // namespace qt
