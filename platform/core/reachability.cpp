/*
 * Keeps one reachability value for the whole process, which the `net` command overwrites.
 */
#include "platform/core/reachability.h"

#include "platform/core/script_hooks.h"

namespace qt {
namespace {

Reachability& state() {
    static Reachability r = Reachability::ViaLocalNetwork;
    return r;
}

} // namespace

Reachability internetReachability() {
    return state();
}
void setInternetReachability(Reachability r) {
    state() = r;
}

void addNetCommand(ScriptHooks& hooks) {
    hooks.set("net", [](const std::vector<std::string>& args) {
        // Any word but `offline` means online; at() throws when the argument is missing.
        setInternetReachability(args.at(0) == "offline" ? Reachability::NotReachable
                                                        : Reachability::ViaLocalNetwork);
    });
}

} // namespace qt
