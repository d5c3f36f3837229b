#pragma once
// One `dump` line: the engine's clock, scene, preferences, tag counts, every live
// singleton's fields and, per `obj:NAME` selector, that object.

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

// The component a `call CLASS.X` or `set CLASS.X` reaches: the live instance of the class,
// else the first live component of that class in the scene.
Component* findTarget(Engine& engine, const std::string& className);
// The first live, non-template object of that name (active or not).
Object* findNamed(Engine& engine, const std::string& name);

} // namespace qt::runner
