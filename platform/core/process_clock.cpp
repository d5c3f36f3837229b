/*
 * Reads the system's monotonic and CPU clocks as milliseconds; the start time is fixed once,
 * during static initialisation.
 */
#include "platform/core/process_clock.h"

#include <ctime>

namespace qt {
namespace {

double milliseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// With the clock at 5000 ms and 40 ms of CPU used, the start is 4960.
const double kProcessStartMs = milliseconds(CLOCK_MONOTONIC) - milliseconds(CLOCK_PROCESS_CPUTIME_ID);

} // namespace

double millisecondsSinceProcessStart() {
    return milliseconds(CLOCK_MONOTONIC) - kProcessStartMs;
}

double threadCpuMilliseconds() {
    return milliseconds(CLOCK_THREAD_CPUTIME_ID);
}

double processCpuMilliseconds() {
    return milliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

} // namespace qt
