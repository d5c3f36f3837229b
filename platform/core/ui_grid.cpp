/*
 * Finds a grid child's rectangle in two steps: cellOf turns the child into an index among the
 * counted siblings, and cell turns index and total into a place. Nothing is kept between calls.
 */
#include "platform/core/ui_grid.h"

#include "platform/core/object.h"

#include <algorithm>

namespace qt {

ScreenRect GridLayout::cell(const ScreenRect& area, float scale, int index, int cells) const {
    const int fixed = std::max(count, 1);
    // Rounds up so a part-filled line still gets room: 7 cells with 3 fixed give (7 + 2) / 3 = 3.
    const int others = std::max((cells + fixed - 1) / fixed, 1);
    const int columns = constraint == Constraint::Columns ? fixed : others;
    const int rows = constraint == Constraint::Columns ? others : fixed;
    const Vec2 gap = spacing * scale;
    const float left = area.x + padding.left * scale, top = area.y + area.height - padding.top * scale;
    const float innerWidth = area.width - (padding.left + padding.right) * scale;
    const float innerHeight = area.height - (padding.top + padding.bottom) * scale;
    const Vec2 share{std::max((innerWidth - gap.x * float(columns - 1)) / float(columns), 0.0f),
                     std::max((innerHeight - gap.y * float(rows - 1)) / float(rows), 0.0f)};
    const int column = index % columns, row = index / columns;
    ScreenRect r{left + float(column) * (share.x + gap.x), top - float(row) * (share.y + gap.y) - share.y,
                 share.x, share.y};
    if (cellAspect > 0) {
        // A 100 x 40 share at aspect 2 gives width min(100, 80) = 80 and height 40, moved right by
        // 10.
        const float width = std::min(share.x, share.y * cellAspect);
        const float height = width / cellAspect;
        r = {r.x + (share.x - width) * 0.5f, r.y + (share.y - height) * 0.5f, width, height};
    }
    return r;
}

ScreenRect GridLayout::cellOf(const Object& child, const ScreenRect& area, float scale) const {
    int index = 0, cells = 0;
    for (const Object* c : object().children()) {
        if (c == &child) index = cells;
        // Inactive siblings take no place, but the child asked about counts regardless, so the
        // grid is sized as if it were shown.
        if (c == &child || (c->activeSelf() && !c->destroyed())) ++cells;
    }
    return cell(area, scale, index, cells);
}

} // namespace qt
