#pragma once
// What the platform reports as the network's reachability. The runner's `net online|offline`
// sets it; a run starts online.

namespace qt {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalNetwork };

Reachability internetReachability();
void setInternetReachability(Reachability r);

} // namespace qt
