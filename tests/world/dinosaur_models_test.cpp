// The dinosaur models and their clips, for each kind.
#include "art/dinosaurs.h"
#include "platform/core/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace qt::art {
namespace {

// World positions of every vertex with the model at rest (segments hang from their pivots).
float lowestRestPoint(const SegmentModel& m) {
    // Holds each segment's position in model space, summed from the pivots up its parent chain.
    // Rotations play no part in the rest pose.
    std::vector<Vec3> offset(m.segments.size());
    // Starts far above any model, so one without vertices returns this value and fails the ground
    // check.
    float lowest = 1e9f;
    for (size_t s = 0; s < m.segments.size(); ++s) {
        // Reads the parent's finished offset, so parents must precede their children in the list.
        // A parent pivot at height 1.5 and a child pivot at -0.7 put the child at 0.8, and its
        // vertex at -0.8 then touches the ground.
        offset[s] = m.segments[s].pivot +
                    (m.segments[s].parent >= 0 ? offset[size_t(m.segments[s].parent)] : Vec3(0));
        for (const Vertex& v : m.segments[s].mesh.vertices)
            lowest = std::min(lowest, offset[s].y + v.position.y);
    }
    return lowest;
}

// Builds a fresh model for each test and kind, so no test sees another's changes.
class DinosaurKind : public ::testing::TestWithParam<DinoKind> {
  protected:
    void SetUp() override { dino_ = makeDinosaur(GetParam()); }
    DinoModel dino_;
};

TEST_P(DinosaurKind, HasAClipForEveryState) {
    // Runs up to the state count, so raising the count without supplying a clip for the new state
    // fails here.
    for (int state = 0; state < dino_anim::kStateCount; ++state)
        EXPECT_NE(dino_.model.clip(clipForState(state)), nullptr) << "state " << state;
    EXPECT_STREQ(clipForState(0), "Walk") << "the default state walks";
    EXPECT_STREQ(clipForState(1), "Walk");
    EXPECT_STREQ(clipForState(2), "Stand");
    EXPECT_STREQ(clipForState(3), "Run");
    EXPECT_STREQ(clipForState(4), "Attack");
    // The two falls only have to differ; their names are not fixed by this line.
    EXPECT_STRNE(clipForState(5), clipForState(6)) << "two different falls";
    EXPECT_STREQ(clipForState(7), "Hit");
}

TEST_P(DinosaurKind, RootMotionGivesPlausibleSpeeds) {
    const SegmentModel& m = dino_.model;
    const float walk = m.clip("Walk")->rootSpeed, run = m.clip("Run")->rootSpeed;
    EXPECT_GT(walk, 1.0f);
    EXPECT_LT(walk, 4.0f);
    // The lower limit follows the walk: a walk of 2 needs a run above 4, while the upper limit
    // stays at 12.
    EXPECT_GT(run, 2 * walk);
    EXPECT_LT(run, 12.0f);
    // Compared exactly with zero, because root motion moves the whole object and even a small
    // speed would make a standing dinosaur drift.
    EXPECT_EQ(m.clip("Stand")->rootSpeed, 0.0f);
    EXPECT_EQ(m.clip("Attack")->rootSpeed, 0.0f);
    EXPECT_EQ(m.clip("FallLeft")->rootSpeed, 0.0f);
    EXPECT_EQ(m.clip("FallRight")->rootSpeed, 0.0f);
}

TEST_P(DinosaurKind, ClipsLoopOrHoldAsTheBehaviourExpects) {
    const SegmentModel& m = dino_.model;
    for (const char* looping : {"Walk", "Run", "Stand", "Attack"})
        EXPECT_TRUE(m.clip(looping)->loop) << looping;
    for (const char* once : {"Hit", "FallLeft", "FallRight"})
        EXPECT_FALSE(m.clip(once)->loop) << once;
    EXPECT_FLOAT_EQ(m.clip("Hit")->length, 0.63f);
    for (const SegmentClip& c : m.clips) {
        EXPECT_FALSE(c.tracks.empty()) << c.name;
        for (const SegmentTrack& t : c.tracks) {
            // Fatal, so the front and back reads below never touch an empty list.
            ASSERT_GE(t.keys.size(), 2u);
            // The first and last keys must span the whole clip, leaving no stretch at either end
            // without a pose.
            EXPECT_FLOAT_EQ(t.keys.front().time, 0.0f);
            EXPECT_FLOAT_EQ(t.keys.back().time, c.length);
            // A looping clip ends where it starts, so the loop has no jump.
            if (c.loop) {
                EXPECT_LT(angleBetween(t.keys.front().rotation, t.keys.back().rotation), 0.5f) << c.name;
            }
        }
    }
}

TEST_P(DinosaurKind, StandsOnTheGroundWithinItsBudget) {
    EXPECT_NEAR(lowestRestPoint(dino_.model), 0.0f, 0.05f);
    EXPECT_LE(dino_.model.triangles(), 1500) << "five in sight must fit the frame budget";
    for (size_t s = 0; s < dino_.model.segments.size(); ++s) {
        // A root with parent -1 passes at index 0. The strict comparison also rules out a segment
        // being its own parent, and the order is what lets lowestRestPoint work in a single pass.
        EXPECT_LT(dino_.model.segments[s].parent, int(s)) << "parents come first";
        // Opaque magenta marks a vertex that was never painted. The fatal check stops at the first
        // one instead of reporting every vertex of the mesh.
        for (const Vertex& v : dino_.model.segments[s].mesh.vertices)
            ASSERT_NE(v.color, Vec4(1, 0, 1, 1)) << "unpainted skin on " << dino_.model.segments[s].name;
    }
}

TEST_P(DinosaurKind, HitVolumesCoverHeadAndBody) {
    EXPECT_GE(dino_.headSegment, 0);
    EXPECT_EQ(dino_.model.segments[size_t(dino_.headSegment)].name, "Head");
    EXPECT_GT(dino_.headRadius, 0.1f);
    EXPECT_GT(dino_.bodyRadius, 0.2f);
    // With a radius of 1 the centre must be above 0.5, so the volume may reach below the feet by
    // less than half its radius.
    EXPECT_GT(dino_.bodyCenter.y, dino_.bodyRadius * 0.5f);
    EXPECT_GT(dino_.height, dino_.bodyCenter.y);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DinosaurKind,
                         ::testing::Values(DinoKind::Herbivore, DinoKind::Predator, DinoKind::Runner),
                         [](const auto& info) {
                             // Test names must be unique within the suite, so a further kind needs
                             // its own case here or it would also be called Runner.
                             switch (info.param) {
                             case DinoKind::Herbivore:
                                 return std::string("Herbivore");
                             case DinoKind::Predator:
                                 return std::string("Predator");
                             default:
                                 return std::string("Runner");
                             }
                         });

TEST(DinosaurKinds, ReadAsDifferentSizes) {
    const float herbivore = makeDinosaur(DinoKind::Herbivore).height,
                predator = makeDinosaur(DinoKind::Predator).height,
                runner = makeDinosaur(DinoKind::Runner).height;
    // The limits are relative to the herbivore: at a height of 2, the predator must exceed 3 and
    // the runner must lie between 1.2 and 2.
    EXPECT_GT(predator, herbivore * 1.5f) << "the charging predator towers over the herd";
    EXPECT_LT(runner, herbivore);
    EXPECT_GT(runner, 1.2f) << "still visible at 300 m through the scope";
}

TEST(DinosaurStates, OutOfRangeStateFallsBackToTheWalk) {
    // One value below the valid range and one above it.
    EXPECT_STREQ(clipForState(-1), "Walk");
    EXPECT_STREQ(clipForState(99), "Walk");
}

} // namespace
} // namespace qt::art
