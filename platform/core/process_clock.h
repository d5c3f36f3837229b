#pragma once
// How long the process has been running, for start-up figures (--stats "first frame after N ms").

namespace qt {

// Milliseconds of wall time since the process began: from a clock read while the program's
// static data is set up, moved back by the CPU time the process had used by then (the dynamic
// loader's work before any of our code runs, which is CPU-bound).
double millisecondsSinceProcessStart();

// CPU time the calling thread has used, in milliseconds: waits (for the GPU, a software
// rasteriser's worker threads or a swap) do not count.
double threadCpuMilliseconds();

// CPU time all the process's threads have used, in milliseconds: a software renderer's worker
// threads and the audio thread count too.
double processCpuMilliseconds();

} // namespace qt
