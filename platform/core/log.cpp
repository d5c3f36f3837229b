/*
 * Drops lines while logging is off or no sink is set, and otherwise passes them to the sink under
 * a lock, escaping control characters first.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace qt {

namespace {

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// "\n" for a newline, "\r", "\t", else "\xNN".
std::string escapeControls(const std::string& line) {
    std::string out;
    out.reserve(line.size() + 8);
    for (const unsigned char c : line) {
        if (!isControl(c)) {
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            // Room for four characters and the terminating null: byte 0x1b becomes "\x1b".
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

bool hasControls(const std::string& line) {
    for (const unsigned char c : line)
        if (isControl(c)) return true;
    return false;
}

} // namespace

void Log::info(const std::string& line) {
    write(false, line);
}
void Log::error(const std::string& line) {
    write(true, line);
}

void Log::write(bool error, const std::string& line) {
    if (!(enabled_ || forced_) || !sink_) return;
    // Held while the sink runs, so a sink must not write to this same log: the mutex is not
    // recursive.
    const std::lock_guard lock(mutex_);
    if (hasControls(line))
        sink_(error, escapeControls(line));
    else
        sink_(error, line);
}

} // namespace qt
