#include "runner/chaos.h"

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "runner/script_player.h"

#include <filesystem>

namespace qt::runner {
namespace {

constexpr int kMenuScene = 0;
// A step for the menu is dropped when the menu has not come by then (the tap that was to lead
// there was refused).
constexpr double kMenuWaitSeconds = 10;

std::string joined(const std::string& command, const std::vector<std::string>& args) {
    std::string text = command;
    for (const std::string& a : args)
        text += " " + a;
    return text;
}

} // namespace

Chaos::Chaos(Engine& engine, ScriptPlayer& player, std::uint64_t seed)
    : engine_(engine), player_(player), random_(seed) {
    nextBackground_ = within(10, 60);
    nextNetwork_ = within(30, 120);
    nextCacheClear_ = within(30, 180);
    nextSceneChange_ = within(60, 240);
}

double Chaos::within(double low, double high) {
    return low + (high - low) * random_.fraction();
}

void Chaos::schedule(double at, std::string command, std::vector<std::string> args, bool onMenu) {
    steps_.push_back({at, std::move(command), std::move(args), onMenu});
}

void Chaos::applyFrame() {
    const double now = engine_.time.realtimeSinceStartup();
    applyDueSteps(now);
    startActs(now);
}

// Steps of different acts interleave; a step that waits for the menu holds back none of the others.
void Chaos::applyDueSteps(double now) {
    const bool onMenu = engine_.activeSceneIndex() == kMenuScene;
    for (auto it = steps_.begin(); it != steps_.end();) {
        if (it->at > now) {
            ++it;
        } else if (it->onMenu && !onMenu) {
            if (now > it->at + kMenuWaitSeconds) {
                engine_.log.info("chaos: " + joined(it->command, it->args) +
                                 " dropped: the menu did not come");
                it = steps_.erase(it);
            } else {
                ++it;
            }
        } else {
            engine_.log.info("chaos: " + joined(it->command, it->args));
            player_.apply({0, engine_.time.frameCount(), it->command, it->args});
            it = steps_.erase(it);
        }
    }
}

void Chaos::startActs(double now) {
    if (now >= nextBackground_) sendToBackground(now);
    if (now >= nextNetwork_) dropNetwork(now);
    if (now >= nextCacheClear_) {
        clearCache();
        nextCacheClear_ = now + within(60, 300);
    }
    if (now >= nextSceneChange_) changeScene(now);
}

// Away for a moment or a while; back, the player taps Resume when the pause panel is up.
void Chaos::sendToBackground(double now) {
    const double back = now + within(0.2, 10);
    schedule(now, "pause-app");
    schedule(back, "resume-app");
    schedule(back + within(0.5, 3), "click", {"ResumeButton"});
    nextBackground_ = back + within(20, 90);
}

void Chaos::dropNetwork(double now) {
    const double back = now + within(2, 30);
    schedule(now, "net", {"offline"});
    schedule(back, "net", {"online"});
    nextNetwork_ = back + within(60, 240);
}

// As if the player cleared the app's storage of downloads (catalogue, icon bundle, promo videos):
// the next show and popup fetch them again.
void Chaos::clearCache() {
    const std::string& data = engine_.dataDir();
    if (data.empty()) return;
    engine_.log.info("chaos: cross-promotion cache cleared");
    std::error_code ec;
    std::filesystem::remove_all(data + "/Resources", ec);
}

// Home, Restart or the other mode from a mode scene (through the pause panel, as a player
// leaves); the exit dialog on the menu, opened and closed, after a Home or on its own.
void Chaos::changeScene(double now) {
    nextSceneChange_ = now + within(60, 240);
    const auto exitDialog = [&](double at) {
        const double close = at + within(2, 8);
        schedule(at, "key", {"Escape"}, true);
        schedule(close, "key", {"Escape"}, true);
    };
    if (engine_.activeSceneIndex() == kMenuScene) {
        exitDialog(now);
        return;
    }
    // Quicker than the bot, which would take the pause panel away again.
    const double tap = now + within(0.15, 0.35);
    schedule(now, "key", {"Escape"});
    const double pick = within(0, 1);
    if (pick < 0.4) {
        schedule(tap, "click", {"PauseHomeButton"});
        exitDialog(tap + within(0.1, 0.3));
    } else if (pick < 0.7) {
        schedule(tap, "click", {"RestartButton"});
    } else {
        schedule(tap, "click", {"PauseHomeButton"});
        schedule(tap, "click", {engine_.activeSceneIndex() == 1 ? "SurviveButton" : "HuntButton"}, true);
    }
}

} // namespace qt::runner
