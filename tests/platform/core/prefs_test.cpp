#include "platform/core/atomic_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/core/random.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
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
    const char* corrupt[] = {"{\"HH\": 4",
                             "[1,2]",
                             "{\"HH\": \"four\"}",
                             "{\"HH\": 1.5}",
                             "{\"HH\": 99999999999}",
                             "\x01\x02garbage",
                             "{\"HH\": 18446744073709551615}",
                             "{\"HH\": 2147483648}",
                             "{\"HH\": -2147483649}"};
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

// A folder that cannot be written for a while (a full disk, a file in the way) loses nothing:
// the values stay in memory, each change tries again, and one line tells of it.
TEST_F(PrefsTest, UnwritableFolderKeepsValuesInMemoryWithOneLogLine) {
    Prefs p;
    const std::string path = (dir / "not-a-dir" / "prefs.json").string();
    p.open(path, &log);
    std::ofstream(dir / "not-a-dir") << "a file where the folder should be";
    p.set("HH", 3);
    EXPECT_FALSE(p.save());
    EXPECT_FALSE(p.dirty()) << "no retry every frame";
    p.set("HH", 4);
    EXPECT_FALSE(p.save());
    EXPECT_EQ(p.get("HH"), 4);
    EXPECT_EQ(lines.size(), 1u);

    fs::remove(dir / "not-a-dir");
    p.set("HH", 5);
    EXPECT_TRUE(p.save()) << "the next change after the folder is back saves";
    Prefs again;
    again.open(path, &log);
    EXPECT_EQ(again.get("HH"), 5);
}

TEST_F(PrefsTest, KeysThatAreNotUtf8AreRefusedAndTheStoreSavesOn) {
    Prefs p;
    p.open(file, &log);
    for (const char* bad : {"\xff", "best\xc3", "\xed\xa0\x80", "\xc0\xaf"}) // cut, surrogate, overlong
        p.set(bad, 1);
    p.set("Sc\xc3\xa9ne", 2); // UTF-8 text is fine
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(p.all().size(), 1u);
    ASSERT_TRUE(p.save());
    Prefs again;
    again.open(file, &log);
    EXPECT_EQ(again.get("Sc\xc3\xa9ne"), 2);
}

// A data folder the game may read but not write: the stored values are there, changes stay in
// memory and the file is left as it was.
TEST_F(PrefsTest, ReadOnlyStoreStartsFromTheFileAndKeepsChangesInMemory) {
    write("{\"HH\": 7}");
    Prefs p;
    p.open(file, &log, Prefs::Access::ReadOnly);
    EXPECT_EQ(p.get("HH"), 7);
    p.set("HH", 9);
    EXPECT_TRUE(p.save());
    EXPECT_EQ(p.get("HH"), 9);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "{\"HH\": 7}");

    write("{broken");
    lines.clear();
    p.open(file, &log, Prefs::Access::ReadOnly);
    EXPECT_TRUE(p.all().empty());
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(fs::exists(file)) << "a read-only folder is not touched";
}

// Two copies of the game on one data folder: each save applies only its own run's changes to what
// is on disk, and a best result is never lowered by a copy that started with an older one.
TEST_F(PrefsTest, TwoCopiesOnOneFileKeepEachOthersChangesAndTheHigherBest) {
    write("{\"HH\": 20, \"SC\": 1, \"old\": 5}");
    Prefs a, b;
    for (Prefs* p : {&a, &b}) {
        p->open(file, &log);
        p->keepHighest("HH");
    }
    a.set("HH", 50); // a beats the best first
    a.set("HL", 1);
    ASSERT_TRUE(a.save());
    b.set("HH", 30); // b beat the best it knew of
    b.set("SC", 0);
    b.remove("old");
    ASSERT_TRUE(b.save());
    Prefs after;
    after.open(file, &log);
    EXPECT_EQ(after.all(), (std::map<std::string, std::int32_t>{{"HH", 50}, {"HL", 1}, {"SC", 0}}));
    EXPECT_EQ(b.get("HH"), 50) << "b sees the stored best after its save";
    a.set("HL", 2); // a's next save keeps b's changes, and applies its own
    ASSERT_TRUE(a.save());
    after.open(file, &log);
    EXPECT_EQ(after.all(), (std::map<std::string, std::int32_t>{{"HH", 50}, {"HL", 2}, {"SC", 0}}));
    EXPECT_TRUE(lines.empty());
}

// Copies saving at the same moment, as processes: the lock lets no save slip between another's
// read and write, so every change of each survives.
TEST_F(PrefsTest, CopiesSavingAtOnceLoseNoChange) {
    constexpr int kCopies = 3, kSaves = 40;
    pid_t children[kCopies];
    for (int c = 0; c < kCopies; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            Prefs p;
            p.open(file, nullptr);
            for (int i = 0; i < kSaves; ++i) {
                p.set("copy" + std::to_string(c) + "_" + std::to_string(i), i);
                if (!p.save()) ::_exit(1);
            }
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Prefs after;
    after.open(file, &log);
    EXPECT_EQ(after.all().size(), std::size_t(kCopies * kSaves));
}

// A file the game may not read is no damage: it stays as it is, nothing is saved over it, and one
// line tells of it. Root reads anything, so an unprivileged child tries it then.
TEST_F(PrefsTest, AFileTheGameMayNotReadIsKeptAndNotSavedOver) {
    write("{\"HH\": 70}");
    fs::permissions(file, fs::perms::none);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::chown(dir.c_str(), 65534, 65534) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        Log childLog;
        std::string seen;
        childLog.setSink([&](bool, const std::string& l) { seen += l; });
        Prefs p;
        p.open(file, &childLog);
        p.set("HH", 3);
        const bool saved = p.save();
        const bool logged = seen.find("cannot be read (Permission denied)") != std::string::npos;
        ::_exit(!p.has("old") && p.get("HH") == 3 && saved && logged ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "cannot drop privileges here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "starts empty, keeps changes in memory, logs why";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(file + ".corrupt"));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "{\"HH\": 70}") << "left as it was";
}

// Anything but a regular file of a sensible size where the store should be: a link or a folder is
// left alone (no write through the link), a huge file is set aside unread.
TEST_F(PrefsTest, LinksFoldersAndHugeFilesAreNotReadAsTheStore) {
    const std::string elsewhere = (dir / "elsewhere.json").string();
    std::ofstream(elsewhere) << "{\"HH\": 70}";
    struct Case {
        const char* what;
        std::function<void()> make;
        bool setAside;
    };
    const Case cases[] = {
        {"a link", [&] { fs::create_symlink(elsewhere, file); }, false},
        {"a folder", [&] { fs::create_directory(file); }, false},
        {"a 100 MB file",
         [&] {
             std::ofstream(file) << "{";
             fs::resize_file(file, 100 << 20);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        fs::remove_all(file + ".corrupt");
        c.make();
        lines.clear();
        Prefs p;
        p.open(file, &log);
        EXPECT_TRUE(p.all().empty());
        ASSERT_EQ(lines.size(), 1u);
        p.set("HH", 3);
        p.save();
        EXPECT_EQ(fs::exists(file + ".corrupt"), c.setAside) << lines[0];
        std::ifstream in(elsewhere);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "{\"HH\": 70}") << "nothing written through a link";
    }
}

// A save that failed (a full disk) is tried again when the app quits or pauses, not only at the
// next change: the last best score of a run is not lost.
TEST_F(PrefsTest, AFailedSaveIsTriedAgainBeforeQuitting) {
    const fs::path sub = dir / "data";
    const std::string path = (sub / "prefs.json").string();
    Engine engine;
    engine.prefs.open(path, &log);
    std::ofstream(sub) << "a file where the folder should be";
    engine.prefs.set("HH", 12);
    engine.runFrame(1.0 / 60); // its end-of-frame save fails
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(lines.size(), 1u) << "one line, no retry every frame";
    fs::remove(sub);     // the disk has room again
    engine.flushPrefs(); // the app quits
    Prefs again;
    again.open(path, &log);
    EXPECT_EQ(again.get("HH"), 12);
}

// The contents of a cache file of one generation: a header naming it and a body only it has,
// large enough that a write takes a while.
std::string cacheContent(int generation, std::size_t size) {
    std::string text = "generation " + std::to_string(generation) + "\n";
    std::mt19937 letters{unsigned(generation)};
    while (text.size() < size)
        text += char('a' + letters() % 26);
    return text;
}

// A process killed at any moment while it saves preferences and replaces cache files (as the
// catalogue and bundle downloads do) leaves every file whole: the old content or the new one,
// never a mix, and the next start opens the preferences without a complaint.
TEST_F(PrefsTest, KilledWhileSavingLeavesEveryFileOldOrNew) {
    const std::vector<std::pair<std::string, std::size_t>> caches = {
        {(dir / "catalogue.json").string(), 2 << 10}, {(dir / "bundle.zip").string(), 256 << 10}};
    {
        Prefs p;
        p.open(file, &log);
        p.set("value", 0);
        ASSERT_TRUE(p.save());
    }
    constexpr int kKills = 1000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    Random rng(7);
    int lastValue = 0;
    int attempt = 0;
    for (; attempt < kKills && std::chrono::steady_clock::now() < deadline; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Prefs p;
            p.open(file, nullptr);
            std::string error;
            for (int i = p.get("value") + 1;; ++i) {
                p.set("value", i);
                for (int k = 0; k < 50; ++k)
                    p.set("padding" + std::to_string(k), i);
                p.save();
                for (const auto& [path, size] : caches)
                    writeFileAtomically(path, cacheContent(i, size), error);
            }
        }
        ::usleep(useconds_t(rng.range(200, 5000)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        Prefs after;
        lines.clear();
        after.open(file, &log);
        ASSERT_TRUE(lines.empty()) << "attempt " << attempt << ": " << (lines.empty() ? "" : lines[0]);
        ASSERT_TRUE(after.has("value"));
        const int value = after.get("value");
        ASSERT_GE(value, lastValue) << "attempt " << attempt << ": an older file came back";
        lastValue = value;
        for (const auto& [key, v] : after.all())
            ASSERT_EQ(v, value) << "attempt " << attempt << ": " << key << " is from another save";
        for (const auto& [path, size] : caches) {
            std::string data;
            if (!fs::exists(path)) continue; // not written yet
            ASSERT_TRUE(readSmallFile(path, 1 << 20, data));
            const int generation = std::atoi(data.c_str() + data.find(' ') + 1);
            ASSERT_EQ(data, cacheContent(generation, size))
                << "attempt " << attempt << ": " << path << " is mixed";
        }
    }
    EXPECT_GE(attempt, kKills / 10) << "too few kills in the time allowed";
    // The next start saves over what the killed writers left: nothing of theirs stays behind.
    Prefs next;
    next.open(file, &log);
    next.set("value", lastValue + 1);
    ASSERT_TRUE(next.save());
    std::string error;
    for (const auto& [path, size] : caches)
        ASSERT_TRUE(writeFileAtomically(path, cacheContent(lastValue + 1, size), error)) << error;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"bundle.zip", "catalogue.json", "prefs.json", "prefs.json.lock"}));
    std::cout << attempt << " kills, the preferences reached value " << lastValue << "\n";
}

} // namespace
} // namespace qt
