#pragma once
// The command line of `quarrytrail`.

#include <optional>
#include <string>

namespace qt::runner {

struct Options {
    bool headless = false;
    std::string scene = "0"; // index or name
    std::optional<double> fps;
    std::optional<long> frames;
    std::optional<unsigned long long> seed;
    std::string scriptPath; // "-" is standard input
    std::string logPath;    // "-" is standard output
    bool logAlways = false;
    std::string dumpPath = "-";
    std::string dataDir;
    std::string configPath;
    int windowWidth = 1280, windowHeight = 720;
    bool fullscreen = false;
    std::string screenshotPath;
    bool stats = false;
    bool stateHash = false;
    std::string verifyCode;                      // a daily run's score code to check, instead of playing
    std::optional<unsigned long long> chaosSeed; // soak runs: random pauses, reloads, lost network
    std::string rssLogPath;
    std::string autoplay;       // "hunt" or "survive": a bot plays that mode
    double autoplayMinutes = 0; // > 0: the bot ends the run after that many minutes of the run's clock
    int autoplayRounds = 0;     // > 0: the bot ends the run once that many rounds are over
    bool help = false, version = false;
};

// Parses argv; on a bad command line returns nullopt and sets `error` to a message naming it.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();

} // namespace qt::runner
