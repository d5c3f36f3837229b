#pragma once
// The menu scene's overlays, each built hidden: the loading screen with its bar, the exit
// dialog with the shelf's prototypes, and the rating panel with the feedback mail.

#include "platform/core/object.h"

namespace qt {

class Engine;
class MainUI;
} // namespace qt

namespace qt::scene {

// Fills the menu's loadingPanel and loadfillArea.
void buildLoadingPanel(Engine& e, MainUI& menu, Object& canvas);
// Fills the menu's exitPanel.
void buildExitDialog(Engine& e, MainUI& menu, Object& canvas);
// Returns the panel, which the rate control shows.
Object& buildRateUsPanel(Engine& e, MainUI& menu, Object& canvas);

} // namespace qt::scene
