/*
 * Parses a scenario script into a list of lines, checking everything that can be checked from the
 * text alone. parseScript() strips comments, splits each line into frame, command and arguments,
 * and passes the arguments to checkArgs(), which knows the shape of every command. The first error
 * stops the parse, so a script with a mistake on its last line yields no lines at all. Whether a
 * named object or field exists is not checked here.
 */
#include "runner/script.h"

#include "platform/core/utf8.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>

namespace qt::runner {
namespace {

// Script integers are 32-bit: anything past that range is a bad script, never silently cut.
bool isInt(const std::string& s) {
    std::int32_t v;
    // 2147483647 passes, while 2147483648 is reported as out of range; empty text fails because no
    // digit is found.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

bool isNumber(const std::string& s) {
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    // The end pointer must reach the end of the text, so "1.5" passes and "1.5m" does not; the
    // empty case needs its own test because strtod stops at its start, which is also its end.
    return !s.empty() && end == s.c_str() + s.size();
}

bool isQualified(const std::string& s) {
    // Needs text on both sides of the first dot: "A.b" passes, ".b" and "A." do not.
    const auto dot = s.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < s.size();
}

bool isPhase(const std::string& s) {
    return s == "began" || s == "moved" || s == "stationary" || s == "ended" || s == "cancelled";
}

// Checks a command's arguments; returns an empty string when they are fine.
std::string checkArgs(const std::string& cmd, const std::vector<std::string>& a) {
    // Returns the error text, or an empty string when the number of arguments lies within lo and
    // hi. Commands that index into `a` must call it first and return on an error.
    auto count = [&](size_t lo, size_t hi) -> std::string {
        if (a.size() < lo || a.size() > hi)
            return cmd + " takes " +
                   (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                   " arguments";
        return "";
    };
    if (cmd == "del-pref") {
        if (auto e = count(1, 1); !e.empty()) return e;
        return isValidUtf8(a[0]) ? "" : "preference keys must be UTF-8 text";
    }
    if (cmd == "key" || cmd == "click" || cmd == "aim-at") return count(1, 1);
    if (cmd == "pause-app" || cmd == "resume-app" || cmd == "quit" || cmd == "ad-close") return count(0, 0);
    if (cmd == "dump") {
        // Without selectors the loop does not run and the command is accepted. A selector of
        // exactly four characters is a bare "obj:" with no name.
        for (const auto& sel : a)
            if (sel.rfind("obj:", 0) != 0 || sel.size() == 4) return "dump selectors are obj:NAME";
        return "";
    }
    if (cmd == "touch") {
        if (auto e = count(4, 4); !e.empty()) return e;
        if (!isInt(a[0])) return "touch id must be an integer";
        if (!isPhase(a[1])) return "unknown touch phase " + shown(a[1]);
        if (!isNumber(a[2]) || !isNumber(a[3])) return "touch position must be numbers";
        return "";
    }
    if (cmd == "drag") {
        if (auto e = count(6, 6); !e.empty()) return e;
        // The order matters: isInt() has already accepted the count by the time atol converts it,
        // so only the lower limit is left to test.
        if (!isInt(a[0]) || !isInt(a[5]) || std::atol(a[5].c_str()) < 1)
            return "drag id and frame count must be integers (count >= 1)";
        for (int i = 1; i <= 4; ++i)
            if (!isNumber(a[size_t(i)])) return "drag positions must be numbers";
        return "";
    }
    if (cmd == "call") {
        if (auto e = count(1, 2); !e.empty()) return e;
        if (!isQualified(a[0])) return "call needs CLASS.OPERATION";
        if (a.size() == 2 && !isInt(a[1])) return "call argument must be an integer";
        return "";
    }
    if (cmd == "set") {
        // Has no upper limit to check, because the parser has already joined everything after the
        // field into one value.
        if (a.size() < 2) return "set takes CLASS.FIELD VALUE";
        if (!isQualified(a[0])) return "set needs CLASS.FIELD";
        return "";
    }
    if (cmd == "aim") {
        if (auto e = count(2, 2); !e.empty()) return e;
        if (!isNumber(a[0]) || !isNumber(a[1])) return "aim takes YAW PITCH in degrees";
        return "";
    }
    if (cmd == "set-pref") {
        if (auto e = count(2, 2); !e.empty()) return e;
        if (!isValidUtf8(a[0])) return "preference keys must be UTF-8 text";
        long v;
        auto [p, ec] = std::from_chars(a[1].data(), a[1].data() + a[1].size(), v);
        // The value is read as a long and then held to the 32-bit range, so 3000000000 is refused
        // rather than cut down.
        if (ec != std::errc() || p != a[1].data() + a[1].size() || v < INT32_MIN || v > INT32_MAX)
            return "set-pref value must be a 32-bit integer";
        return "";
    }
    if (cmd == "net") {
        if (auto e = count(1, 1); !e.empty()) return e;
        return a[0] == "online" || a[0] == "offline" ? "" : "net takes online or offline";
    }
    if (cmd == "ad") {
        if (auto e = count(1, 1); !e.empty()) return e;
        return a[0] == "ready" || a[0] == "fail" || a[0] == "none" ? "" : "ad takes ready, fail or none";
    }
    // A new command must be handled above, or scripts that use it are refused here.
    return "unknown command " + shown(cmd);
}

} // namespace

// Keeps messages short however long the input: a token of 50 bytes becomes its first 40 followed
// by "... (50 bytes)".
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
        // Cut before anything else is read, so a # cannot be part of an argument, not even in the
        // text given to `set`.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::string frameText;
        if (!(words >> frameText)) continue; // blank or comment
        // Returns nullopt, so a caller can set the message and leave the function in one
        // statement.
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        ScriptLine line;
        line.lineNumber = number;
        // The frame is unsigned, so a minus sign is refused, as are trailing characters such as in
        // "10a".
        auto [p, ec] = std::from_chars(frameText.data(), frameText.data() + frameText.size(), line.frame);
        if (ec != std::errc() || p != frameText.data() + frameText.size())
            return fail("frame '" + shown(frameText) + "' is not a non-negative integer");
        if (!(words >> line.command)) return fail("missing command");
        // `set` keeps the rest of the line as its value, so texts may hold spaces.
        std::string word;
        if (line.command == "set") {
            // The first word is the field and the remainder its value: "set A.b  two words " gives
            // "A.b" and "two words", with inner spaces kept.
            if (words >> word) line.args.push_back(word);
            std::string rest;
            std::getline(words, rest);
            if (auto start = rest.find_first_not_of(" \t"); start != std::string::npos) {
                rest = rest.substr(start);
                // The carriage return is in the set so that a script with Windows line ends does
                // not carry one into the value.
                rest.erase(rest.find_last_not_of(" \t\r") + 1);
                line.args.push_back(rest);
            }
        } else {
            while (words >> word)
                line.args.push_back(word);
        }
        if (auto why = checkArgs(line.command, line.args); !why.empty()) return fail(why);
        // Equal frames are allowed and keep their order in the script, so several commands can
        // share a frame.
        if (line.frame < lastFrame)
            return fail("frame " + shown(frameText) + " comes before frame " + std::to_string(lastFrame));
        lastFrame = line.frame;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace qt::runner
