#pragma once
// The scenario script's commands, one table: each command's name, how many arguments it takes,
// the check of their values (the parser refuses a bad line with its message) and what it does
// when its frame comes (the player applies it during input collection).

#include "runner/script.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace qt {
class Engine;
}

namespace qt::runner {

// A touch that moves evenly from (x0, y0) to (x1, y1) over `frames` frames and ends there.
struct ScriptDrag {
    int id;
    float x0, y0, x1, y1;
    int frames;
    int step;
};

// What a command acts on while a script plays.
struct ScriptContext {
    Engine& engine;
    std::FILE* dumpOut;
    std::vector<std::string>& releaseKeys; // keys that go up in the next frame
    std::vector<ScriptDrag>& drags;        // drags in progress
    std::string where;                     // "script line N: ", for the log
};

struct ScriptCommand {
    std::string_view name;
    std::size_t minArgs, maxArgs;
    // The message for a wrong count, when not "NAME takes N arguments".
    const char* usage;
    // `set` keeps the rest of its line, spaces and all, as its value.
    bool restOfLineIsValue;
    // The values of a line with a fitting count: an empty string when fine, else why not.
    std::string (*check)(const std::vector<std::string>& args);
    void (*apply)(ScriptContext& context, const ScriptLine& line);
};

// The command named `name`, or nullptr.
const ScriptCommand* findScriptCommand(std::string_view name);

// Applies `line` now: by its command, or else by the scene's script hooks (a line the parser
// never saw, such as a chaos act); one that nothing handles is logged.
void applyScriptLine(ScriptContext& context, const ScriptLine& line);

// Checks a line's arguments against its command; an empty string when they are fine.
std::string checkScriptArgs(const ScriptCommand& command, const std::vector<std::string>& args);

} // namespace qt::runner
