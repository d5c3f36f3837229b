// The first-round guide's rules: one hint at a time in order as the player meets each thing,
// gone after its seconds or once done, a thing found alone never hinted, and a stored progress
// that no guide wrote read as none.
#include "game/guide_steps.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qt {
namespace {

// The guide takes the frame time as an argument, so these tests need no engine or clock; they step
// it at 60 frames a second.
constexpr float kFrame = 1.0f / 60;

// Plays `seconds` of frames with `sight`; returns the hints that came up, each once, in order.
std::vector<GuideHint> play(GuideSteps& steps, const GuideSight& sight, float seconds) {
    std::vector<GuideHint> came;
    for (float t = 0; t < seconds; t += kFrame) {
        steps.update(sight, kFrame);
        // Only the last hint recorded is compared, so one that stays up over many frames is listed
        // once, while one that returned after another would be listed again. The sight does not
        // change during a call, so what the player does falls between calls.
        if (const auto up = steps.current(); up && (came.empty() || came.back() != *up)) came.push_back(*up);
    }
    return came;
}

TEST(GuideStepsTest, HintsComeInOrderAsThePlayerDoesEachThing) {
    GuideSteps steps;
    GuideSight sight;
    // One sight lasts through the whole story and gathers what was done: the scope raised for the
    // zoom hint is still up when the knob and breath hints need it.
    struct Step {
        GuideHint expected;
        void (*meet)(GuideSight&); // what brings the hint on; nullptr: nothing more
        void (*doIt)(GuideSight&);
    };
    const Step story[] = {
        {GuideHint::Look, nullptr, [](GuideSight& s) { s.yaw += 12; }},
        {GuideHint::Zoom, nullptr, [](GuideSight& s) { s.scoped = true; }},
        {GuideHint::Knob, nullptr, [](GuideSight& s) { s.scopeStep = 3; }},
        {GuideHint::HoldBreath, nullptr, [](GuideSight& s) { s.breathHeld = true; }},
        {GuideHint::Dinosaurs, [](GuideSight& s) { s.dinosaurOut = true; },
         [](GuideSight& s) { s.dinosaurInView = s.dinosaurInScope = true; }},
        {GuideHint::Lead, nullptr, [](GuideSight& s) { s.shots = 1; }},
        {GuideHint::Holdover, [](GuideSight& s) { s.range = 400; }, [](GuideSight& s) { s.shots = 2; }},
    };
    for (const Step& step : story) {
        SCOPED_TRACE(guideHintName(step.expected));
        if (step.meet) {
            // Three seconds is longer than the two in which a hint comes up below, so it is the
            // missing dinosaur or range that holds it back, not the gap between hints.
            EXPECT_TRUE(play(steps, sight, 3).empty()); // it waits for what it is about
            step.meet(sight);
        }
        const std::vector<GuideHint> came = play(steps, sight, 2);
        ASSERT_EQ(came, std::vector<GuideHint>{step.expected});
        step.doIt(sight);
        // The extra frame covers the rounding of summed frame times, which could leave the hint up
        // at the very end of its fade.
        play(steps, sight, GuideSteps::kFadeSeconds + kFrame);
        EXPECT_FALSE(steps.current()); // gone once done, well before its seconds
        // The progress is a bit mask in which each hint owns the bit at its enum value.
        EXPECT_NE(steps.runThrough() & (1 << int(step.expected)), 0);
    }
    EXPECT_TRUE(steps.finished());
    EXPECT_TRUE(play(steps, sight, 20).empty());
}

TEST(GuideStepsTest, AHintLeftAloneFadesAfterItsSecondsAndTheNextWaitsForTheGap) {
    GuideSteps steps;
    GuideSight sight;
    // Stops 0.1 s short of the full time, while the hint must still be at full strength.
    play(steps, sight, GuideSteps::kShowSeconds - 0.1f);
    EXPECT_EQ(steps.current(), GuideHint::Look);
    EXPECT_FLOAT_EQ(steps.alpha(), 1);
    // Uses up that 0.1 s and half the fade, so alpha should be near 0.5. The wide limits leave
    // room for a frame or two of rounding.
    play(steps, sight, 0.1f + GuideSteps::kFadeSeconds / 2);
    EXPECT_GT(steps.alpha(), 0.3f);
    EXPECT_LT(steps.alpha(), 0.7f);
    play(steps, sight, GuideSteps::kFadeSeconds / 2 + kFrame);
    EXPECT_FALSE(steps.current());
    EXPECT_EQ(steps.runThrough(), 1 << int(GuideHint::Look)); // shown once is enough, done or not
    // Stops just inside the gap; the 0.2 s that follow cross its end and bring up the next hint.
    EXPECT_TRUE(play(steps, sight, GuideSteps::kGapSeconds - 0.1f).empty());
    EXPECT_EQ(play(steps, sight, 0.2f), std::vector<GuideHint>{GuideHint::Zoom});
}

TEST(GuideStepsTest, AThingThePlayerDidBeforeItsHintIsNeverHinted) {
    GuideSteps steps;
    GuideSight sight;
    sight.scoped = true; // the scope is up before the zoom hint's turn
    // Nothing is done about Look, so it runs its full seconds, and the 3 s more cover its fade and
    // the gap. Zoom is then passed over without being shown, yet its bit is set as if it had been.
    const std::vector<GuideHint> came = play(steps, sight, GuideSteps::kShowSeconds + 3);
    EXPECT_EQ(came, (std::vector<GuideHint>{GuideHint::Look, GuideHint::Knob}));
    EXPECT_NE(steps.runThrough() & (1 << int(GuideHint::Zoom)), 0);
}

TEST(GuideStepsTest, AScopeHintGoneWithTheScopeBeforeItIsReadComesBack) {
    // Starts with the first two hints marked as run through, so the knob hint is next.
    GuideSteps steps(1 << int(GuideHint::Look) | 1 << int(GuideHint::Zoom));
    GuideSight sight;
    sight.scoped = true;
    play(steps, sight, 0.5f);
    ASSERT_EQ(steps.current(), GuideHint::Knob);
    sight.scoped = false;
    // A single frame is enough: a hint that loses its scope this early goes at once, without a
    // fade, and its bit stays clear so that it can return.
    play(steps, sight, kFrame);
    EXPECT_FALSE(steps.current());
    EXPECT_EQ(steps.runThrough() & (1 << int(GuideHint::Knob)), 0);
    sight.scoped = true;
    // The returning hint has to wait out the gap like any other, hence the gap and a little more.
    EXPECT_EQ(play(steps, sight, GuideSteps::kGapSeconds + 0.1f), std::vector<GuideHint>{GuideHint::Knob});
    // Read for a while, it fades with the scope and counts as shown.
    play(steps, sight, 3);
    sight.scoped = false;
    // This time the hint needs its whole fade to go, and its bit is set, so it will not come back.
    play(steps, sight, GuideSteps::kFadeSeconds + kFrame);
    EXPECT_FALSE(steps.current());
    EXPECT_NE(steps.runThrough() & (1 << int(GuideHint::Knob)), 0);
}

TEST(GuideStepsTest, HintsAlreadyShownOnceAreNotShownAgain) {
    GuideSteps done(kGuideRunThrough);
    GuideSight sight;
    sight.scoped = sight.dinosaurOut = true;
    EXPECT_TRUE(play(done, sight, 30).empty());
    // The guide can resume partway: with three bits set and the scope already up, the fourth hint
    // comes first.
    GuideSteps half(1 << int(GuideHint::Look) | 1 << int(GuideHint::Zoom) | 1 << int(GuideHint::Knob));
    EXPECT_EQ(play(half, sight, 1), std::vector<GuideHint>{GuideHint::HoldBreath});
}

TEST(GuideStepsTest, TheDinosaursHintPointsToTheNearestOne) {
    struct Case {
        float bearing;
        bool inView;
        const char* text;
    };
    // Negative bearings are to the left and positive ones to the right, while a small one such as
    // 8 counts as ahead. Being in view is asked first, so -150 in view gives the scope text and
    // not "look left".
    const Case cases[] = {
        {-90, false, "A dinosaur is coming: look left"},
        {120, false, "A dinosaur is coming: look right"},
        {8, false, "A dinosaur is coming: watch the valley ahead"}, // behind a ridge straight ahead
        {-150, true, "A dinosaur is in view: put the scope on it"},
    };
    for (const Case& c : cases) {
        GuideSight sight;
        sight.dinosaurOut = true;
        sight.dinosaurBearing = c.bearing;
        sight.dinosaurInView = c.inView;
        EXPECT_EQ(guideText(GuideHint::Dinosaurs, sight), c.text) << c.bearing;
    }
}

TEST(GuideProgressTest, AStoredValueNoGuideWroteIsLoggedAndReadAsNone) {
    struct Case {
        bool stored;
        std::int32_t value;
        std::int32_t read;
        bool logged;
    };
    // The limits are tested on both sides: kGuideRunThrough is the highest value taken, and one
    // more is refused, as is -1. The value 5 has bits 0 and 2 set, so a mask with a hole in it is
    // still accepted.
    const Case cases[] = {
        {false, 0, 0, false},
        {true, 5, 5, false},
        {true, kGuideRunThrough, kGuideRunThrough, false},
        {true, -1, 0, true},
        {true, kGuideRunThrough + 1, 0, true},
    };
    for (const Case& c : cases) {
        Prefs prefs;
        prefs.open("", nullptr);
        Log log;
        std::vector<std::string> errors;
        // Only error lines are collected, so ordinary log lines cannot upset the count. The sink
        // holds a reference to this row's vector and is used only within the row.
        log.setSink([&](bool error, const std::string& line) {
            if (error) errors.push_back(line);
        });
        if (c.stored) prefs.set(keys::kGuideProgress, c.value);
        EXPECT_EQ(readGuideProgress(prefs, log), c.read) << c.value;
        ASSERT_EQ(errors.size(), c.logged ? 1u : 0u) << c.value;
        if (c.logged) {
            EXPECT_EQ(errors[0], "guide: GuideProgress " + std::to_string(c.value) +
                                     " is out of range; showing the guide from the start");
        }
        if (c.stored) {
            EXPECT_EQ(prefs.get(keys::kGuideProgress), c.value); // nothing stored is lost
        }
    }
}

} // namespace
} // namespace qt
