#pragma once
// `--rss-log FILE`: the process's resident memory at every whole minute of the run's clock (the
// virtual clock headless), one line "minute M rss_kb K anon_kb A file_kb F heap_kb H". Soak runs compare the
// first minutes of a long run with its last ones; the heap in use (what the program holds, without what the
// allocator keeps for reuse or a sanitizer's quarantine holds) tells a leak from allocator slack.

#include "platform/core/memory_use.h"

#include <cstdio>
#include <string>

namespace qt::runner {

class RssLog {
  public:
    bool open(const std::string& path);
    ~RssLog();
    // After each frame: a line for each whole minute the clock has passed since the last line.
    void sample(double clockSeconds);

  private:
    std::FILE* out_ = nullptr;
    long nextMinute_ = 1;
};

} // namespace qt::runner
