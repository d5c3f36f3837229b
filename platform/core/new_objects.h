#pragma once
// The scene objects created since the last look: a behaviour that follows some kind of object
// keeps what it found and looks only at these each frame instead of searching the whole scene.

#include <cstdint>
#include <span>

namespace qt {

class Engine;
class Object;

class NewObjects {
  public:
    // The live objects created since the previous call, oldest first (all of them the first time).
    std::span<Object* const> since(const Engine& engine);

  private:
    std::uint64_t seen_ = 0; // creation index of the newest object handed out
};

} // namespace qt
