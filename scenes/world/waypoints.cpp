/*
 * Sets one object on the ground for each point of a named path, in path order under a common
 * holder.
 */
#include "platform/core/engine.h"
#include "scenes/world/world_parts.h"

namespace qt::world {

Path buildPath(Engine& e, const WorldArt& art, const std::vector<PathData>& paths, const std::string& name) {
    Object* holder = e.createObject(name);
    Path path;
    const std::vector<Vec2> points = pathPoints(paths, name);
    for (size_t i = 0; i < points.size(); ++i) {
        Object* wp = e.createObject(name + "_" + std::to_string(i), holder);
        // The points are flat: their y is the world's z.
        wp->setPosition({points[i].x, art.field->sample(points[i].x, points[i].y), points[i].y});
        path.push_back(wp);
    }
    return path;
}

} // namespace qt::world
