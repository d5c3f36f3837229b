#pragma once
// The spotting aid: a small mark over each dinosaur for its first seconds in the player's view,
// so a newcomer learns where to look. On for an installation's first rounds, then as the player
// sets it. The marks stand down with the cross (a panel holds play, the revive offer, game over)
// and while the bullet-time camera rides.

#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"
#include "platform/core/texture.h"
#include "platform/core/ui.h"
#include "sniper/dinosaur_sightings.h"

#include <memory>
#include <vector>

namespace qt {

class Gun;

namespace keys {
// Mode-scene rounds this installation has started, counted up to the first one past the aid's rounds.
inline constexpr const char* kRoundsStarted = "RoundsStarted";
} // namespace keys

enum class SpottingAidSetting : int { FirstRounds = 0, On = 1, Off = 2 };

// Whether the marks show in the `round`th round (1 the first) with `setting`.
bool spottingAidShows(int setting, int round, int firstRounds);

class SpottingAid : public Behaviour {
    QT_COMPONENT(SpottingAid)
    static inline Instance<SpottingAid> instance; // the scene's own
    Handle<Gun> gun; // scene: its view is the one marked; the marks go with its cross
    std::shared_ptr<const Texture> mark;
    int setting = int(SpottingAidSetting::FirstRounds); // the player's setting, applied by the settings panel
    int firstRounds = 3;                                // rounds of an installation the aid is on by itself
    int round = 0;          // this round's number in the installation, 1 the first
    float markSeconds = 3;  // game seconds a dinosaur is marked once it has come into view
    float markSize = 26;    // reference units, the mark's width
    float lensShare = 0.4f; // of the screen's height: with the scope up, only dinosaurs this near the centre
    bool on = false;        // the aid marks this round
    std::vector<Handle<Object>> avoid;   // scene: HUD widgets no mark is drawn over (a dinosaur behind FIRE)
    std::vector<Handle<Object>> inView;  // dinosaurs the player can see this frame, their seconds running
    std::vector<Handle<Object>> spotted; // on screen, their seconds over: no longer looked at
    std::vector<Handle<Object>> marked;  // of those, the ones marked

    void awake() override;
    void start() override;
    void update() override;
    void onGui() override;
    void inspect(Inspector& in) override;

  private:
    struct Track {
        Handle<Object> dinosaur;
        float inViewFor = 0; // game seconds
    };
    Track* findTrack(const Handle<Object>& dinosaur);
    Track& trackOf(const Handle<Object>& dinosaur);
    bool standsDown() const;
    void findWidgets();
    bool overAWidget(Vec2 point, float size, int screenHeight) const;

    DinosaurSightings sightings_;
    std::vector<Track> tracks_;
    std::vector<Vec2> marks_;         // pixels, origin top left: where this frame's marks point
    std::vector<ScreenRect> widgets_; // of `avoid`, the shown ones this frame
};

} // namespace qt
