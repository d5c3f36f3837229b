/*
 * Plays a script into the engine one frame at a time: pressed keys go up, running drags move on,
 * then the lines that have come due are applied. Commands add to the key and drag lists through
 * ScriptContext, so their follow-up happens on the next applyFrame.
 */
#include "runner/script_player.h"

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/input.h"
#include "runner/crash_guard.h"

namespace qt::runner {

ScriptPlayer::ScriptPlayer(Engine& engine, std::vector<ScriptLine> lines, std::FILE* dumpOut)
    : engine_(engine), lines_(std::move(lines)), dumpOut_(dumpOut) {}

void ScriptPlayer::applyFrame() {
    for (const std::string& k : releaseKeys_)
        engine_.input.releaseKey(k);
    releaseKeys_.clear();
    advanceDrags();
    const std::uint64_t frame = engine_.time.frameCount();
    // With <= a line whose frame has already passed still runs; next_ only grows, so the lines
    // must be in frame order.
    while (next_ < lines_.size() && lines_[next_].frame <= frame)
        apply(lines_[next_++]);
}

// A drag moves one even step per frame and ends on its last step, at its end point.
void ScriptPlayer::advanceDrags() {
    for (auto it = drags_.begin(); it != drags_.end();) {
        ScriptDrag& d = *it;
        ++d.step;
        const float t = float(d.step) / float(d.frames);
        const Vec2 p{d.x0 + (d.x1 - d.x0) * t, d.y0 + (d.y1 - d.y0) * t};
        const bool last = d.step >= d.frames;
        engine_.input.feedTouch(d.id, last ? TouchPhase::Ended : TouchPhase::Moved, p);
        it = last ? drags_.erase(it) : it + 1;
    }
}

void ScriptPlayer::apply(const ScriptLine& line) {
    std::string text = line.command;
    for (const std::string& arg : line.args)
        text += " " + arg;
    // Lives until apply returns, so it covers the whole command.
    const CrashGuard::Command guard(line.lineNumber, text);
    ScriptContext context{engine_, dumpOut_, releaseKeys_, drags_,
                          "script line " + std::to_string(line.lineNumber) + ": "};
    applyScriptLine(context, line);
}

} // namespace qt::runner
