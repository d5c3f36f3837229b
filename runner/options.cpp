/*
 * Turns the command line into an Options value. parseOptions() looks each argument up in two
 * tables: flags, which set a bool, and options with a value, whose setter both converts the text
 * and judges it. The first bad argument ends the parse with a message, so a caller gets either a
 * complete Options or none. An option missing from both tables is refused, so a new one needs an
 * entry there as well as a line in usageText().
 */
#include "runner/options.h"

#include "runner/autoplay/bot.h"
#include "runner/script.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

namespace qt::runner {
namespace {

// Accepts the text only if the whole of it is a number: "12" passes, "12x" fails because the
// conversion stops at the x, and empty text fails too. On failure `out` may already have been
// changed, so callers must look at the result first.
template <class T> bool parseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        out = std::strtod(text.c_str(), &end);
        return !text.empty() && end == text.c_str() + text.size();
    } else {
        // Unlike strtod, from_chars skips no leading blanks, takes no plus sign and reports a
        // value too large for T as an error.
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && p == text.data() + text.size();
    }
}

} // namespace

const char* usageText() {
    return "usage: quarrytrail [options]\n"
           "  --headless            no window, no audio device; virtual clock\n"
           "  --scene N|NAME        start in scene N (0 Menu, 1 Hunt, 2 Survive, 90 sample) or by name\n"
           "  --fps F               virtual clock of F frames per second\n"
           "  --frames N            stop after N frames\n"
           "  --seed S              seed of the game's random source\n"
           "  --script FILE         scenario script ('-' reads standard input)\n"
           "  --log FILE            diagnostic log sink ('-' for standard output)\n"
           "  --log-always          keep logging after the game switches the log off\n"
           "  --dump FILE           where dump lines go ('-' standard output, the default)\n"
           "  --data-dir DIR        persistent data folder\n"
           "  --config FILE         settings file (JSON)\n"
           "  --window WxH          window size (default 1280x720)\n"
           "  --fullscreen          fullscreen window\n"
           "  --screenshot FILE     write a PNG of the last frame (windowed runs)\n"
           "  --stats               print draw calls, triangles and frame times at the end; among\n"
           "                        them 'first frame after N ms' (process start to the first\n"
           "                        frame on screen, windowed runs) and 'game logic per frame\n"
           "                        X ms CPU, P % of a F ms frame' (drawing excluded)\n"
           "  --state-hash          print a hash of the final game state (seeded runs repeat it)\n"
           "  --verify-code CODE    check a daily run's score code offline (exit 0 valid)\n"
           "  --chaos SEED          random app pauses, scene changes, lost network, cleared caches\n"
           "  --rss-log FILE        resident memory at every minute of the run's clock\n"
           "  --autoplay MODE       a bot plays rounds of hunt or survive through the touch controls\n"
           "  --autoplay-minutes M  end an autoplay run after M minutes of the run's clock\n"
           "  --autoplay-rounds N   end an autoplay run once N rounds are over\n"
           "  --help, --version\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    using Setter = std::function<bool(const std::string&)>;
    // Each setter captures `o` by reference and returns whether the value is acceptable. The comma
    // expressions store first and then yield the verdict; a refused value may therefore already be
    // in `o`, which does no harm because the parse then returns nullopt.
    const std::map<std::string, Setter> withValue = {
        {"--scene", [&](const std::string& v) { return o.scene = v, !v.empty(); }},
        {"--fps",
         [&](const std::string& v) {
             double f;
             // The assignment sits behind the checks, so fps stays unset unless the number is
             // above zero; the closing `true` makes the expression yield a bool.
             return parseNumber(v, f) && f > 0 && (o.fps = f, true);
         }},
        {"--frames",
         [&](const std::string& v) {
             long n;
             // Zero is a valid frame count here, unlike the rates and limits, which must be
             // positive.
             return parseNumber(v, n) && n >= 0 && (o.frames = n, true);
         }},
        {"--seed",
         [&](const std::string& v) {
             unsigned long long s;
             // The type is unsigned, so from_chars refuses "-1" instead of wrapping it to a huge
             // seed.
             return parseNumber(v, s) && (o.seed = s, true);
         }},
        {"--chaos",
         [&](const std::string& v) {
             unsigned long long s;
             return parseNumber(v, s) && (o.chaosSeed = s, true);
         }},
        {"--rss-log", [&](const std::string& v) { return o.rssLogPath = v, !v.empty(); }},
        {"--script", [&](const std::string& v) { return o.scriptPath = v, !v.empty(); }},
        {"--log", [&](const std::string& v) { return o.logPath = v, !v.empty(); }},
        {"--dump", [&](const std::string& v) { return o.dumpPath = v, !v.empty(); }},
        {"--data-dir", [&](const std::string& v) { return o.dataDir = v, !v.empty(); }},
        {"--config", [&](const std::string& v) { return o.configPath = v, !v.empty(); }},
        {"--verify-code", [&](const std::string& v) { return o.verifyCode = v, !v.empty(); }},
        {"--autoplay",
         [&](const std::string& v) { return autoplay::parseMode(v).has_value() && (o.autoplay = v, true); }},
        {"--autoplay-minutes",
         [&](const std::string& v) {
             double m;
             return parseNumber(v, m) && m > 0 && (o.autoplayMinutes = m, true);
         }},
        {"--autoplay-rounds",
         [&](const std::string& v) { return parseNumber(v, o.autoplayRounds) && o.autoplayRounds > 0; }},
        {"--screenshot", [&](const std::string& v) { return o.screenshotPath = v, !v.empty(); }},
        {"--window",
         [&](const std::string& v) {
             // Splits at the first x: "1920x1080" gives 1920 and 1080. In "1920x1080x2" the second
             // half is "1080x2", which parseNumber() refuses, and a missing side is empty text and
             // fails the same way.
             const auto x = v.find('x');
             return x != std::string::npos && parseNumber(v.substr(0, x), o.windowWidth) &&
                    parseNumber(v.substr(x + 1), o.windowHeight) && o.windowWidth > 0 && o.windowHeight > 0;
         }},
    };
    // Flags take no value; each entry points straight into `o`, so the table must not outlive it.
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless}, {"--log-always", &o.logAlways}, {"--fullscreen", &o.fullscreen},
        {"--stats", &o.stats},       {"--state-hash", &o.stateHash}, {"--help", &o.help},
        {"--version", &o.version},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The whole argument is the key, so "--fps=60" matches nothing and ends as an unknown
        // option; the value has to be a separate argument.
        if (auto f = flags.find(arg); f != flags.end()) {
            *f->second = true;
            continue;
        }
        auto s = withValue.find(arg);
        if (s == withValue.end()) {
            error = "unknown option " + shown(arg);
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = "option " + shown(arg) + " needs a value";
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like, which lets "-" through for the
        // standard streams but also makes "--log --stats" name a log "--stats". The increment
        // keeps the loop from reading the value as an option.
        const std::string value = argv[++i];
        if (!s->second(value)) {
            error = "bad value '" + shown(value) + "' for " + arg;
            return std::nullopt;
        }
    }
    // Reached only when every argument was accepted; --help does not cut the parse short, so a bad
    // argument after it still counts as an error. When an option is repeated, the later value
    // replaces the earlier one.
    return o;
}

} // namespace qt::runner
