/*
 * Checks the reading and writing of small files on a real file system. Writes must replace the
 * target whole or leave it as it was, with no temporary behind, even when the disk fills up or two
 * processes write at once. Reads must refuse what is over the limit, and readDataFile also refuses
 * whatever is not a regular file. Each test works in a folder of its own, made empty beforehand
 * and removed afterwards.
 */
#include "platform/core/atomic_file.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qt {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
  protected:
    // One folder per process and test: ctest runs the cases side by side, and other presets at once.
    fs::path dir =
        fs::temp_directory_path() / ("qt-atomic-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    AtomicFileTest() {
        // Clears what an earlier run with the same process id may have left, since some tests
        // count the folder's entries.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~AtomicFileTest() override { fs::remove_all(dir); }
};

// Only a regular file within its limit is read, never through a link, and nothing waits on a pipe
// or reads an endless device.
TEST_F(AtomicFileTest, DataFilesAreReadOnlyWhenRegularAndWithinTheirLimit) {
    const std::string file = (dir / "file").string(), link = (dir / "link").string(),
                      fifo = (dir / "fifo").string(), zero = (dir / "zero").string();
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, "twelve bytes", error));
    fs::create_symlink(file, link);
    fs::create_symlink("/dev/zero", zero);
    // Nobody writes to this pipe, so a reader that opened it in the ordinary blocking way would
    // hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::size_t limit;
        FileRead expected;
    };
    // The file is 12 bytes long: a limit of 12 accepts it and 11 does not, so the limit itself is
    // allowed.
    for (const Case& c : {Case{file, 12, FileRead::Ok}, Case{file, 11, FileRead::TooLarge},
                          Case{link, 100, FileRead::NotAFile}, Case{zero, 100, FileRead::NotAFile},
                          Case{fifo, 100, FileRead::NotAFile}, Case{dir.string(), 100, FileRead::NotAFile},
                          Case{"/dev/zero", 100, FileRead::NotAFile},
                          Case{(dir / "none").string(), 100, FileRead::Missing}}) {
        std::string data;
        EXPECT_EQ(readDataFile(c.path, c.limit, data), c.expected) << c.path;
        // Nothing is handed over with a refusal, not even the part that would have fitted.
        EXPECT_EQ(data.empty(), c.expected != FileRead::Ok) << c.path;
    }
    std::string data;
    EXPECT_EQ(readDataFile(link, 100, data, nullptr, Links::Followed), FileRead::Ok);
    EXPECT_EQ(data, "twelve bytes");
    // Following links lifts only the refusal of the link itself: its target still has to be a
    // regular file.
    EXPECT_EQ(readDataFile(zero, 100, data, nullptr, Links::Followed), FileRead::NotAFile);
}

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::string path = (dir / "f.bin").string();
    std::string error, read;
    ASSERT_TRUE(writeFileAtomically(path, "old contents", error)) << error;
    // The length is given because of the zero byte inside. At 9 bytes it is shorter than the 12 it
    // replaces, so a tail of the old contents would show.
    ASSERT_TRUE(writeFileAtomically(path, std::string("new\0bytes", 9), error)) << error;
    ASSERT_TRUE(readSmallFile(path, 100, read));
    EXPECT_EQ(read, std::string("new\0bytes", 9));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary left";
}

TEST_F(AtomicFileTest, AFailedWriteReportsAndLeavesTheTargetAlone) {
    const std::string path = (dir / "f.bin").string();
    std::string error, read;
    ASSERT_TRUE(writeFileAtomically(path, "kept", error));
    // A disk that is full for a moment: files may grow to 8 bytes only.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again
    // afterwards.
    tight.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    // The result is checked only once the old limit is back, as test output written to a file
    // would meet the limit too.
    const bool written = writeFileAtomically(path, "lost: longer than the disk holds", error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(readSmallFile(path, 100, read));
    EXPECT_EQ(read, "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary left";
}

// Two copies of the game saving into one folder at once: each write lands whole, none fails.
TEST_F(AtomicFileTest, TwoProcessesWritingOneFileNeverMixTheirWrites) {
    const std::string path = (dir / "prefs.json").string();
    // Large and each of a single letter, so that a file put together from both writes would be
    // recognised.
    const std::string a(256 * 1024, 'a'), b(256 * 1024, 'b');
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
        children[k] = ::fork();
        ASSERT_GE(children[k], 0);
        // The child leaves through _exit, with 1 after a failed write. A normal return would run
        // the rest of the test in the child too, and the fixture's destructor would delete the
        // folder under the other writer.
        if (children[k] == 0) {
            std::string error;
            for (int i = 0; i < 30; ++i)
                if (!writeFileAtomically(path, k == 0 ? a : b, error)) ::_exit(1);
            ::_exit(0);
        }
    }
    // Both writers must have ended before the file is read.
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    std::string read;
    // The limit is the length of one write, so a longer file fails here already.
    ASSERT_TRUE(readSmallFile(path, a.size(), read));
    EXPECT_TRUE(read == a || read == b) << "mixed writes";
}

TEST_F(AtomicFileTest, ReadingRefusesFilesOverTheLimit) {
    const std::string path = (dir / "big.bin").string();
    std::string error, read;
    ASSERT_TRUE(writeFileAtomically(path, std::string(101, 'x'), error));
    EXPECT_FALSE(readSmallFile(path, 100, read));
    EXPECT_TRUE(readSmallFile(path, 101, read));
    // A missing file gives false as well; this function does not tell the two cases apart.
    EXPECT_FALSE(readSmallFile((dir / "missing").string(), 100, read));
}

} // namespace
} // namespace qt
