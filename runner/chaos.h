#pragma once
// Trouble at random for soak runs (`--chaos SEED`): the app sent to the background and back, the
// network lost for a while, the cached cross-promotion files cleared so the next show downloads
// them again, and the scene changed as a player changes it (pause, then Home or Restart; Home,
// then the other mode; the exit dialog opened on the menu and closed again). Every act is a
// scenario command applied through the script player, so it takes the path a script's line takes
// (a tap on a hidden control is refused and logged), and is logged as "chaos: ..." first.

#include "platform/core/random.h"
#include "runner/script.h"

#include <cstdint>
#include <deque>
#include <string>

namespace qt {
class Engine;
}

namespace qt::runner {

class ScriptPlayer;

class Chaos {
  public:
    Chaos(Engine& engine, ScriptPlayer& player, std::uint64_t seed);
    // Step 1 of the frame, after the script's own lines.
    void applyFrame();

  private:
    // A command due at a time of the run's clock; one marked `onMenu` waits for the menu scene.
    struct Step {
        double at;
        std::string command;
        std::vector<std::string> args;
        bool onMenu = false;
    };
    void applyDueSteps(double now);
    void startActs(double now);
    void sendToBackground(double now);
    void dropNetwork(double now);
    void clearCache();
    void changeScene(double now);
    void schedule(double at, std::string command, std::vector<std::string> args = {}, bool onMenu = false);
    double within(double low, double high);

    Engine& engine_;
    ScriptPlayer& player_;
    Random random_;          // its own source: the game's seeded draws stay as they were
    std::deque<Step> steps_; // in the order they were scheduled; each waits for its own time
    double nextBackground_, nextNetwork_, nextCacheClear_, nextSceneChange_;
};

} // namespace qt::runner
