/*
 * Opens the menu's exit panel, fills it with copies of the prototype button at three screen sizes
 * and measures where they land on screen. The scene is loaded once for all the sizes, so each case
 * has to clear away its entries before the next adds its own.
 */
#include "game/game_fixture.h"
#include "platform/core/ui.h"

#include <string>

namespace qt::testing {
namespace {

// The exit dialog's shelf from 4:3 to 21:9: however many entries the catalogue gives, they sit
// side by side in one row inside the shelf, with the prototype's proportions and a square icon.
TEST_F(GameTest, TheExitShelfLaysItsEntriesOutInOneRow) {
    engine.loadSceneImmediately(kMenuScene);
    frames(1);
    named("ExitPanel")->setActive(true);
    Object* content = named("PrototypeContent");
    const Object* prototype = named("PrototypeButton");
    ASSERT_TRUE(content && prototype);
    struct Case {
        int width, height, entries;
    };
    for (const Case& c : {Case{960, 720, 3}, Case{1280, 720, 5}, Case{2520, 1080, 8}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " +
                     std::to_string(c.entries) + " entries");
        engine.input.setScreenSize(c.width, c.height);
        std::vector<Object*> entries;
        for (int i = 0; i < c.entries; ++i) {
            entries.push_back(engine.instantiate(*prototype, content));
            entries.back()->setActive(true);
        }
        // No frame has run since the size and the entries changed, so screenRect() itself must
        // answer for the new layout.
        const ScreenRect shelf = engine.ui().screenRect(*named("Shelf"));
        // Starting from the shelf's left edge, the same check holds the first entry inside the
        // shelf and each later one clear of its neighbour.
        float previousRight = shelf.x;
        for (Object* entry : entries) {
            const ScreenRect r = engine.ui().screenRect(*entry);
            EXPECT_GE(r.x, previousRight) << "to the right of the one before, not over it";
            EXPECT_LE(r.x + r.width, shelf.x + shelf.width + 0.01f);
            EXPECT_GE(r.y, shelf.y - 0.01f);
            EXPECT_LE(r.y + r.height, shelf.y + shelf.height + 0.01f);
            // An entry 190 high is 160 wide, a ratio of about 0.842, at whatever scale it is
            // drawn.
            EXPECT_NEAR(r.width / r.height, 160.0f / 190, 0.001f);
            const ScreenRect icon = engine.ui().screenRect(*entry->child(0));
            EXPECT_NEAR(icon.width / icon.height, 1, 0.02f) << "a square icon";
            previousRight = r.x + r.width;
        }
        // Of the cases, just the one with 3 entries gets here; 5 or 8 may have to shrink to fit
        // the width.
        if (c.entries <= 4) {
            EXPECT_NEAR(engine.ui().screenRect(*entries[0]).height, shelf.height, 0.01f)
                << "few: full height";
        }
        for (Object* entry : entries)
            engine.destroy(entry);
        frames(1);
    }
}

} // namespace
} // namespace qt::testing
