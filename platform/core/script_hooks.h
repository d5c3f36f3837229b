#pragma once
// Runner commands whose subject lives in game or platform code (the look controller for
// `aim`/`aim-at`, the network stand-in for `net`, the ad stand-in for `ad`/`ad-close`).
// The subject registers a handler; while none is registered the runner logs that the
// command was ignored.

#include <functional>
#include <string>
#include <vector>

namespace qt {

class ScriptHooks {
  public:
    using Handler = std::function<void(const std::vector<std::string>& args)>;
    static void set(const std::string& command, Handler handler);
    static void clear(const std::string& command);
    // False when nothing handles `command` now.
    static bool run(const std::string& command, const std::vector<std::string>& args);
};

} // namespace qt
