/*
 * Sums the time between each begin() and the end() that follows it; the first pair only clears
 * first_ and is left out of totals and count alike.
 */
#include "runner/frame_times.h"

#include "platform/core/process_clock.h"

namespace qt::runner {

void FrameTimes::begin() {
    wallStart_ = std::chrono::steady_clock::now();
    cpuStartMs_ = threadCpuMilliseconds();
}

void FrameTimes::end() {
    if (first_) {
        first_ = false;
        return;
    }
    cpuTotalMs_ += threadCpuMilliseconds() - cpuStartMs_;
    wallTotalMs_ +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart_).count();
    ++counted_;
}

} // namespace qt::runner
