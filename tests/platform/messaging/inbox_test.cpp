// Messages dropped into the inbox folder: what counts as a message, claiming, rejecting, and
// the messages an earlier run had claimed but not delivered.
#include "platform/core/log.h"
#include "platform/messaging/inbox.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace qt::messaging {
namespace {
namespace fs = std::filesystem;

// Each row is parsed by itself, and from and entries are compared just for rows that parse, so
// their values in the refused rows don't matter. A missing member is accepted as empty, while a
// member of the wrong type fails the whole text: a number as from, an array as data, or a number
// as a value inside data.
TEST(MessageFile, WhatIsAMessage) {
    const struct {
        const char* text;
        bool ok;
        std::string from;
        std::size_t entries;
    } cases[] = {
        {R"({"from": "x", "data": {"a": "1"}})", true, "x", 1},
        {R"({"data": {"b": "2", "a": "1"}})", true, "", 2},
        {R"({})", true, "", 0},
        {R"({"from": "x", "notification": {"title": "t"}})", true, "x", 0}, // other members are ignored
        {R"([1, 2])", false, "", 0},
        {R"({"from": 7})", false, "", 0},
        {R"({"data": ["a"]})", false, "", 0},
        {R"({"data": {"a": 1}})", false, "", 0},
        {R"({"from": "x", )", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that the reason left by one row can't satisfy the check of
        // the next.
        std::string why;
        const auto m = parseMessage(c.text, why);
        ASSERT_EQ(m.has_value(), c.ok) << c.text;
        if (!m) {
            EXPECT_FALSE(why.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(m->from, c.from);
        EXPECT_EQ(m->data.size(), c.entries);
    }
}

class InboxTest : public ::testing::Test {
  protected:
    testing::TempFolder data;
    // Built from data, so it has to be declared after it.
    std::string folder = data / "inbox";
    Log log;
    std::vector<std::string> errors;
    InboxTest() {
        // Keeps error lines alone, which lets a test count exactly how many problems were
        // reported.
        log.setSink([this](bool error, const std::string& line) {
            if (error) errors.push_back(line);
        });
        fs::create_directories(folder);
    }
};

TEST_F(InboxTest, MessagesAreTakenInNameOrderOnceAndOtherFilesAreLeftAlone) {
    // Written in reverse order, so that taking them in the order of creation would fail the test.
    testing::writeFile(folder + "/b.json", R"({"from": "second"})");
    testing::writeFile(folder + "/a.json", R"({"from": "first"})");
    testing::writeFile(folder + "/c.json.part", R"({"from": "still being written"})");
    Inbox inbox(folder, log);
    const auto taken = inbox.collect();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].message.from, "first");
    EXPECT_EQ(taken[1].message.from, "second");
    EXPECT_TRUE(fs::exists(taken[0].claimedPath)) << "kept until delivered";
    EXPECT_TRUE(inbox.collect().empty()) << "a claimed file is not taken again";
    EXPECT_TRUE(fs::exists(folder + "/c.json.part"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(InboxTest, AFileThatIsNotAMessageIsKeptAsideWithOneLine) {
    testing::writeFile(folder + "/broken.json", "{\"from\": ");
    // Well-formed JSON of a little over 71680 bytes, so its size and not its syntax is what gets
    // it rejected.
    testing::writeFile(folder + "/huge.json", "{\"from\": \"" + std::string(70 * 1024, 'x') + "\"}");
    testing::writeFile(folder + "/good.json", R"({"from": "ok"})");
    Inbox inbox(folder, log);
    const auto taken = inbox.collect();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message.from, "ok");
    // One line for each bad file, in name order: broken.json before huge.json.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("broken.json"), std::string::npos);
    EXPECT_NE(errors[1].find("huge.json"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder + "/rejected/broken.json"));
    EXPECT_TRUE(fs::exists(folder + "/rejected/huge.json"));
}

TEST_F(InboxTest, AMessageClaimedByAnEarlierRunIsDeliveredFirstAndTheSameNameTwiceIsKeptApart) {
    // Put in place before the Inbox exists, as a run that ended between claiming and delivering
    // would leave it.
    testing::writeFile(folder + "/delivering/m.json", R"({"from": "left over"})");
    testing::writeFile(folder + "/m.json", R"({"from": "new"})");
    Inbox inbox(folder, log);
    const auto taken = inbox.collect();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].message.from, "left over");
    EXPECT_EQ(taken[1].message.from, "new");
    // Both files are called m.json. If the new one were claimed under the same path, it would
    // replace the left over message before that was delivered.
    EXPECT_NE(taken[0].claimedPath, taken[1].claimedPath);
}

} // namespace
} // namespace qt::messaging
