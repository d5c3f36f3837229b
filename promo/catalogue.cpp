/*
 * Reads the promotion catalogue defensively, so callers get a parsed document, a value or an empty
 * result instead of unchecked input. A cached file goes through the same size and depth limits as
 * a downloaded text, because readFile ends in parse.
 */
#include "promo/catalogue.h"

#include "platform/core/atomic_file.h"
#include "platform/core/opening_marker.h"

#include <cmath>
#include <cstdint>

namespace qt::catalogue {

std::optional<JsonValue> parse(const std::string& text, std::string& error) {
    return JsonValue::parse(text, kLimits, error);
}

std::optional<JsonValue> readFile(const std::string& path, std::string& error) {
    // The marker lives until parse has returned, so both reading and parsing happen under it.
    const OpeningMarker marker(path); // a cached catalogue that crashes the game is set aside next start
    std::string text;
    if (!readSmallFile(path, kLimits.maxBytes, text)) {
        error = path + " cannot be read or is over the size limit";
        return std::nullopt;
    }
    return parse(text, error);
}

std::optional<int> version(const JsonValue& doc) {
    const JsonValue v = doc.member("Version");
    // A number written with a zero fraction (4.0) is that integer.
    if (const auto x = v.number()) {
        // NaN differs from itself and infinity fails the range test, so both are refused; the cast
        // below would be undefined for them.
        if (*x != std::trunc(*x) || *x < double(INT32_MIN) || *x > double(INT32_MAX)) return std::nullopt;
        return int(*x);
    }
    return parseInt32(v.text());
}

std::string name(const JsonValue& doc, const char* list, std::size_t index) {
    return doc.member(list).element(index).member("name").text();
}

std::string iconOf(const std::string& packageId) {
    std::size_t start = 0;
    for (int segment = 0; segment < 2; ++segment) {
        const auto dot = packageId.find('.', start);
        if (dot == std::string::npos) return {};
        start = dot + 1;
    }
    // For com.maker.game.free the loop leaves start at 10 and the next dot is at 14, giving
    // "game". Without a third dot the length is larger than the rest, and substr stops at the end.
    return packageId.substr(start, packageId.find('.', start) - start);
}

} // namespace qt::catalogue
