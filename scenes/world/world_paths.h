#pragma once
// The dinosaurs' paths are scene data: one file per scene, read when the scene is built.
//
//   {"paths": [{"name": "Path1", "points": [[x, z], ..., "player"]}, ...]}
//
// Points are ground positions in metres; "player" stands for the vantage point. A path with
// "loop": true is walked round and round, from its last point back to its first.

#include "platform/core/log.h"
#include "platform/core/math.h"

#include <string>
#include <vector>

namespace qt::world {

struct PathData {
    std::string name;
    std::vector<Vec2> points; // (x, z)
    bool loop = false;
};

// Each stretch a walker takes along the path, the closing one of a loop included.
std::vector<std::pair<Vec2, Vec2>> pathLegs(const PathData& path);

// Parses a path document. A malformed one logs one line naming `source` and yields no paths.
std::vector<PathData> parsePaths(const std::string& text, Vec2 player, const std::string& source, Log& log);
// Reads and parses a file; a missing or unreadable file logs one line and yields no paths.
std::vector<PathData> loadPaths(const std::string& file, Vec2 player, Log& log);

// Where the world's data files live.
std::string worldDataFile(const std::string& name);

// The named path's points; empty when the set has no such path.
std::vector<Vec2> pathPoints(const std::vector<PathData>& paths, const std::string& name);

} // namespace qt::world
