#pragma once
// `--autoplay hunt|survive`: a bot that plays rounds of the mode, one after another, through the
// touch input a player gives. Each frame it looks (perception), answers what is on screen (round
// flow) and otherwise works the rifle (aimer), and prints a line when a round ends:
//   autoplay round=N mode=hunt|survive score=S seconds=T shots=N kills=N revives=N declined=N frame=F
//            sighted=T firstkill=T
// (the last two in game seconds from the round's start, -1 when it did not happen).
// Its draws come from its own source, seeded from the run's seed.

#include "platform/core/random.h"
#include "runner/autoplay/aimer.h"
#include "runner/autoplay/hand.h"
#include "runner/autoplay/perception.h"
#include "runner/autoplay/round_clock.h"
#include "runner/autoplay/round_flow.h"

#include <cstdint>
#include <cstdio>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace qt {
class Engine;
}

namespace qt::runner::autoplay {

// "hunt" or "survive"; nullopt for anything else.
std::optional<Mode> parseMode(const std::string& text);

// What ends an autoplay run besides --frames; 0 is no limit.
struct Limits {
    double minutes = 0; // on the run's clock (virtual headless)
    int rounds = 0;     // rounds over
};

class Bot {
  public:
    Bot(Engine& engine, Mode mode, std::uint64_t seed, Limits limits, std::FILE* out);
    // Step 1 of every frame, after the window and the script have given theirs.
    void applyFrame();
    int rounds() const { return rounds_; }
    // What a seeded run must repeat: the bot's counters and where its random source stands.
    nlohmann::json state() const;

  private:
    void report(const RoundEnd& end);

    Engine& engine_;
    Limits limits_;
    std::FILE* out_;
    Random random_;
    Hand hand_;
    Perception perception_;
    Aimer aimer_;
    RoundFlow flow_;
    RoundClock clock_;
    int rounds_ = 0;
    int shotsAtStart_ = 0, killsAtStart_ = 0;
};

} // namespace qt::runner::autoplay
