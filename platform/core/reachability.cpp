/*
 * Keeps the reachability in the current engine, so the setter, getter and runner command share one
 * value.
 */
#include "platform/core/reachability.h"

#include "platform/core/engine.h"
#include "platform/core/script_hooks.h"

namespace qt {

Reachability internetReachability() {
    return Engine::current().reachability;
}
void setInternetReachability(Reachability r) {
    Engine::current().reachability = r;
}

void addNetCommand(ScriptHooks& hooks) {
    hooks.set("net", [](const std::vector<std::string>& args) {
        // Any word but `offline` counts as online; a missing argument makes `at` throw.
        setInternetReachability(args.at(0) == "offline" ? Reachability::NotReachable
                                                        : Reachability::ViaLocalNetwork);
    });
}

} // namespace qt
