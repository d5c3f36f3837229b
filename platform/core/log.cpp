#include "platform/core/log.h"

#include <cstdio>
#include <utility>

namespace qt {

namespace {

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// The code point of a UTF-8 sequence at `at` that splits a line in some viewers (C1 controls with
// the next-line U+0085, the line and paragraph separators) or reorders the text after it (the
// bidirectional embeddings, overrides and isolates), and the sequence's length; 0 for anything else.
std::pair<unsigned, std::size_t> layoutControlAt(const std::string& s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
    const std::size_t left = s.size() - at;
    if (left >= 2 && byte(0) == 0xc2 && byte(1) >= 0x80 && byte(1) <= 0x9f) return {byte(1), 2};
    if (left >= 3 && byte(0) == 0xe2) {
        const unsigned cp = 0x2000u | ((byte(1) & 0x3fu) << 6) | (byte(2) & 0x3fu);
        if ((byte(1) == 0x80 || byte(1) == 0x81) && (byte(2) & 0xc0) == 0x80 &&
            ((cp >= 0x2028 && cp <= 0x202e) || (cp >= 0x2066 && cp <= 0x2069)))
            return {cp, 3};
    }
    return {0, 0};
}

bool needsEscape(const std::string& line, std::size_t at) {
    const auto c = static_cast<unsigned char>(line[at]);
    return isControl(c) || ((c == 0xc2 || c == 0xe2) && layoutControlAt(line, at).second != 0);
}

// "\n" for a newline, "\r", "\t", "\xNN" for other control bytes, "\uNNNN" for the code points
// above.
std::string escapeControls(const std::string& line) {
    std::string out;
    out.reserve(line.size() + 8);
    for (std::size_t at = 0; at < line.size();) {
        const auto c = static_cast<unsigned char>(line[at]);
        if (const auto [cp, length] = layoutControlAt(line, at); length != 0) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", cp);
            out += hex;
            at += length;
            continue;
        }
        ++at;
        if (!isControl(c)) {
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

bool hasControls(const std::string& line) {
    for (std::size_t at = 0; at < line.size(); ++at)
        if (needsEscape(line, at)) return true;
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
