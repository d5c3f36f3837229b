/*
 * Drives the cross-promotion component against a test server and cache files, then reads back what
 * it left behind: shelf entries, cached bytes, stored preferences, request counts and log lines. A
 * test first fills the cache or the server's routes, then calls show(), which only begins the
 * work, and settle(), after which the results can be read. The fixture's constructor builds the
 * dialog by hand, and shelf() depends on that layout. Bad catalogue downloads share one
 * parameterised test, while interrupted writes run in child processes, so their file-size limit
 * cannot reach the other tests.
 */
#include "base/pref_keys.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/core/settings.h"
#include "platform/core/ui.h"
#include "promo/cross_promotion_ads.h"
#include "promo/store_link.h"
#include "promo_fixture.h"

#include <csignal>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

namespace qt::testing {
namespace {

// The last entry is the package the component treats as this game itself: it is left out once
// every listed game is installed.
const std::vector<Game> kGames = {{"com.tidewell.harborbakery", "Harbor Bakery"},
                                  {"com.tidewell.skyrally", "Sky Rally"},
                                  {"com.ferncastle.quarrytrail", "Quarry Trail"}};

// An icon is named after its game's segment of the package id, so com.tidewell.harborbakery needs
// harborbakery.png. Two calls with the same names may differ in their bytes, because a zip records
// times; a test that compares bundles byte for byte must keep one result and reuse it.
std::string bundleOf(const std::vector<std::string>& icons) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& icon : icons)
        entries.emplace_back(icon + ".png", pngImage(8, 8));
    return zipArchive(entries);
}

// The exit dialog's shelf: a shown panel with an inactive, tagged prototype (icon, name, button).
class ShelfTest : public PromoTest {
  protected:
    // These point at objects the engine created; the fixture never deletes them.
    Object* panel = nullptr;
    Object* prototype = nullptr;
    Object* content = nullptr;
    Object* loading = nullptr;
    CrossPromotionAds* ads = nullptr;

    ShelfTest() {
        ads = engine.createObject("CrossPromotionAds")->add<CrossPromotionAds>();
        panel = engine.createObject("ExitPanel");
        content = engine.createObject("PrototypeContent", panel);
        // The order of the children matters: Icon is created first and Name second, and the tests
        // read them back as child(0) and child(1) of each entry copied from this prototype.
        prototype = engine.createObject("PrototypeButton", content);
        prototype->tag = "prototype";
        prototype->add<RectTransform>()->sizeDelta = {160, 190};
        engine.createObject("Icon", prototype)->add<Image>();
        engine.createObject("Name", prototype)->add<Text>();
        prototype->add<Button>();
        // The prototype carries the same tag as the entries, so it has to be inactive for
        // findWithTag to pass over it. If it were found, shelf() would fail on it, as it is given
        // no StoreLink here.
        prototype->setActive(false);
        loading = engine.createObject("PrototypeLoading", panel);
        loading->setActive(false);
        // Tells the base fixture how to ask whether the component still has work under way.
        busy = [this] { return ads->busy(); };
        frame();
    }

    // Only starts the work. Nothing is on the shelf when this returns, so a test has to call
    // settle() before it looks.
    void show() {
        ads->Show(Handle<Object>(panel), Handle<Object>(prototype), Handle<Object>(content),
                  Handle<Object>(loading));
    }
    // Sets both routes at once; a test that must not use one of them proves it by that route's hit
    // count.
    void serve(const std::string& catalogue, const std::string& bundle) {
        server.route(kCatalogueRoute, {.body = catalogue});
        server.route(kBundleRoute, {.body = bundle});
    }
    // Replaces the setting that lists the installed packages, so each call names all of them.
    void install(const std::vector<std::string>& ids) { engine.settings.set("installedPackages", ids); }

    // The shelf's entries now: (name, package) in placement order.
    std::vector<std::pair<std::string, std::string>> shelf() const {
        std::vector<std::pair<std::string, std::string>> out;
        // Finds active objects only, which is why an untouched dialog gives an empty list although
        // its prototype is tagged.
        for (Object* o : engine.findWithTag("prototype"))
            out.emplace_back(o->child(1)->get<Text>()->text, o->get<StoreLink>()->pckgName);
        return out;
    }
};

using Shelf = std::vector<std::pair<std::string, std::string>>;

TEST_F(ShelfTest, FirstLaunchOnlineDownloadsCachesAndShowsTheShelf) {
    // Starts away from zero, so that the 0 expected below shows that a newly downloaded bundle
    // restarts the video rotation.
    engine.prefs.set(keys::kNextGameIndex, 2);
    const std::string served = bundleOf({"harborbakery", "skyrally", "quarrytrail"}); // zips hold their time
    serve(catalogueDocument("3", kGames), served);
    show();
    settle();
    EXPECT_EQ(shelf(), (Shelf{{"Harbor Bakery", "com.tidewell.harborbakery"},
                              {"Sky Rally", "com.tidewell.skyrally"},
                              {"Quarry Trail", "com.ferncastle.quarrytrail"}}));
    EXPECT_TRUE(ads->isAllGamesInstalled);
    EXPECT_EQ(ads->JsonVersion, 3);
    EXPECT_EQ(engine.prefs.get(keys::kJsonVersionOnDevice), 3);
    EXPECT_EQ(engine.prefs.get(keys::kNextGameIndex), 0);
    // The cache must hold the served bytes themselves, not a rewritten form of the document.
    EXPECT_EQ(read(cataloguePath()), catalogueDocument("3", kGames));
    EXPECT_EQ(read(bundlePath()), served);
    // Fetched twice on a first download: once loaded, once as bytes for the cache.
    EXPECT_EQ(server.hits(kCatalogueRoute), 1);
    EXPECT_EQ(server.hits(kBundleRoute), 2);
    EXPECT_FALSE(loading->activeSelf());
    // Entries follow the prototype in the container, in catalogue order, each with its icon.
    const auto entries = engine.findWithTag("prototype");
    ASSERT_EQ(entries.size(), 3u);
    // Four children are the inactive prototype at index 0 and the three entries after it.
    ASSERT_EQ(content->children().size(), 4u);
    EXPECT_EQ(content->children()[1], entries[0]);
    EXPECT_EQ(content->children()[2], entries[1]);
    EXPECT_TRUE(entries[0]->child(0)->get<Image>()->sprite);
}

TEST_F(ShelfTest, AVersionOfZeroIsCachedWithoutABundleUntilTheNextShow) {
    // The escaped quotes make the version a JSON string. Its value 0 is not above the stored
    // version, which is 0 when none was saved, so the first show caches the catalogue and stops
    // there.
    serve(catalogueDocument("\"0\"", kGames), bundleOf({"harborbakery"}));
    show();
    settle();
    EXPECT_EQ(read(cataloguePath()), catalogueDocument("\"0\"", kGames));
    EXPECT_EQ(server.hits(kBundleRoute), 0);
    EXPECT_TRUE(shelf().empty());
    // Now the catalogue is cached and the bundle is not, which is reason enough to fetch the
    // bundle: catalogue requests stay at 1 and bundle requests go from 0 to 2.
    show();
    settle();
    EXPECT_EQ(server.hits(kCatalogueRoute), 1);
    EXPECT_EQ(server.hits(kBundleRoute), 2);
    EXPECT_EQ(shelf(), (Shelf{{"Harbor Bakery", "com.tidewell.harborbakery"}}));
}

TEST_F(ShelfTest, AVersionWrittenWithAZeroFractionIsThatInteger) {
    serve(catalogueDocument("4.0", kGames), bundleOf({"skyrally"}));
    show();
    settle();
    // The file keeps the spelling 4.0; only the component's field and the stored preference hold
    // the integer 4.
    EXPECT_EQ(read(cataloguePath()), catalogueDocument("4.0", kGames));
    EXPECT_EQ(ads->JsonVersion, 4);
    EXPECT_EQ(engine.prefs.get(keys::kJsonVersionOnDevice), 4);
    EXPECT_EQ(shelf(), (Shelf{{"Sky Rally", "com.tidewell.skyrally"}}));
}

TEST_F(ShelfTest, OfflineWithoutACacheShowsTheLoadingIndicatorOnly) {
    // Reachability alone decides here: the component must not even try a request, hence the count
    // of 0 below.
    setInternetReachability(Reachability::NotReachable);
    show();
    settle();
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_TRUE(shelf().empty());
    EXPECT_EQ(server.hits(kCatalogueRoute), 0);
}

TEST_F(ShelfTest, WithBothFilesCachedTheShelfComesFromTheCacheOnlineOrNot) {
    cache(cataloguePath(), catalogueDocument("2", kGames));
    cache(bundlePath(), bundleOf({"harborbakery", "skyrally"}));
    engine.prefs.set(keys::kJsonVersionOnDevice, 2);
    serve(catalogueDocument("9", kGames), bundleOf({"harborbakery"})); // newer, and never fetched
    // The second round is online with version 9 on offer against the cached 2. The request count
    // is checked after both rounds, so it covers the online one too.
    for (const Reachability r : {Reachability::NotReachable, Reachability::ViaCarrierData}) {
        setInternetReachability(r);
        show();
        settle();
        EXPECT_EQ(shelf(), (Shelf{{"Harbor Bakery", "com.tidewell.harborbakery"},
                                  {"Sky Rally", "com.tidewell.skyrally"}}));
    }
    EXPECT_EQ(server.hits(kCatalogueRoute) + server.hits(kBundleRoute), 0);
}

TEST_F(ShelfTest, ACachedCatalogueWithoutBundleFetchesTheBundleForItsVersion) {
    cache(cataloguePath(), catalogueDocument("5", kGames));
    // The served catalogue is a decoy. Had it been fetched, the stored version would be 9 rather
    // than the 5 of the cached file.
    serve(catalogueDocument("9", kGames), bundleOf({"skyrally"}));
    show();
    settle();
    EXPECT_EQ(server.hits(kCatalogueRoute), 0);
    EXPECT_EQ(engine.prefs.get(keys::kJsonVersionOnDevice), 5);
    EXPECT_EQ(shelf(), (Shelf{{"Sky Rally", "com.tidewell.skyrally"}}));
}

// A downloaded catalogue whose version is not newer than the cached bundle's keeps that bundle (it
// is not fetched again) and the video rotation's place, and the shelf comes from that bundle.
TEST_F(ShelfTest, ACatalogueNoNewerThanTheCachedBundleKeepsItAndTheVideoRotation) {
    // Built once and reused, so the comparison after each round is against the very bytes that
    // were cached.
    const std::string cachedBundle = bundleOf({"harborbakery"});
    // With 3 stored, "3" is the equal case and "2" the older one; neither may replace the bundle.
    for (const char* served : {"3", "2"}) {
        SCOPED_TRACE(std::string("served version ") + served);
        // The show of the round before wrote a catalogue. Left in place, it would be read from the
        // cache and the second version would never be downloaded.
        std::filesystem::remove(cataloguePath());
        cache(bundlePath(), cachedBundle); // without its catalogue file: the show downloads one
        engine.prefs.set(keys::kJsonVersionOnDevice, 3);
        engine.prefs.set(keys::kNextGameIndex, 2);
        serve(catalogueDocument(served, kGames), bundleOf({"skyrally"}));
        show();
        settle();
        EXPECT_EQ(read(cataloguePath()), catalogueDocument(served, kGames));
        // Hits add up over the rounds, so a 0 in the second round covers the first as well.
        EXPECT_EQ(server.hits(kBundleRoute), 0);
        EXPECT_EQ(read(bundlePath()), cachedBundle);
        EXPECT_EQ(engine.prefs.get(keys::kJsonVersionOnDevice), 3);
        EXPECT_EQ(engine.prefs.get(keys::kNextGameIndex), 2);
        EXPECT_EQ(shelf(), (Shelf{{"Harbor Bakery", "com.tidewell.harborbakery"}}));
    }
}

TEST_F(ShelfTest, InstalledGamesAreLeftOutUnlessAllAre) {
    cache(cataloguePath(), catalogueDocument("2", kGames));
    cache(bundlePath(), bundleOf({"harborbakery", "skyrally", "quarrytrail"}));
    // One of three is installed, so the two others remain, in catalogue order.
    install({"com.tidewell.skyrally"});
    show();
    settle();
    EXPECT_EQ(shelf(), (Shelf{{"Harbor Bakery", "com.tidewell.harborbakery"},
                              {"Quarry Trail", "com.ferncastle.quarrytrail"}}));
    // Every listed game installed: the second pass shows them all except this game itself.
    install({"com.tidewell.skyrally", "com.tidewell.harborbakery", "com.ferncastle.quarrytrail"});
    show();
    settle();
    EXPECT_EQ(shelf(), (Shelf{{"Harbor Bakery", "com.tidewell.harborbakery"},
                              {"Sky Rally", "com.tidewell.skyrally"}}));
    EXPECT_TRUE(ads->isAllGamesInstalled);
}

TEST_F(ShelfTest, GamesWithoutAnIconOrWithAMalformedIdAreNeverShown) {
    // noicon has a well-formed id but no picture in the bundle. The ids built on skyrally carry
    // characters that do not belong in a package name: the id goes into the store address as
    // details?id=..., where &x=1 would become a second parameter.
    const std::vector<Game> games = {{"com.tidewell.harborbakery", "Harbor Bakery"},
                                     {"com.tidewell.noicon", "No Icon"},
                                     {"com.tidewell.skyrally/../../x", "Slash"},
                                     {"com.tidewell.skyrally&x=1", "Amp"},
                                     {"short.id", "Short"}};
    cache(cataloguePath(), catalogueDocument("2", games));
    cache(bundlePath(), bundleOf({"harborbakery", "skyrally"}));
    show();
    settle();
    EXPECT_EQ(shelf(), (Shelf{{"Harbor Bakery", "com.tidewell.harborbakery"}}));
    EXPECT_TRUE(logged("cross-promotion: \"com.tidewell.skyrally&x=1\" left out: not a package name"));
}

// Entries that could not work are left out as one whose icon is missing: an id that is no package
// name (its store link would open nothing) and an icon in the bundle that cannot be decoded.
TEST_F(ShelfTest, AnEntryThatCouldNotWorkIsLeftOut) {
    // The first two ids both have skyrally as their third segment, and the bundle holds
    // skyrally.png, so a missing icon cannot be what excludes them; it is the form of the id. The
    // third is the reverse: a good id with a picture that does not decode.
    const std::vector<Game> games = {{"com..skyrally", "Empty Segment"},
                                     {"com.tidewell.skyrally.2nd", "Digit First"},
                                     {"com.tidewell.broken", "Broken Icon"},
                                     {"com.tidewell.harborbakery", "Harbor Bakery"}};
    std::string broken = pngImage(8, 8);
    // In a PNG chunk the data follows directly after the four letters of its type. Four bytes are
    // overwritten with four, so the chunk's stated length still holds. A zlib stream's first byte
    // must have 8 in its low four bits, and 0xff has 15 there.
    const std::size_t data = broken.find("IDAT") + 4;
    broken.replace(data, 4, "\xff\xff\xff\xff"); // no zlib stream: the header passes, decoding fails
    cache(cataloguePath(), catalogueDocument("2", games));
    cache(bundlePath(), zipArchive({{"skyrally.png", pngImage(8, 8)},
                                    {"broken.png", broken},
                                    {"harborbakery.png", pngImage(8, 8)}}));
    show();
    settle();
    EXPECT_EQ(shelf(), (Shelf{{"Harbor Bakery", "com.tidewell.harborbakery"}}));
    EXPECT_TRUE(logged("\"com..skyrally\" left out: not a package name"));
    EXPECT_TRUE(logged("\"com.tidewell.skyrally.2nd\" left out: not a package name"));
    EXPECT_TRUE(logged("icon \"broken\" cannot be decoded"));
}

// A hostile catalogue of thousands of games: the shelf keeps to its first 64, in catalogue order,
// and the dialog's frame does not wait for the bundle to be read or its icons to be decoded.
TEST_F(ShelfTest, TheShelfKeepsToSixtyFourGamesAndLoadsOffTheMainThread) {
    std::vector<Game> games;
    std::vector<std::pair<std::string, std::string>> icons;
    // Every game gets an icon and a valid id, so the limit is the only thing that can shorten the
    // list: of indices 0 to 99, 0 to 63 stay.
    for (int i = 0; i < 100; ++i) {
        games.push_back({"com.tidewell.game" + std::to_string(i), "Game " + std::to_string(i)});
        icons.emplace_back("game" + std::to_string(i) + ".png", pngImage(8, 8));
    }
    cache(cataloguePath(), catalogueDocument("2", games));
    cache(bundlePath(), zipArchive(icons));
    show();
    // Checked before another frame runs: show() has returned with the work still pending. Moving
    // settle() above this line would leave the test proving nothing about the main thread.
    EXPECT_TRUE(shelf().empty()) << "built in the frame of the show";
    EXPECT_TRUE(ads->busy());
    settle();
    const Shelf built = shelf();
    ASSERT_EQ(built.size(), 64u);
    EXPECT_EQ(built.front(), (std::pair<std::string, std::string>{"Game 0", "com.tidewell.game0"}));
    EXPECT_EQ(built.back(), (std::pair<std::string, std::string>{"Game 63", "com.tidewell.game63"}));
}

TEST_F(ShelfTest, ShowingTheDialogTwiceRebuildsWithoutDuplicates) {
    cache(cataloguePath(), catalogueDocument("2", kGames));
    cache(bundlePath(), bundleOf({"harborbakery", "skyrally"}));
    show();
    settle();
    show();
    settle();
    // The entries of the first show must be gone by now; kept, they would make four.
    EXPECT_EQ(shelf().size(), 2u);
}

TEST_F(ShelfTest, AnEntryOpensItsStorePage) {
    cache(cataloguePath(), catalogueDocument("2", kGames));
    // With an icon for one game only, the shelf has a single entry, and entries[0] is certain to
    // be Sky Rally.
    cache(bundlePath(), bundleOf({"skyrally"}));
    show();
    settle();
    const auto entries = engine.findWithTag("prototype");
    ASSERT_EQ(entries.size(), 1u);
    entries[0]->get<Button>()->click();
    EXPECT_TRUE(logged("market://details?id=com.tidewell.skyrally"));
}

TEST_F(ShelfTest, AHiddenPanelGetsNoShelf) {
    cache(cataloguePath(), catalogueDocument("2", kGames));
    cache(bundlePath(), bundleOf({"skyrally"}));
    panel->setActive(false);
    show();
    settle();
    // Shown again before looking, because entries under a hidden panel would not count as active
    // and the search could miss them.
    panel->setActive(true);
    EXPECT_TRUE(shelf().empty());
}

// Broken or hostile downloads: logged, nothing cached changes, the shelf stays what the cache makes.
struct BadCatalogue {
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    Route route;
    const char* logPart;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadCatalogue. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const BadCatalogue& c, std::ostream* os) {
    *os << c.name;
}

// Each parameter gets a fixture of its own, so no bad response meets a cache or preferences
// changed by another.
class BadCatalogueTest : public ShelfTest, public ::testing::WithParamInterface<BadCatalogue> {};

TEST_P(BadCatalogueTest, LeavesTheCacheByteIdentical) {
    // A cached bundle without its catalogue file: the show downloads a catalogue.
    const std::string cachedBundle = bundleOf({"harborbakery"});
    cache(bundlePath(), cachedBundle);
    // The stored version is 1 and the index 2, so a refused download that still wrote either value
    // would show; the truncated case, for one, carries version 7.
    engine.prefs.set(keys::kJsonVersionOnDevice, 1);
    engine.prefs.set(keys::kNextGameIndex, 2);
    server.route(kCatalogueRoute, GetParam().route);
    show();
    settle();
    // read() answers "<missing>" when there is no file to read, so this asserts that no catalogue
    // was created.
    EXPECT_EQ(read(cataloguePath()), "<missing>");
    EXPECT_EQ(read(bundlePath()), cachedBundle);
    EXPECT_EQ(engine.prefs.get(keys::kJsonVersionOnDevice), 1);
    EXPECT_EQ(engine.prefs.get(keys::kNextGameIndex), 2);
    EXPECT_TRUE(logged(GetParam().logPart));
    // Goes through the whole cache folder, since a write given up half-way could leave its
    // temporary file next to the real name.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(cataloguePath()).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("crosspromotion.json.tmp"), std::string::npos)
            << "a temporary left";
}

// The list goes from transport failures, through bodies cut short or without end, to complete
// bodies with bad contents. The endless body has to be stopped at 1048576 bytes, which is 1 MiB,
// and the 100000 nested brackets at a depth of 16, well before recursion could exhaust the stack.
// The closing lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Downloads, BadCatalogueTest,
    ::testing::Values(
        BadCatalogue{"NotFound", {.status = 404}, "HTTP status 404"},
        BadCatalogue{"ServerError", {.status = 500}, "HTTP status 500"},
        BadCatalogue{"Dropped", {.fault = Fault::Drop}, ""},
        BadCatalogue{"Truncated", {.body = catalogueDocument("7", kGames), .fault = Fault::Truncate}, ""},
        BadCatalogue{"Gigabyte", {.fault = Fault::Endless}, "larger than 1048576"},
        BadCatalogue{"NotJson", {.body = "<html>hello</html>"}, "catalogue refused: document is not JSON"},
        BadCatalogue{
            "Deep", {.body = std::string(100000, '[') + std::string(100000, ']')}, "nests deeper than 16"},
        BadCatalogue{"VersionNoInteger", {.body = R"({"Version": "seven"})"}, "its Version is no integer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShelfTest, ABrokenBundleIsNotCachedAndIsFetchedAgainNextRun) {
    const std::string cachedCatalogue = catalogueDocument("4", kGames);
    cache(cataloguePath(), cachedCatalogue);
    // The body opens with the signature of a zip's first local header, so a look at its first four
    // bytes would accept it; the archive has to be read properly to be refused.
    serve(catalogueDocument("9", kGames), "PK\x03\x04 not really a zip");
    show();
    settle();
    EXPECT_EQ(read(bundlePath()), "<missing>");
    // The version is stored only along with a usable bundle. It stays 0 and no bundle file exists,
    // so a later run finds the catalogue without its bundle and fetches again.
    EXPECT_EQ(engine.prefs.get(keys::kJsonVersionOnDevice), 0);
    EXPECT_EQ(read(cataloguePath()), cachedCatalogue);
    EXPECT_TRUE(logged("downloaded icon bundle refused"));
    EXPECT_TRUE(shelf().empty());
}

TEST_F(ShelfTest, ABundleEntryNamedOutsideTheArchiveWritesNothing) {
    cache(cataloguePath(), catalogueDocument("4", kGames));
    // The catalogue is already cached, so only the bundle's route is used. One bad entry must not
    // cost the good one beside it its place on the shelf.
    serve("", zipArchive({{"../../escaped.png", pngImage(4, 4)}, {"harborbakery.png", pngImage(4, 4)}}));
    show();
    settle();
    EXPECT_EQ(shelf(), (Shelf{{"Harbor Bakery", "com.tidewell.harborbakery"}}));
    // Both places the name could lead to are checked: ../../ from the Resources folder reaches the
    // parent of the data folder, and from a folder one level deeper it reaches the data folder
    // itself.
    EXPECT_FALSE(std::filesystem::exists(data / "escaped.png"));
    EXPECT_FALSE(std::filesystem::exists(data.parent_path() / "escaped.png"));
    EXPECT_TRUE(logged("entry \"../../escaped.png\" left out"));
}

TEST_F(ShelfTest, AFailedCatalogueWriteIsLoggedAndKeepsTheOldState) {
    std::filesystem::create_directories(
        cataloguePath()); // a folder in its place: the new file cannot replace it
    serve(catalogueDocument("3", kGames), bundleOf({"harborbakery"}));
    show();
    settle();
    EXPECT_TRUE(logged("IOException while Json Write: "));
    // A folder cannot be read as a file, so "<missing>" also fits the one standing here. The
    // failed write ends the update, and no bundle is requested for a catalogue that was not saved.
    EXPECT_EQ(read(cataloguePath()), "<missing>");
    EXPECT_EQ(server.hits(kBundleRoute), 0);
}

// A write cut off part-way (the disk filling up, here a file-size limit in a child process) leaves
// the cached file as it was, whole; the failure is logged and the version of the cached bundle kept.
TEST_F(ShelfTest, AWriteCutOffPartWayLeavesTheCachedFileWhole) {
    // In this style the child runs the test program again and repeats the test up to the
    // EXPECT_EXIT it was started for. All the setup above that point therefore happens in the
    // child too, with its own engine and server.
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the child starts afresh, with its own threads
    std::vector<Game> many = kGames;
    std::vector<std::string> icons;
    for (int i = 0; i < 200; ++i) {
        many.push_back({"com.tidewell.game" + std::to_string(i), "Game " + std::to_string(i)});
        icons.push_back("game" + std::to_string(i));
    }
    const std::string oldCatalogue = catalogueDocument("2", kGames), oldBundle = bundleOf({"harborbakery"});
    const std::string newCatalogue = catalogueDocument("3", many), newBundle = bundleOf(icons);
    // The larger old file plus 64 bytes: either old file can still be written whole, while both
    // new ones are more than twice the limit and are certain to be cut off.
    const rlim_t limit = std::max(oldCatalogue.size(), oldBundle.size()) + 64;
    ASSERT_GT(std::min(newCatalogue.size(), newBundle.size()), 2 * limit);
    struct Case {
        const char* what;
        std::string path, old;
        // A function rather than a ready routine, so that the routine is first created inside the
        // child, after the limit is in force.
        std::function<Routine()> routine;
        const char* line;
    };
    // Each case calls its step directly instead of going through show(), which would find both
    // files cached and write nothing. The bundle is saved as version 3 while 2 is stored, so a
    // version recorded despite the failure would be noticed.
    const Case cases[] = {
        {"catalogue", cataloguePath(), oldCatalogue, [&] { return ads->GetJSONFile(); },
         "IOException while Json Write: "},
        {"bundle", bundlePath(), oldBundle, [&] { return ads->SaveAssetBundle(3); },
         "IOException while AssetBundle Write: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files and the preference are put back for every case, so the second does not depend
        // on how the first ended.
        cache(cataloguePath(), oldCatalogue);
        cache(bundlePath(), oldBundle);
        engine.prefs.set(keys::kJsonVersionOnDevice, 2);
        serve(newCatalogue, newBundle);
        // In the child: reports what went wrong in its exit code, one bit and one line each.
        const auto cutOff = [&] {
            std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending the process
            rlimit was{};
            ::getrlimit(RLIMIT_FSIZE, &was);
            // Only the soft limit is lowered. The hard one keeps its value, because a process
            // without privileges could not raise it again, and the old limit has to return before
            // the messages below are written.
            const rlimit small{limit, was.rlim_max};
            // 64 lies outside the bits used by the checks, whose sum is at most 15, so a limit
            // that could not be set is not mistaken for a failed check.
            if (::setrlimit(RLIMIT_FSIZE, &small) != 0) std::_Exit(64);
            ads->startRoutine(c.routine());
            settle();
            ::setrlimit(RLIMIT_FSIZE, &was);
            int wrong = 0;
            // Collects failures instead of stopping at the first: an exit code of 5, for example,
            // is 1 + 4, a changed file and a changed version.
            const auto check = [&](bool ok, int bit, const char* what) {
                if (ok) return;
                wrong |= bit;
                std::fprintf(stderr, "%s\n", what);
            };
            check(read(c.path) == c.old, 1, "the cached file changed");
            check(logged(c.line), 2, "the failure was not logged");
            check(engine.prefs.get(keys::kJsonVersionOnDevice) == 2, 4, "the stored version changed");
            // The two entries are the catalogue and the bundle; a third would be a temporary file
            // that was not removed after the failure.
            check(std::distance(std::filesystem::directory_iterator(data / "Resources"), {}) == 2, 8,
                  "a file was left beside the cache");
            // std::_Exit neither flushes streams nor runs destructors, so the messages are pushed
            // out first.
            std::fflush(stderr);
            std::_Exit(wrong);
        };
        // Only exit code 0 passes, which means that no check set its bit and the limit was in
        // place.
        EXPECT_EXIT(cutOff(), ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(ShelfTest, ADamagedCachedFileIsSetAsideSoTheNextShowRecovers) {
    // The document breaks off after the key, as a half-written file would, and so cannot be
    // parsed.
    cache(cataloguePath(), "{\"Version\": ");
    serve(catalogueDocument("3", kGames), bundleOf({"harborbakery"}));
    show();
    settle();
    // The damaged bytes are kept under another name rather than deleted. This frees the
    // catalogue's own path, so the next show sees no cached catalogue and downloads one.
    EXPECT_EQ(read(cataloguePath() + ".corrupt"), "{\"Version\": ");
    show();
    settle();
    EXPECT_EQ(shelf().size(), 1u);
}

TEST_F(ShelfTest, TheLogIsOffOnceTheComponentExists) {
    // The fixture's constructor has already added the component and run a frame, so there is
    // nothing left to set up here.
    EXPECT_FALSE(engine.log.enabled());
}

} // namespace
} // namespace qt::testing
