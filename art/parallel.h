#pragma once
// Splits independent work over a few threads (four at most: the generation runs beside the
// window's start-up and should not crowd it out). Each index is handled exactly once and writes
// only its own output, so results are the same whatever the thread count.

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

namespace qt::art {

// Calls `work(i)` for every i in [0, count); returns when all are done.
template <class Work> void parallelFor(int count, Work&& work) {
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
    const int chunks = std::min(count, threads);
    if (chunks <= 1) {
        for (int i = 0; i < count; ++i)
            work(i);
        return;
    }
    auto run = [&](int chunk) {
        for (int i = chunk; i < count; i += chunks)
            work(i);
    };
    std::vector<std::future<void>> others;
    for (int chunk = 1; chunk < chunks; ++chunk)
        others.push_back(std::async(std::launch::async, run, chunk));
    run(0);
    for (auto& f : others)
        f.get();
}

} // namespace qt::art
