/*
 * Drives one bot frame by frame: it checks the run's limits, lets the hand finish its last tap,
 * refreshes what is seen, then gives the frame to the round flow or, failing that, to the aimer.
 * The shared hand carries the touches, so the order within a frame matters. When a round ends, its
 * figures are printed and logged as differences between running totals.
 */
#include "runner/autoplay/bot.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "runner/autoplay/rig.h"

#include <nlohmann/json.hpp>

namespace qt::runner::autoplay {

namespace {

// The bot's source differs from the game's even when both take the same seed.
constexpr std::uint64_t kBotSalt = 0x9e3779b97f4a7c15ull;

const char* nameOf(Mode mode) {
    return mode == Mode::Hunt ? "hunt" : "survive";
}

} // namespace

std::optional<Mode> parseMode(const std::string& text) {
    if (text == "hunt") return Mode::Hunt;
    if (text == "survive") return Mode::Survive;
    return std::nullopt;
}

// The aimer draws from random_ in its own constructor, so random_ must stay declared before aimer_
// in the class.
Bot::Bot(Engine& engine, Mode mode, std::uint64_t seed, Limits limits, std::FILE* out)
    : engine_(engine), limits_(limits), out_(out), hand_(engine.input), perception_(engine),
      aimer_(engine, hand_, perception_, random_), flow_(engine, hand_, random_, mode) {
    random_.seed(seed ^ kBotSalt);
}

void Bot::applyFrame() {
    // The limit is in minutes and the clock in seconds: 1.5 minutes ends the run at 90.
    const bool outOfTime = limits_.minutes > 0 && engine_.time.realtimeSinceStartup() >= limits_.minutes * 60;
    if (outOfTime || (limits_.rounds > 0 && rounds_ >= limits_.rounds)) {
        hand_.lift();
        engine_.quit();
        return;
    }
    hand_.beginFrame();
    const std::optional<Rig> rig = findRig();
    if (rig)
        perception_.look(*rig->view, engine_.input.screenWidth(), engine_.input.screenHeight());
    else
        perception_.forget();
    // Reads this frame's sightings and kills, so it must follow the look above.
    clock_.observe(rig ? rig->hud : nullptr, engine_.time.time(), !perception_.inSight().empty(),
                   perception_.kills());
    // The flow is asked even without a rig; the aimer plays only when the flow leaves the frame
    // free.
    if (!flow_.handle(rig) && rig) aimer_.play(*rig);
    // Taken after play, so a shot tapped in this frame still counts for the round that ends.
    if (auto end = flow_.takeRoundEnd()) report(*end);
}

void Bot::report(const RoundEnd& end) {
    ++rounds_;
    // The totals never reset: 12 shots now against 5 at the last report gives 7 for this round.
    const int shots = aimer_.shots() - shotsAtStart_, kills = perception_.kills() - killsAtStart_;
    shotsAtStart_ = aimer_.shots();
    killsAtStart_ = perception_.kills();
    char line[256];
    std::snprintf(line, sizeof line,
                  "autoplay round=%d mode=%s score=%d seconds=%.2f shots=%d kills=%d revives=%d declined=%d "
                  "frame=%llu sighted=%.2f firstkill=%.2f",
                  rounds_, nameOf(end.mode), end.score, double(end.seconds), shots, kills, end.revives,
                  end.declined, static_cast<unsigned long long>(engine_.time.frameCount()),
                  clock_.firstSighting(), clock_.firstKill());
    std::fprintf(out_, "%s\n", line);
    std::fflush(out_);
    engine_.log.info(line);
}

nlohmann::json Bot::state() const {
    return {{"rounds", rounds_},          {"shots", aimer_.shots()},      {"kills", perception_.kills()},
            {"revives", flow_.revives()}, {"declined", flow_.declined()}, {"random", random_.fingerprint()}};
}

} // namespace qt::runner::autoplay
