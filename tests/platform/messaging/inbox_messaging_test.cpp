// The messaging stand-in's threads: the prerequisite check, the registration token (once per
// installation, never in the log) and deliveries from the inbox folder all reach their
// handlers on the thread that drains the main-thread queue.
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/messaging/inbox_messaging.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace qt::messaging {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

class InboxMessagingTest : public ::testing::Test {
  protected:
    testing::TempFolder data;
    MainThreadQueue queue;
    Log log;
    std::vector<std::string> logLines; // written from the SDK's threads too: the log serialises them
    // Taken on the thread that builds the fixture and later calls queue.drain(), so handlers can
    // compare their own thread with it.
    std::thread::id mainThread = std::this_thread::get_id();

    InboxMessagingTest() {
        log.setSink([this](bool, const std::string& line) { logLines.push_back(line); });
    }

    InboxMessaging::Options options(DependencyStatus status = DependencyStatus::Available) const {
        InboxMessaging::Options o;
        o.dataDir = data.str();
        o.status = status;
        // A short poll keeps the waits for dropped files brief.
        o.poll = 10ms;
        return o;
    }

    // Drains as the frame loop would, until `done` holds (or a generous while passes).
    template <class Done> bool drainUntil(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        // Handlers run inside drain() on this same thread, so `done` can read the variables they
        // write without a lock.
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            queue.drain();
            std::this_thread::sleep_for(2ms);
        }
        // Asked once more, so a condition met by the last drain before the deadline still counts
        // as success.
        return done();
    }

    // Runs one check to its answer. If none comes, the expectation fails and UnavailableOther is
    // returned, a value that no test here expects, so a timeout cannot pass for a real answer.
    DependencyStatus checked(InboxMessaging& sdk) {
        std::optional<DependencyStatus> status;
        sdk.checkAndFixDependencies([&](DependencyStatus s) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            status = s;
        });
        EXPECT_TRUE(drainUntil([&] { return status.has_value(); }));
        return status.value_or(DependencyStatus::UnavailableOther);
    }

    // Subscribes and drains until a token arrives. An empty string stands for "not yet", so each
    // call needs its own delivery, even when an earlier subscriber has already had the token.
    std::string tokenOf(InboxMessaging& sdk) {
        std::string token;
        sdk.subscribeTokenReceived([&](MessagingSdk&, const TokenReceivedEventArgs& e) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            token = e.token;
        });
        EXPECT_TRUE(drainUntil([&] { return !token.empty(); }));
        return token;
    }
};

TEST_F(InboxMessagingTest, TheCheckAnswersOnTheMainThread) {
    InboxMessaging available(options(), queue, log);
    EXPECT_EQ(checked(available), DependencyStatus::Available);
    EXPECT_TRUE(fs::is_directory(data / "inbox"));

    InboxMessaging reported(options(DependencyStatus::UnavailableUpdating), queue, log);
    EXPECT_EQ(checked(reported), DependencyStatus::UnavailableUpdating);

    // The status in these options is still Available, so the answer below comes from the empty
    // folder path alone.
    InboxMessaging::Options nowhere = options();
    nowhere.dataDir.clear();
    InboxMessaging missing(nowhere, queue, log);
    EXPECT_EQ(checked(missing), DependencyStatus::UnavailableMissing);
}

TEST_F(InboxMessagingTest, TheTokenIsIssuedOncePerInstallationKeptPrivateAndNeverLogged) {
    std::string first;
    {
        // The block ends the first instance before the next one starts, so the later token can
        // only come from what was kept in the data folder.
        InboxMessaging sdk(options(), queue, log);
        first = tokenOf(sdk);
        EXPECT_EQ(tokenOf(sdk), first) << "a later subscriber gets the same token";
    }
    EXPECT_EQ(first.size(), 64u);
    // The word `struct` is needed because stat also names the function called below.
    struct stat st {};
    ASSERT_EQ(::stat((data / "messaging/token").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    InboxMessaging nextStart(options(), queue, log);
    EXPECT_EQ(tokenOf(nextStart), first);
    // logLines spans both starts, so this covers issuing the token as well as reading it back.
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find(first), std::string::npos) << line;
}

TEST_F(InboxMessagingTest, AnUnreadableKeptTokenIsSetAsideAndReplaced) {
    testing::writeFile(data / "messaging/token", "not a token\n");
    InboxMessaging sdk(options(), queue, log);
    const std::string token = tokenOf(sdk);
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(testing::readFile(data / "messaging/token"), token + "\n");
    // The old contents are kept unchanged under another name rather than overwritten.
    EXPECT_EQ(testing::readFile(data / "messaging/token.corrupt"), "not a token\n");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("unreadable"), std::string::npos);
}

TEST_F(InboxMessagingTest, DroppedMessagesAreDeliveredOnTheMainThreadInOrderAndThenRemoved) {
    InboxMessaging sdk(options(), queue, log);
    // Waiting for the check first means the inbox folder exists before a file is dropped into it.
    ASSERT_EQ(checked(sdk), DependencyStatus::Available);
    // Nobody is subscribed yet, so this message has to be held until a handler appears.
    testing::writeFile(data / "inbox/1.json", R"({"from": "x", "data": {"a": "1"}})");
    std::vector<Message> got;
    sdk.subscribeMessageReceived([&](MessagingSdk& sender, const MessageReceivedEventArgs& e) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_EQ(&sender, &sdk);
        got.push_back(e.message);
    });
    ASSERT_TRUE(drainUntil([&] { return got.size() == 1; })) << "a message waiting before the subscription";
    EXPECT_EQ(got[0].from, "x");
    EXPECT_EQ(got[0].data, (std::map<std::string, std::string>{{"a", "1"}}));

    // Dropped while the game runs, the way a writer should: another name, then a rename.
    for (const char* name : {"2", "3"}) {
        testing::writeFile(data / (std::string(name) + ".tmp"), std::string(R"({"from": ")") + name + "\"}");
        // A rename within one file system is atomic, so a poll never finds a half-written file
        // under the .json name.
        fs::rename(data / (std::string(name) + ".tmp"), data / ("inbox/" + std::string(name) + ".json"));
    }
    ASSERT_TRUE(drainUntil([&] { return got.size() == 3; }));
    EXPECT_EQ(got[1].from, "2");
    EXPECT_EQ(got[2].from, "3");
    // No drain follows the one that delivered the last message, so the removal cannot depend on a
    // later one.
    EXPECT_TRUE(fs::is_empty(data / "inbox/delivering")) << "delivered files are removed";
}

// A flood of messages is spread over frames: each drain of the queue (one a frame) delivers a few.
TEST_F(InboxMessagingTest, AFloodIsDeliveredAFewMessagesAFrameInOrder) {
    constexpr int kMessages = 60;
    for (int i = 0; i < kMessages; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d", i);
        testing::writeFile(data / ("inbox/" + std::string(name) + ".json"),
                           std::string(R"({"from": ")") + name + "\"}");
    }
    InboxMessaging sdk(options(), queue, log);
    std::vector<std::string> from;
    sdk.subscribeMessageReceived(
        [&](MessagingSdk&, const MessageReceivedEventArgs& e) { from.push_back(e.message.from); });
    std::size_t mostInOneFrame = 0, before = 0;
    ASSERT_TRUE(drainUntil([&] {
        mostInOneFrame = std::max(mostInOneFrame, from.size() - before);
        before = from.size();
        return from.size() == kMessages;
    }));
    EXPECT_LE(mostInOneFrame, InboxMessaging::Options{}.perFrame);
    EXPECT_GE(mostInOneFrame, 1u);
    for (int i = 0; i < kMessages; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d", i);
        EXPECT_EQ(from[std::size_t(i)], name);
    }
}

TEST_F(InboxMessagingTest, AMessageStillQueuedAtTheEndIsDeliveredOnTheNextStart) {
    std::size_t delivered = 0;
    {
        InboxMessaging sdk(options(), queue, log);
        sdk.subscribeMessageReceived([&](MessagingSdk&, const MessageReceivedEventArgs&) { ++delivered; });
        testing::writeFile(data / "inbox/m.json", R"({"from": "late"})");
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        // Only watches the queue and never drains it, so the delivery stays pending when the block
        // ends.
        while (queue.pending() == 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(2ms);
        // Without this, a timeout would leave nothing queued and the zero deliveries below would
        // prove nothing.
        ASSERT_GT(queue.pending(), 0u);
    } // the run ends before the main thread took it
    queue.drain();
    EXPECT_EQ(delivered, 0u) << "nothing runs for a stand-in that is gone";

    // Opens the same data folder, where the undelivered message has to be found again.
    InboxMessaging next(options(), queue, log);
    std::vector<std::string> from;
    next.subscribeMessageReceived(
        [&](MessagingSdk&, const MessageReceivedEventArgs& e) { from.push_back(e.message.from); });
    ASSERT_TRUE(drainUntil([&] { return from.size() == 1; }));
    EXPECT_EQ(from[0], "late");
}

} // namespace
} // namespace qt::messaging
