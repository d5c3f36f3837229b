#include "runner/app.h"

#include "base/pref_keys.h"
#include "platform/assets/asset_reader.h"
#include "platform/core/assets.h"
#include "platform/core/data_dir.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/input.h"
#include "platform/core/link_opener.h"
#include "platform/core/log.h"
#include "platform/core/memory_use.h"
#include "platform/core/opening_marker.h"
#include "platform/core/output_settings.h"
#include "platform/core/prefs.h"
#include "platform/core/settings.h"
#include "platform/render/font.h"
#include "platform/render/window.h"
#include "runner/autoplay/bot.h"
#include "runner/chaos.h"
#include "runner/crash_guard.h"
#include "runner/frame_times.h"
#include "runner/known_settings.h"
#include "runner/log_sink.h"
#include "runner/outside_sdks.h"
#include "runner/rss_log.h"
#include "runner/script_player.h"
#include "runner/state_dump.h"
#include "runner/systems.h"
#include "scenes/game_scenes.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

namespace qt::runner {
namespace {

// Start-up and the first frames (the driver's pipelines compile there) hold the run's peak memory.
constexpr long kMarkedFrames = 4;

// A folder opens as a stream but reads as nothing: only regular files (and "-") are scripts.
bool readAll(const std::string& path, std::string& text) {
    std::stringstream buffer;
    if (path == "-") {
        buffer << std::cin.rdbuf();
    } else {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return false;
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        buffer << in.rdbuf();
        if (in.bad()) return false;
    }
    text = buffer.str();
    return true;
}

int badInput(const std::string& message) {
    std::fprintf(stderr, "quarrytrail: %s\n", message.c_str());
    return 2;
}

// The game's own assets, looked for before anything uses them: a build or install without them
// is named at once, not run with blank texts and an empty valley.
bool assetsPresent() {
    const std::vector<std::string> missing =
        missingAssets({Font::kAtlasAsset, "world/hunt_paths.json", "world/survive_paths.json"});
    if (missing.empty()) return true;
    std::string names;
    for (const std::string& name : missing)
        names += " " + name;
    std::fprintf(stderr,
                 "quarrytrail: missing game assets in %s:%s (the build puts them in assets/ beside the "
                 "binary; QUARRYTRAIL_ASSETS_DIR names another folder)\n",
                 assetsDir().c_str(), names.c_str());
    return false;
}

// The scene given by index or name; -1 when unknown.
int sceneIndex(const SceneRegistry& scenes, const std::string& text) {
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
        int index = -1;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
        return ec == std::errc() && end == text.data() + text.size() && scenes.builder(index) ? index : -1;
    }
    return scenes.indexOf(text);
}

// The preference store lives in the data folder. A folder the game may read but not write keeps
// the stored values (best scores) and holds this run's changes in memory.
void openPreferences(Engine& engine, const std::string& dataDir) {
    namespace fs = std::filesystem;
    for (const char* key : keys::kBestResults)
        engine.prefs.keepHighest(key);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    const std::string path = dataDir + "/prefs.json";
    if (ec || !canWriteIn(dataDir)) {
        engine.log.error("data folder " + dataDir + " is not writable; preferences stay in memory this run");
        engine.prefs.open(fs::is_regular_file(path, ec) ? path : "", &engine.log, Prefs::Access::ReadOnly);
        return;
    }
    setAsideLinks(dataDir, engine.log);
    engine.setDataDir(dataDir);
    setAsideFilesOfCrashedOpens(dataDir, engine.log);
    engine.prefs.open(path, &engine.log);
}

// The player's frame-rate cap on the real clock: wait out what is left of the frame's share.
void holdToFrameRateCap(int cap, std::chrono::steady_clock::time_point frameStart) {
    if (cap <= 0) return;
    const auto until = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(1.0 / cap));
    std::this_thread::sleep_until(until);
}

} // namespace

int run(const Options& o) {
    // 1. inputs that can be wrong are checked before anything starts
    std::vector<ScriptLine> script;
    if (!o.scriptPath.empty()) {
        std::string text, error;
        if (!readAll(o.scriptPath, text))
            return badInput("cannot read script " + o.scriptPath + " (not a readable file)");
        auto parsed = parseScript(text, error);
        if (!parsed) return badInput(error);
        script = std::move(*parsed);
    }
    recordMemoryMarks(o.stats);
    markMemory("start");
    LogSink logSink;
    if (!logSink.open(o.logPath)) return badInput("cannot open log file " + o.logPath);
    std::FILE* dumpOut = stdout;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> dumpFile(nullptr, &std::fclose);
    if (o.dumpPath != "-") {
        dumpFile.reset(std::fopen(o.dumpPath.c_str(), "w"));
        if (!dumpFile) return badInput("cannot open dump file " + o.dumpPath);
        dumpOut = dumpFile.get();
    }
    RssLog rssLog;
    if (!o.rssLogPath.empty() && !rssLog.open(o.rssLogPath))
        return badInput("cannot open RSS log " + o.rssLogPath);

    if (!assetsPresent()) return 1;

    // 2. the engine, its settings and stores
    Engine engine;
    logSink.attach(engine);
    engine.log.setForceEnabled(o.logAlways);
    if (!o.configPath.empty() && !engine.settings.load(o.configPath, engine.log))
        return badInput("cannot read config " + o.configPath);
    engine.settings.check(knownSettings(), engine.log);
    if (o.stats && !o.headless) engine.settings.set("showFrameRate", true); // the figures on screen too
    if (o.seed) engine.random.seed(*o.seed);
    registerGameScenes(engine.scenes);
    registerExtraScenes(engine.scenes);
    const int firstScene = sceneIndex(engine.scenes, o.scene);
    if (firstScene < 0) return badInput("unknown scene " + shown(o.scene));
    openPreferences(engine, resolveDataDir(o.dataDir));
    startGeneratingWorld(engine); // on worker threads, while the window opens
    markMemory("world art started");

    // 3. window (or none) and the subsystems, in the order they are stepped
    std::unique_ptr<Window> window;
    if (!o.headless) {
        window = Window::open({o.windowWidth, o.windowHeight, o.fullscreen, !o.fps.has_value()}, engine.log);
        if (!window) {
            std::fprintf(stderr, "quarrytrail: cannot open the game window (see the log); try --headless\n");
            return 1;
        }
        window->keepLastFrame(!o.screenshotPath.empty());
        engine.input.setScreenSize(window->width(), window->height());
        engine.output.displayRefreshRate = window->refreshRate();
        // Links open in the desktop's browser or mail client; headless runs only log them.
        engine.links.setProgram(findOnPath("xdg-open"));
    } else {
        engine.input.setScreenSize(o.windowWidth, o.windowHeight);
    }
    if (window) markMemory("window open");
    Systems systems(engine, window.get(), o.stats);
    markMemory("systems started");
    OutsideSdks outsideSdks(engine);

    ScriptPlayer player(engine, std::move(script), dumpOut);
    std::unique_ptr<Chaos> chaos;
    if (o.chaosSeed) chaos = std::make_unique<Chaos>(engine, player, *o.chaosSeed);
    std::unique_ptr<autoplay::Bot> bot;
    if (const auto mode = autoplay::parseMode(o.autoplay))
        bot = std::make_unique<autoplay::Bot>(engine, *mode, o.seed.value_or(0),
                                              autoplay::Limits{o.autoplayMinutes, o.autoplayRounds}, stdout);
    engine.onCollectInput = [&] {
        if (window) window->pollEvents(engine);
        player.applyFrame();
        if (chaos) chaos->applyFrame();
        if (bot) bot->applyFrame();
    };

    // 4. the frame loop: a virtual clock headless (or with --fps), the real one in the window
    CrashGuard::install();
    engine.loadSceneImmediately(firstScene);
    markMemory("first scene built");
    const bool virtualClock = o.headless || o.fps.has_value();
    engine.time.setVirtualClock(virtualClock);
    const double step = 1.0 / o.fps.value_or(60.0);
    auto last = std::chrono::steady_clock::now();
    long frames = 0;
    FrameTimes frameTimes;
    while (!engine.quitRequested() && (!o.frames || frames < *o.frames)) {
        if (!virtualClock) holdToFrameRateCap(engine.output.frameRateCap, last);
        const auto now = std::chrono::steady_clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        CrashGuard::setFrame(engine.time.frameCount());
        frameTimes.begin();
        engine.runFrame(virtualClock ? step : real);
        frameTimes.end();
        rssLog.sample(engine.time.realtimeSinceStartup());
        if (frames < kMarkedFrames) markMemory("frame " + std::to_string(frames) + " done");
        ++frames;
    }

    // 5. the end of a run: stores flushed, the last frame kept if asked
    engine.flushPrefs();
    if (!o.screenshotPath.empty()) {
        if (!window)
            engine.log.error("--screenshot needs a window; none written in a headless run");
        else if (!window->screenshot(o.screenshotPath))
            return 1;
    }
    markMemory("end");
    systems.printStats(frameTimes);
    if (o.stateHash) {
        std::printf("state hash %016llx\n",
                    static_cast<unsigned long long>(stateHash(engine, bot ? bot->state() : nullptr)));
        // What the hashed run did: a run in which the bot never fired repeats itself trivially.
        if (bot) std::printf("autoplay totals %s\n", bot->state().dump().c_str());
    }
    return 0;
}

} // namespace qt::runner
