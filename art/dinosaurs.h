#pragma once
// The three dinosaur kinds as segment models with their clips: a horned herbivore that walks
// the valley, a large charging predator and a small fast runner. Each faces +z with its feet
// on y = 0 at rest.

#include "art/segment_model.h"
#include "base/dinosaur_animation.h"

#include <string>
#include <vector>

namespace qt::art {

enum class DinoKind { Herbivore, Predator, Runner };

struct DinoModel {
    SegmentModel model; // with the clips "Walk", "Stand", "Run", "Attack", "FallLeft", "FallRight", "Hit"
    float walkSpeed = 0, runSpeed = 0; // metres per second, the root motion of "Walk" and "Run"
    // Hit volumes: the head as a sphere in the head segment's space, the body as a capsule along z
    // in the model's space.
    int headSegment = -1;
    Vec3 headCenter{0};
    float headRadius = 0;
    Vec3 bodyCenter{0};
    float bodyRadius = 0, bodyHalfLength = 0;
    float height = 0; // top of the head at rest
    // Where each foot meets the ground: a point in a leg segment's space (the sole of a hind
    // foot, the end of a forearm), for the dust of footfalls.
    struct Sole {
        int segment = -1;
        Vec3 point{0};
    };
    std::vector<Sole> soles;
    float hipHeight = 0; // metres, at rest
};

DinoModel makeDinosaur(DinoKind kind);

// A flat disc of radius 1 on y = 0, faces up: the soft shadow under a dinosaur far beyond the
// sun's shadow range, scaled to its body.
MeshData blobShadow();

// The floating warning sign that marks a charging predator, about 1.6 m tall: a flat triangle
// whose face looks along +z (its behaviour turns it toward the player).
MeshData warningMarker();

// The clip the dinosaur plays for each value of its "State" parameter (dino_anim; 0 is the default,
// the walk).
const char* clipForState(int state);

} // namespace qt::art
