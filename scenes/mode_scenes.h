/*
 * Declares the builders that each fill the given engine with one scene.
 */
#pragma once
#include "platform/core/object.h"

namespace qt::scene {

void buildMenuScene(Engine& e);
void buildHuntScene(Engine& e);
void buildSurviveScene(Engine& e);

} // namespace qt::scene
