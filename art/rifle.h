#pragma once
// The player's bolt-action rifle with its scope and the hands holding it, as seen over the
// shoulder of the view; and the brass case its bolt throws out.

#include "art/segment_model.h"

namespace qt::art {

struct RifleModel {
    SegmentModel model; // segments "Frame" (stock, receiver, barrel, scope), "Bolt", "Magazine", "HandL",
                        // "HandR"; clips "Idle", "Shoot", "Reload", "Bolt"
    // Points in the "Frame" segment's space (+z toward the muzzle, origin at the grip).
    Vec3 muzzle{0};
    Vec3 ejectionPort{0};
    Vec3 eyepiece{0};
};

RifleModel makeRifle();

// A spent case, about 5 cm long, along +y (the axis of a capsule collider).
MeshData cartridgeCase();
inline constexpr float kCaseLength = 0.055f;
inline constexpr float kCaseRadius = 0.0065f;

// The scope's zoom knob as the zoom panel shows it: a ribbed disc of radius 1 facing -z, its
// index mark at the top.
MeshData zoomKnob();

} // namespace qt::art
