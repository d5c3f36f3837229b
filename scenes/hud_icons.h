#pragma once
// White icons for the scenes' widgets, drawn once per run; widgets tint them with their colour.

#include "platform/core/texture.h"

#include <memory>

namespace qt::scene {

std::shared_ptr<const Texture> heartIcon();
// A filled disc with a soft edge: round controls and counter badges.
std::shared_ptr<const Texture> discIcon();
// A loudspeaker with two sound arcs: the sound control.
std::shared_ptr<const Texture> speakerIcon();
// Three quarters of a ring: loading spinners.
std::shared_ptr<const Texture> spinnerIcon();
// A cord with a weight, hung from its top edge (four times as tall as wide).
std::shared_ptr<const Texture> pendulumIcon();
// A small triangle pointing down: the spotting aid's mark over a dinosaur.
std::shared_ptr<const Texture> markIcon();

} // namespace qt::scene
