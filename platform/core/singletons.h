#pragma once
// The static `instance` of every manager class, listed so that dumps and the runner's
// `call`/`set` can reach it by class name.
//
//   Handle<GameUI> GameUI::instance;
//   QT_SINGLETON(GameUI)   // in GameUI's .cpp

#include <functional>
#include <string>
#include <vector>

namespace qt {

class Component;

struct SingletonEntry {
    std::string className;
    std::function<Component*()> live; // the live instance, or nullptr
};

class Singletons {
  public:
    static bool add(std::string className, std::function<Component*()> live);
    static const std::vector<SingletonEntry>& all();
    static Component* find(const std::string& className); // the live instance, or nullptr
};

} // namespace qt

#define QT_SINGLETON(Class)                                                                                  \
    [[maybe_unused]] static const bool qtSingleton##Class =                                                  \
        ::qt::Singletons::add(#Class, []() -> ::qt::Component* { return Class::instance.get(); });
