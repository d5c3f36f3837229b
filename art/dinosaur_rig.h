#pragma once
// Shared between the dinosaur builder and its clips: which segments do what, and the gait numbers.

#include "art/dinosaurs.h"

#include <array>
#include <vector>

namespace qt::art {

struct DinoLeg {
    int upper = -1, lower = -1, foot = -1; // foot is -1 on legs whose lower segment ends in the foot
    float phase = 0;                       // place in the gait cycle, 0..1
    float side = 1;                        // +1 right, -1 left
    bool front = false;
};

struct DinoRig {
    int pelvis = -1, torso = -1, neck = -1, head = -1, jaw = -1;
    std::vector<int> tail;
    std::vector<DinoLeg> legs;
    std::array<int, 2> arms{-1, -1};
    float hipHeight = 0;
    float lyingHeight = 0;                // pelvis height when the body lies on its side
    float walkSwing = 0, runSwing = 0;    // degrees of leg swing either way
    float walkCycle = 1, runCycle = 0.5f; // seconds per stride
};

// Adds every clip of the dinosaur to `model.clips`.
void addDinosaurClips(SegmentModel& model, const DinoRig& rig, float walkSpeed, float runSpeed);

} // namespace qt::art
