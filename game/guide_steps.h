#pragma once
// The first-round guide's rules: one short hint at a time, each as the player first meets its
// thing, gone after a few seconds or as soon as the player does it. Nothing here holds play: the
// guide only reads what the round shows and chooses a line of text.

#include <cstdint>
#include <optional>
#include <string>

namespace qt {

class Log;
class Prefs;

namespace keys {
// Bit per hint of the first-round guide already shown once; every bit set: the guide has run through.
inline constexpr const char* kGuideProgress = "GuideProgress";
} // namespace keys

enum class GuideHint : int { Look, Zoom, Knob, HoldBreath, Dinosaurs, Lead, Holdover };
inline constexpr int kGuideHints = 7;
inline constexpr std::int32_t kGuideRunThrough = (1 << kGuideHints) - 1;

// What the round shows and what the player has done, this frame.
struct GuideSight {
    float yaw = 0, pitch = 0; // degrees, the view
    bool scoped = false;
    int scopeStep = 0;
    bool breathHeld = false;
    bool dinosaurOut = false;     // a live dinosaur is in the valley, seen or not
    float dinosaurBearing = 0;    // degrees right of the view to the nearest one out
    bool dinosaurInView = false;  // on screen and not behind cover
    bool dinosaurInScope = false; // one of those within the scope's glass
    float range = -1;             // metres, the scope's range readout; below 0 when it reads nothing
    int shots = 0;                // fired this round
};

// The line a hint shows; the dinosaurs' hint points to the nearest one.
std::string guideText(GuideHint hint, const GuideSight& sight);
const char* guideHintName(GuideHint hint);

// The stored progress; a value no guide writes is logged and read as none, so the guide shows anew.
std::int32_t readGuideProgress(const Prefs& prefs, Log& log);

class GuideSteps {
  public:
    static constexpr float kShowSeconds = 6;    // game seconds a hint stays before it fades
    static constexpr float kFadeSeconds = 0.5f; // its fade, after those or once the player does the thing
    static constexpr float kGapSeconds = 1.5f;  // between one hint gone and the next
    static constexpr float kLookDegrees = 5;    // a turn of the view this large is a look around
    static constexpr float kFarMetres = 250;    // past this the bullet's drop wants a holdover dot

    // `runThrough`: bits of the hints already shown once, which are not shown again.
    explicit GuideSteps(std::int32_t runThrough = 0);
    // Advances `dt` game seconds with what the round shows now.
    void update(const GuideSight& sight, float dt);

    std::int32_t runThrough() const { return runThrough_; }
    bool finished() const { return runThrough_ == kGuideRunThrough; }
    std::optional<GuideHint> current() const { return current_; }
    float shownFor() const { return shownFor_; }
    // 1 while the hint shows, down to 0 over its fade.
    float alpha() const;

  private:
    bool meets(GuideHint hint, const GuideSight& sight) const;
    bool done(GuideHint hint, const GuideSight& sight) const;
    void pickNext(const GuideSight& sight);
    void runOut(GuideHint hint);

    std::int32_t runThrough_;
    std::optional<GuideHint> current_;
    bool started_ = false; // the round's first sight is taken
    float shownFor_ = 0;
    float fadingFor_ = -1; // below 0 while not fading
    float gapLeft_ = 0;
    float startYaw_ = 0, startPitch_ = 0;
    GuideSight atShow_; // the sight when the current hint came up
};

} // namespace qt
