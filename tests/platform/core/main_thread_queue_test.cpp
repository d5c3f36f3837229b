// Work from other threads reaches the main thread in order, once, at the queue's drain in the
// frame; the log takes lines from any thread whole and keeps each one a single line.
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace qt {
namespace {

TEST(MainThreadQueue, TasksFromManyThreadsRunAtTheDrainInEachThreadsOrder) {
    MainThreadQueue queue;
    constexpr int kThreads = 4, kTasks = 500;
    // Each thread's tasks append to that thread's own list, so order is checked per thread and the
    // interleaving between threads stays open.
    std::vector<std::vector<int>> seen(kThreads); // touched by drained tasks only
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kTasks; ++i)
                queue.post([&seen, t, i] { seen[t].push_back(i); });
        });
    for (auto& th : threads)
        th.join();
    // All 4 * 500 = 2000 tasks are posted once the threads are joined, so an empty list here shows
    // that posting alone runs nothing.
    for (const auto& s : seen)
        EXPECT_TRUE(s.empty()) << "nothing runs before the drain";
    EXPECT_EQ(queue.pending(), std::size_t(kThreads * kTasks));
    queue.drain();
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), std::size_t(kTasks));
        for (int i = 0; i < kTasks; ++i)
            EXPECT_EQ(s[i], i);
    }
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(MainThreadQueue, ATaskPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    // The task posts itself again on each run. A drain that went on until the queue was empty
    // would never return, so a drain has to stop at the tasks it started with: one run after the
    // first, two after the second.
    std::function<void()> again = [&] {
        ++runs;
        queue.post(again);
    };
    queue.post(again);
    queue.drain();
    EXPECT_EQ(runs, 1);
    queue.drain();
    EXPECT_EQ(runs, 2);
}

class Probe : public Behaviour {
    QT_COMPONENT(Probe)
    std::vector<std::string>* events = nullptr;
    void fixedUpdate() override { events->push_back("fixed"); }
    void update() override { events->push_back("update"); }
};

TEST(MainThreadQueue, TheFrameDrainsItBeforeTheFixedStepsAndUpdates) {
    std::vector<std::string> events;
    Engine engine;
    engine.createObject("probe")->add<Probe>()->events = &events;
    // Behaviours start in their first frame, so that frame is run and its events cleared before
    // the order is measured.
    engine.runFrame(1.0 / 60.0); // starts the probe
    events.clear();
    // Joining before the frame makes sure the task is already queued when the frame drains it.
    std::thread([&] { engine.mainThread.post([&] { events.push_back("task"); }); }).join();
    // At the default step of 0.02 s, a frame of 0.033 s holds at least one fixed step. The list is
    // then the task, one or more "fixed" and "update", hence at least 3 entries.
    engine.runFrame(1.0 / 30.0);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "task");
    EXPECT_EQ(events.back(), "update");
}

TEST(Log, LinesFromManyThreadsArriveWhole) {
    Log log;
    std::vector<std::string> lines; // the sink runs under the log's lock
    log.setSink([&](bool, const std::string& line) { lines.push_back(line); });
    constexpr int kThreads = 4, kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each line is 40 copies of its thread's letter, so a line mixed from two threads
            // would differ from its own first character repeated. Odd turns go out as errors and
            // even ones as info, putting both paths under contention.
            for (int i = 0; i < kLines; ++i)
                (i % 2 ? log.error(std::string(40, char('a' + t)))
                       : log.info(std::string(40, char('a' + t))));
        });
    // The flag flips while the others write. The total must still be 4 * 300 = 1200, so neither
    // setting may drop a line.
    std::thread toggler([&] {
        for (int i = 0; i < 100; ++i)
            log.setForceEnabled(i % 2 == 0);
    });
    for (auto& th : threads)
        th.join();
    // With all the threads joined, the list can be read without the log's lock.
    toggler.join();
    ASSERT_EQ(lines.size(), std::size_t(kThreads * kLines));
    for (const std::string& line : lines)
        EXPECT_EQ(line, std::string(40, line[0]));
}

TEST(Log, ControlAndDirectionCharactersAreWrittenAsEscapesSoALineStaysOneLineInOrder) {
    Log log;
    std::vector<std::string> lines;
    log.setSink([&](bool, const std::string& line) { lines.push_back(line); });
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain text", "plain text"},
        {"from: x\nF12 forged line", "from: x\\nF12 forged line"},
        {"a\rb\tc", "a\\rb\\tc"},
        {std::string("bell\x07") + "end", "bell\\x07end"},
        {"caf\xc3\xa9 stays", "caf\xc3\xa9 stays"},
        // Line and paragraph separators and the C1 next-line split a line in some viewers; the
        // bidirectional embeddings, overrides and isolates reverse what follows them.
        {"a\xe2\x80\xa8"
         "b\xe2\x80\xa9"
         "c\xc2\x85"
         "d",
         "a\\u2028b\\u2029c\\u0085d"},
        {"x\xc2\x80\xc2\x9f", "x\\u0080\\u009f"},
        {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x80\xae",
         "\\u202a\\u202b\\u202c\\u202d\\u202e"},
        {"\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", "\\u2066\\u2067\\u2068\\u2069"},
        // Their neighbours are ordinary text: en dash, ellipsis, word joiner, no-break space.
        {"\xe2\x80\x93\xe2\x80\xa6\xe2\x81\xa0\xc2\xa0", "\xe2\x80\x93\xe2\x80\xa6\xe2\x81\xa0\xc2\xa0"},
        // A cut-short sequence at the end stays as it is.
        {"end\xe2\x80", "end\xe2\x80"},
    };
    for (const auto& c : cases) {
        log.info(c.in);
        EXPECT_EQ(lines.back(), c.out);
    }
}

} // namespace
} // namespace qt
