#pragma once
// The frame loop is the one owner of the clock.

#include <atomic>
#include <cstdint>

namespace qt {

class GameTime {
  public:
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; } // scaled seconds
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; } // game time, scaled
    double realtimeSinceStartup() const { return realtime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float s) { fixedDeltaTime_ = s > 1e-5f ? s : 1e-5f; }
    // Any thread (log lines written off the main thread carry the frame number).
    std::uint64_t frameCount() const { return frame_.load(std::memory_order_relaxed); }
    bool inFixedStep() const { return inFixedStep_; }
    // A virtual clock (headless and --fps runs) steps the same time whatever the machine's load, so
    // work on other threads is waited for where the game waits for it: the frame it lands in, and
    // so the whole run, stays the same from run to run.
    void setVirtualClock(bool on) { virtualClock_ = on; }
    bool virtualClock() const { return virtualClock_; }

  private:
    friend class Engine;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double fixedTime_ = 0;
    double realtime_ = 0;
    double fixedAccumulator_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    std::atomic<std::uint64_t> frame_ = 0;
    bool inFixedStep_ = false;
    bool virtualClock_ = false;
};

// The running engine's clock (Engine::current().time), for code that needs nothing else of it.
GameTime& gameTime();

} // namespace qt
