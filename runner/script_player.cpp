#include "runner/script_player.h"

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/json_inspector.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/prefs.h"
#include "platform/core/script_hooks.h"
#include "platform/core/ui.h"
#include "runner/crash_guard.h"
#include "runner/state_dump.h"

#include <cstdlib>

namespace qt::runner {
namespace {

TouchPhase phaseFrom(const std::string& s) {
    if (s == "began") return TouchPhase::Began;
    if (s == "moved") return TouchPhase::Moved;
    if (s == "stationary") return TouchPhase::Stationary;
    if (s == "ended") return TouchPhase::Ended;
    return TouchPhase::Cancelled;
}

float num(const std::string& s) {
    return std::strtof(s.c_str(), nullptr);
}

} // namespace

ScriptPlayer::ScriptPlayer(Engine& engine, std::vector<ScriptLine> lines, std::FILE* dumpOut)
    : engine_(engine), lines_(std::move(lines)), dumpOut_(dumpOut) {}

void ScriptPlayer::applyFrame() {
    for (const std::string& k : releaseKeys_)
        engine_.input.releaseKey(k);
    releaseKeys_.clear();
    advanceDrags();
    const std::uint64_t frame = engine_.time.frameCount();
    while (next_ < lines_.size() && lines_[next_].frame <= frame)
        apply(lines_[next_++]);
}

// A drag moves one even step per frame and ends on its last step, at its end point.
void ScriptPlayer::advanceDrags() {
    for (auto it = drags_.begin(); it != drags_.end();) {
        Drag& d = *it;
        ++d.step;
        const float t = float(d.step) / float(d.frames);
        const Vec2 p{d.x0 + (d.x1 - d.x0) * t, d.y0 + (d.y1 - d.y0) * t};
        const bool last = d.step >= d.frames;
        engine_.input.feedTouch(d.id, last ? TouchPhase::Ended : TouchPhase::Moved, p);
        it = last ? drags_.erase(it) : it + 1;
    }
}

void ScriptPlayer::apply(const ScriptLine& line) {
    const auto& a = line.args;
    const std::string& cmd = line.command;
    std::string text = cmd;
    for (const std::string& arg : a)
        text += " " + arg;
    const CrashGuard::Command guard(line.lineNumber, text);
    Log& log = engine_.log;
    auto where = [&] { return "script line " + std::to_string(line.lineNumber) + ": "; };

    if (cmd == "key") {
        engine_.input.pressKey(a[0]);
        releaseKeys_.push_back(a[0]);
    } else if (cmd == "touch") {
        engine_.input.feedTouch(std::atoi(a[0].c_str()), phaseFrom(a[1]), {num(a[2]), num(a[3])});
    } else if (cmd == "drag") {
        const Drag d{std::atoi(a[0].c_str()), num(a[1]), num(a[2]), num(a[3]), num(a[4]),
                     std::atoi(a[5].c_str()), 0};
        engine_.input.feedTouch(d.id, TouchPhase::Began, {d.x0, d.y0});
        drags_.push_back(d);
    } else if (cmd == "click") {
        Object* o = findNamed(engine_, a[0]);
        if (!o)
            log.info(where() + "click " + a[0] + ": no such object");
        else
            engine_.ui().queueTap(*o);
    } else if (cmd == "call" || cmd == "set") {
        const auto dot = a[0].find('.');
        const std::string cls = a[0].substr(0, dot), member = a[0].substr(dot + 1);
        Component* target = findTarget(engine_, cls);
        if (!target) {
            log.error(where() + cmd + " " + a[0] + ": no live " + cls);
        } else if (cmd == "call") {
            const int arg = a.size() > 1 ? std::atoi(a[1].c_str()) : 0;
            if (!invokeOperation(*target, member, a.size() > 1 ? &arg : nullptr))
                log.error(where() + cls + " has no operation " + member);
        } else {
            const SetFieldResult r = setField(*target, member, a[1]);
            if (r == SetFieldResult::NoSuchField) log.error(where() + cls + " has no field " + member);
            if (r == SetFieldResult::BadValue)
                log.error(where() + "bad value '" + shown(a[1]) + "' for " + a[0]);
        }
    } else if (cmd == "pause-app") {
        engine_.notifyApplicationPause(true);
        engine_.notifyApplicationFocus(false);
    } else if (cmd == "resume-app") {
        engine_.notifyApplicationFocus(true);
        engine_.notifyApplicationPause(false);
    } else if (cmd == "set-pref") {
        engine_.prefs.set(a[0], std::int32_t(std::atol(a[1].c_str())));
    } else if (cmd == "del-pref") {
        engine_.prefs.remove(a[0]);
    } else if (cmd == "dump") {
        const std::string text = stateDump(engine_, a).dump() + "\n";
        std::fputs(text.c_str(), dumpOut_);
        std::fflush(dumpOut_);
    } else if (cmd == "quit") {
        engine_.quit();
    } else if (!engine_.scriptHooks.run(cmd, a)) {
        // aim, aim-at, net, ad, ad-close: their subject is not in this run.
        log.info(where() + cmd + " ignored: nothing in this scene handles it");
    }
}

} // namespace qt::runner
