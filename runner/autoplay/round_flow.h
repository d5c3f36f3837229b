#pragma once
// The bot between shots: it picks its mode on the menu, closes the help window and the panels
// that wait for a tap, answers the revive offer (continuing by rewarded video or declining, by a
// seeded draw), and at game over reports the round and taps Replay. Every tap comes a human
// moment after its control appears.

#include "platform/core/handle.h"
#include "platform/core/new_objects.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace qt {
class Engine;
class GameUI;
class Object;
class Random;
} // namespace qt

namespace qt::runner::autoplay {

class Hand;
struct Rig;

enum class Mode { Hunt, Survive };

struct RoundEnd {
    Mode mode = Mode::Hunt;
    int score = 0;     // Hunt points; Survive whole seconds, as the game-over panel shows them
    float seconds = 0; // Survive: the survival timer; Hunt: game seconds the round lasted
    int revives = 0;   // rewarded videos watched to the end
    int declined = 0;  // revive offers turned down
};

struct FlowChoices {
    float reviveChance = 0.5f;                    // share of revive offers taken
    float tapDelayMin = 0.4f, tapDelayMax = 0.9f; // seconds from a control appearing to its tap
};

class RoundFlow {
  public:
    RoundFlow(Engine& engine, Hand& hand, Random& random, Mode mode, FlowChoices choices = {});
    // One frame outside the rifle work; false when the round is in play and the rifle has the hand.
    bool handle(const std::optional<Rig>& rig);
    // The round that ended this frame, once.
    std::optional<RoundEnd> takeRoundEnd();
    int revives() const { return revives_; }
    int declined() const { return declined_; }

  private:
    bool inMenu();
    bool inModeScene(const Rig& rig);
    bool answerOffer();
    // Taps the control of that name once it has been tappable for a human moment; true while it is.
    bool tapWhenShown(const std::string& name);
    Object* named(const std::string& name);
    void noteRoundEnd(const Rig& rig);

    Engine& engine_;
    Hand& hand_;
    Random& random_;
    Mode mode_;
    FlowChoices choices_;
    std::string waitingFor_; // the control a tap is coming for
    double tapAt_ = 0;
    Handle<GameUI> round_; // the HUD of the round in play; reported once it is over
    bool reported_ = false;
    double roundStart_ = 0;     // game time the round began
    std::optional<bool> watch_; // this offer's answer, drawn once
    bool watched_ = false;      // this offer's video was asked for
    int revives_ = 0, declined_ = 0;
    int revivesAtStart_ = 0, declinedAtStart_ = 0;
    std::optional<RoundEnd> ended_;

    // The controls asked for by name, found once: a scene search only for a name new to the bot or
    // whose object went with its scene; one not there yet can only come among the new objects.
    struct Control {
        Handle<Object> object;
        bool found = false;
    };
    std::unordered_map<std::string, Control> controls_;
    NewObjects newObjects_;
};

} // namespace qt::runner::autoplay
