#pragma once
// What the platform reports as the network's reachability, for the running engine (each engine
// has its own: Engine::reachability). The runner's `net online|offline` sets it; a run starts online.

namespace qt {

class ScriptHooks;

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalNetwork };

Reachability internetReachability();
void setInternetReachability(Reachability r);
// Sets the `net online|offline` handler in an engine's runner commands.
void addNetCommand(ScriptHooks& hooks);

} // namespace qt
