#pragma once
// A small scene that shows what the engine draws and animates: a lit hill with shadows and fog,
// instanced trees and rocks, a creature walking a loop by its root motion, a spot light, dust
// particles, and a UI panel with text and fill bars. The renderer's tests and `--scene sample`
// use it.

#include "platform/core/scene_registry.h"

namespace qt {

inline constexpr int kSampleSceneIndex = 90;

// Registers 90 "sample".
void registerSampleScene(SceneRegistry& registry);

} // namespace qt
