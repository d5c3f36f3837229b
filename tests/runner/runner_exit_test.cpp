/*
 * Starts the built quarrytrail binary as a child process and judges it from outside: by its exit
 * code, by the text it prints and by what it leaves on disk. Runs mostly go through one helper,
 * which makes a fresh data folder, lets a callback fill it, runs the command to its end, lets a
 * second callback look at the folder and then deletes it. The test that needs a read-only folder
 * builds its own and starts the program itself. State dumps are output lines that begin with a
 * brace, so tests pick them out of the log text and parse them as JSON.
 */
#include "platform/core/opening_marker.h"
#include "support/test_files.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <sys/wait.h>

namespace {
namespace fs = std::filesystem;

// What a finished run left behind: its exit code, and its standard output with standard error
// folded in, so log lines, error messages and dumps can be searched in one string.
struct GameRun {
    int status;
    std::string out;
};

using DataFolderStep = std::function<void(const fs::path& data)>;

// Runs the real binary headless with a script, in a fresh data folder (`before` fills it, `after`
// looks at it once the run ended).
GameRun runGame(const std::string& args, const std::string& script = "", const DataFolderStep& before = {},
                const DataFolderStep& after = {}) {
    // The process id keeps folders of test processes running side by side apart, the counter those
    // of one process: the third run of process 812 uses qt_runner_812_2. withoutDataFolder matches
    // this shape, so the two must change together.
    static int counter = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("qt_runner_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // A test process that died before its cleanup may have left a folder under the same id.
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // The folder exists by now and the program has not started. A default-constructed step tests
    // false and is skipped.
    if (before) before(dir / "data");
    // The caller's arguments come after --data-dir, so a test can name a second data folder that
    // takes the place of this one. The shell splits the string at spaces.
    std::string cmd =
        std::string(QT_BINARY_DIR) + "/quarrytrail --data-dir " + (dir / "data").string() + " " + args;
    if (!script.empty()) {
        // The temporary stream closes at the end of the statement, so the script is fully written
        // before the program starts. It lies beside the data folder, not in it, and so is no part
        // of what the steps see.
        std::ofstream(dir / "s.txt") << script;
        cmd += " --script " + (dir / "s.txt").string();
    }
    // popen hands over standard output only; without this the error messages would miss r.out.
    cmd += " 2>&1";
    GameRun r{};
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    // Reads to the end of the output before waiting: a child that fills the pipe would otherwise
    // block for good and never exit.
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    // pclose waits for the child, so the `after` step sees the folder as the ended run left it. It
    // returns a wait status, from which the macro takes the exit code.
    r.status = WEXITSTATUS(::pclose(p));
    if (after) after(dir / "data");
    fs::remove_all(dir);
    return r;
}

// Code 0 stands for a run that reached its end or only printed information, 2 for input that was
// refused. Refusals must also name what was wrong.
TEST(Runner, ExitCodesFollowTheInterface) {
    EXPECT_EQ(runGame("--headless --frames 3").status, 0);
    EXPECT_EQ(runGame("--version").status, 0);
    const GameRun badOption = runGame("--headless --bogus");
    EXPECT_EQ(badOption.status, 2);
    EXPECT_NE(badOption.out.find("--bogus"), std::string::npos);
    const GameRun badScript = runGame("--headless", "0 dump\n1 teleport\n");
    EXPECT_EQ(badScript.status, 2);
    EXPECT_NE(badScript.out.find("line 2"), std::string::npos);
    EXPECT_EQ(runGame("--headless --scene Atlantis --frames 1").status, 2);
    // 2147483648 is one more than a 32-bit int holds and the next value is too big even for 64
    // bits. Neither may wrap round to a scene that exists; both must end like the plain wrong
    // numbers 3 and -1.
    for (const char* scene : {"2147483648", "99999999999999999999", "3", "-1"}) {
        const GameRun r = runGame(std::string("--headless --frames 1 --scene ") + scene);
        EXPECT_EQ(r.status, 2) << scene;
        EXPECT_NE(r.out.find("unknown scene"), std::string::npos) << r.out;
    }
    // On Linux a folder can be opened like a file and fails only when read, so a check of the
    // opening alone would take it for an empty script.
    const GameRun folder = runGame("--headless --frames 1 --script " + fs::temp_directory_path().string());
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.out.find("cannot read script"), std::string::npos) << folder.out;
    const GameRun help = runGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("90 sample"), std::string::npos) << help.out;
    EXPECT_EQ(runGame("--headless --config /nonexistent.json --frames 1").status, 2);
}

// A run killed while it opened the cached catalogue: the next start sets the file aside, with a
// log line, instead of opening it again (and crashing again).
TEST(Runner, AStartAfterARunDiedOpeningACachedFileSetsTheFileAside) {
    // Leaves the folder as a dead run would. SIGKILL ends the child at once, without the marker's
    // destructor, so nothing tidies up after the marker.
    const auto killedWhileOpening = [](const fs::path& data) {
        fs::create_directories(data / "Resources");
        const fs::path catalogue = data / "Resources/crosspromotion.json";
        std::ofstream(catalogue) << "{\"Version\": 3}";
        const pid_t child = ::fork();
        if (child == 0) {
            const qt::OpeningMarker marker(catalogue.string());
            ::kill(::getpid(), SIGKILL);
        }
        // The game must not start before the child is dead, and waiting also reaps it.
        int status = 0;
        ::waitpid(child, &status, 0);
    };
    // The results are kept in locals because runGame deletes the folder before it returns.
    // setAside starts false, so a step that never ran fails the test; markerGone starts true and
    // one leftover marker file clears it.
    bool setAside = false, markerGone = true;
    const GameRun r = runGame("--headless --frames 3 --log - --log-always", "", killedWhileOpening,
                              [&](const fs::path& data) {
                                  // Both halves count: the file is there under its new name and
                                  // the old name is free.
                                  setAside = fs::exists(data / "Resources/crosspromotion.json.corrupt") &&
                                             !fs::exists(data / "Resources/crosspromotion.json");
                                  for (const auto& e : fs::directory_iterator(data / "Resources"))
                                      markerGone &= e.path().string().find(".opening.") == std::string::npos;
                              });
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(setAside);
    EXPECT_TRUE(markerGone);
    EXPECT_NE(r.out.find("crosspromotion.json was being opened when a run ended; set aside as"),
              std::string::npos)
        << r.out;
}

// The exit dialog shown again and again with the catalogue and its bundle cached: each showing
// rebuilds the shelf from the cache, and the entries of the last showing are gone first.
TEST(Runner, TheExitDialogShownAgainRebuildsTheShelfWithoutDuplicates) {
    // Fills the cache with two games, each listed by package and by title, and a bundle with one
    // small image for each.
    const auto cached = [](const fs::path& data) {
        fs::create_directories(data / "Resources");
        nlohmann::json doc;
        doc["Version"] = 2;
        // The inner double braces make an object with one key, the outer pair an array of two such
        // objects.
        doc["PackagesURL"] = {{{"name", "com.tidewell.harborbakery"}}, {{"name", "com.tidewell.skyrally"}}};
        doc["PackagesNAME"] = {{{"name", "Harbor Bakery"}}, {{"name", "Sky Rally"}}};
        for (const char* key : {"VideoURL", "VideoPackageNAME", "VideoTITLE"})
            doc[key] = nlohmann::json::array();
        std::ofstream(data / "Resources/crosspromotion.json") << doc.dump();
        std::ofstream(data / "Resources/crosspromotionbundle.bundlepak", std::ios::binary)
            << qt::testing::zipArchive({{"harborbakery.png", qt::testing::pngImage(8, 8)},
                                        {"skyrally.png", qt::testing::pngImage(8, 8)}});
    };
    // Offline from the first frame, so the shelf can come from the cached files only.
    std::string script = "0 net offline\n";
    // The showings open at frames 10, 110 and 210, dump 80 frames later and close 2 frames after
    // that. The last one closes at 292, well inside the 400 frames of the run.
    for (int shown = 0; shown < 3; ++shown) {
        const int at = 10 + shown * 100; // open, let the shelf load, dump, close
        script += std::to_string(at) + " key Escape\n" + std::to_string(at + 80) + " dump\n" +
                  std::to_string(at + 82) + " key Escape\n";
    }
    const GameRun r = runGame("--headless --frames 400 --dump -", script, cached);
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(r.out);
    // One count per showing. Entries left from an earlier showing would push the later counts
    // above 3.
    std::vector<int> entries;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{", 0) != 0) continue;
        // Parsing without exceptions gives a discarded value for text that is not JSON, so a log
        // line that happens to start with a brace is passed over.
        const nlohmann::json dump = nlohmann::json::parse(line, nullptr, false);
        if (dump.is_discarded() || !dump.contains("tags")) continue;
        // A dump without the tag counts as 0, which fails the comparison instead of shortening the
        // list.
        entries.push_back(dump["tags"].value("prototype", 0));
    }
    // The inactive prototype itself and one entry per game, every time.
    EXPECT_EQ(entries, (std::vector<int>{3, 3, 3})) << r.out;
}

// Links planted in the data folder where the game keeps its own files and folders: none is followed
// (the files they point to stay as they were) and each is moved aside with a log line.
TEST(Runner, LinksPlantedInTheDataFolderAreNotFollowed) {
    // The targets lie outside the data folder, where a write through one of the links would show.
    const fs::path outside = fs::temp_directory_path() / ("qt_outside_" + std::to_string(::getpid()));
    fs::remove_all(outside);
    fs::create_directories(outside / "folder");
    std::ofstream(outside / "precious.txt") << "precious";
    std::ofstream(outside / "folder" / "message.json") << "{\"from\": \"x\", \"data\": {}}";
    // The same four names that `plant` creates; the checks after the run go through this list.
    const char* links[] = {".write-test", "analytics.jsonl", "inbox", "art"};
    const auto plant = [&](const fs::path& data) {
        fs::create_symlink(outside / "precious.txt", data / ".write-test");
        fs::create_symlink(outside / "precious.txt", data / "analytics.jsonl");
        fs::create_symlink(outside / "folder", data / "inbox");
        fs::create_symlink(outside / "folder", data / "art");
    };
    std::vector<std::string> left;
    const GameRun r =
        runGame("--headless --frames 120 --log - --log-always", "", plant, [&](const fs::path& data) {
            // symlink_status looks at the link itself, where status would follow it. A real file
            // or folder the game has since made under the name is fine.
            for (const char* name : links)
                if (fs::is_symlink(fs::symlink_status(data / name))) left.push_back(name);
        });
    EXPECT_EQ(r.status, 0) << r.out;
    std::ifstream precious(outside / "precious.txt");
    std::stringstream text;
    text << precious.rdbuf();
    EXPECT_EQ(text.str(), "precious");
    std::vector<std::string> inFolder;
    for (const auto& e : fs::directory_iterator(outside / "folder"))
        inFolder.push_back(e.path().filename().string());
    // Comparing the whole listing catches a file added through the link as well as a message taken
    // away.
    EXPECT_EQ(inFolder, std::vector<std::string>{"message.json"});
    EXPECT_TRUE(left.empty());
    for (const char* name : links)
        EXPECT_NE(r.out.find(std::string(name) + " is a link, which the game does not follow"),
                  std::string::npos)
            << name << "\n"
            << r.out;
    fs::remove_all(outside);
}

TEST(Runner, AConfigThatIsNotAFileOfSettingsSizeIsRefused) {
    // The device never reaches an end of file, so reading it whole would not finish; the other
    // path is a folder.
    for (const char* config : {"/dev/zero", "/tmp"}) {
        const GameRun r = runGame(std::string("--headless --frames 1 --config ") + config);
        EXPECT_EQ(r.status, 2) << config;
        EXPECT_NE(r.out.find("cannot read config"), std::string::npos) << r.out;
    }
}

// One unknown key, two values of the wrong kind and one good entry. Unlike a config that cannot be
// read, which ends with code 2, these only cost a log line each.
TEST(Runner, AConfigsUnknownKeysAndWrongKindsAreLoggedAndTheStartGoesOn) {
    const fs::path config =
        fs::temp_directory_path() / ("qt_runner_config_" + std::to_string(::getpid()) + ".json");
    std::ofstream(config)
        << R"({"adStandin": "fail", "adLoadLatency": "2", "showFrameRate": 1, "dailyDate": 20270101})";
    const GameRun r = runGame("--headless --frames 3 --log - --config " + config.string());
    fs::remove(config);
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* line : {"unknown key \"adStandin\"", "adLoadLatency must be a number",
                             "showFrameRate must be true or false"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // The good entry must draw no complaint, so its name may not turn up in the log.
    EXPECT_EQ(r.out.find("dailyDate"), std::string::npos) << r.out;
}

// Modes are matched by exact case, so Hunt is refused where hunt is taken. Both limits must be
// above zero, and rounds must be whole while minutes may be a fraction.
TEST(Runner, AutoplayTakesAModeAndPositiveLimits) {
    for (const char* bad : {"--autoplay golf", "--autoplay Hunt", "--autoplay hunt --autoplay-minutes 0",
                            "--autoplay hunt --autoplay-minutes -2", "--autoplay hunt --autoplay-rounds 0",
                            "--autoplay hunt --autoplay-rounds 1.5"}) {
        const GameRun r = runGame(std::string("--headless --frames 1 ") + bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.out.find("bad value"), std::string::npos) << bad << ": " << r.out;
    }
    // The minutes are on the run's clock: a tenth of a minute at 60 frames a second is 360 frames.
    const GameRun timed =
        runGame("--headless --autoplay survive --autoplay-minutes 0.1 --frames 5000", "359 dump\n362 dump\n");
    EXPECT_EQ(timed.status, 0) << timed.out;
    // Frame 359 comes just before the limit and 362 just after it, so only the first dump may
    // appear. The cap of 5000 frames is too far off to have ended the run.
    EXPECT_NE(timed.out.find("\"frame\":359"), std::string::npos) << timed.out;
    EXPECT_EQ(timed.out.find("\"frame\":362"), std::string::npos) << timed.out;
}

TEST(Runner, DumpsPrefsAndQuitsWhenTheScriptSays) {
    const GameRun r = runGame("--headless --scene 1 --log -",
                              "0 set-pref HH 12\n0 set-pref SC 1\n1 del-pref SC\n2 dump\n2 quit\n50 dump\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(r.out);
    std::string line;
    std::vector<nlohmann::json> dumps;
    while (std::getline(lines, line))
        if (!line.empty() && line[0] == '{') dumps.push_back(nlohmann::json::parse(line));
    // Two dumps would mean that the one at frame 50 still ran. The assert also guards the indexing
    // below.
    ASSERT_EQ(dumps.size(), 1u); // quit ended the run after frame 2
    EXPECT_EQ(dumps[0]["frame"], 2);
    EXPECT_EQ(dumps[0]["prefs"]["HH"], 12);
    EXPECT_FALSE(dumps[0]["prefs"].contains("SC")); // deleted in frame 1
    EXPECT_EQ(dumps[0]["scene"]["name"], "Hunt");
}

TEST(Runner, UnwritableDataFolderRunsOnWithMemoryStore) {
    // /proc takes no new folders, not even from root. This option follows the helper's own
    // --data-dir and must win over it.
    const GameRun r =
        runGame("--headless --data-dir /proc/quarrytrail --log -", "0 set-pref HH 3\n1 dump\n1 quit\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("not writable"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"HH\":3"), std::string::npos) << r.out;
}

// A data folder the game may read but not write still gives the stored best scores.
TEST(Runner, ReadOnlyDataFolderKeepsTheStoredValues) {
    const fs::path dir = fs::temp_directory_path() / ("qt_readonly_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The spacing matters: the file is compared as text at the end, so even a rewrite with the
    // same value would show.
    std::ofstream(dir / "prefs.json") << "{\"HH\": 7}";
    // chmod is enough for a normal user; root needs the immutable flag.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Finds out by creating a file, since permission bits do not bind root.
    const auto writable = [&] {
        std::ofstream probe(dir / "probe");
        const bool ok = bool(probe);
        probe.close();
        fs::remove(dir / "probe");
        return ok;
    };
    // The flag is tried only where chmod was not enough. What chattr returns decides nothing; the
    // next probe does.
    if (writable() && std::system(("chattr +i " + dir.string() + " 2>/dev/null").c_str()) != 0) {
    }
    if (writable()) {
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
        GTEST_SKIP() << "cannot make a folder read-only here";
    }
    const std::string script = "0 dump\n1 set-pref HH 9\n2 dump\n2 quit\n";
    // The script needs a place of its own, as nothing can be added to the read-only folder.
    const fs::path scriptFile =
        fs::temp_directory_path() / ("qt_readonly_" + std::to_string(::getpid()) + ".txt");
    std::ofstream(scriptFile) << script;
    const std::string cmd = std::string(QT_BINARY_DIR) + "/quarrytrail --headless --log - --data-dir " +
                            dir.string() + " --script " + scriptFile.string();
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    const int status = WEXITSTATUS(::pclose(p));
    std::ifstream stored(dir / "prefs.json");
    std::stringstream text;
    text << stored.rdbuf();
    // The flag must go before the permissions can change, and those before the folder can be
    // emptied. The checks wait until after this cleanup, so a failed assert leaves no locked
    // folder behind.
    std::system(("chattr -i " + dir.string() + " 2>/dev/null").c_str());
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
    fs::remove(scriptFile);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("not writable"), std::string::npos) << out;
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') dumps.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(dumps.size(), 2u) << out;
    EXPECT_EQ(dumps[0]["prefs"]["HH"], 7);
    EXPECT_EQ(dumps[1]["prefs"]["HH"], 9) << "changes live on in memory";
    EXPECT_EQ(text.str(), "{\"HH\": 7}") << "the file is left as it was";
}

// The dump names cached files by their full path, which holds the run's own data folder.
std::string withoutDataFolder(const std::string& out) {
    // Turns qt_runner_812_4 and qt_runner_812_5 into the same text; otherwise two equal runs would
    // differ by their folder names.
    return std::regex_replace(out, std::regex("qt_runner_[0-9]+_[0-9]+"), "qt_runner_N");
}

// A seeded headless run is reproducible: the same script gives the same state, line for line,
// and another seed another run. The run draws from the seeded source: the HUD's miss line and the
// spawner's path for its first dinosaur, which the dumps show with its position.
TEST(Runner, SeededRunsReplayToTheSameState) {
    const std::string script = "0 set-pref HuntKey 1\n10 call GameUI.checkGameOver\n11 dump obj:ShootText\n"
                               "600 dump obj:Dino1\n900 dump obj:Dino1\n900 quit\n";
    std::vector<std::string> runs;
    // The first two runs share a seed and must agree; the other two supply different seeds.
    for (const char* seed : {"11", "11", "12", "13"}) {
        const GameRun r = runGame(std::string("--headless --scene 1 --seed ") + seed, script);
        ASSERT_EQ(r.status, 0) << r.out;
        runs.push_back(withoutDataFolder(r.out));
    }
    EXPECT_NE(runs[0].find("\"Dino1\":{\"active\":true"), std::string::npos) << "a dinosaur was spawned";
    EXPECT_TRUE(runs[0] == runs[1]) << "the same seed replays to the same state";
    // Two different seeds could draw alike by chance, so the check fails only when both match the
    // first run. Comparing inside EXPECT_TRUE keeps whole outputs out of the failure message.
    EXPECT_TRUE(runs[0] != runs[2] || runs[0] != runs[3]) << "the seed is what decides";
}

// The command is well formed, so the script is accepted; it finds nothing to act on in scene 0 and
// must leave a log line without changing the exit code.
TEST(Runner, SubjectlessCommandsAreLoggedAsIgnored) {
    const GameRun r = runGame("--headless --scene 0 --log - --log-always", "0 aim 10 5\n1 quit\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("aim ignored"), std::string::npos) << r.out;
}

} // namespace
