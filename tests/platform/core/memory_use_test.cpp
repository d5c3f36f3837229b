// The memory marks of a run: nothing is recorded until asked for, each mark sees memory the
// process really holds (a block it has just touched shows in the resident figures), and the
// report has one line per mark in the order they were made.
#include "platform/core/memory_use.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace qt {
namespace {

TEST(MemoryUseTest, MarksRecordWhatTheProcessHoldsOnlyWhileOn) {
    const std::size_t before = memoryMarks().size();
    markMemory("while off");
    EXPECT_EQ(memoryMarks().size(), before);

    recordMemoryMarks(true);
    markMemory("without the block");
    constexpr std::size_t kBlock = std::size_t(64) << 20;
    auto block = std::make_unique<char[]>(kBlock);
    std::memset(block.get(), 1, kBlock); // touched: resident, not only reserved
    // Seen from outside: Clang drops a block nobody looks at, its allocation and the memset with it.
    [[maybe_unused]] static char* volatile escaped = nullptr;
    escaped = block.get();
    markMemory("with the block");
    block.reset();
    recordMemoryMarks(false);
    markMemory("off again");

    ASSERT_EQ(memoryMarks().size(), before + 2);
    const MemoryMark &without = memoryMarks()[before], &with = memoryMarks()[before + 1];
    EXPECT_EQ(without.where, "without the block");
    EXPECT_EQ(with.where, "with the block");
    const long blockKb = long(kBlock / 1024);
    EXPECT_GE(with.resident.totalKb - without.resident.totalKb, blockKb * 9 / 10);
    EXPECT_GE(with.resident.peakKb, with.resident.totalKb);
    EXPECT_GE(with.resident.anonymousKb - without.resident.anonymousKb, blockKb * 9 / 10);
    EXPECT_GE(with.heapKb - without.heapKb, blockKb) << "a block mapped on its own counts as heap too";

    const std::string report = memoryMarksReport();
    const std::size_t first = report.find("memory at without the block: rss ");
    ASSERT_NE(first, std::string::npos) << report;
    EXPECT_NE(report.find("memory at with the block: rss ", first), std::string::npos) << report;
    EXPECT_EQ(report.find("off again"), std::string::npos);
}

} // namespace
} // namespace qt
