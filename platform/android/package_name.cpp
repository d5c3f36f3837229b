/*
 * Checks an id in one pass, with segmentStart telling whether the next character must open a
 * segment.
 */
#include "platform/android/package_name.h"

#include <cctype>

namespace qt::android {

bool isPackageName(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    int segments = 0;
    bool segmentStart = true;
    for (const char ch : id) {
        // The cctype functions are undefined for negative values, which a plain char may hold for
        // bytes above 127.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '.') {
            if (segmentStart) return false; // empty segment
            segmentStart = true;
            continue;
        }
        if (segmentStart) {
            if (!std::isalpha(c)) return false;
            ++segments;
            segmentStart = false;
        } else if (!std::isalnum(c) && c != '_') {
            return false;
        }
    }
    // "a.b" passes with two segments; "app" has only one, and "a.b." ends with segmentStart still
    // set.
    return !segmentStart && segments >= 2;
}

} // namespace qt::android
