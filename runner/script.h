#pragma once
// Scenario scripts: one `FRAME COMMAND [ARGS]` per line, '#' starts a comment,
// frames in non-decreasing order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qt::runner {

struct ScriptLine {
    int lineNumber = 0;
    std::uint64_t frame = 0;
    std::string command;
    std::vector<std::string> args;
};

// A token as error messages echo it: cut to its first 40 bytes when longer.
std::string shown(const std::string& token);

// On a bad script returns nullopt and sets `error` to a message with the line number.
std::optional<std::vector<ScriptLine>> parseScript(const std::string& text, std::string& error);

} // namespace qt::runner
