#pragma once
// Runner commands whose subject lives in game or platform code (the look controller for
// `aim`/`aim-at`, the network stand-in for `net`, the ad stand-in for `ad`/`ad-close`), one
// table per engine. The subject sets a handler in its engine's table; while none is set the
// runner logs that the command was ignored.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qt {

class ScriptHooks {
  public:
    using Handler = std::function<void(const std::vector<std::string>& args)>;
    void set(const std::string& command, Handler handler);
    void clear(const std::string& command);
    // False when nothing handles `command` now.
    bool run(const std::string& command, const std::vector<std::string>& args) const;

  private:
    std::map<std::string, Handler> handlers_;
};

} // namespace qt
