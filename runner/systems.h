#pragma once
// The engine subsystems of a run, created in the order the frame steps them and torn down
// in reverse. Headless runs get the same systems with null video and audio.

#include <memory>

namespace qt {
class Engine;
class Window;
class SceneRegistry;
} // namespace qt

namespace qt::runner {

class FrameTimes;

class Systems {
  public:
    Systems(Engine& engine, Window* window, bool stats);
    ~Systems();
    // The --stats lines: the renderer's figures, "first frame after N ms" (process start to
    // the first frame on screen) and the game logic's CPU time per frame, drawing excluded.
    void printStats(const FrameTimes& frames) const;

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Scenes beyond the game's three (the sample scene).
void registerExtraScenes(SceneRegistry& scenes);

} // namespace qt::runner
