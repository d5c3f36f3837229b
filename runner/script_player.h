#pragma once
// Applies a scenario script during input collection of each frame.

#include "runner/script_commands.h"

#include <cstdio>
#include <string>
#include <vector>

namespace qt {
class Engine;
}

namespace qt::runner {

class ScriptPlayer {
  public:
    ScriptPlayer(Engine& engine, std::vector<ScriptLine> lines, std::FILE* dumpOut);
    // Step 1 of the frame: this frame's lines, key releases from the last frame, drags in progress.
    void applyFrame();
    bool finished() const { return next_ >= lines_.size() && drags_.empty(); }
    // One command now, as if it were this frame's line (the chaos of soak runs sends its acts here).
    void apply(const ScriptLine& line);

  private:
    void advanceDrags();

    Engine& engine_;
    std::vector<ScriptLine> lines_;
    std::size_t next_ = 0;
    std::FILE* dumpOut_;
    std::vector<std::string> releaseKeys_;
    std::vector<ScriptDrag> drags_;
};

} // namespace qt::runner
