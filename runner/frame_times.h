#pragma once
// The frame loop's own clock for --stats: CPU and wall time of each engine frame after the
// first (which builds the first scene), so the game's share of a frame can be told apart from
// the renderer's and the driver's.

#include <chrono>
#include <cstdint>

namespace qt::runner {

class FrameTimes {
  public:
    void begin();
    void end();
    std::int64_t frames() const { return counted_; }
    double meanCpuMs() const { return counted_ ? cpuTotalMs_ / double(counted_) : 0; }
    double meanWallMs() const { return counted_ ? wallTotalMs_ / double(counted_) : 0; }

  private:
    std::chrono::steady_clock::time_point wallStart_;
    double cpuStartMs_ = 0;
    double cpuTotalMs_ = 0, wallTotalMs_ = 0;
    bool first_ = true;
    std::int64_t counted_ = 0;
};

} // namespace qt::runner
