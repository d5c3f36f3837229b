#pragma once
// Work too slow for a frame (reading an archive, decoding images), run on a thread of its own
// while a routine waits for it frame by frame. The work must not touch what the main thread
// changes meanwhile: give it copies or objects that are safe to share. Its result is read on the
// main thread once it is done. The last copy of a task that is dropped waits for the work to end.
//
//   const auto task = inBackground([bytes] { return decode(bytes); });
//   co_await finished(task);
//   use(task.get());

#include "platform/core/game_time.h"
#include "platform/core/routine.h"

#include <chrono>
#include <future>
#include <utility>

namespace qt {

template <class T> using BackgroundTask = std::shared_future<T>;

template <class Work> auto inBackground(Work work) -> BackgroundTask<decltype(work())> {
    return std::async(std::launch::async, std::move(work)).share();
}

// A routine's wait until the task is done (polled once per frame; on a virtual clock the first
// poll waits for the work, so the frame it lands in does not depend on the machine's load).
template <class T> wait::until finished(BackgroundTask<T> task) {
    return wait::until([task = std::move(task)] {
        if (gameTime().virtualClock()) task.wait();
        return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

} // namespace qt
