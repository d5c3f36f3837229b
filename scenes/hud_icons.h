#pragma once
// White icons for the HUD, drawn once per run; widgets tint them with their colour.

#include "platform/core/texture.h"

#include <memory>

namespace qt::scene {

std::shared_ptr<const Texture> heartIcon();
// A filled disc with a soft edge: round controls and counter badges.
std::shared_ptr<const Texture> discIcon();

} // namespace qt::scene
