#pragma once
// Where the diagnostic log goes: each line as `F<frame> <text>` or `F<frame> ERROR <text>`.

#include <cstdio>
#include <string>

namespace qt {
class Engine;
}

namespace qt::runner {

class LogSink {
  public:
    // "-" is standard output; an empty path writes errors only, to standard error.
    bool open(const std::string& path);
    ~LogSink();
    void attach(Engine& engine);

  private:
    std::FILE* out_ = nullptr;
    bool owned_ = false;
    bool errorsOnly_ = false;
};

} // namespace qt::runner
