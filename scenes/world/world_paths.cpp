/*
 * Turns a scene's JSON path document into PathData and answers queries on the result. loadPaths
 * reads the whole file and hands its text to parsePaths, which checks each path and passes its
 * points through readPoint. Parsing is all or nothing: one bad entry discards the paths already
 * read, after a single log line.
 */
#include "scenes/world/world_paths.h"

#include "platform/core/assets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qt::world {

namespace {

using Json = nlohmann::json;

// One point: [x, z] or "player". Returns false for anything else.
bool readPoint(const Json& j, Vec2 player, Vec2& out) {
    // Any other string falls through to the array test below and is refused there.
    if (j.is_string() && j.get<std::string>() == "player") {
        out = player;
        return true;
    }
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

} // namespace

std::vector<PathData> parsePaths(const std::string& text, Vec2 player, const std::string& source, Log& log) {
    // The false turns exceptions off: bad text gives a discarded value, tested below, instead of a
    // throw.
    const Json doc = Json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) {
        log.error("world: paths in " + source + " unusable (" + why + "); the scene has no paths");
        return std::vector<PathData>{};
    };
    if (doc.is_discarded()) return fail("not JSON");
    if (!doc.is_object() || !doc.contains("paths") || !doc["paths"].is_array())
        return fail("no \"paths\" list");
    std::vector<PathData> paths;
    for (const Json& p : doc["paths"]) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("points") ||
            !p["points"].is_array())
            return fail("a path without a name or points");
        // value() below would throw on a key of another type, so the type is settled first; a
        // missing key means no loop.
        if (p.contains("loop") && !p["loop"].is_boolean())
            return fail("\"loop\" of a path is not true or false");
        PathData path{p["name"].get<std::string>(), {}, p.value("loop", false)};
        for (const Json& point : p["points"]) {
            Vec2 v;
            if (!readPoint(point, player, v)) return fail("bad point in " + path.name);
            path.points.push_back(v);
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<std::pair<Vec2, Vec2>> pathLegs(const PathData& path) {
    std::vector<std::pair<Vec2, Vec2>> legs;
    // Starting at 1 lets an empty or one-point path give no legs without computing size() - 1,
    // which would wrap at zero.
    for (size_t i = 1; i < path.points.size(); ++i)
        legs.emplace_back(path.points[i - 1], path.points[i]);
    // Looped points A, B, C give A-B, B-C and C-A; with only A and B the closing leg is left out.
    if (path.loop && path.points.size() > 2) legs.emplace_back(path.points.back(), path.points.front());
    return legs;
}

std::vector<PathData> loadPaths(const std::string& file, Vec2 player, Log& log) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log.error("world: cannot read paths from " + file + "; the scene has no paths");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parsePaths(text.str(), player, file, log);
}

std::string worldDataFile(const std::string& name) {
    return assetPath("world/" + name);
}

std::vector<Vec2> pathPoints(const std::vector<PathData>& paths, const std::string& name) {
    // Names may repeat, as parsePaths does not compare them; the first match wins.
    for (const PathData& p : paths)
        if (p.name == name) return p.points;
    return {};
}

} // namespace qt::world
