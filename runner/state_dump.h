#pragma once
// One `dump` line: the engine's clock, scene, preferences, tag counts, every live
// singleton's fields and, per `obj:NAME` selector, that object.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qt {
class Engine;
class Component;
class Object;
} // namespace qt

namespace qt::runner {

nlohmann::json stateDump(Engine& engine, const std::vector<std::string>& selectors);

// A hash of what a seeded run must repeat exactly: the game clock, the preferences, every live
// object's name, position, rotation and behaviour fields (health, scores, timers) and where the
// random source stands, with `extra` (what the run's bot must repeat too). Real time is left out.
std::uint64_t stateHash(Engine& engine, const nlohmann::json& extra = nullptr);

// The component a `call CLASS.X` or `set CLASS.X` reaches: the live instance of the class,
// else the first live component of that class in the scene.
Component* findTarget(Engine& engine, const std::string& className);
// The first live, non-template object of that name (active or not).
Object* findNamed(Engine& engine, const std::string& name);

} // namespace qt::runner
