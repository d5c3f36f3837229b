/*
 * Keeps one handler for each command name, a later one replacing the earlier, and runs it with the
 * command's arguments.
 */
#include "platform/core/script_hooks.h"

namespace qt {

void ScriptHooks::set(const std::string& command, Handler handler) {
    handlers_[command] = std::move(handler);
}

void ScriptHooks::clear(const std::string& command) {
    handlers_.erase(command);
}

bool ScriptHooks::run(const std::string& command, const std::vector<std::string>& args) const {
    auto it = handlers_.find(command);
    // An empty std::function counts as unset; calling it would throw.
    if (it == handlers_.end() || !it->second) return false;
    it->second(args);
    return true;
}

} // namespace qt
