/*
 * Turns script text into a list of checked commands, line by line. Each line passes through frame
 * number, command lookup, arguments and frame order, and the first failure abandons the whole
 * script with a message naming the line.
 */
#include "runner/script.h"

#include "runner/script_commands.h"

#include <charconv>
#include <cstdint>
#include <sstream>

namespace qt::runner {

// Keeps error messages short: a 50-byte token shows its first 40 bytes, then "... (50 bytes)".
std::string shown(const std::string& token) {
    constexpr std::size_t kMax = 40;
    if (token.size() <= kMax) return token;
    return token.substr(0, kMax) + "... (" + std::to_string(token.size()) + " bytes)";
}

std::optional<std::vector<ScriptLine>> parseScript(const std::string& text, std::string& error) {
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    std::uint64_t lastFrame = 0;
    while (std::getline(in, raw)) {
        ++number;
        // A # cuts the line wherever it stands, even inside a value.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::string frameText;
        if (!(words >> frameText)) continue; // blank or comment
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        ScriptLine line;
        line.lineNumber = number;
        auto [p, ec] = std::from_chars(frameText.data(), frameText.data() + frameText.size(), line.frame);
        // The end pointer must reach the end of the token, or "12x" would pass as frame 12.
        if (ec != std::errc() || p != frameText.data() + frameText.size())
            return fail("frame '" + shown(frameText) + "' is not a non-negative integer");
        if (!(words >> line.command)) return fail("missing command");
        const ScriptCommand* command = findScriptCommand(line.command);
        if (!command) return fail("unknown command " + shown(line.command));
        std::string word;
        // Such a command takes one word, then the remainder as a single argument with its inner
        // spaces kept: "key  a b" gives "key" and "a b".
        if (command->restOfLineIsValue) {
            if (words >> word) line.args.push_back(word);
            std::string rest;
            std::getline(words, rest);
            if (auto start = rest.find_first_not_of(" \t"); start != std::string::npos) {
                rest = rest.substr(start);
                rest.erase(rest.find_last_not_of(" \t\r") + 1);
                line.args.push_back(rest);
            }
        } else {
            while (words >> word)
                line.args.push_back(word);
        }
        if (auto why = checkScriptArgs(*command, line.args); !why.empty()) return fail(why);
        // Equal frames are allowed, so several commands can share one; frame 3 after frame 5 is
        // refused.
        if (line.frame < lastFrame)
            return fail("frame " + shown(frameText) + " comes before frame " + std::to_string(lastFrame));
        lastFrame = line.frame;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace qt::runner
