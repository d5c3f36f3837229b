#include "platform/core/script_hooks.h"

#include <map>

namespace qt {
namespace {
std::map<std::string, ScriptHooks::Handler>& handlers() {
    static std::map<std::string, ScriptHooks::Handler> table;
    return table;
}
} // namespace

void ScriptHooks::set(const std::string& command, Handler handler) {
    handlers()[command] = std::move(handler);
}
void ScriptHooks::clear(const std::string& command) {
    handlers().erase(command);
}

bool ScriptHooks::run(const std::string& command, const std::vector<std::string>& args) {
    auto it = handlers().find(command);
    if (it == handlers().end() || !it->second) return false;
    it->second(args);
    return true;
}

} // namespace qt
