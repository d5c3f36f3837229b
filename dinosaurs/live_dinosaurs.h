#pragma once
// The spawners' live lists: a dinosaur leaves its list when its kill is counted or it leaves
// its path, and a revive destroys every dinosaur a list holds.

#include "platform/core/object.h"

#include <vector>

namespace qt {

using LiveDinosaurs = std::vector<Handle<Object>>;

// Removing a dinosaur the list does not hold does nothing.
void removeDinosaur(LiveDinosaurs& list, const Object& dinosaur);
// Destroys every dinosaur still alive and empties the list.
void destroyDinosaurs(LiveDinosaurs& list);
// The game is over, or its game-over panel shows: no spawner makes another dinosaur, not even one
// whose spawn wait began before.
bool spawningOver();

} // namespace qt
