#include "platform/core/reachability.h"

#include "platform/core/script_hooks.h"

namespace qt {
namespace {

Reachability& state() {
    static Reachability r = Reachability::ViaLocalNetwork;
    return r;
}

bool registerNetCommand() {
    ScriptHooks::set("net", [](const std::vector<std::string>& args) {
        setInternetReachability(args.at(0) == "offline" ? Reachability::NotReachable
                                                        : Reachability::ViaLocalNetwork);
    });
    return true;
}
[[maybe_unused]] const bool netCommandRegistered = registerNetCommand();

} // namespace

Reachability internetReachability() {
    return state();
}
void setInternetReachability(Reachability r) {
    state() = r;
}

} // namespace qt
