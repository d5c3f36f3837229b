/*
 * Starts the built game as a child process and judges it from outside, by its exit code and
 * printed text. Every test goes through runGame, which writes the optional script to a file, runs
 * the command in a shell and collects the output. A script line holds a frame number, a command
 * and its arguments; the dump command prints the game's state as one line of JSON, which the tests
 * search or parse.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <sys/wait.h>

namespace {
namespace fs = std::filesystem;

struct GameRun {
    int status;
    std::string out;
};

// Runs the real binary headless with a script, in a fresh data folder.
GameRun runGame(const std::string& args, const std::string& script = "") {
    // The process id keeps parallel test processes apart, and the counter keeps runs within one
    // process apart.
    static int counter = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("qt_runner_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The caller's arguments follow the default data folder, so a test can name its own --data-dir
    // later on the line.
    std::string cmd =
        std::string(QT_BINARY_DIR) + "/quarrytrail --data-dir " + (dir / "data").string() + " " + args;
    if (!script.empty()) {
        // The temporary stream closes at the end of the statement, so the script is fully on disk
        // before the game starts.
        std::ofstream(dir / "s.txt") << script;
        cmd += " --script " + (dir / "s.txt").string();
    }
    // popen captures only standard output, so errors are merged into it.
    cmd += " 2>&1";
    GameRun r{};
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    // Reads to the end before waiting for the child, which could otherwise block on a full pipe.
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    // pclose returns a wait status, from which the macro takes the exit code. The folder is
    // deleted only after the child has ended.
    r.status = WEXITSTATUS(::pclose(p));
    fs::remove_all(dir);
    return r;
}

TEST(Runner, ExitCodesFollowTheInterface) {
    EXPECT_EQ(runGame("--headless --frames 3").status, 0);
    EXPECT_EQ(runGame("--version").status, 0);
    const GameRun badOption = runGame("--headless --bogus");
    EXPECT_EQ(badOption.status, 2);
    EXPECT_NE(badOption.out.find("--bogus"), std::string::npos);
    // The first line is valid and the second is an unknown command, so the message must count
    // lines from 1.
    const GameRun badScript = runGame("--headless", "0 dump\n1 teleport\n");
    EXPECT_EQ(badScript.status, 2);
    EXPECT_NE(badScript.out.find("line 2"), std::string::npos);
    EXPECT_EQ(runGame("--headless --scene Atlantis --frames 1").status, 2);
    EXPECT_EQ(runGame("--headless --config /nonexistent.json --frames 1").status, 2);
}

TEST(Runner, DumpsPrefsAndQuitsWhenTheScriptSays) {
    const GameRun r = runGame("--headless --scene 1 --log -",
                              "0 set-pref HH 12\n0 set-pref SC 1\n1 del-pref SC\n2 dump\n2 quit\n50 dump\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(r.out);
    std::string line;
    // A dump is told from log lines by its opening brace.
    std::vector<nlohmann::json> dumps;
    while (std::getline(lines, line))
        if (!line.empty() && line[0] == '{') dumps.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(dumps.size(), 1u); // quit ended the run after frame 2
    EXPECT_EQ(dumps[0]["frame"], 2);
    EXPECT_EQ(dumps[0]["prefs"]["HH"], 12);
    EXPECT_FALSE(dumps[0]["prefs"].contains("SC")); // deleted in frame 1
    EXPECT_EQ(dumps[0]["scene"]["name"], "Hunt");
}

TEST(Runner, UnwritableDataFolderRunsOnWithMemoryStore) {
    // Folders cannot be created under /proc, even by root. The dump must still show the value set
    // a frame earlier.
    const GameRun r =
        runGame("--headless --data-dir /proc/quarrytrail --log -", "0 set-pref HH 3\n1 dump\n1 quit\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("not writable"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"HH\":3"), std::string::npos) << r.out;
}

// The dump names cached files by their full path, which holds the run's own data folder.
std::string withoutDataFolder(const std::string& out) {
    // Each run has its own counter, so paths differ even between identical runs: qt_runner_4711_3
    // and qt_runner_4711_4 both become qt_runner_N.
    return std::regex_replace(out, std::regex("qt_runner_[0-9]+_[0-9]+"), "qt_runner_N");
}

// A seeded headless run is reproducible: the same script gives the same state, line for line.
TEST(Runner, SeededRunsReplayToTheSameState) {
    const std::string script =
        "0 set-pref HuntKey 1\n120 key Escape\n150 key Escape\n299 dump obj:Player\n299 quit\n";
    const GameRun first = runGame("--headless --scene 1 --seed 11", script);
    const GameRun second = runGame("--headless --scene 1 --seed 11", script);
    ASSERT_EQ(first.status, 0) << first.out;
    // Without this check, two runs that both printed no dump would also compare equal.
    EXPECT_NE(first.out.find("\"frame\":299"), std::string::npos);
    EXPECT_EQ(withoutDataFolder(first.out), withoutDataFolder(second.out));
}

// A known command with nothing to act on is logged and the run still exits with 0, unlike an
// unknown command, which ends with 2.
TEST(Runner, SubjectlessCommandsAreLoggedAsIgnored) {
    const GameRun r = runGame("--headless --scene 0 --log - --log-always", "0 aim 10 5\n1 quit\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("aim ignored"), std::string::npos) << r.out;
}

} // namespace
