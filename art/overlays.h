#pragma once
// Screen overlays: the scope's lens (black all round a clear circle, with the reticle) and the
// crosshair drawn when the scope is down.

#include "platform/core/texture.h"

namespace qt::art {

// The circle's diameter is 94% of the height, centred; everything outside it is opaque black.
// Mil dots on the left, right and upper arms; none below the centre (the holdover marks' place).
// Made square, it stays round wherever the HUD sizes it. One channel, the black's coverage: a
// quarter of the memory of RGBA, drawn black by its image's colour.
Texture scopeLens(int width, int height);
// White marks with a dark outline, readable on sky and on grass; transparent elsewhere.
Texture crosshair(int size);

} // namespace qt::art
