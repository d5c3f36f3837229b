#pragma once
// A grid layout on a widget: its active children, in order from the top left and row by row,
// fill cells that share the widget's rectangle. The cells are sized from the rectangle as it is
// when asked, so a new screen size (or a new child) lays them out anew; a child's own
// RectTransform is not used while it sits in a grid.

#include "platform/core/component.h"
#include "platform/core/ui.h"

namespace qt {

class GridLayout : public Component {
    QT_COMPONENT(GridLayout)
    // Which count is fixed: cells per row (Columns) or per column (Rows); the other follows
    // from the number of children.
    enum class Constraint { Columns, Rows };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0; // reference units
    };
    Constraint constraint = Constraint::Columns;
    int count = 1;
    Vec2 spacing{0, 0}; // reference units between neighbouring cells
    Padding padding;
    // Width over height each cell keeps, as large as its share allows and centred in it; 0 lets
    // the cells take their whole share.
    float cellAspect = 0;

    // Cell `index` of `cells` when the grid's rectangle is `area` (pixels) at `scale` pixels per
    // reference unit.
    ScreenRect cell(const ScreenRect& area, float scale, int index, int cells) const;
    // The cell of `child`, one of this grid's children (an inactive child is given the place
    // it would take).
    ScreenRect cellOf(const Object& child, const ScreenRect& area, float scale) const;
};

} // namespace qt
