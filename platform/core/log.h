#pragma once
// The diagnostic log: plain and error lines, switchable off by the game. Safe to write from any
// thread: lines reach the sink one at a time, whole. A line is always one line, in its order:
// control characters (a newline in a message from outside, say), the Unicode line separators and
// the bidirectional controls are written as escapes.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace qt {

class Log {
  public:
    using Sink = std::function<void(bool error, const std::string& line)>;

    void info(const std::string& line);
    void error(const std::string& line);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // Set before other threads start writing.
    void setSink(Sink sink) { sink_ = std::move(sink); }
    // Tests and debugging keep the log after the game switches it off.
    void setForceEnabled(bool on) { forced_ = on; }

  private:
    void write(bool error, const std::string& line);
    Sink sink_;
    std::mutex mutex_;
    std::atomic<bool> enabled_ = true;
    std::atomic<bool> forced_ = false;
};

// The running engine's diagnostic log (Engine::current().log), for code that needs nothing else of it.
Log& gameLog();

} // namespace qt
