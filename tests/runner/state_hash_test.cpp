// The state hash of a seeded run moves with everything the run must repeat: positions, health
// and scores in behaviour fields, the random source, preferences and what the caller adds (the
// autoplay bot's state).
#include "platform/core/inspector.h"
#include "platform/core/prefs.h"
#include "platform/core/random.h"
#include "runner/state_dump.h"
#include "tests/platform/core/engine_fixture.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qt::testing {
namespace {

class Scored : public Behaviour {
    QT_COMPONENT(Scored)
    float health = 100;
    int score = 0;
    std::string cache;
    void inspect(Inspector& in) override {
        in.field("health", health);
        in.field("score", score);
        in.field("cache", cache);
    }
};

struct HashTest : EngineTest {
    Object* animal = nullptr;
    Scored* scored = nullptr;
    void SetUp() override {
        animal = engine.createObject("Animal");
        scored = animal->add<Scored>();
        frames(1);
    }
};

TEST_F(HashTest, MovesWithWhatASeededRunMustRepeat) {
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a position",
         [this] {
             animal->setPosition({0, 0, 0.01f});
         }},
        {"health", [this] { scored->health = 50; }},
        {"a score", [this] { scored->score = 5; }},
        {"a random draw", [this] { engine.random.range(0, 10); }},
        {"a preference", [this] { engine.prefs.set("HH", 20); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        const std::uint64_t before = runner::stateHash(engine);
        EXPECT_EQ(runner::stateHash(engine), before); // reading changes nothing
        c.change();
        EXPECT_NE(runner::stateHash(engine), before);
    }
    const std::uint64_t plain = runner::stateHash(engine);
    const nlohmann::json bot = {{"shots", 3}, {"random", 42}};
    EXPECT_NE(runner::stateHash(engine, bot), plain);
    EXPECT_EQ(runner::stateHash(engine, bot), runner::stateHash(engine, bot));
    EXPECT_NE(runner::stateHash(engine, {{"shots", 4}, {"random", 42}}), runner::stateHash(engine, bot));
}

// A stored hash is compared on other machines, whose data folders lie elsewhere: the folder's place
// is no part of the state, what lies in it is.
TEST_F(HashTest, TheDataFoldersPlaceIsNoPartOfTheState) {
    engine.setDataDir("/home/one/.quarrytrail");
    scored->cache = "/home/one/.quarrytrail/Resources/catalogue.json";
    const std::uint64_t here = runner::stateHash(engine);
    engine.setDataDir("/tmp/ci/data");
    scored->cache = "/tmp/ci/data/Resources/catalogue.json";
    EXPECT_EQ(runner::stateHash(engine), here);
    scored->cache = "/tmp/ci/data/Resources/bundle.zip";
    EXPECT_NE(runner::stateHash(engine), here);
}

// Nor is the assets folder's: a clone in another folder plays the same game.
TEST_F(HashTest, TheAssetsFoldersPlaceIsNoPartOfTheState) {
    const auto hashWithAssetsIn = [this](const std::string& folder) {
        ::setenv("QUARRYTRAIL_ASSETS_DIR", folder.c_str(), 1);
        scored->cache = folder + "/promo_default.mp4";
        return runner::stateHash(engine);
    };
    const std::uint64_t here = hashWithAssetsIn("/work/one/build/dev/assets");
    EXPECT_EQ(hashWithAssetsIn("/tmp/ci/clone/build/libcxx/assets"), here);
    ::unsetenv("QUARRYTRAIL_ASSETS_DIR");
}

} // namespace
} // namespace qt::testing
