/*
 * Builds a scene's world first, then the managers and controls wired to it.
 */
#pragma once
#include "platform/core/engine.h"

namespace qt::scene {

void buildMenuScene(Engine& e);
void buildHuntScene(Engine& e);
void buildSurviveScene(Engine& e);

} // namespace qt::scene
