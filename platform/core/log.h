#pragma once
// The diagnostic log: plain and error lines, switchable off by the game.

#include <cstdint>
#include <functional>
#include <string>

namespace qt {

class Log {
  public:
    using Sink = std::function<void(bool error, const std::string& line)>;

    void info(const std::string& line);
    void error(const std::string& line);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    void setSink(Sink sink) { sink_ = std::move(sink); }
    // Tests and debugging keep the log after the game switches it off.
    void setForceEnabled(bool on) { forced_ = on; }

  private:
    void write(bool error, const std::string& line);
    Sink sink_;
    bool enabled_ = true;
    bool forced_ = false;
};

} // namespace qt
