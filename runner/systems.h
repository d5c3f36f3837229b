#pragma once
// The engine subsystems of a run, added to the engine in the order the frame steps them; the
// engine tears them down in reverse once the objects are gone. Headless runs get the same
// systems with null video and audio.

namespace qt {
class Engine;
class Renderer;
class Window;
class SceneRegistry;
} // namespace qt

namespace qt::runner {

class FrameTimes;

class Systems {
  public:
    Systems(Engine& engine, Window* window, bool stats);
    // Objects and systems go while the window still exists (the renderer needs its context).
    ~Systems();
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;
    // The --stats lines: the renderer's figures, "first frame after N ms" (process start to
    // the first frame on screen) and the game logic's CPU time per frame, drawing excluded.
    void printStats(const FrameTimes& frames) const;

  private:
    Engine& engine_;
    Renderer* renderer_ = nullptr; // owned by the engine; windowed runs only
    bool stats_ = false;
};

// Scenes beyond the game's three (the sample scene).
void registerExtraScenes(SceneRegistry& scenes);

} // namespace qt::runner
