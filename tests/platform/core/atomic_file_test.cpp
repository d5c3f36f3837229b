#include "platform/core/atomic_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace qt {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() /
                   ("qt-atomic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    AtomicFileTest() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~AtomicFileTest() override { fs::remove_all(dir); }
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::string path = (dir / "f.bin").string();
    std::string error, read;
    ASSERT_TRUE(writeFileAtomically(path, "old contents", error)) << error;
    ASSERT_TRUE(writeFileAtomically(path, std::string("new\0bytes", 9), error)) << error;
    ASSERT_TRUE(readSmallFile(path, 100, read));
    EXPECT_EQ(read, std::string("new\0bytes", 9));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(AtomicFileTest, AFailedWriteReportsAndLeavesTheTargetAlone) {
    const std::string path = (dir / "f.bin").string();
    std::string error, read;
    ASSERT_TRUE(writeFileAtomically(path, "kept", error));
    // The temporary file cannot be made where a folder of its name stands.
    fs::create_directories(path + ".tmp");
    EXPECT_FALSE(writeFileAtomically(path, "lost", error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(readSmallFile(path, 100, read));
    EXPECT_EQ(read, "kept");
}

TEST_F(AtomicFileTest, ReadingRefusesFilesOverTheLimit) {
    const std::string path = (dir / "big.bin").string();
    std::string error, read;
    ASSERT_TRUE(writeFileAtomically(path, std::string(101, 'x'), error));
    EXPECT_FALSE(readSmallFile(path, 100, read));
    EXPECT_TRUE(readSmallFile(path, 101, read));
    EXPECT_FALSE(readSmallFile((dir / "missing").string(), 100, read));
}

} // namespace
} // namespace qt
