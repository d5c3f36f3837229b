#pragma once
// The settings panel of the menu and the pause panel.

#include "platform/core/object.h"

#include <vector>

namespace qt {

class Engine;
class SettingsPanel;
} // namespace qt

namespace qt::scene {

// Builds the hidden panel on `canvas`; `sideControls` move to the left for a left-handed player.
SettingsPanel& buildSettingsPanel(Engine& e, Object& canvas, std::vector<Handle<Object>> sideControls = {});

} // namespace qt::scene
