#include "platform/core/ui_grid.h"
#include "tests/platform/core/engine_fixture.h"

#include <gtest/gtest.h>

namespace qt::testing {
namespace {

void expectRect(const ScreenRect& got, const ScreenRect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

class GridLayoutTest : public EngineTest {
  protected:
    Object* canvas = engine.createObject("Canvas");
    void SetUp() override { canvas->add<Canvas>(); }

    Object* rectObject(const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
        Object* o = engine.createObject(name, parent);
        auto* rt = o->add<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->sizeDelta = size;
        return o;
    }
    // A grid of `cells` image children, each with its own (ignored) size and a caption filling it.
    GridLayout* grid(Vec2 anchorMin, Vec2 anchorMax, Vec2 size, int cells) {
        Object* o = rectObject("Grid", canvas, anchorMin, anchorMax, size);
        for (int i = 0; i < cells; ++i) {
            Object* cell = rectObject("Cell" + std::to_string(i), o, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50});
            cell->add<Image>();
            rectObject("Caption" + std::to_string(i), cell, {0, 0}, {1, 1}, {0, 0});
        }
        return o->add<GridLayout>();
    }
    ScreenRect cellRect(const GridLayout& g, int i) {
        return engine.ui().screenRect(*g.object().children()[std::size_t(i)]);
    }
};

// A shelf across the screen (80 units of margin, 200 high, one row of four): the cells share
// the width left by the padding and the spacing, on every aspect from 4:3 to 21:9, and follow a
// change of screen size at once.
TEST_F(GridLayoutTest, ARowSharesTheWidthOnEveryAspect) {
    GridLayout* shelf = grid({0, 0.5f}, {1, 0.5f}, {-80, 200}, 4);
    shelf->constraint = GridLayout::Constraint::Rows;
    shelf->count = 1;
    shelf->spacing = {20, 0};
    shelf->padding = {10, 10, 10, 10};
    struct Case {
        const char* name;
        int width, height;
        float cellAspect;
        int index;
        ScreenRect cell;
    };
    const Case cases[] = {
        {"4:3", 960, 720, 0, 0, {50, 270, 200, 180}},
        {"4:3", 960, 720, 0, 3, {710, 270, 200, 180}},
        {"16:9", 1280, 720, 0, 0, {50, 270, 280, 180}},
        {"16:9", 1280, 720, 0, 3, {950, 270, 280, 180}},
        {"21:9", 1680, 720, 0, 3, {1250, 270, 380, 180}},
        {"21:9 at 1.5 pixels per unit", 2520, 1080, 0, 0, {75, 405, 570, 270}},
        {"21:9 at 1.5 pixels per unit", 2520, 1080, 0, 3, {1875, 405, 570, 270}},
        {"16:9, square cells", 1280, 720, 1, 0, {100, 270, 180, 180}},
        {"4:3, cells twice as wide as high", 960, 720, 2, 1, {270, 310, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", cell " + std::to_string(c.index));
        engine.input.setScreenSize(c.width, c.height);
        shelf->cellAspect = c.cellAspect;
        expectRect(cellRect(*shelf, c.index), c.cell);
        Object* cell = shelf->object().children()[std::size_t(c.index)];
        SCOPED_TRACE("what is inside follows the cell");
        expectRect(engine.ui().screenRect(*cell->children()[0]), c.cell);
    }
}

// Two columns, five children: three rows, the last one started at the left.
TEST_F(GridLayoutTest, ColumnsFillRowByRowFromTheTopLeft) {
    GridLayout* g = grid({0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}, 5);
    g->count = 2;
    g->spacing = {10, 10};
    struct Case {
        int width, height, index;
        ScreenRect cell;
    };
    const Case cases[] = {
        {1280, 720, 0, {440, 510 - 280 / 3.0f, 195, 280 / 3.0f}},
        {1280, 720, 1, {645, 510 - 280 / 3.0f, 195, 280 / 3.0f}},
        {1280, 720, 4, {440, 210, 195, 280 / 3.0f}},
        {2520, 1080, 4, {960, 315, 292.5f, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", cell " +
                     std::to_string(c.index));
        engine.input.setScreenSize(c.width, c.height);
        expectRect(cellRect(*g, c.index), c.cell);
    }
}

// A hidden child leaves the grid: the others close up and share its space; presses find the
// cells where they are drawn.
TEST_F(GridLayoutTest, HiddenChildrenGiveUpTheirCell) {
    engine.input.setScreenSize(1280, 720);
    GridLayout* row = grid({0.5f, 0.5f}, {0.5f, 0.5f}, {620, 100}, 3);
    row->constraint = GridLayout::Constraint::Rows;
    row->spacing = {10, 0};
    expectRect(cellRect(*row, 2), {750, 310, 200, 100});
    row->object().children()[1]->setActive(false);
    expectRect(cellRect(*row, 0), {330, 310, 305, 100});
    expectRect(cellRect(*row, 2), {645, 310, 305, 100});
    EXPECT_EQ(engine.ui().hitTest({800, 360}), row->object().children()[2]);
    row->setEnabled(false);
    SCOPED_TRACE("without the grid a child's own rectangle holds");
    expectRect(cellRect(*row, 2), {615, 335, 50, 50});
}

} // namespace
} // namespace qt::testing
